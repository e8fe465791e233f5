/*
 * Ends skin lends that CheckVideoSkin reports, one skin kind per pass. Run walks that kind's
 * ownership table, clears each reported deadline and takes the skin away unless EarnedByProgress
 * says otherwise. If the skin taken away was the one in use, slot 0 replaces it, with ShowScenery
 * swapping the stage when asked. The record is saved once, after the whole walk.
 */
#include "cannon/ui/Dorv_SkinExpiry.h"

#include "cannon/play/Dorv_GameData.h"
#include "cannon/play/Dorv_ObjectPool.h"
#include "cannon/play/Fimu_Data.h"
#include "cannon/play/GunCol.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "shell/LimitTimeMgr.h"

namespace pa::cannon {

using namespace engine;

bool SkinExpiry::EarnedByProgress(Dorv_SkinType kind, int index) {
    const auto& data = Dorv_DataManager::GetInstance().GameData;
    // Gun skins are measured by stars and sceneries by the highest level passed; exactly reaching
    // the threshold is enough.
    if (kind == Dorv_SkinType::GunSkin) return data.GetMaxStar() >= Dorv_GameData::GunJieSuoArray[index];
    return data.maxPassLv >= Dorv_GameData::ScenceJieSuoArray[index];
}

bool SkinExpiry::ShowScenery(int index) {
    SceneObject* shown = FindWithTag("scence");
    const std::string& wanted = Dorv_GameData::scenceFile[index];
    if (!shown || shown->Name() == wanted) return false;
    auto& pool = Dorv_ObjectPool::GetInstance();
    pool.RecycleGameBoj(*shown);
    // The new object must carry the plain file name, because the next call compares names to see
    // which scenery stands.
    if (auto made = pool.GetObj(wanted)) made->SetName(wanted);
    return true;
}

bool SkinExpiry::Run(Dorv_SkinType kind, bool swapScenery, bool log) {
    auto& manager = Dorv_DataManager::GetInstance();
    auto& data = manager.GameData;
    const bool gun = kind == Dorv_SkinType::GunSkin;
    SkinDic& dic = gun ? data.GunSkinDic : data.ScenceSkinDic;
    bool changed = false;
    for (int i = 0; i < dic.Count() && i < Dorv_GameData::SkinCount; ++i) {
        const std::string& file = gun ? Dorv_GameData::gunFile[i] : Dorv_GameData::scenceFile[i];
        if (!LimitTimeMgr::Instance()->CheckVideoSkin(file)) continue;
        // The deadline is cleared before the progress test, so an earned skin loses its window too
        // and still counts as a change to save.
        LimitTimeMgr::Instance()->SetVideoSkinDeadline(file, "");
        changed = true;
        if (EarnedByProgress(kind, i)) continue;
        dic.Set(file, false);
        if (gun && data.defaultGunSkin == i) {
            if (SceneObject* player = FindObject("Player")) {
                if (auto* cannon = player->GetComponent<GunCol>()) cannon->ChangeSkin(0);
            }
            data.defaultGunSkin = 0;
        } else if (!gun && data.defaultScence == i) {
            if (swapScenery) ShowScenery(0);
            data.defaultScence = 0;
            if (log) Log::Info("切换场景");
        }
    }
    if (changed) manager.SaveByJson();
    return changed;
}

}  // namespace pa::cannon
