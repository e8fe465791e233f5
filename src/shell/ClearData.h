#pragma once
// The go-between on the way back to the hub: "ClearScene" frees every asset nothing refers to
// any more, then loads the stored scene in the background.

#include "engine/core/Component.h"
#include "engine/scene/Scene.h"

#include <memory>
#include <string>

class ClearData final : public engine::Component {
public:
    /// The scene to reach after clearing; kept until the next call.
    static inline std::string nextSceneName;

    /// Stores the target and loads "ClearScene" at once. Every caller passes "MainScene".
    static void LoadClearScene(const std::string& _nextSceneName);

    static void Describe(engine::Fields<ClearData>& fields);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnRemoved() override { async.reset(); }
    engine::Routine AsyncLoadScene(std::string sceneName);

    std::shared_ptr<engine::SceneLoad> async;
};
