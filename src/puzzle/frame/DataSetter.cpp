/*
 * Binds the scene-set content to its field names, looks up skins, and applies the debug switches
 * to stored progress. The setter's own values stay as they are; what changes is the record in
 * DataManager and some stored preference keys. ForgetUnknownSkin and OnStart both edit that record
 * in place and then save it, so DataManager has to exist for either to have an effect.
 */
#include "puzzle/frame/DataSetter.h"

#include "puzzle/frame/DataManager.h"

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

// Each text name is paired with a member by hand, so a new member is not described until it is
// added here.
void ColorData::Describe(engine::Fields<ColorData>& fields) {
    fields.Add("colorArray", &ColorData::colorArray)
        .Add("bgTopColor", &ColorData::bgTopColor)
        .Add("bgBottomColor", &ColorData::bgBottomColor)
        .Add("gradientSegments", &ColorData::gradientSegments);
}

void SkinData::Describe(engine::Fields<SkinData>& fields) {
    fields.Add("skinID", &SkinData::skinID)
        .Add("clipUV", &SkinData::clipUV)
        .Add("isBgGradient", &SkinData::isBgGradient)
        .Add("fixedBgTopColor", &SkinData::fixedBgTopColor)
        .Add("fixedBgBottomColor", &SkinData::fixedBgBottomColor)
        .Add("colorDataList", &SkinData::colorDataList)
        .Add("skinUnlockType", &SkinData::skinUnlockType)
        .Add("unlockConditionText", &SkinData::unlockConditionText)
        .Add("unlockConditionValue", &SkinData::unlockConditionValue);
}

const std::map<std::string, std::string>& SkinDataDeprecated::GetSkinConditions() {
    // Names and conditions are paired by index, so conditions needs at least as many entries as
    // skinName; "Tennis" at index 1 gets "Level, 11". Repeated calls overwrite the same keys of
    // the shared map.
    for (size_t i = 0; i < skinName.size(); ++i) skinCondition[skinName[i]] = conditions[i];
    return skinCondition;
}

void DataSetter::Describe(engine::Fields<DataSetter>& fields) {
    fields.Add("levelID", &DataSetter::levelID)
        .Add("backgroundColors", &DataSetter::backgroundColors)
        .Add("colorDataList", &DataSetter::colorDataList)
        .Add("setBeginColorData", &DataSetter::setBeginColorData)
        .Add("beginColorListIndex", &DataSetter::beginColorListIndex)
        .Add("isColorTesting", &DataSetter::isColorTesting)
        .Add("testColorDataList", &DataSetter::testColorDataList)
        .Add("skinDataList", &DataSetter::skinDataList)
        .Add("signInDiamondRewards", &DataSetter::signInDiamondRewards)
        .Add("reviveDiamondPrize_Tessarun", &DataSetter::reviveDiamondPrize_Tessarun)
        .Add("reviveDiamondPrize_BuildingBlock", &DataSetter::reviveDiamondPrize_BuildingBlock)
        .Add("deleteSkinUnlockData", &DataSetter::deleteSkinUnlockData)
        .Add("deleteGuideRecord", &DataSetter::deleteGuideRecord)
        .Add("deleteHighestScore", &DataSetter::deleteHighestScore)
        .Add("setHighestScore", &DataSetter::setHighestScore)
        .Add("highestScore", &DataSetter::highestScore)
        .Add("baseMoveTime", &DataSetter::baseMoveTime)
        .Add("currentMoveTimeAdjustRatio", &DataSetter::currentMoveTimeAdjustRatio)
        .Add("matchPosErrorRange", &DataSetter::matchPosErrorRange)
        .Add("maxComboForResize", &DataSetter::maxComboForResize)
        .Add("isAutoControl", &DataSetter::isAutoControl);
}

// The first match wins if an id occurs twice. The pointer leads into skinDataList, so it is good
// only until that list changes.
const SkinData* DataSetter::FindSkin(const std::string& skinID) const {
    for (const SkinData& skin : skinDataList) {
        if (skin.skinID == skinID) return &skin;
    }
    return nullptr;
}

bool DataSetter::ForgetUnknownSkin() const {
    using WFramework::Managers::DataManager;
    DataManager* data = DataManager::Instance();
    // An empty list would make every id look unknown, so the player's choice is left alone.
    if (!data || skinDataList.empty()) return false;
    // A reference into the record, so the assignment below changes what SaveByJson writes.
    std::string& chosen = data->GameData().currentSkinID;
    if (FindSkin(chosen)) return false;
    engine::Log::Warning("Skin " + chosen + " is not in the skin list; choosing Default");
    // The skin list needs an entry with this id, or every later call would choose and save it
    // again.
    chosen = "Default";
    DataManager::SaveByJson();
    return true;
}

void DataSetter::OnStart() {
    using WFramework::Managers::DataManager;
    dataManager = DataManager::Instance();
    // Without the data manager no switch takes effect, not even the one that only deletes
    // preference keys.
    if (!dataManager) return;
    if (deleteSkinUnlockData) {
        // Starts at 1 to leave out "Normal"; the other six names lose two keys each, such as
        // "SkinUnlockShow_Tennis" and "SkinUnlockHasShown_Tennis".
        for (size_t i = 1; i < SkinDataDeprecated::skinName.size(); ++i) {
            engine::Prefs::DeleteKey("SkinUnlockShow_" + SkinDataDeprecated::skinName[i]);
            engine::Prefs::DeleteKey("SkinUnlockHasShown_" + SkinDataDeprecated::skinName[i]);
        }
    }
    if (deleteGuideRecord) {
        dataManager->GameData().isGuidePass = false;
        DataManager::SaveByJson();
    }
    if (deleteHighestScore) {
        dataManager->GameData().highestScore_Stack = 0;
        DataManager::SaveByJson();
    }
    // Runs after the delete, so with both switches on highestScore is what remains. It is assigned
    // without a comparison and can lower the record.
    if (setHighestScore) {
        dataManager->GameData().highestScore_Stack = highestScore;
        DataManager::SaveByJson();
    }
}
