/*
 * Declares the component that takes over once an arena scene has loaded. StartLoad is the way in:
 * on a fresh start GameController passes it as the scene-loaded callback, and on a replay
 * SceneChangeManager calls it itself. Each mode has its own Init and Start method and its own
 * controller reference, while loadType holds one mode at a time.
 */
#pragma once
// Fills a freshly loaded arena one spawn point at a time, a few frames per point, reporting
// progress to the loading window, then switches on the mode's controller and the traffic.

#include "hole/Data/Records.h"

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <string>
#include <vector>

namespace Gulvar::Single { class SingleCtrl; }
namespace Gulvar::Classic { class ClassicCtrl; class ClassicRankManager; }
namespace Gulvar::Battle { class BattleCtrl; class BattleRankManager; }
namespace Gulvar::Car { class CarSpawnCtrl; }

namespace Gulvar::Loader {

class SceneLoader final : public engine::Component {
public:
    static void Describe(engine::Fields<SceneLoader>& fields) {}
    static SceneLoader& Instance();

    // Call it only after the arena scene has been loaded. A fresh start waits for the background
    // load to finish, and a replay waits one frame after Scenes::Load.
    void StartLoad(Managers::SceneType type);
    void InitSingleCtrl();
    void InitClassicCtrl();
    void InitBattleCtrl();
    void InitSceneFrame();
    std::string GetPointName(int idx) const;
    engine::SceneObject* GetPointTransform(int idx) const;
    void LoadSceneOBj(int count);
    void FinishLoad();
    void StartSingleCtrl();
    void StartClassicCtrl();
    void StartBattleCtrl();
    std::shared_ptr<engine::Material> GetTransMat();

    engine::Ref<engine::SceneObject> scenePoint;
    engine::Ref<Car::CarSpawnCtrl> m_CarSpawnCtrl;
    engine::Ref<Single::SingleCtrl> m_singleCtrl;
    engine::Ref<Classic::ClassicCtrl> m_classicCtrl;
    engine::Ref<Classic::ClassicRankManager> m_classicRank;
    engine::Ref<Battle::BattleCtrl> m_battleCtrl;
    engine::Ref<Battle::BattleRankManager> m_battleMgr;
    Managers::SceneType loadType = Managers::SceneType::Single;
    int loadedChildCount = 0;
    int pointCount = 0;
    std::vector<std::string> m_prefabNames;
    std::shared_ptr<engine::Material> m_transMat;

private:
    void OnStart() override;
    // A coroutine, so the spawning can be spread over frames.
    engine::Routine LoadOBj(engine::Ref<engine::SceneObject> tf);
};

}  // namespace Gulvar::Loader
