#pragma once
// A small hierarchical state machine. States have enter, exit and tick events; transitions are
// begun by a check and completed by a second condition that may keep them waiting; a machine is
// itself a state, so machines nest. There is no clock of its own: the owner ticks it.

#include "frame/Delegate.h"

#include <memory>
#include <string>
#include <vector>

namespace OsrinFramework::FSMMachine {

class IState;
class IStateMachine;
class ITransition;
using StatePtr = std::shared_ptr<IState>;
using TransitionPtr = std::shared_ptr<ITransition>;

using StateDelegate = Delegate<void()>;
using StateDelegateState = Delegate<void(IState*)>;
using StateDelegateFloat = Delegate<void(float)>;
using TransitionDelegate = Delegate<bool()>;

class IState {
public:
    virtual ~IState() = default;
    virtual const std::vector<TransitionPtr>& Transitions() const = 0;
    virtual const std::string& Name() const = 0;
    virtual void SetTag(std::string tag) = 0;
    virtual const std::string& Tag() const = 0;
    virtual IStateMachine* Parent() const = 0;
    virtual void SetParent(IStateMachine* parent) = 0;
    /// Seconds of updates since the state was last left.
    virtual float Timer() const = 0;
    virtual void EnterCallback(IState* prev) = 0;
    virtual void ExitCallback(IState* next) = 0;
    virtual void UpdateCallback(float deltaTime) = 0;
    virtual void LateUpdateCallback(float deltaTime) = 0;
    virtual void FixedUpdateCallback() = 0;
    virtual void AddTransition(TransitionPtr t) = 0;
};

class ITransition {
public:
    virtual ~ITransition() = default;
    virtual IState* From() const = 0;
    virtual void SetFrom(IState* from) = 0;
    virtual IState* To() const = 0;
    virtual void SetTo(IState* to) = 0;
    virtual const std::string& Name() const = 0;
    /// Whether a begun transition may complete now.
    virtual bool TransitionCallback() = 0;
    /// Whether the transition should begin.
    virtual bool ShouldBeginTransition() = 0;
};

class IStateMachine : public virtual IState {
public:
    virtual IState* CurrentState() const = 0;
    virtual void SetDefaultState(StatePtr state) = 0;
    virtual IState* DefaultState() const = 0;
    virtual void AddState(StatePtr state) = 0;
    virtual void RemoveState(IState* state) = 0;
    /// Always none: tags are kept but not searched.
    virtual IState* GetStateWithTag(const std::string& tag) const = 0;
};

class State : public virtual IState {
public:
    explicit State(std::string name) : m_name(std::move(name)) {}

    StateDelegateState OnEnter;
    StateDelegateState OnExit;
    StateDelegateFloat OnUpdate;
    StateDelegateFloat OnLateUpdate;
    StateDelegate OnFixedUpdate;

    const std::vector<TransitionPtr>& Transitions() const override { return m_transitions; }
    const std::string& Name() const override { return m_name; }
    void SetTag(std::string tag) override { m_tag = std::move(tag); }
    const std::string& Tag() const override { return m_tag; }
    IStateMachine* Parent() const override { return m_parent; }
    void SetParent(IStateMachine* parent) override { m_parent = parent; }
    float Timer() const override { return m_timer; }
    void EnterCallback(IState* prev) override;
    void ExitCallback(IState* next) override;
    void UpdateCallback(float deltaTime) override;
    void LateUpdateCallback(float deltaTime) override;
    void FixedUpdateCallback() override;
    void AddTransition(TransitionPtr t) override;

protected:
    std::string m_name;
    std::string m_tag;
    IStateMachine* m_parent = nullptr;
    float m_timer = 0.f;
    std::vector<TransitionPtr> m_transitions;
};

class StateMachine : public State, public IStateMachine {
public:
    StateMachine(std::string name, StatePtr defaultState = nullptr);

    IState* CurrentState() const override { return m_currentState.get(); }
    void SetDefaultState(StatePtr state) override;
    IState* DefaultState() const override { return m_defaultState.get(); }
    void AddState(StatePtr state) override;
    void RemoveState(IState* state) override;
    IState* GetStateWithTag(const std::string& tag) const override { return nullptr; }
    const std::vector<StatePtr>& States() const { return m_States; }
    bool IsInTransition() const { return m_isTransition; }

    /// One owner tick: picks the default state when none is current, begins or completes a
    /// transition, or updates the current state. A machine with no state to run skips the tick.
    void UpdateCallback(float deltaTime) override;
    void LateUpdateCallback(float deltaTime) override;
    void FixedUpdateCallback() override;

private:
    void DoTransition(ITransition& t);
    StatePtr Owning(IState* state) const;

    std::vector<StatePtr> m_States;
    StatePtr m_currentState;
    StatePtr m_defaultState;
    bool m_isTransition = false;
    TransitionPtr m_t;
};

class Transition : public ITransition {
public:
    Transition(std::string name, IState* fromState, IState* toState)
        : m_name(std::move(name)), m_from(fromState), m_to(toState) {}

    TransitionDelegate OnCheck;
    TransitionDelegate OnTransition;

    IState* From() const override { return m_from; }
    void SetFrom(IState* from) override { m_from = from; }
    IState* To() const override { return m_to; }
    void SetTo(IState* to) override { m_to = to; }
    const std::string& Name() const override { return m_name; }
    /// True without a handler: the transition completes at once.
    bool TransitionCallback() override { return OnTransition.Invoke().value_or(true); }
    /// False without a handler: the transition never begins.
    bool ShouldBeginTransition() override { return OnCheck.Invoke().value_or(false); }

private:
    std::string m_name;
    IState* m_from;
    IState* m_to;
};

}  // namespace OsrinFramework::FSMMachine
