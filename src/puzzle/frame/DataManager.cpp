/*
 * Loads, repairs and saves one game record, held in the singleton and tied to a path under the
 * persistent data folder. Start-up sets that path, loads the file, then hands the record to
 * CheckGameData, which repairs it and writes it back. LoadByJson repairs only a copy, to learn
 * whether the file holds bad values and must be kept as found. Load and save share
 * damagedInPlacePath: loading marks a file that must not be replaced, and saving refuses that
 * path.
 */
#include "puzzle/frame/DataManager.h"

#include "puzzle/frame/Tools.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"

#include <algorithm>

namespace WFramework::Managers {

std::string DataManager::rankID = WFramework::Tools::Tools::mode_id;

void DataManager::OnSingletonInit() {
    WSingleton<DataManager>::OnSingletonInit();
    defaultGameData = Data{};
    // Set before the load and the first save, since a save with an empty path returns false.
    defaultJsonPath = engine::Application::PersistentDataPath() + "/GameData.json";
    engine::Log::Info("GameData.json path: " + defaultJsonPath);
    m_gameData = LoadByJson(defaultJsonPath);
    CheckGameData();
}

Data DataManager::LoadByJson(const std::string& path) {
    // Each load judges the file afresh, so an earlier mark on the same path is dropped first and
    // set again only if this load also fails.
    if (damagedInPlacePath == path) damagedInPlacePath.clear();
    // A file that is there but cannot be read stays as it is, and is never saved over: writing
    // the defaults over it would lose the player's progress.
    engine::Files::SavedFile saved = engine::Files::ReadSaved(path);
    // Tested before the text, because the return for absent text would otherwise skip the mark.
    if (!saved.writable) damagedInPlacePath = path;
    if (!saved.text) return Data{};
    std::optional<DataJson::ReadResult> read = DataJson::Read(*saved.text);
    if (!read) {
        if (!engine::Files::KeepDamaged(path, "GameData.json could not be read; starting from the defaults"))
            damagedInPlacePath = path;
        return Data{};
    }
    // Values the repair after this load will have to change are damage too: the file as found
    // is kept before it is rewritten.
    Data repaired = read->data;
    // CheckGameData sets the same count before its own repair, so this trial run judges the record
    // in the state the real one will see.
    repaired.MaxLv = BrickLevelCount;
    repaired.Repair(&read->damaged);
    if (!read->damaged.empty()) {
        std::string members;
        // The separator goes before every name but the first: "a" and "b" become "a, b".
        for (const std::string& member : read->damaged) members += (members.empty() ? "" : ", ") + member;
        if (!engine::Files::KeepDamaged(path, "GameData.json: bad value for " + members +
                                                  "; each takes its default or nearest valid value"))
            damagedInPlacePath = path;
    }
    if (read->currentSkinIDWasNull) {
        engine::Log::Info("Old GameData.json detected. Initialing currentSkinID");
    }
    // The record goes back unrepaired; CheckGameData makes the lasting changes.
    return read->data;
}

void DataManager::CheckGameData() {
    defaultGameData = Data{};
    // A null id was already replaced by the default while reading, with its log line.
    if (m_gameData.skinUnlockDict.empty()) {
        m_gameData.skinUnlockDict = defaultGameData.skinUnlockDict;
        engine::Log::Info("Old GameData.json detected. Initialing skinUnlockDict");
    } else if (m_gameData.skinUnlockDict.size() < defaultGameData.skinUnlockDict.size()) {
        // Skins missing from a shorter saved map are added as false, whatever the default map
        // says, while entries already there keep their state.
        for (const auto& [key, value] : defaultGameData.skinUnlockDict) {
            if (!m_gameData.skinUnlockDict.Contains(key)) m_gameData.skinUnlockDict.Set(key, false);
        }
    }
    m_gameData.MaxLv = BrickLevelCount;
    m_gameData.Repair();
    SaveByJson();
}

bool DataManager::SaveByJson(engine::Files::Durability durability) {
    DataManager* manager = Instance();
    if (!manager) return false;
    return SaveByJson(manager->m_gameData, defaultJsonPath, durability);
}

bool DataManager::SaveByJson(const Data& jsonData, const std::string& path,
                             engine::Files::Durability durability) {
    if (path.empty()) return false;
    if (path == damagedInPlacePath) {
        engine::Log::Error("not saving over " + path + ", which could not be read or set aside");
        return false;
    }
    return engine::Files::WriteFileAtomic(path, DataJson::Write(jsonData), durability);
}

int DataManager::CurrentLevelID() const {
    return engine::Prefs::HasKey("HighestLevel") ? engine::Prefs::GetInt("HighestLevel") : 1;
}

void DataManager::SetCurrentLevelID(int levelID) { engine::Prefs::SetInt("HighestLevel", levelID); }

bool DataManager::IsAdsShow(int startLevel, int /*interLevel*/, const std::vector<int>& arr) const {
    int level = CurrentLevelID();
    if (level < startLevel) return false;
    // With startLevel 5 and arr {3, 8}, level 3 fails the test above, level 8 gives true and level
    // 9 gives false.
    return std::ranges::find(arr, level) != arr.end();
}

}  // namespace WFramework::Managers
