/*
 * Runs a round that ends when one hole is left or the player is dead. BattleCtrl opens it: it
 * spawns the player, counts down, swaps the start window for the play window, then watches the
 * main player's state. BattleRankManager works beside it, sending the counts each frame, starting
 * the buff and settling a win or a loss. The two meet only in the static fields of BattleRankData,
 * and each has its own isEnd. The hole list has to be set before BattleRankManager starts, because
 * OnStart takes its copy of the pointer there.
 */
#include "hole/Modes/BattleModes.h"

#include "hole/Data/JsonTools.h"
#include "hole/Data/LocalDataMgr.h"
#include "hole/Global/Kernel.h"
#include "hole/Managers/GameController.h"
#include "hole/Managers/SoundManager.h"
#include "hole/Modes/RoundClock.h"
#include "hole/Player/GulvarCtrl.h"
#include "hole/SceneObject/ObjBase.h"

#include "bridge/VyGame.h"
#include "holeui/core/UIManager.h"

#include "engine/core/Counts.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Gulvar::Battle {

using Managers::GameController;
using SM = Managers::SoundManager;

void BattleRankData::SetSingleRoundPlayers(std::shared_ptr<HoleList> list) {
    singleRoundPlayers = std::move(list);
    // The count is taken once and does not follow the list. ReducePlayer lowers it and
    // PlayerRevived raises it, while the list keeps its length.
    LastPlayerCount = singleRoundPlayers ? int(singleRoundPlayers->size()) : 0;
}

int BattleRankData::GetPlayerExp(int rankId) {
    auto row = Tools::JsonTools::LoadJsonData<GameSettlement_Survival>(std::to_string(rankId));
    return row ? row->Integral : 10;
}

void BattleRankData::ResetRankData() {
    // The vector is emptied in place, so whoever shares the pointer, such as
    // BattleRankManager::holeList, sees it empty too. The dead and buff flags are not touched
    // here; BattleRankManager::OnStart clears them.
    if (singleRoundPlayers) singleRoundPlayers->clear();
    KillName.clear();
    PlayerKillCount = 0;
    LastPlayerCount = 0;
    BigHoleCount = 0;
}

// ---- BattleCtrl ----

void BattleCtrl::OnActivate() {
    auto& controller = GameController::Instance();
    if (!controller.IsRoundLive()) return;
    isEnd = false;
    // Kills and the eater's name of a battle left by the pause window do not carry over.
    BattleRankData::PlayerKillCount = 0;
    BattleRankData::KillName.clear();
    controller.OnPlayGame();
    controller.SpawnPlayer(Managers::SceneType::Battle);
    UI::UIManager::OpenUIWindow("StartGameView");
    StartCountDown();
}

void BattleCtrl::StartCountDown() {
    SM::Instance().PlaySfx(SM::Pelnu_AudioSourceType::BgMusic, SM::ClipName(SM::Clips::Sfx3sCountDown), false);
    StartRoutine(CountDownStart(startCount));
}

// Each wait aims at a time counted from one start reading, so a late frame does not push back the
// later steps. With startCount 3 it sends 3, 2 and 1 at 0, 1 and 2 s and starts the game at 3 s. A
// count of zero or less starts it at once.
engine::Routine BattleCtrl::CountDownStart(int countTime) {
    const double start = engine::Time::GameTime();
    for (int step = 1; countTime > 0; ++step) {
        Global::Send("CUTDOWN", countTime);
        --countTime;
        co_await Modes::UntilGameTime(start + step);
    }
    StartGame();
}

void BattleCtrl::CloseGamePage() {
    if (UI::UIManager::IsOpen("StartGameView")) UI::UIManager::CloseUIWindow("StartGameView", true);
    UI::UIManager::OpenUIWindow("BattlePlayView");
}

void BattleCtrl::StartGame() {
    CloseGamePage();
    SM::Instance().PlaySfx(SM::Pelnu_AudioSourceType::BgMusic, SM::ClipName(SM::Clips::MusicSingleMode), true);
}

void BattleCtrl::OnFrame() {
    auto& main = BattleRankData::mainPlayer;
    // isEnd is tested first because the state stays Dead over many frames, and GameOver must show
    // its ad and end the round once. mainPlayer is null-tested, as it is filled by
    // BattleRankManager::OnStart.
    if (!isEnd && main && main->GetGulvarState() == Player::GulvarState::Dead) GameOver();
}

void BattleCtrl::GameOver() {
    isEnd = true;
    AndroidInvoke::VyGame::OpenAdInters();
    GameController::Instance().OnGameEnd();
}

// ---- BattleRankManager ----

void BattleRankManager::OnStart() {
    auto* local = Global::LocalData();
    BattleRankData::mainPlayer = local ? local->myPlayerCtrl : nullptr;
    holeList = BattleRankData::singleRoundPlayers;
    isBuff = false;
    isEnd = false;
    BattleRankData::IsBuffSpawn = false;
    BattleRankData::IsPlayerDead = false;
}

void BattleRankManager::OnFrame() {
    // A dead player only pauses the watch: PlayerRevived clears the flag and the next frame goes
    // on. isEnd stops it until OnStart runs again.
    if (isEnd || BattleRankData::IsPlayerDead) return;
    if (!GameController::Instance().IsPlaying()) return;
    Global::Send("CHANGEPLAYERKILL", BattleRankData::PlayerKillCount);
    Global::Send("CHANGELASTHOLE", BattleRankData::LastPlayerCount);
    auto* local = Global::LocalData();
    int big = 0;
    if (holeList && local) {
        for (auto& hole : *holeList) {
            // The top level and the one below it both count: with a top level of 8, holes at 7 and
            // 8 do.
            if (hole && hole->Level() >= local->MaxHoleLevel() - 1) ++big;
        }
    }
    BattleRankData::BigHoleCount = big;
    // isBuff latches, so BornBuff starts once even though the condition can hold on every later
    // frame.
    if (big > 1 && !isBuff) {
        isBuff = true;
        StartRoutine(BornBuff());
    }
    BattleRankData::BigHoleCount = 0;
    // The player is still in the count here, as a dead one has returned above, so a count of 1
    // means the player is the one left.
    if (BattleRankData::LastPlayerCount == 1) Win();
}

void BattleRankManager::Win() {
    isEnd = true;
    auto* local = Global::LocalData();
    // The win is stored before CheckSkinUnlock so that the check can take it into account. The add
    // stops at the largest value instead of overflowing.
    if (local) local->SetBattleWinCount(engine::math::SaturatingAdd(local->BattleWinCount(), 1));
    GameController::Instance().CheckSkinUnlock();
    if (local) {
        local->SetBattleTypeCount(engine::math::SaturatingAdd(local->BattleTypeCount(), 1));
        local->RoundRankIdx = 1;
    }
    UI::UIManager::OpenUIWindow("BattleWinEndView");
    int points = BattleRankData::GetPlayerExp(1);
    Global::Send("CHANGEPLAYEREXP", points);
    Global::Send("CHANGEPLAYERRANK", 1);
    Data::AddStoredPoints(points);
}

engine::Routine BattleRankManager::BornBuff() {
    co_await engine::Seconds(15.f);
    BattleRankData::IsBuffSpawn = true;
    if (!BattleRankData::BuffObj) {
        engine::Log::Warning("BattleRankManager: the arena has no buff prop");
        co_return;
    }
    BattleRankData::BuffObj->EvolveToBuff();
}

void BattleRankManager::PlayerDead() {
    // Win sets the same flag, so a death reported after a win changes nothing.
    if (isEnd) return;
    isEnd = true;
    auto* local = Global::LocalData();
    GameController::Instance().CheckSkinUnlock();
    if (local) local->SetBattleTypeCount(engine::math::SaturatingAdd(local->BattleTypeCount(), 1));
    // Called inside the death (no revive offered) the eater has not yet counted the player out;
    // called later from the revive window it has.
    int rank = BattleRankData::IsPlayerDead ? BattleRankData::LastPlayerCount + 1 : BattleRankData::LastPlayerCount;
    // With five holes left including the player, a call inside the death reads 5 and gives rank 5;
    // from the revive window the count is already 4, and 4 + 1 gives rank 5 again.
    if (local) local->RoundRankIdx = rank;
    UI::UIManager::OpenUIWindow("BattleFailEndView");
    Global::Send("CHANGEKILLNAME ", BattleRankData::KillName);
    Global::Send("CHANGEPLAYERRANK", rank);
    int points = BattleRankData::GetPlayerExp(rank);
    Global::Send("CHANGEPLAYEREXP", points);
    Data::AddStoredPoints(points);
}

// Undoes a death that has already been counted out. Calling it without one leaves the count too
// high by one, and the test for a single remaining hole would then miss the win.
void BattleRankManager::PlayerRevived() {
    BattleRankData::IsPlayerDead = false;
    BattleRankData::LastPlayerCount += 1;
}

}  // namespace Gulvar::Battle
