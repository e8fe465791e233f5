// The state machine picks its default state on the first tick, begins and completes transitions
// in two steps, and skips a tick when it has no state to run.

#include "frame/StateMachine.h"

#include <gtest/gtest.h>

namespace {

using namespace OsrinFramework::FSMMachine;

// The handlers below capture this, so a Machine must stay where it was built and not be copied or
// moved.
struct Machine {
    std::shared_ptr<StateMachine> machine = std::make_shared<StateMachine>("Round");
    std::shared_ptr<State> a = std::make_shared<State>("A");
    std::shared_ptr<State> b = std::make_shared<State>("B");
    std::vector<std::string> log;

    Machine() {
        for (auto& state : {a, b}) {
            // The handlers use a raw pointer, because a shared one stored in the state's own
            // events would keep the state alive for good.
            State* raw = state.get();
            state->OnEnter += [this, raw](IState* prev) {
                log.push_back("enter " + raw->Name() + " from " + (prev ? prev->Name() : "none"));
            };
            state->OnExit += [this, raw](IState*) { log.push_back("exit " + raw->Name()); };
            state->OnUpdate += [this, raw](float) { log.push_back("update " + raw->Name()); };
        }
        // Added first, and with no default set, A is the state that the first tick picks.
        machine->AddState(a);
        machine->AddState(b);
    }
    std::shared_ptr<Transition> Link(bool check) {
        auto t = std::make_shared<Transition>("AtoB", a.get(), b.get());
        // The flag is captured by value, since the check runs long after Link has returned.
        t->OnCheck += [check] { return check; };
        a->AddTransition(t);
        return t;
    }
};

TEST(StateMachineTest, ACheckThatPassesOnTheFirstTickMovesOnTheNext) {
    Machine m;
    m.Link(true);
    m.machine->UpdateCallback(0.1f);
    EXPECT_EQ(m.machine->CurrentState(), m.a.get());
    EXPECT_TRUE(m.log.empty()) << "the default is not entered and gets no update";
    // The first tick made A current and began the transition; this one completes it. B is entered
    // but not updated in the same tick, so the log has two entries.
    m.machine->UpdateCallback(0.1f);
    EXPECT_EQ(m.machine->CurrentState(), m.b.get());
    EXPECT_EQ(m.log, (std::vector<std::string>{"exit A", "enter B from A"}));
}

TEST(StateMachineTest, ATransitionWithoutACheckNeverBegins) {
    Machine m;
    // Built by hand because Link would add a check. With none, the transition counts as not
    // passed, not as free to go.
    m.a->AddTransition(std::make_shared<Transition>("never", m.a.get(), m.b.get()));
    for (int i = 0; i < 3; ++i)
        m.machine->UpdateCallback(0.1f);
    EXPECT_EQ(m.machine->CurrentState(), m.a.get());
    // Three ticks of 0.1 add up to 0.3, so A's timer runs from the very first tick. The tolerance
    // covers float rounding.
    EXPECT_NEAR(m.a->Timer(), 0.3f, 1e-5f);
}

TEST(StateMachineTest, AWaitingTransitionFreezesTheMachine) {
    Machine m;
    auto t = m.Link(true);
    int refusals = 3;
    // The comparison uses the value before the decrement: 3, 2 and 1 refuse, and 0 lets the fourth
    // call through.
    t->OnTransition += [&refusals] { return refusals-- <= 0; };
    m.machine->UpdateCallback(0.5f);
    const float timer = m.machine->Timer();
    for (int i = 0; i < 3; ++i)
        m.machine->UpdateCallback(0.5f);
    // The three waiting ticks, 1.5 seconds in all, add nothing to the machine's timer. The fifth
    // tick overall is the one that moves to B.
    EXPECT_EQ(m.machine->Timer(), timer);
    EXPECT_EQ(m.machine->CurrentState(), m.a.get());
    m.machine->UpdateCallback(0.5f);
    EXPECT_EQ(m.machine->CurrentState(), m.b.get());
}

TEST(StateMachineTest, RemovingTheDefaultMakesTheFirstRemainingStateTheDefault) {
    Machine m;
    auto c = std::make_shared<State>("C");
    m.machine->AddState(c);
    m.machine->SetDefaultState(m.b);
    // A step of zero time is enough to make the default current.
    m.machine->UpdateCallback(0.f);  // b is current now
    m.machine->RemoveState(m.b.get());
    EXPECT_EQ(m.machine->States().size(), 3u) << "the current state cannot be removed";
    // This machine is never ticked, so it has no current state and its default can be removed.
    auto machine = std::make_shared<StateMachine>("Other");
    machine->AddState(m.a);
    machine->AddState(c);
    machine->SetDefaultState(c);
    machine->AddState(m.b);
    machine->RemoveState(c.get());
    // The states were added as A, C, B. With C gone, A is the first left, although B was added
    // after the default was set.
    EXPECT_EQ(machine->DefaultState(), m.a.get());
    // "A" is the state's name, not a tag, so the lookup by tag finds nothing.
    EXPECT_EQ(machine->GetStateWithTag("A"), nullptr);
}

TEST(StateMachineTest, AMachineWithNoStateSkipsItsTicks) {
    auto machine = std::make_shared<StateMachine>("Empty");
    EXPECT_NO_THROW(machine->UpdateCallback(0.1f));
    // Each of the three callbacks is tried, since each has to cope with having no current state.
    EXPECT_NO_THROW(machine->LateUpdateCallback(0.1f));
    EXPECT_NO_THROW(machine->FixedUpdateCallback());
    EXPECT_EQ(machine->CurrentState(), nullptr);
}

TEST(StateMachineTest, NestedMachinesKeepTheirInnerState) {
    Machine inner;
    auto outer = std::make_shared<StateMachine>("Outer");
    // A machine can itself be a state, and the outer machine's ticks reach the inner one through
    // it.
    outer->AddState(inner.machine);
    outer->UpdateCallback(0.1f);
    outer->UpdateCallback(0.1f);
    EXPECT_EQ(inner.machine->CurrentState(), inner.a.get());
    // No "enter A", since a default is picked without being entered. With no transition beginning,
    // A is updated in both ticks, the first included.
    EXPECT_EQ(inner.log, (std::vector<std::string>{"update A", "update A"}));
}

}  // namespace
