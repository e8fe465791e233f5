#pragma once
// A second pair of mode controllers on the kernel's state machine: start, play and end states
// moved on by messages. No arena carries them; a developer scene can, and a broadcast of the
// start message moves a controller into play.

#include "frame/Messenger.h"
#include "frame/StateMachine.h"
#include "frame/TimerTask.h"

#include "engine/core/Component.h"

namespace Gulvar::Notify {
class AppFacade;
}

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace Gulvar::Player {
class HoleData;
}

namespace Gulvar::Modes {

using OsrinFramework::FSMMachine::State;

/// A start state with no behaviour of its own.
class SingleStateCtrl final : public State {
public:
    SingleStateCtrl() : State("StartState") {}
};
class ClassicStateCtrl final : public State {
public:
    ClassicStateCtrl() : State("StartState") {}
};

/// The countdown start state; the controllers do not create it.
class ModeStartState : public State {
public:
    ModeStartState(std::string name, bool classic, std::string startMessage)
        : State(std::move(name)), m_classic(classic), m_startMessage(std::move(startMessage)) {}
    void EnterCallback(IState* prev) override;
    void UpdateCallback(float deltaTime) override;
    void ExitCallback(IState* next) override;

    std::shared_ptr<OsrinFramework::Timer::TimeTask> m_StartCountDown;
    int startCount = 3;

private:
    bool m_classic;
    std::string m_startMessage;
};
class SingleStartState final : public ModeStartState {
public:
    SingleStartState() : ModeStartState("StartState", false, "SINGLE_START_TO_PLAY") {}
};
class ClassicStartState final : public ModeStartState {
public:
    ClassicStartState() : ModeStartState("StartState", true, "CLASSIC_START_TO_PLAY") {}
};

/// The play clock: a real-time timer that broadcasts the end message when it fires. Each mode's
/// clock has a timer name of its own, so both machines can run in one scene.
class ModePlayState : public State {
public:
    ModePlayState(std::string name, int seconds, std::string endMessage, std::string timerName)
        : State(std::move(name)), endCount(seconds), m_endMessage(std::move(endMessage)), m_timerName(std::move(timerName)) {}
    void EnterCallback(IState* prev) override;
    void UpdateCallback(float deltaTime) override;
    void ExitCallback(IState* next) override;

    Player::HoleData* playerData = nullptr;
    std::shared_ptr<OsrinFramework::Timer::TimeTask> m_TimeTask;
    int endCount = 300;

private:
    std::string m_endMessage;
    std::string m_timerName;
};
class SinglePlayState final : public ModePlayState {
public:
    explicit SinglePlayState(int seconds = 300) : ModePlayState("PlayState", seconds, "SINGLE_PLAY_TO_END", "PlayerCountDown") {}
};
class ClassicPlayState final : public ModePlayState {
public:
    explicit ClassicPlayState(int seconds = 300) : ModePlayState("PlayState", seconds, "CLASSIC_PLAY_TO_END", "ClassicPlayerCountDown") {}
};

/// The result by eat share.
class ModeEndState : public State {
public:
    /// Takes the facade of the kernel that runs this round; the state lives no longer than it.
    explicit ModeEndState(std::string name);
    void EnterCallback(IState* prev) override;

    Notify::AppFacade* m_AppFacade = nullptr;

private:
    void Send(const std::string& name, std::any body) const;
};
class SingleEndState final : public ModeEndState {
public:
    SingleEndState() : ModeEndState("EndState") {}
};
class ClassicEndState final : public ModeEndState {
public:
    ClassicEndState() : ModeEndState("EndState") {}
};

/// The controller: builds the machine on start and ticks it every frame.
class ModeStateCtrl : public engine::Component {
public:
    void ChangeStartToPlay() { StartToPlay = true; }
    void ChangePlayToEnd() { PlayToEnd = true; }
    OsrinFramework::FSMMachine::StateMachine* Machine() const { return m_StateMachine.get(); }

    bool StartToPlay = false;
    bool PlayToEnd = false;

protected:
    /// The start, play and end states of one machine, made when the controller starts.
    struct States {
        std::shared_ptr<State> start, play, end;
    };

    ModeStateCtrl(std::string machine, std::string startMessage, std::string endMessage)
        : m_machineName(std::move(machine)), m_startMessage(std::move(startMessage)),
          m_endMessage(std::move(endMessage)) {}
    void OnStart() override;
    void OnFrame() override;
    void OnRemoved() override;
    virtual States CreateStates() = 0;

    std::shared_ptr<OsrinFramework::FSMMachine::StateMachine> m_StateMachine;
    std::shared_ptr<OsrinFramework::FSMMachine::Transition> m_StartToPlay, m_PlayToEnd;

private:
    std::string m_machineName, m_startMessage, m_endMessage;
    OsrinFramework::Messenger::ListenerId m_startListener = 0, m_endListener = 0;
};

class SingleModeCtrl final : public ModeStateCtrl {
public:
    SingleModeCtrl() : ModeStateCtrl("SingleMode", "SINGLE_START_TO_PLAY", "SINGLE_PLAY_TO_END") {}
    static void Describe(engine::Fields<SingleModeCtrl>& fields) {}

    std::shared_ptr<SingleStateCtrl> m_SingleStateCtrl;
    std::shared_ptr<SinglePlayState> m_SinglePlayState;
    std::shared_ptr<SingleEndState> m_SingleEndState;

private:
    States CreateStates() override;
};

/// The Classic copy: the same machine on the Classic messages, settled by eat share too.
class ClassicModeCtrl final : public ModeStateCtrl {
public:
    ClassicModeCtrl() : ModeStateCtrl("ClassicMode", "CLASSIC_START_TO_PLAY", "CLASSIC_PLAY_TO_END") {}
    static void Describe(engine::Fields<ClassicModeCtrl>& fields) {}

    std::shared_ptr<ClassicStateCtrl> m_ClassicStateCtrl;
    std::shared_ptr<ClassicPlayState> m_ClassicPlayState;
    std::shared_ptr<ClassicEndState> m_ClassicEndState;

private:
    States CreateStates() override;
};

}  // namespace Gulvar::Modes
