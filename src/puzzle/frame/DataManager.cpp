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
    defaultJsonPath = engine::Application::PersistentDataPath() + "/GameData.json";
    engine::Log::Info("GameData.json path: " + defaultJsonPath);
    m_gameData = LoadByJson(defaultJsonPath);
    CheckGameData();
}

Data DataManager::LoadByJson(const std::string& path) {
    if (damagedInPlacePath == path) damagedInPlacePath.clear();
    if (!engine::Files::Exists(path)) return Data{};
    // A file that is there but cannot be read is as damaged as one that does not parse: writing
    // the defaults over it would lose the player's progress.
    std::optional<std::string> text = engine::Files::ReadFile(path);
    std::optional<DataJson::ReadResult> read = text ? DataJson::Read(*text) : std::nullopt;
    if (!read) {
        std::string aside = engine::Files::SetAside(path);
        if (aside.empty()) {
            damagedInPlacePath = path;
            engine::Log::Warning("GameData.json could not be read and stays where it is; playing "
                                 "from the defaults without saving over it");
        } else {
            engine::Log::Warning("GameData.json could not be read; kept as " + aside +
                                 " and starting from the defaults");
        }
        return Data{};
    }
    if (read->currentSkinIDWasNull) {
        engine::Log::Info("Old GameData.json detected. Initialing currentSkinID");
    }
    return read->data;
}

void DataManager::CheckGameData() {
    defaultGameData = Data{};
    // A null id was already replaced by the default while reading, with its log line.
    if (m_gameData.skinUnlockDict.empty()) {
        m_gameData.skinUnlockDict = defaultGameData.skinUnlockDict;
        engine::Log::Info("Old GameData.json detected. Initialing skinUnlockDict");
    } else if (m_gameData.skinUnlockDict.size() < defaultGameData.skinUnlockDict.size()) {
        for (const auto& [key, value] : defaultGameData.skinUnlockDict) {
            if (!m_gameData.skinUnlockDict.Contains(key)) m_gameData.skinUnlockDict.Set(key, false);
        }
    }
    m_gameData.MaxLv = 80;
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
        engine::Log::Error("not saving over the damaged " + path);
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
    return std::ranges::find(arr, level) != arr.end();
}

}  // namespace WFramework::Managers
