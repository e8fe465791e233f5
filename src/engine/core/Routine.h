#pragma once
// Routines are C++20 coroutines owned by a component. A routine runs to its first wait when it
// is started, later ones resume in start order after OnFrame, and a routine ends when its object
// is hidden or destroyed. Waiting on another Routine runs it as a nested step.
//
//     Routine Fall() {
//         co_await Seconds(0.4f);
//         body->SetKinematic(false);
//     }

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class Component;

namespace detail {

enum class WaitKind : uint8_t { None, Frame, GameTime, RealTime, EndOfFrame, PhysicsStep, Until };

/// What a chain of nested routines is waiting for; shared by every frame of the chain.
struct RoutineRoot {
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    std::function<bool()> condition;
    std::coroutine_handle<> leaf;  ///< The innermost routine, the one to resume.
    std::exception_ptr error;
    bool finished = false;
    uint64_t startFrame = 0;
};

}  // namespace detail

class [[nodiscard]] Routine {
public:
    struct promise_type {
        std::shared_ptr<detail::RoutineRoot> root = std::make_shared<detail::RoutineRoot>();
        std::coroutine_handle<> continuation;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
                auto& promise = self.promise();
                if (promise.continuation && !promise.root->error) {
                    promise.root->leaf = promise.continuation;
                    return promise.continuation;
                }
                if (!promise.continuation) promise.root->finished = true;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {
            root->error = std::current_exception();
            root->finished = true;
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(other.m_handle) { other.m_handle = {}; }
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            m_handle = other.m_handle;
            other.m_handle = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(m_handle); }
    /// Gives up ownership, for the scheduler.
    Handle Release() {
        Handle handle = m_handle;
        m_handle = {};
        return handle;
    }

    // Awaiting a routine runs it nested: the caller resumes when it finishes.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    void await_resume() const noexcept {}

    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> caller) {
        auto& child = m_handle.promise();
        auto& parent = caller.promise();
        child.root = parent.root;
        child.continuation = caller;
        parent.root->leaf = m_handle;
        return m_handle;
    }

private:
    explicit Routine(Handle handle) : m_handle(handle) {}
    void Destroy() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

/// Identifies a started routine so that it can be stopped; 0 is none.
using RoutineId = uint64_t;

namespace detail {
double GameTimeNow();
double RealTimeNow();
uint64_t FrameNow();

struct WaitAwaiter {
    WaitKind kind;
    double until = 0.0;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> self) {
        auto& root = *self.promise().root;
        root.wait = kind;
        root.until = until;
        root.condition = std::move(condition);
        root.leaf = self;
        root.startFrame = FrameNow();
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Resumes on the next frame, after OnFrame.
inline detail::WaitAwaiter NextFrame() { return {detail::WaitKind::Frame}; }
/// Resumes once this many seconds of game time have passed (stands still at time scale 0).
inline detail::WaitAwaiter Seconds(float seconds) {
    return {detail::WaitKind::GameTime, detail::GameTimeNow() + seconds};
}
/// Resumes once this many real seconds have passed, whatever the time scale.
inline detail::WaitAwaiter RealSeconds(float seconds) {
    return {detail::WaitKind::RealTime, detail::RealTimeNow() + seconds};
}
/// Resumes after this frame has been drawn.
inline detail::WaitAwaiter EndOfFrame() { return {detail::WaitKind::EndOfFrame}; }
/// Resumes after the next physics step.
inline detail::WaitAwaiter NextPhysicsStep() { return {detail::WaitKind::PhysicsStep}; }
/// Resumes on the first frame on which the condition holds.
inline detail::WaitAwaiter Until(std::function<bool()> condition) {
    return {detail::WaitKind::Until, 0.0, std::move(condition)};
}
inline detail::WaitAwaiter While(std::function<bool()> condition) {
    return {detail::WaitKind::Until, 0.0, [c = std::move(condition)] { return !c(); }};
}

}  // namespace engine
