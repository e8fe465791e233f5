/*
 * Keeps a hole's scores and its place in the level table. InitializeData loads level 1 and clears
 * the totals; after that AddScore moves the counters, and a separate call to CheckLevelUp compares
 * this life's score with the next row and calls LevelUp when it qualifies. LevelUp shifts the next
 * row into the current one and announces both. In Battle the last step to the top works the other
 * way, with the score counting down.
 */
#include "hole/Player/HoleData.h"

#include "hole/Data/LocalDataMgr.h"
#include "hole/Global/Kernel.h"
#include "hole/Modes/BattleRankData.h"

#include "engine/core/Log.h"

namespace Gulvar::Player {

namespace {
bool InBattle(const Data::LocalDataMgr& local) { return local.CurLoadSceneType == Managers::SceneType::Battle; }
}  // namespace

HoleData::Row HoleData::LevelRow(int level) const {
    auto* local = Global::LocalData();
    if (!local) return nullptr;
    return local->PlayerData.Find(std::to_string(level));
}

void HoleData::InitializeData() {
    ResetLevelData();
    SetAttackerName("Attacker Name");
    CurrentKillCount_Total = 0;
    CurrentScore_Total = 0;
    auto* local = Global::LocalData();
    auto* server = Global::ServerData();
    if (local && server) CurrentSkinData = local->SkinData.Find(server->CurrentSkinID());
}

void HoleData::ResetLevelData() {
    CurrentHoleData = LevelRow(1);
    if (!CurrentHoleData) throw std::runtime_error("PlayerHole table has no level 1");
    CurrentHoleLevel = static_cast<int>(Data::ParseWhole(CurrentHoleData->Level, 1));
    NextHoleLevelData = LevelRow(CurrentHoleLevel + 1);
    // With no level 2 both rows are the same pointer, which AddScore reads as the top level.
    if (!NextHoleLevelData) NextHoleLevelData = CurrentHoleData;
    CurrentScore_ThisLife = 0;
    CurrentScore_ThisLevel = 0;
    CurrentKillCount_ThisLife = 0;
    if (m_levelUpEvent.HasSubscribers()) m_levelUpEvent.Invoke(CurrentHoleData, NextHoleLevelData);
}

void HoleData::AddScore(int s) {
    auto* local = Global::LocalData();
    CurrentScore_Total += s;
    int max = local ? local->MaxHoleLevel() : 0;
    if (local && InBattle(*local) && CurrentHoleLevel >= max - 1) {
        // One level below Battle's top, only the buff's score of -1 moves this life's score.
        if (s == -1 && CurrentHoleLevel == max - 1) CurrentScore_ThisLife += s;
    } else {
        CurrentScore_ThisLife += s;
    }
    if (CurrentHoleData != NextHoleLevelData) CurrentScore_ThisLevel += s;
    m_addScoreEvent.Invoke(s, CurrentScore_ThisLevel, CurrentScore_Total);
}

void HoleData::AddKillCount(int kills) {
    CurrentKillCount_ThisLife += kills;
    CurrentKillCount_Total += kills;
    auto* local = Global::LocalData();
    // Runs once per call, whatever the value of kills.
    if (local && InBattle(*local)) Battle::BattleRankData::ReducePlayer();
}

void HoleData::CheckLevelUp() {
    auto* local = Global::LocalData();
    if (!local || !NextHoleLevelData) return;
    int max = local->MaxHoleLevel();
    if (CurrentHoleLevel >= max) {
        engine::Log::Info("Max Level achieved! Level: " + std::to_string(CurrentHoleLevel));
        return;
    }
    if (InBattle(*local) && CurrentHoleLevel == max - 1) {
        // LevelUp clears this life's score on entering this level and AddScore then lets only -1
        // through, so the score falls: a RequiredScore of -3 is met after three such scores.
        if (CurrentScore_ThisLife <= NextHoleLevelData->RequiredScore) LevelUp();
        return;
    }
    if (CurrentScore_ThisLife >= NextHoleLevelData->RequiredScore) LevelUp();
}

void HoleData::LevelUp() {
    auto* local = Global::LocalData();
    int max = local ? local->MaxHoleLevel() : CurrentHoleLevel + 1;
    CurrentHoleLevel += 1;
    CurrentScore_ThisLevel = 0;
    CurrentHoleData = NextHoleLevelData;
    if (local && InBattle(*local) && CurrentHoleLevel == max - 1) CurrentScore_ThisLife = 0;
    // At the top no further row is fetched, so both rows end up the same and the level score stops
    // moving.
    if (CurrentHoleLevel < max) {
        if (auto next = LevelRow(CurrentHoleLevel + 1)) NextHoleLevelData = next;
    }
    if (m_levelUpEvent.HasSubscribers()) m_levelUpEvent.Invoke(CurrentHoleData, NextHoleLevelData);
}

HoleData::LevelUpEvent::Id HoleData::SubscribeLevelUp(const engine::Referable& owner,
                                                       LevelUpEvent::Handler handler) {
    auto id = m_levelUpEvent.Add(owner, std::move(handler));
    // Older subscribers run again with unchanged rows, so a level-up handler must bear repeats.
    // The new handler also runs before the caller holds its id.
    m_levelUpEvent.Invoke(CurrentHoleData, NextHoleLevelData);
    return id;
}

}  // namespace Gulvar::Player
