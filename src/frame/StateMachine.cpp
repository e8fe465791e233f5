/*
 * Drives states from the owner's ticks. UpdateCallback either works on the pending transition or
 * ticks the current state, whose first transition with a passing check becomes pending.
 * DoTransition then swaps the current state, so a change takes at least two ticks. Late and fixed
 * ticks reach the current state even while a transition waits.
 */
#include "frame/StateMachine.h"

#include <algorithm>

namespace OsrinFramework::FSMMachine {

void State::EnterCallback(IState* prev) {
    OnEnter.Invoke(prev);
}

void State::ExitCallback(IState* next) {
    OnExit.Invoke(next);
    // Cleared after the handlers run, so an OnExit handler can still read how long the state ran.
    m_timer = 0.f;
}

void State::UpdateCallback(float deltaTime) {
    m_timer += deltaTime;
    OnUpdate.Invoke(deltaTime);
}

void State::LateUpdateCallback(float deltaTime) {
    OnLateUpdate.Invoke(deltaTime);
}

void State::FixedUpdateCallback() {
    OnFixedUpdate.Invoke();
}

void State::AddTransition(TransitionPtr t) {
    if (!t) return;
    if (std::find(m_transitions.begin(), m_transitions.end(), t) != m_transitions.end()) return;
    m_transitions.push_back(std::move(t));
}

StateMachine::StateMachine(std::string name, StatePtr defaultState)
    : State(std::move(name)), m_defaultState(std::move(defaultState)) {}

void StateMachine::AddState(StatePtr state) {
    if (!state) return;
    if (std::find(m_States.begin(), m_States.end(), state) != m_States.end()) return;
    state->SetParent(this);
    m_States.push_back(state);
    if (!m_defaultState) m_defaultState = std::move(state);
}

// AddState ignores null and duplicates, so passing null only clears the default, and a known state
// is not listed twice.
void StateMachine::SetDefaultState(StatePtr state) {
    AddState(state);
    m_defaultState = std::move(state);
}

void StateMachine::RemoveState(IState* state) {
    if (!state || state == m_currentState.get()) return;
    auto found = std::find_if(m_States.begin(), m_States.end(),
                              [state](const StatePtr& held) { return held.get() == state; });
    if (found == m_States.end()) return;
    // Moving the pointer out keeps the state alive past the erase, for the parent reset and the
    // default comparison.
    StatePtr removed = std::move(*found);
    m_States.erase(found);
    removed->SetParent(nullptr);
    if (m_defaultState == removed) m_defaultState = m_States.empty() ? nullptr : m_States.front();
}

// Turns a transition's raw pointer into a shared one. The default is checked first because the
// constructor accepts one without putting it in m_States.
StatePtr StateMachine::Owning(IState* state) const {
    if (!state) return nullptr;
    if (m_defaultState.get() == state) return m_defaultState;
    for (const auto& held : m_States) {
        if (held.get() == state) return held;
    }
    return nullptr;
}

void StateMachine::UpdateCallback(float deltaTime) {
    // While a transition is pending, the machine's own timer and OnUpdate pause along with the
    // current state's update.
    if (m_isTransition) {
        if (!m_t || m_t->TransitionCallback()) {
            if (m_t) DoTransition(*m_t);
            m_isTransition = false;
            m_t = nullptr;
        }
        return;
    }
    m_timer += deltaTime;
    OnUpdate.Invoke(deltaTime);
    // The owner enters the first state itself: picking the default raises no enter.
    if (!m_currentState) m_currentState = m_defaultState;
    if (!m_currentState) return;
    // Hold the state: a handler may remove it or swap the current one.
    StatePtr current = m_currentState;
    for (const auto& transition : current->Transitions()) {
        if (transition && transition->ShouldBeginTransition()) {
            // Begun on tick 1, a transition completes on tick 2 at the earliest, and the target
            // gets its first update on tick 3. Earlier entries in the list win.
            m_t = transition;
            m_isTransition = true;
            return;
        }
    }
    current->UpdateCallback(deltaTime);
}

void StateMachine::LateUpdateCallback(float deltaTime) {
    OnLateUpdate.Invoke(deltaTime);
    if (StatePtr current = m_currentState) current->LateUpdateCallback(deltaTime);
}

void StateMachine::FixedUpdateCallback() {
    OnFixedUpdate.Invoke();
    if (StatePtr current = m_currentState) current->FixedUpdateCallback();
}

// A target this machine does not hold resolves to null: the old state still exits, nothing is
// entered, and the next update falls back to the default. Enter handlers receive t.From(), which
// need not be the state just left.
void StateMachine::DoTransition(ITransition& t) {
    StatePtr target = Owning(t.To());
    if (m_currentState) m_currentState->ExitCallback(t.To());
    m_currentState = target;
    if (target) target->EnterCallback(t.From());
}

}  // namespace OsrinFramework::FSMMachine
