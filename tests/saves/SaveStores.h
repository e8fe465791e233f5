#pragma once
// The three stores the app saves, each reduced to "save this number" and "load it back" through
// its own saving and loading code, so that one test can run over all of them.

#include "cannon/play/Fimu_Data.h"
#include "puzzle/frame/DataManager.h"

#include "engine/storage/Prefs.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pa::test {

struct SaveStore {
    std::string name;
    std::string file;
    /// Saves a record holding `value` (1 or more); false when the store said the save failed.
    std::function<bool(int value)> save;
    /// Loads the file as the app does at start: the value, or nullopt when the store fell back
    /// to its defaults.
    std::function<std::optional<int>()> load;
};

inline constexpr const char* StoreNames[] = {"Preferences", "GameData", "GameData9"};

/// The stores with their files in `folder` (the preferences also need it as the data folder).
inline std::vector<SaveStore> SaveStores(const std::string& folder) {
    // Synced before the save returns, so that the sync is one of the steps a fault can hit.
    constexpr auto Now = engine::Files::Durability::Now;
    std::vector<SaveStore> stores;

    stores.push_back({StoreNames[0], folder + "/prefs.json",
                      [](int value) {
                          engine::Prefs::SetInt("Round", value);
                          return engine::Prefs::Save();
                      },
                      []() -> std::optional<int> {
                          engine::Prefs::Load();
                          if (!engine::Prefs::HasKey("Round")) return std::nullopt;
                          return engine::Prefs::GetInt("Round");
                      }});

    const std::string puzzle = folder + "/GameData.json";
    stores.push_back({StoreNames[1], puzzle,
                      [puzzle](int value) {
                          ::Data data;
                          data.maxScore = value;
                          data.lv = 3;
                          return WFramework::Managers::DataManager::SaveByJson(data, puzzle, Now);
                      },
                      [puzzle]() -> std::optional<int> {
                          ::Data data = WFramework::Managers::DataManager::LoadByJson(puzzle);
                          if (data.maxScore == 0) return std::nullopt;
                          return data.maxScore;
                      }});

    auto cannon = std::make_shared<pa::cannon::Dorv_DataManager>(folder + "/GameData9.json");
    stores.push_back({StoreNames[2], cannon->defaultJsonPath,
                      [cannon](int value) {
                          cannon->GameData.scoreArray[1] = value;
                          cannon->GameData.maxPassLv = 4;
                          return cannon->SaveByJson(Now);
                      },
                      [cannon]() -> std::optional<int> {
                          cannon->LoadByJson();
                          int value = cannon->GameData.scoreArray[1];
                          if (value == 0) return std::nullopt;
                          return value;
                      }});
    return stores;
}

}  // namespace pa::test
