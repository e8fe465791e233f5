#pragma once
// Keeps the puzzle collection's save record: loads "GameData.json" once when it is made,
// repairs it, writes it back, and rewrites the whole file at every save.

#include "puzzle/frame/Data.h"

#include "frame/WSingleton.h"
#include "shell/Records.h"

#include "engine/storage/Files.h"

#include <memory>
#include <string>
#include <vector>

namespace WFramework::Managers {

class DataManager final : public WSingleton<DataManager> {
public:
    /// The brick puzzle's levels; every load brings the record's count up to it.
    static constexpr int BrickLevelCount = 80;

    static inline std::string defaultJsonPath;
    static inline Data defaultGameData;
    /// A damaged save that could not be moved aside; it is never written over.
    static inline std::string damagedInPlacePath;
    /// The leaderboard last chosen or played ("zarn" stacking, "quvan" block); nothing reads it.
    static std::string rankID;

    void OnSingletonInit() override;

    /// The record in the file at `path`: the defaults when it is missing or cannot be read (it
    /// is then never saved over); a file that does not parse is set aside and the defaults are
    /// used; a file with members it cannot use is kept beside it before they take defaults.
    static Data LoadByJson(const std::string& path);
    /// Repairs the loaded record (skin id, skin map, brick level count) and saves it.
    void CheckGameData();
    /// Writes the loaded record to the save file. A failed write is logged, returns false and
    /// leaves the old file. Every save of the record happens in play (a pass, a fail, a skin, a
    /// sign-in), so by default the file is in place at once and synced in the background, and
    /// the frame does not wait for the disk; quit waits for that sync.
    static bool SaveByJson(engine::Files::Durability durability = engine::Files::Durability::Soon);
    static bool SaveByJson(const Data& jsonData, const std::string& path,
                           engine::Files::Durability durability = engine::Files::Durability::Soon);

    Data& GameData() { return m_gameData; }
    void SetGameData(Data data) { m_gameData = std::move(data); }

    /// The player's profile; none until the settings page makes one.
    std::shared_ptr<::UserInfo> UserInfo() const { return m_userInfo; }
    void SetUserInfo(std::shared_ptr<::UserInfo> info) { m_userInfo = std::move(info); }

    /// Stored under "HighestLevel"; 1 when nothing is stored.
    int CurrentLevelID() const;
    void SetCurrentLevelID(int levelID);
    void SetLevelID(int levelID) { SetCurrentLevelID(levelID); }
    /// True from `startLevel` on for the levels listed in `arr`; `interLevel` takes no part.
    bool IsAdsShow(int startLevel, int interLevel, const std::vector<int>& arr) const;
    int GetLevelAmount() const { return 0; }
    void GenerateFakeRankInfo() {}

    // Declared for older callers; nothing in the collection uses them.
    std::string CurrentBgFiles;
    int CurrentComboBlockCount = 0;
    int CurrentBlockCount = 0;
    int CurrentIniBlockCount = 0;
    int CurrentIniComboCount = 0;
    int CurrentFloorAmount = 0;
    std::string CurrentSkinID;

private:
    Data m_gameData;
    std::shared_ptr<::UserInfo> m_userInfo;
};

}  // namespace WFramework::Managers
