#pragma once
// What the hole game keeps between rounds: the tables read at boot, the state of the current
// round that several components share, the volumes and the one-hour video rental of skins.

#include "hole/Data/Records.h"

#include "frame/ServiceContainer.h"

#include "engine/core/Ref.h"
#include "engine/core/Time.h"

#include <optional>
#include <string>
#include <vector>

namespace Gulvar::Player {
class HoleData;
class GulvarCtrl;
}

namespace Gulvar::Data {

class LocalDataMgr final : public OsrinFramework::Base::Service, public OsrinFramework::Base::IInitializeable {
public:
    static constexpr float RentalSeconds = 3600.f;

    void Initialize() override;
    void UnInitialize() override {}
    void InitializeSoundData();

    float GlobalMusicVolume();
    void SetGlobalMusicVolume(float volume);
    float GlobalSfxVolume();
    void SetGlobalSfxVolume(float volume);
    int BattleWinCount() const;
    void SetBattleWinCount(int count);
    int BattleTypeCount() const;
    void SetBattleTypeCount(int count);
    /// The level rows minus one; in Battle every row is reachable.
    int MaxHoleLevel() const;

    void SetVideoSkinTime(const std::string& id);
    void SetVideoSkinTime(const std::string& id, float seconds);
    float GetVideoSkinTime(const std::string& id) const;
    /// None for a rental never started or a deadline that cannot be read.
    std::optional<engine::DateTime> GetVideoSkinDeadline(const std::string& id) const;
    void CheckVideoSkin();
    void LockSkin(const std::string& id);
    /// A type-6 skin that the Battle wins have earned for good.
    bool IsEarnedByWins(const Skins_Gulvar& skin) const;

    Table<Skins_Gulvar> SkinData;
    Table<PlayerHole> PlayerData;
    Table<Props_CharacterState> CharacterData;
    Table<DynamicCar> CarData;
    std::vector<std::string> RandomName;
    Managers::SceneType CurLoadSceneType = Managers::SceneType::Single;
    Player::HoleData* myPlayerData = nullptr;  ///< Owned by myPlayerCtrl; valid while it lives.
    engine::Ref<Player::GulvarCtrl> myPlayerCtrl;
    float RoundEatPercent = 0.f;
    int RoundRankIdx = 0;
    float globalMusicVolume = 1.f;
    float globalSfxVolume = 1.f;
    bool HasSpeedBuff = false;
    bool HasSizeBuff = false;
};

/// Skin unlock flags, the selected skin and the accumulated points. It talks to no server.
class ServerDataMgr final : public OsrinFramework::Base::Service, public OsrinFramework::Base::IInitializeable {
public:
    void Initialize() override;
    void UnInitialize() override;

    Table<Skins_Gulvar>& CheckSkinUnlockStatus();
    void SetSkinUnlockStatus(const std::string& skinID, bool isUnlocked);
    std::string CurrentSkinID() const;
    void SetCurrentSkinID(const std::string& id);
    int CurrentUserScore() const;
    void SetCurrentUserScore(int score);

    LocalDataMgr* m_LocalDataMgr = nullptr;
    Table<Skins_Gulvar> SkinData;
};

/// Stored keys of the hole game.
namespace Keys {
inline const std::string UserName = "Wabo_Pelnu_UserName";
inline const std::string Sex = "Wabo_Pelnu_Sex";
inline const std::string HeadImgUrl = "Wabo_Pelnu_HeadImgUrl";
inline const std::string SkinPrefix = "Wabo_Pelnu_";
inline const std::string CurrentSkin = "Wabo_Pelnu_currentSkinRecordID";
inline const std::string CommentDone = "Wabo_Pelnu_8848";
inline const std::string SelfRankScore = "Wabo_Pelnu_SelfRankScore";
inline const std::string BattleWinCount = "BattleWinCount";
inline const std::string BattleTypeCount = "BattleTypeCount";
inline const std::string Music = "Setting_Music";
inline const std::string Sfx = "Setting_Sfx";
}  // namespace Keys

/// The accumulated points as stored; anything that is not a whole number reads as 0.
long long StoredPoints();
/// Adds a round's points to the stored total, saturating instead of overflowing.
void AddStoredPoints(long long points);
/// A decimal whole number, or `fallback` for anything else.
long long ParseWhole(const std::string& text, long long fallback = 0);

}  // namespace Gulvar::Data
