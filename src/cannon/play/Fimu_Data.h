#pragma once
// The cannon game's stored progress and its keeper. The record is one JSON object in
// "GameData9.json" under the persistent-data folder, rewritten whole at every save.

#include "engine/storage/Files.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pa::cannon {

/// Skin ownership by file name, in the skin tables' order.
class SkinDic {
public:
    using Entry = std::pair<std::string, bool>;
    std::vector<Entry> entries;

    int Count() const { return static_cast<int>(entries.size()); }
    /// False for a key the record does not hold.
    bool Get(std::string_view key) const;
    void Set(std::string_view key, bool owned);
    bool Has(std::string_view key) const;
};

class Fimu_Data {
public:
    static constexpr int ArraySize = 151;  ///< Index 0 belongs to no level.

    bool isNewPlayer = true;  ///< The rate-us prompt is still due.
    double musicVolume = static_cast<double>(0.4f);
    double sfxVolume = 1.0;
    bool isFirstPlay = true;
    int currentlv = 1;
    int maxPassLv = 1;  ///< Highest unlocked level.
    int MaxLv = 150;
    std::vector<int> starArray = std::vector<int>(ArraySize, 0);
    std::vector<int> scoreArray = std::vector<int>(ArraySize, 0);
    int defaultScence = 0;
    int defaultGunSkin = 0;
    SkinDic GunSkinDic;
    SkinDic ScenceSkinDic;

    Fimu_Data();

    int GetMaxStar() const;
    int GetMaxScore() const;
    /// Pages of 15 levels.
    int GetLvPages() const;

    std::string ToJson() const;
    /// Reads a saved text over the defaults; nullopt when the text is not a JSON object. A
    /// whole number is an int however it is written (3 or 3.0). A member of the wrong type keeps
    /// its default, an array entry that is not a whole number reads as 0 and a skin flag that is
    /// not a bool as not owned; each is added to `damaged` as "member = value".
    static std::optional<Fimu_Data> FromJson(std::string_view text,
                                             std::vector<std::string>* damaged = nullptr);
    /// Bounds every value a reader indexes with, keeping valid progress. True when it changed
    /// anything. Values out of range are added to `damaged`; the level count, the arrays'
    /// lengths and the skin tables' keys are brought up to date without a note.
    bool Repair(std::vector<std::string>* damaged = nullptr);
};

class Dorv_DataManager {
public:
    static Dorv_DataManager& GetInstance();

    std::string defaultJsonPath;
    Fimu_Data GameData;

    /// Replaces the record with the file's content; a missing or damaged file gives defaults.
    void LoadByJson();
    /// False, with the reason logged, when the write failed; the old file then stays. The record
    /// is saved from play (menu buttons, a level's start and pass), so by default the frame does
    /// not wait for the disk: the file is in place at once and synced in the background.
    bool SaveByJson(engine::Files::Durability durability = engine::Files::Durability::Soon);

    /// For tests: a manager on its own file.
    explicit Dorv_DataManager(std::string path) : defaultJsonPath(std::move(path)) {}

private:
    Dorv_DataManager();
    bool m_damagedInPlace = false;  ///< A damaged file that could not be moved aside.
};

}  // namespace pa::cannon
