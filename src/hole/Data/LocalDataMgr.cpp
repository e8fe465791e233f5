/*
 * Loads the game's tables at start and keeps the player's saved state: volumes, win counts,
 * points, skin ownership and timed skins. Tables come from JsonTools, while saved values live in
 * Prefs and some fields here mirror them. LocalDataMgr decides when a timed skin runs out;
 * ServerDataMgr records which skins are unlocked and which one is worn. LocalDataMgr has to load
 * first, because ServerDataMgr fills its skin table from the rows there.
 */
#include "hole/Data/LocalDataMgr.h"

#include "hole/Data/JsonTools.h"
#include "hole/Global/AppConst.h"
#include "hole/Global/Kernel.h"
#include "hole/Managers/SoundManager.h"

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Gulvar::Data {

using engine::Prefs::GetFloat;
using engine::Prefs::GetInt;
using engine::Prefs::GetString;
using engine::Prefs::HasKey;
using engine::Prefs::SetFloat;
using engine::Prefs::SetInt;
using engine::Prefs::SetString;

// The whole text has to be one number: "12" gives 12, while "12a", " 12", an empty text or a value
// too large for long long gives the fallback.
long long ParseWhole(const std::string& text, long long fallback) {
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return fallback;
    return value;
}

long long StoredPoints() { return ParseWhole(GetString(Keys::SelfRankScore), 0); }

void AddStoredPoints(long long points) {
    long long total = StoredPoints();
    constexpr long long top = std::numeric_limits<long long>::max();
    // Compares with top - points because total + points could overflow: from 5 below the top,
    // adding 10 stops at the top.
    total = points > 0 && total > top - points ? top : total + points;
    SetString(Keys::SelfRankScore, std::to_string(total));
}

// ---- LocalDataMgr ----

void LocalDataMgr::Initialize() {
    using Tools::JsonTools;
    SkinData = JsonTools::LoadAllJsonData<Skins_Gulvar>();
    PlayerData = JsonTools::LoadAllJsonData<PlayerHole>();
    RandomName.clear();
    for (const auto& [key, row] : JsonTools::LoadAllJsonData<PlayerAutoNames>()) RandomName.push_back(key);
    CarData = JsonTools::LoadAllJsonData<DynamicCar>();
    CharacterData = JsonTools::LoadAllJsonData<Props_CharacterState>();
    InitializeSoundData();
}

// The keys are tested because the getters read an absent value as 0, which would start a new
// player muted; full volume is saved instead.
void LocalDataMgr::InitializeSoundData() {
    if (HasKey(Keys::Music)) {
        Managers::SoundManager::Instance().AdjustMusicVolume(GlobalMusicVolume());
    } else {
        SetGlobalMusicVolume(1.f);
    }
    if (HasKey(Keys::Sfx)) {
        Managers::SoundManager::Instance().AdjustSfxVolume(GlobalSfxVolume());
    } else {
        SetGlobalSfxVolume(1.f);
    }
}

float LocalDataMgr::GlobalMusicVolume() {
    globalMusicVolume = GetFloat(Keys::Music, 0.f);
    return globalMusicVolume;
}

void LocalDataMgr::SetGlobalMusicVolume(float volume) {
    SetFloat(Keys::Music, volume);
    globalMusicVolume = volume;
    Managers::SoundManager::Instance().AdjustMusicVolume(volume);
}

float LocalDataMgr::GlobalSfxVolume() {
    globalSfxVolume = GetFloat(Keys::Sfx, 0.f);
    return globalSfxVolume;
}

void LocalDataMgr::SetGlobalSfxVolume(float volume) {
    SetFloat(Keys::Sfx, volume);
    globalSfxVolume = volume;
    Managers::SoundManager::Instance().AdjustSfxVolume(volume);
}

int LocalDataMgr::BattleWinCount() const { return GetInt(Keys::BattleWinCount, 0); }
void LocalDataMgr::SetBattleWinCount(int count) { SetInt(Keys::BattleWinCount, count); }
int LocalDataMgr::BattleTypeCount() const { return GetInt(Keys::BattleTypeCount, 0); }
void LocalDataMgr::SetBattleTypeCount(int count) { SetInt(Keys::BattleTypeCount, count); }

int LocalDataMgr::MaxHoleLevel() const {
    int rows = static_cast<int>(PlayerData.Size());
    // Battle counts one level more: with 10 rows the top level is 10 there and 9 in other scenes.
    return CurLoadSceneType == Managers::SceneType::Battle ? rows : rows - 1;
}

void LocalDataMgr::SetVideoSkinTime(const std::string& id) {
    engine::DateTime now = engine::Time::Now();
    engine::DateTime deadline = now.AddSeconds(RentalSeconds);
    // The seconds left go under the id itself and the deadline under the id plus "time".
    // CheckVideoSkin goes by the deadline and works the seconds out again from it.
    SetFloat(id, float(std::fabs(deadline.TotalSeconds() - now.TotalSeconds())));
    SetString(id + "time", deadline.ToText());
    if (auto* server = Global::ServerData()) server->SetSkinUnlockStatus(id, true);
}

// Stores the seconds alone; it neither moves the deadline nor unlocks the skin.
void LocalDataMgr::SetVideoSkinTime(const std::string& id, float seconds) { SetFloat(id, seconds); }

float LocalDataMgr::GetVideoSkinTime(const std::string& id) const { return GetFloat(id, 0.f); }

std::optional<engine::DateTime> LocalDataMgr::GetVideoSkinDeadline(const std::string& id) const {
    if (!HasKey(id + "time")) return std::nullopt;
    return engine::DateTime::Parse(GetString(id + "time"));
}

bool LocalDataMgr::IsEarnedByWins(const Skins_Gulvar& skin) const {
    if (skin.UnlockConds1.empty() || skin.UnlockConds1[0] != 6) return false;
    if (skin.UnlockCondValues1.empty()) return false;
    long long threshold = ParseWhole(skin.UnlockCondValues1[0], 0);
    int wins = BattleWinCount();
    // Zero wins never earn a skin, even when the threshold is 0 or was unreadable and fell back to
    // 0.
    return wins != 0 && wins >= threshold;
}

void LocalDataMgr::CheckVideoSkin() {
    engine::DateTime now = engine::Time::Now();
    for (const auto& [id, skin] : SkinData) {
        // An empty condition list is no rental; a skin won by Battle wins stays owned.
        if (skin->UnlockConds1.empty() || skin->UnlockConds1[0] != 6) continue;
        if (IsEarnedByWins(*skin)) continue;
        if (!HasKey(id + "time")) {
            LockSkin(id);
            continue;
        }
        auto deadline = GetVideoSkinDeadline(id);
        // A deadline equal to now still counts as running; an earlier one locks the skin.
        if (!deadline || *deadline < now) {
            LockSkin(id);
            SetFloat(id, 0.f);
            continue;
        }
        SetFloat(id, float(std::fabs(deadline->TotalSeconds() - now.TotalSeconds())));
    }
}

void LocalDataMgr::LockSkin(const std::string& id) {
    auto* server = Global::ServerData();
    if (server) server->SetSkinUnlockStatus(id, false);
    SetFloat(id, 0.f);
    // A locked skin must not stay worn, so the player falls back to the default one.
    if (server && server->CurrentSkinID() == id) server->SetCurrentSkinID(Global::AppConst::defaultSkinID);
}

// ---- ServerDataMgr ----

void ServerDataMgr::Initialize() {
    m_LocalDataMgr = Global::LocalData();
    SkinData = CheckSkinUnlockStatus();
}

void ServerDataMgr::UnInitialize() { throw std::logic_error("ServerDataMgr::UnInitialize is not implemented"); }

Table<Skins_Gulvar>& ServerDataMgr::CheckSkinUnlockStatus() {
    LocalDataMgr* local = m_LocalDataMgr ? m_LocalDataMgr : Global::LocalData();
    if (local) {
        // The saved status replaces the table's; a skin with no saved key counts as locked.
        for (const auto& [key, row] : local->SkinData) row->IsUnlocked = GetInt(Keys::SkinPrefix + key, 0);
        SkinData = local->SkinData;
    }
    return SkinData;
}

void ServerDataMgr::SetSkinUnlockStatus(const std::string& skinID, bool isUnlocked) {
    // Saved even when no row matches, so CheckSkinUnlockStatus can pick the status up once the
    // table has that skin.
    SetInt(Keys::SkinPrefix + skinID, isUnlocked ? 1 : 0);
    if (auto row = SkinData.Find(skinID)) {
        row->IsUnlocked = isUnlocked ? 1 : 0;
    } else {
        engine::Log::Warning("ServerDataMgr: no skin row " + skinID);
    }
}

std::string ServerDataMgr::CurrentSkinID() const {
    int stored = GetInt(Keys::CurrentSkin, 0);
    // An unset key reads as 0 and so gives the default skin, as does an id up to 2000; a stored
    // 2003 gives "2003".
    if (stored <= 2000) return Global::AppConst::defaultSkinID;
    return std::to_string(stored);
}

void ServerDataMgr::SetCurrentSkinID(const std::string& id) {
    SetInt(Keys::CurrentSkin, static_cast<int>(ParseWhole(id, 0)));
}

int ServerDataMgr::CurrentUserScore() const {
    long long points = StoredPoints();
    // The stored total may exceed an int, so it is capped: 3000000000 reads as 2147483647.
    return static_cast<int>(std::min<long long>(points, std::numeric_limits<int>::max()));
}

// Replaces the whole total, whereas AddStoredPoints adds to it.
void ServerDataMgr::SetCurrentUserScore(int score) { SetString(Keys::SelfRankScore, std::to_string(score)); }

}  // namespace Gulvar::Data
