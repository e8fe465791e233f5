#pragma once
// Step-wise routines for code that is not a component. Each `co_yield` ends one step and says
// what the engine waits for before the next: a frame, some seconds, the end of the frame or a
// condition. A step task (CoroutineTaskManager) advances one step at a time, so it can pause or
// stop a routine between steps.
//
//     Enumerator Blink() {
//         co_yield YieldInstruction::WaitForSeconds(0.5f);
//         co_yield YieldInstruction::Frame();
//     }

#include <coroutine>
#include <exception>
#include <functional>

namespace OsrinFramework::Base {

struct YieldInstruction {
    enum class Kind { Frame, Seconds, RealSeconds, EndOfFrame, Until };
    Kind kind = Kind::Frame;
    float seconds = 0.f;
    std::function<bool()> condition;

    static YieldInstruction Frame() { return {}; }
    /// Game seconds (they stand still at time scale 0).
    static YieldInstruction WaitForSeconds(float seconds) { return {Kind::Seconds, seconds, {}}; }
    static YieldInstruction WaitForRealSeconds(float seconds) {
        return {Kind::RealSeconds, seconds, {}};
    }
    static YieldInstruction WaitForEndOfFrame() { return {Kind::EndOfFrame, 0.f, {}}; }
    static YieldInstruction WaitUntil(std::function<bool()> condition) {
        return {Kind::Until, 0.f, std::move(condition)};
    }
};

class [[nodiscard]] Enumerator {
public:
    struct promise_type {
        YieldInstruction current;
        std::exception_ptr error;

        Enumerator get_return_object() {
            return Enumerator(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(YieldInstruction instruction) {
            current = std::move(instruction);
            return {};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Enumerator() = default;
    Enumerator(Enumerator&& other) noexcept : m_handle(other.m_handle) { other.m_handle = {}; }
    Enumerator& operator=(Enumerator&& other) noexcept {
        if (this != &other) {
            Reset();
            m_handle = other.m_handle;
            other.m_handle = {};
        }
        return *this;
    }
    Enumerator(const Enumerator&) = delete;
    Enumerator& operator=(const Enumerator&) = delete;
    ~Enumerator() { Reset(); }

    bool Valid() const { return static_cast<bool>(m_handle); }

    /// Runs the next step. False once the routine has ended; an error inside it is rethrown.
    bool MoveNext() {
        if (!m_handle || m_handle.done()) return false;
        m_handle.resume();
        if (m_handle.promise().error) std::rethrow_exception(m_handle.promise().error);
        return !m_handle.done();
    }
    /// What the step that just ran waits for.
    const YieldInstruction& Current() const { return m_handle.promise().current; }

private:
    explicit Enumerator(Handle handle) : m_handle(handle) {}
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

}  // namespace OsrinFramework::Base
