#pragma once
// Moves the hole game between its scenes: a mode's arena behind the loading window, a replay,
// and the way back to the home window.

#include "hole/Data/Records.h"

#include "engine/core/Component.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <memory>
#include <string>

namespace Gulvar::Managers {

class SceneChangeManager final : public engine::Component {
public:
    using SceneLoadedCallBack = std::function<void()>;
    using BackToMainCallBack = std::function<void()>;

    static void Describe(engine::Fields<SceneChangeManager>& fields) {}
    static SceneChangeManager& Instance();

    void LoadLevel(SceneType type, SceneLoadedCallBack callBack);
    void LoadSingleLevel(SceneLoadedCallBack callBack);
    void LoadClassicLevel(SceneLoadedCallBack callBack);
    void LoadBattleLevel(SceneLoadedCallBack callBack);
    void LoadLevelAsync(const std::string& sceneName, SceneLoadedCallBack callBack);
    void ReloadLevel(SceneType type);
    void BackToMainView(BackToMainCallBack callBack = {});
    static void ChangeLoadProgress(float progress);
    static void CloseLoadingView();
    static void ShowLoadingView();
    /// Closes what a round may leave open when it is left (revive countdown, video revive).
    static void CloseRoundLeftovers();

    float _loadingSpeed = 1.f;
    float _targetProgress = 1.f;

private:
    void OnStart() override { Object().SetName("[SceneChangeManager]"); }
    engine::Routine LoadScene(std::string sceneName, SceneLoadedCallBack callBack);
    engine::Routine ReloadLevelEnumerator(std::string sceneName, SceneType type);
    engine::Routine BackToMain(BackToMainCallBack callBack);

    std::shared_ptr<engine::SceneLoad> _async;
};

}  // namespace Gulvar::Managers
