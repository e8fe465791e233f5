/*
 * Fills the arena with one random template per point and only then lets the round begin. StartLoad
 * finds the mode's controllers and the car spawner by name and disables them. LoadSceneOBj and the
 * LoadOBj routine then hand over to each other point by point, sharing loadedChildCount, until no
 * point is left. FinishLoad closes the loading view and enables what was held back.
 */
#include "hole/Loader/SceneLoader.h"

#include "hole/Car/Traffic.h"
#include "hole/Data/JsonTools.h"
#include "hole/Data/LocalDataMgr.h"
#include "hole/Global/Kernel.h"
#include "hole/Global/SceneSingleton.h"
#include "hole/Managers/GameController.h"
#include "hole/Managers/ResManager.h"
#include "hole/Managers/SceneChangeManager.h"
#include "hole/Modes/BattleModes.h"
#include "hole/Modes/ClassicModes.h"
#include "hole/Modes/SingleCtrl.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

#include <cmath>

namespace Gulvar::Loader {

using Managers::SceneType;

SceneLoader& SceneLoader::Instance() { return Global::SceneSingleton<SceneLoader>("SceneLoader"); }

void SceneLoader::OnStart() {
    GetTransMat();
    Object().SetName("[SceneLoader]");
}

std::shared_ptr<engine::Material> SceneLoader::GetTransMat() {
    if (!m_transMat) m_transMat = Managers::ResManager::LoadRes<engine::Material>(Managers::ResType::Materials, "Transparent");
    return m_transMat;
}

void SceneLoader::StartLoad(SceneType type) {
    // A routine left from an earlier load would go on raising loadedChildCount and fill points
    // alongside the new one.
    StopAllRoutines();
    loadedChildCount = 0;
    switch (type) {
    case SceneType::Battle: InitBattleCtrl(); break;
    case SceneType::Classic: InitClassicCtrl(); break;
    case SceneType::Single: InitSingleCtrl(); break;
    }
    // Must be set before InitSceneFrame, which can reach FinishLoad at once when there is nothing
    // to load, and FinishLoad chooses the controllers by it.
    loadType = type;
    InitSceneFrame();
}

void SceneLoader::InitSingleCtrl() {
    // Cleared first, so that when the object is not found nothing from an earlier load gets
    // enabled.
    m_singleCtrl = nullptr;
    if (auto* object = engine::FindObject("[SingleCtrl]")) m_singleCtrl = object->GetComponent<Single::SingleCtrl>();
    if (m_singleCtrl) m_singleCtrl->SetEnabled(false);
}

void SceneLoader::InitClassicCtrl() {
    m_classicCtrl = nullptr;
    m_classicRank = nullptr;
    if (auto* object = engine::FindObject("[ClassicCtrl]")) {
        m_classicCtrl = object->GetComponent<Classic::ClassicCtrl>();
        m_classicRank = object->GetComponent<Classic::ClassicRankManager>();
    }
    if (m_classicCtrl) m_classicCtrl->SetEnabled(false);
    if (m_classicRank) m_classicRank->SetEnabled(false);
}

void SceneLoader::InitBattleCtrl() {
    m_battleCtrl = nullptr;
    m_battleMgr = nullptr;
    if (auto* object = engine::FindObject("[BattleCtrl]")) {
        m_battleCtrl = object->GetComponent<Battle::BattleCtrl>();
        m_battleMgr = object->GetComponent<Battle::BattleRankManager>();
    }
    if (m_battleCtrl) m_battleCtrl->SetEnabled(false);
    if (m_battleMgr) m_battleMgr->SetEnabled(false);
}

void SceneLoader::InitSceneFrame() {
    scenePoint = nullptr;
    m_CarSpawnCtrl = nullptr;
    engine::SceneObject* frame = engine::FindObject("GameScene_3_3");
    if (!frame) {
        engine::Log::Error("SceneLoader: the arena has no \"GameScene_3_3\"");
        // Even without an arena frame the load is ended, so the loading view does not stay open.
        FinishLoad();
        return;
    }
    scenePoint = frame->Find("ObjPoint");
    if (auto* cars = frame->Find("CarPoint")) {
        m_CarSpawnCtrl = cars->GetComponent<Car::CarSpawnCtrl>();
        if (m_CarSpawnCtrl) m_CarSpawnCtrl->SetEnabled(false);
    }
    // This is the index of the last point, not a count: three children give 2. No children, or no
    // "ObjPoint", give -1, which makes each index out of range.
    pointCount = scenePoint ? scenePoint->ChildCount() - 1 : -1;
    LoadSceneOBj(loadedChildCount);
}

std::string SceneLoader::GetPointName(int idx) const {
    // LoadSceneOBj takes empty text as the end of the points, so a point without a name would end
    // the load early.
    if (!scenePoint || idx > pointCount || idx < 0) return {};
    return scenePoint->Child(idx).Name();
}

engine::SceneObject* SceneLoader::GetPointTransform(int idx) const {
    if (!scenePoint || idx > pointCount || idx < 0) return nullptr;
    return &scenePoint->Child(idx);
}

void SceneLoader::LoadSceneOBj(int count) {
    // The loop turns only for skipped points; a filled one leaves through the routine, which calls
    // back here.
    for (;;) {
        std::string name = GetPointName(count);
        if (name.empty()) {
            FinishLoad();
            return;
        }
        // A lone point reports the whole bar at once.
        float progress = pointCount <= 0 ? 1.f : float(count) / float(pointCount);
        // Rounded to hundredths: with four points pointCount is 3, so the steps are 0, 0.33, 0.67
        // and 1. The last point reports 1 before its template is placed.
        progress = std::nearbyint(progress * 100.f) / 100.f;
        Managers::SceneChangeManager::ChangeLoadProgress(progress);

        std::shared_ptr<SceneTable> record;
        auto* local = Global::LocalData();
        // The service's mode picks the table, while FinishLoad goes by loadType, so the two must
        // agree for props and controllers to match.
        SceneType mode = local ? local->CurLoadSceneType : loadType;
        switch (mode) {
        case SceneType::Single: record = Tools::JsonTools::LoadJsonData<Scene_Single>(name); break;
        case SceneType::Classic: record = Tools::JsonTools::LoadJsonData<Scene_Classical>(name); break;
        case SceneType::Battle: record = Tools::JsonTools::LoadJsonData<Scene_Survival>(name); break;
        }
        if (!record || record->Prefabs.empty()) {
            // A point the table does not fill is skipped, so the round still starts.
            engine::Log::Warning("SceneLoader: no arena templates for point " + name);
            // Both counters move, because LoadOBj continues from the shared one and would
            // otherwise return to the skipped point.
            loadedChildCount = ++count;
            continue;
        }
        m_prefabNames = record->Prefabs;
        StartRoutine(LoadOBj(GetPointTransform(count)));
        return;
    }
}

engine::Routine SceneLoader::LoadOBj(engine::Ref<engine::SceneObject> tf) {
    // The upper bound is excluded, so three names give index 0, 1 or 2; the caller has ruled out
    // an empty list. The reference lives across the waits, so m_prefabNames may be replaced only
    // after its last use here.
    const std::string& name = m_prefabNames[size_t(engine::Random::Range(0, int(m_prefabNames.size())))];
    engine::SceneObject* prefab = Managers::ResManager::LoadTemplate(Managers::ResType::ScenePrefab, name);
    // Three waits spread each point over frames: ten filled points take about 30 frames, half a
    // second at 60 a second.
    co_await engine::NextFrame();
    engine::Ref<engine::SceneObject> instance;
    if (prefab && tf) {
        instance = engine::Instantiate(*prefab, tf);
    } else {
        engine::Log::Warning("SceneLoader: no arena template " + name);
    }
    co_await engine::NextFrame();
    if (instance) {
        // Only scale and rotation are reset; the position stays as Instantiate left it.
        instance->SetLocalScale(engine::Vec3{1.f});
        instance->SetLocalRotation(engine::Quat{1, 0, 0, 0});
    }
    co_await engine::NextFrame();
    // Counted even when nothing was placed, so a missing template cannot stall the load.
    loadedChildCount += 1;
    LoadSceneOBj(loadedChildCount);
}

void SceneLoader::FinishLoad() {
    engine::Log::Info("SceneLoader: arena ready, prop score " +
                      std::to_string(Managers::Pelnu_DataManager::Instance().SceneObjsScorCount));
    Managers::SceneChangeManager::CloseLoadingView();
    switch (loadType) {
    case SceneType::Single: StartSingleCtrl(); break;
    case SceneType::Classic: StartClassicCtrl(); break;
    case SceneType::Battle: StartBattleCtrl(); break;
    }
}

// Each controller is tested on its own, so an arena without cars or without a mode object still
// starts the rest.
void SceneLoader::StartSingleCtrl() {
    if (m_singleCtrl) m_singleCtrl->SetEnabled(true);
    if (m_CarSpawnCtrl) m_CarSpawnCtrl->SetEnabled(true);
}

void SceneLoader::StartClassicCtrl() {
    if (m_classicCtrl) m_classicCtrl->SetEnabled(true);
    if (m_classicRank) m_classicRank->SetEnabled(true);
    if (m_CarSpawnCtrl) m_CarSpawnCtrl->SetEnabled(true);
}

void SceneLoader::StartBattleCtrl() {
    if (m_battleCtrl) m_battleCtrl->SetEnabled(true);
    if (m_battleMgr) m_battleMgr->SetEnabled(true);
    if (m_CarSpawnCtrl) m_CarSpawnCtrl->SetEnabled(true);
}

}  // namespace Gulvar::Loader
