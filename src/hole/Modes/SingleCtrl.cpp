/*
 * Runs a solo round from start countdown to settlement. Activation opens the start page and a
 * countdown routine, whose end starts the round: the player's score is hooked to the progress
 * slider and a second routine runs the round clock. When that clock runs out, the player's total
 * becomes a share of the arena, the share becomes points, and both are stored. Screens are driven
 * by named messages, so names and argument types must match their receivers.
 */
#include "hole/Modes/SingleCtrl.h"

#include "hole/Data/JsonTools.h"
#include "hole/Data/LocalDataMgr.h"
#include "hole/Global/Kernel.h"
#include "hole/Managers/GameController.h"
#include "hole/Managers/SoundManager.h"
#include "hole/Modes/RoundClock.h"
#include "hole/Player/GulvarCtrl.h"

#include "bridge/VyGame.h"
#include "holeui/core/UIManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

namespace Gulvar::Single {

using Managers::GameController;
using SM = Managers::SoundManager;

void SingleCtrl::Describe(engine::Fields<SingleCtrl>& fields) {
    fields.Add("startCount", &SingleCtrl::startCount).Add("endCount", &SingleCtrl::endCount);
}

// A share from 0.9999 up becomes exactly 1, which absorbs rounding and caps a score above the
// total: 120 of 100 gives 1, 45 of 90 gives 0.5.
float SingleCtrl::EatShare(int totalScore) {
    int total = Managers::Pelnu_DataManager::Instance().SceneObjsScorCount;
    if (total <= 0) return 0.f;
    float share = float(totalScore) / float(total);
    return share >= 0.9999f ? 1.f : share;
}

// The first row in table order whose Percent does not exceed the share wins, so higher thresholds
// have to come first. A share of 0.5 is compared as 50: with rows 80, 40 and 0 it takes the 40
// row. No match gives 0.
int SingleCtrl::GetRoundExp(float sliderValue) {
    for (const auto& [key, row] : Tools::JsonTools::LoadAllJsonData<GameSettlement_Single>()) {
        if (row->Percent <= double(sliderValue) * 100.0) return row->Integral;
    }
    return 0;
}

void SingleCtrl::OnActivate() {
    auto& controller = GameController::Instance();
    if (!controller.IsRoundLive()) return;
    m_over = false;
    engine::Time::SetTimeScale(1.f);
    controller.OnPlayGame();
    controller.SinglePlayer();
    OpenGamePage();
    StartCountDown();
}

void SingleCtrl::OpenGamePage() { UI::UIManager::OpenUIWindow("StartGameView"); }

void SingleCtrl::StartCountDown() {
    StartRoutine(CountDownStart(startCount));
    SM::Instance().PlaySfx(SM::Pelnu_AudioSourceType::BgMusic, SM::ClipName(SM::Clips::Sfx3sCountDown), false);
}

engine::Routine SingleCtrl::CountDownStart(int countTime) {
    const double start = engine::Time::GameTime();
    // From 3, the numbers 3, 2 and 1 go out at 0, 1 and 2 s and the round starts at 3 s. A count
    // of 0 starts it at once.
    for (int step = 1; countTime > 0; ++step) {
        Global::Send("CUTDOWN", countTime);
        --countTime;
        co_await Modes::UntilGameTime(start + step);
    }
    StartGame();
}

void SingleCtrl::CloseGamePage() {
    if (UI::UIManager::IsOpen("StartGameView")) UI::UIManager::CloseUIWindow("StartGameView", true);
    UI::UIManager::OpenUIWindow("OneSelfView");
    Global::Send("CHANGESLIDERVALUE", 0.f);
}

void SingleCtrl::StartGame() {
    CloseGamePage();
    SM::Instance().PlaySfx(SM::Pelnu_AudioSourceType::BgMusic, SM::ClipName(SM::Clips::MusicSingleMode), true);
    engine::SceneObject* player = engine::FindObject("Player");
    auto* actor = player ? player->GetComponent<Player::GulvarCtrl>() : nullptr;
    if (!actor || !actor->GetHoleData()) {
        engine::Log::Error("SingleCtrl: no \"Player\" hole to follow");
        return;
    }
    m_player = actor;
    playerData = actor->GetHoleData();
    playerData->SubscribeAddScore(*this, [](int, int, int total) { Global::Send("CHANGESLIDERVALUE", EatShare(total)); });
    StartRoutine(CountDownGaming());
}

engine::Routine SingleCtrl::CountDownGaming() {
    const double start = engine::Time::GameTime();
    for (int step = 1;; ++step) {
        // From 300 the clock shows 05:00 down to 00:01; the step at 300 s finds 0 and ends the
        // round, so GameOver sends the 00:00 itself.
        if (endCount <= 0) {
            GameOver();
            co_return;
        }
        Global::Send("CHANGEGAMECUTDOWN", Modes::ClockText(endCount));
        --endCount;
        co_await Modes::UntilGameTime(start + step);
    }
}

void SingleCtrl::GameOver() {
    // Keeps a second call from paying the points twice; OnActivate clears the flag.
    if (m_over) return;
    m_over = true;
    AndroidInvoke::VyGame::OpenAdInters();
    GameController::Instance().OnGameEnd();
    Global::Send("CHANGEGAMECUTDOWN", std::string("00:00"));
    UI::UIManager::OpenUIWindow("PersonalNewView");
    // playerData is a bare pointer into the actor's record, so the handle is tested first: it
    // reads as none once the actor is destroyed.
    float share = (m_player && playerData) ? EatShare(playerData->CurrentScore_Total) : 0.f;
    if (auto* local = Global::LocalData()) local->RoundEatPercent = share;
    Global::Send("CHANGESLIDER", share);
    Global::Send("CHANGESLIDERVALUE", 0.f);
    int points = GetRoundExp(share);
    Global::Send("CHANGRCARD", points);
    Data::AddStoredPoints(points);
    // Cleared only after EatShare has divided by it; any earlier and the settlement share would be
    // 0.
    Managers::Pelnu_DataManager::Instance().SceneObjsScorCount = 0;
    GameController::Instance().CheckSkinUnlock();
}

}  // namespace Gulvar::Single
