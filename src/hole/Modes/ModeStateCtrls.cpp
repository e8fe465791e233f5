/*
 * Moves a Single or Classic round through start, play and end states on a state machine.
 * ModeStateCtrl builds the machine from the states its subclass creates, and turns two broadcast
 * messages into flags that the transitions check. Entering play starts a timer whose end message
 * leads to the end state, which works out the share eaten and stores the points for it. The start
 * states created here send no message, so play begins only when the start message is broadcast.
 */
#include "hole/Modes/ModeStateCtrls.h"

#include "hole/Data/LocalDataMgr.h"
#include "hole/Global/Kernel.h"
#include "hole/Managers/GameController.h"
#include "hole/Managers/SoundManager.h"
#include "hole/Modes/SingleCtrl.h"
#include "hole/Player/GulvarCtrl.h"

#include "bridge/VyGame.h"
#include "holeui/core/Notify.h"
#include "holeui/core/UIManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

namespace Gulvar::Modes {

using Managers::GameController;
using OsrinFramework::Messenger::Messenger;
using OsrinFramework::Timer::TimerTaskManager;
using SM = Managers::SoundManager;

// ---- start ----

void ModeStartState::EnterCallback(IState* prev) {
    State::EnterCallback(prev);
    auto& controller = GameController::Instance();
    if (m_classic) {
        controller.OnPlayGame();
        controller.SpawnPlayer(Managers::SceneType::Classic);
    } else {
        controller.SpawnPlayer(Managers::SceneType::Single);
    }
    UI::UIManager::OpenUIWindow("StartGameView");
    // The callback gets a copy of the text and not the state, so it stays valid even if the timer
    // fires after the state is gone.
    std::string message = m_startMessage;
    m_StartCountDown = TimerTaskManager::CreateTimeTask("CountDown", [message] { Messenger::Broadcast(message); },
                                                        float(startCount), 1, true);
    SM::Instance().PlaySfx(SM::Pelnu_AudioSourceType::SFX_Effects_1, SM::ClipName(SM::Clips::Sfx3sCountDown), false);
}

void ModeStartState::UpdateCallback(float deltaTime) {
    State::UpdateCallback(deltaTime);
    // The left time is in milliseconds and is cut down to whole seconds: 2999 shows as 2.
    if (m_StartCountDown) Global::Send("CUTDOWN", int(m_StartCountDown->GetLeftTime() / 1000));
}

void ModeStartState::ExitCallback(IState* next) {
    State::ExitCallback(next);
    if (UI::UIManager::IsOpen("StartGameView")) UI::UIManager::CloseUIWindow("StartGameView", true);
}

// ---- play ----

void ModePlayState::EnterCallback(IState* prev) {
    State::EnterCallback(prev);
    UI::UIManager::OpenUIWindow("OneSelfView");
    Global::Send("CHANGESLIDERVALUE", 0.f);
    SM::Instance().PlaySfx(SM::Pelnu_AudioSourceType::BgMusic, SM::ClipName(SM::Clips::MusicSingleMode), true);
    engine::SceneObject* player = engine::FindObject("Player");
    auto* actor = player ? player->GetComponent<Player::GulvarCtrl>() : nullptr;
    // Without a "Player" object or its GulvarCtrl the slider stays at 0, but the clock below still
    // runs and ends the round.
    playerData = actor ? actor->GetHoleData() : nullptr;
    if (playerData) {
        // The callback captures nothing and looks up the round's total score on each call, so it
        // does not depend on this state's lifetime.
        playerData->SubscribeAddScore(*actor, [](int, int, int total) {
            // Guards the division while no scene score has been counted. A total of 250 out of
            // 1000 sets the slider to 0.25.
            int all = Managers::Pelnu_DataManager::Instance().SceneObjsScorCount;
            Global::Send("CHANGESLIDERVALUE", all > 0 ? float(total) / float(all) : 0.f);
        });
    }
    std::string message = m_endMessage;
    m_TimeTask = TimerTaskManager::CreateTimeTask(m_timerName, [message] { Messenger::Broadcast(message); },
                                                  float(endCount), 1, true);
}

void ModePlayState::UpdateCallback(float deltaTime) {
    State::UpdateCallback(deltaTime);
    // The timer can be past its end for a moment before the machine changes state; the lower bound
    // of 0 keeps a negative time off the display.
    if (m_TimeTask)
        Global::Send("CHANGEGAMECUTDOWN", OsrinFramework::Utility::TimeUtility::GetMS(std::max<int64_t>(m_TimeTask->GetLeftTime(), 0)));
}

void ModePlayState::ExitCallback(IState* next) {
    State::ExitCallback(next);
    Global::Send("CHANGEGAMECUTDOWN", std::string("00:00"));
}

// ---- end ----

ModeEndState::ModeEndState(std::string name) : State(std::move(name)), m_AppFacade(Global::Facade()) {}

// Goes through the facade taken at construction, not the one current at the call, and does nothing
// if there was none. The body travels as std::any, so a receiver must ask for the exact type: the
// share is a float, the points an int.
void ModeEndState::Send(const std::string& name, std::any body) const {
    if (m_AppFacade) m_AppFacade->SendNotification(name, std::move(body));
}

void ModeEndState::EnterCallback(IState* prev) {
    State::EnterCallback(prev);
    AndroidInvoke::VyGame::OpenAdInters();
    UI::UIManager::OpenUIWindow("PersonalNewView");
    engine::SceneObject* player = engine::FindObject("Player");
    auto* actor = player ? player->GetComponent<Player::GulvarCtrl>() : nullptr;
    int all = Managers::Pelnu_DataManager::Instance().SceneObjsScorCount;
    // The fraction of the scene's score that the player ate: 600 out of 2400 gives 0.25. A missing
    // player, missing data or a zero total gives 0, and the round is still settled with the points
    // for that share.
    float share = actor && actor->GetHoleData() && all > 0 ? float(actor->GetHoleData()->CurrentScore_Total) / float(all) : 0.f;
    if (auto* local = Global::LocalData()) local->RoundEatPercent = share;
    Send("CHANGESLIDER", share);
    Send("CHANGESLIDERVALUE", 0.f);
    int points = Single::SingleCtrl::GetRoundExp(share);
    Send("CHANGRCARD", points);
    Data::AddStoredPoints(points);
    // Comes after the share and points have been worked out, because they rest on this round's
    // totals.
    Managers::Pelnu_DataManager::Instance().ResetRoundData();
    GameController::Instance().CheckSkinUnlock();
}

// ---- controller ----

void ModeStateCtrl::OnStart() {
    // The handlers only raise a flag, so a broadcast never changes state in the middle of the
    // sender's call; the change waits for the machine's update. The ids are kept for OnRemoved.
    m_startListener = Messenger::AddListener(m_startMessage, [this] { ChangeStartToPlay(); }, this);
    m_endListener = Messenger::AddListener(m_endMessage, [this] { ChangePlayToEnd(); }, this);
    States states = CreateStates();
    m_StateMachine = std::make_shared<OsrinFramework::FSMMachine::StateMachine>(m_machineName, states.start);
    m_StateMachine->AddState(states.start);
    m_StateMachine->AddState(states.play);
    m_StateMachine->AddState(states.end);
    m_StartToPlay = std::make_shared<OsrinFramework::FSMMachine::Transition>("StartToPlay", states.start.get(), states.play.get());
    // The flag is a level, not an event: nothing here lowers it again. An end message that arrives
    // during the start state is remembered and takes effect once play is reached.
    m_StartToPlay->OnCheck += [this] { return StartToPlay; };
    states.start->AddTransition(m_StartToPlay);
    m_PlayToEnd = std::make_shared<OsrinFramework::FSMMachine::Transition>("PlayToEnd", states.play.get(), states.end.get());
    m_PlayToEnd->OnCheck += [this] { return PlayToEnd; };
    states.play->AddTransition(m_PlayToEnd);
    // The first state is entered by hand, after both transitions are attached. It is passed itself
    // as the previous state, so the callback gets no null.
    states.start->EnterCallback(states.start.get());
}

// The typed members and the returned struct share the same objects, so the subclass can reach its
// states by their own types while the base drives them as plain State. Play lasts 300 s.
ModeStateCtrl::States SingleModeCtrl::CreateStates() {
    m_SingleStateCtrl = std::make_shared<SingleStateCtrl>();
    m_SinglePlayState = std::make_shared<SinglePlayState>(300);
    m_SingleEndState = std::make_shared<SingleEndState>();
    return {m_SingleStateCtrl, m_SinglePlayState, m_SingleEndState};
}

ModeStateCtrl::States ClassicModeCtrl::CreateStates() {
    m_ClassicStateCtrl = std::make_shared<ClassicStateCtrl>();
    // Play lasts 300 s here as well, unlike the 180 s that ClassicCtrl starts with.
    m_ClassicPlayState = std::make_shared<ClassicPlayState>(300);
    m_ClassicEndState = std::make_shared<ClassicEndState>();
    return {m_ClassicStateCtrl, m_ClassicPlayState, m_ClassicEndState};
}

void ModeStateCtrl::OnFrame() {
    if (m_StateMachine) m_StateMachine->UpdateCallback(engine::Time::DeltaTime());
}

// Both listeners capture this controller, so they must be gone before it is; a later broadcast
// would otherwise write to a destroyed object.
void ModeStateCtrl::OnRemoved() {
    Messenger::RemoveListener(m_startMessage, m_startListener);
    Messenger::RemoveListener(m_endMessage, m_endListener);
}

}  // namespace Gulvar::Modes
