/*
 * Tweens and sequences are kept as shared states in one running list, which Advance steps by
 * handing each state an absolute time through GoTo. A maker such as MakeValue creates the state
 * and fills in two closures: capture reads the start value once, and apply writes each mixed
 * value. Handles and sequences point at the same state, so a setter called after creation still
 * takes effect. A tween added to a sequence leaves the list and is driven by its parent's GoTo
 * instead. Ending sets the dead flag, and the entry is erased at the end of an Advance.
 */
#include "engine/motion/Tween.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/motion/TweenState.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace engine {
namespace detail {
namespace {

// Stands for the length of an endless tween, so that "has it passed its end" comparisons fail for
// it without a special case.
constexpr float Endless = std::numeric_limits<float>::max();

struct Registry {
    std::vector<std::shared_ptr<TweenState>> running;
};

// The list is built on first use, and creation, Kill, ActiveCount and Advance all work on this one
// instance.
Registry& Shared() {
    static Registry registry;
    return registry;
}

}  // namespace

// The state joins the running list here, so a new tween plays without any start call. A negative
// duration becomes 0, which GoTo treats as an instant tween. A null target gives a state that is
// not tied to any object's life.
std::shared_ptr<TweenState> NewTweenState(const Referable* target, float duration) {
    auto state = std::make_shared<TweenState>();
    state->duration = std::max(0.f, duration);
    if (target) {
        state->hasTarget = true;
        state->target = target->Life();
        state->targetToken = target->Life().get();
        state->targetPointer = target;
        // A component's tween also remembers the object it sits on, so that killing by object
        // reaches it as well as killing by component.
        if (auto* component = dynamic_cast<const Component*>(target)) {
            state->owner = component->Object().Life();
        }
    }
    Shared().running.push_back(state);
    return state;
}

bool TweenState::TargetAlive() const {
    if (isSequence) {
        // A sequence of tweens lives while any of them can still play.
        bool anyTween = false;
        for (const auto& child : children) {
            if (!child.tween) continue;
            if (!child.tween->dead && child.tween->TargetAlive()) return true;
            anyTween = true;
        }
        // Calls and intervals do not count as tweens, so a sequence made only of those stays
        // alive. One that had tweens and lost them all is dead.
        return !anyTween;
    }
    if (!hasTarget) return true;
    // Read on the main thread only, as handles are: no lock needed to look at the token.
    return !target.expired() && targetToken->alive;
}

// A component's tween answers to two tokens, its own and its object's. A sequence has neither,
// which is why Kill also looks through children.
bool TweenState::Matches(const LifeToken* life) const {
    return (hasTarget && target.lock().get() == life) || owner.lock().get() == life;
}

float TweenState::TotalLength() const {
    // The delay is counted once, not once per loop: delay 0.5, duration 2 and 3 loops give 6.5
    // seconds.
    if (loops < 0) return Endless;
    return delay + duration * static_cast<float>(std::max(1, loops));
}

std::string TweenState::Describe() const {
    // The life check must come first, because targetPointer is a raw pointer and is only followed
    // while the target is alive.
    if (!TargetAlive() || !targetPointer) return "tween";
    if (auto* object = dynamic_cast<const SceneObject*>(targetPointer)) {
        return "tween on " + object->Path();
    }
    if (auto* component = dynamic_cast<const Component*>(targetPointer)) {
        return "tween on " + component->Object().Path() + " (" + component->Type().name + ")";
    }
    return "tween";
}

// Turns a time into a cycle number and a fraction of that cycle, then writes the value. With delay
// 1, duration 2, three yoyo loops and time 4.5, t is 3.5, so the cycle is 1 and the fraction 0.75;
// cycle 1 runs backwards, giving position 0.25. Until the delay has passed only elapsed changes,
// and neither capture nor onUpdate runs.
bool TweenState::GoTo(float time) {
    elapsed = time;
    if (time < delay) return false;
    if (!started) {
        started = true;
        if (capture) capture(*this);
    }
    const float t = time - delay;
    const int cycles = loops < 0 ? -1 : std::max(1, loops);
    int cycle = 0;
    float fraction = 1.f;
    bool reachedEnd = false;
    if (duration <= 0.f) {
        // An instant tween has nowhere to loop: it ends at once.
        cycle = cycles > 0 ? cycles - 1 : 0;
        reachedEnd = true;
    } else if (cycles > 0 && t >= duration * static_cast<float>(cycles)) {
        // Stays on the last cycle at fraction 1. With duration 2 and 3 cycles, t = 6 would
        // otherwise floor to cycle 3 at fraction 0 and snap the value back to its start.
        cycle = cycles - 1;
        reachedEnd = true;
    } else {
        cycle = static_cast<int>(std::floor(t / duration));
        fraction = (t - static_cast<float>(cycle) * duration) / duration;
    }
    // Odd cycles run backwards, so a yoyo with two loops ends where it began.
    const bool backwards = loopKind == LoopKind::Yoyo && cycle % 2 == 1;
    const float position = backwards ? 1.f - fraction : fraction;
    // An incremental loop carries on from where the last one stopped: halfway through cycle 2 with
    // linear easing the mix factor is 2.5, so a tween from 0 to 10 writes 25.
    const int step = loopKind == LoopKind::Incremental ? cycle : 0;

    if (isSequence) {
        if (cycle != lastCycle) {
            // A new cycle starts from the beginning: rewind the children, latest first.
            for (auto it = children.rbegin(); it != children.rend(); ++it) {
                // Clearing the flag lets the call fire again in the new cycle. Going latest first
                // matters when several children write one property, as the earliest child then has
                // the last word.
                it->called = false;
                if (it->tween && it->tween->started && it->tween->TargetAlive()) {
                    it->tween->finished = false;
                    it->tween->GoTo(0.f);
                }
            }
            lastCycle = cycle;
        }
        const float local = Evaluate(ease, position) * duration;
        for (auto& child : children) {
            if (local < child.at) {
                // Played back past its start (yoyo): put it back to where it began, once.
                TweenState* tween = child.tween.get();
                // GoTo(0) sets elapsed to 0, so this test fails on the following frames and the
                // rewind is not repeated while the timeline stays before the child.
                if (tween && tween->started && tween->elapsed > 0.f && !tween->dead &&
                    tween->TargetAlive()) {
                    tween->finished = false;
                    tween->GoTo(0.f);
                }
                continue;
            }
            if (child.call) {
                // A call fires once per cycle and only while playing forwards, so the return leg
                // of a yoyo skips it.
                if (!child.called && local >= child.at && !backwards) {
                    child.called = true;
                    try {
                        child.call();
                    } catch (const std::exception& error) {
                        Log::Error("sequence callback: " + std::string(error.what()));
                    }
                }
                continue;
            }
            TweenState& tween = *child.tween;
            if (tween.dead || !tween.TargetAlive()) continue;
            const float childTime = std::max(0.f, local - child.at);
            // A child that is over is left alone. Writing its end value every frame would fight a
            // later child that moves the same property.
            if (tween.finished && childTime >= tween.TotalLength()) continue;
            // The timeline has moved back inside the child, so it may reach its end, and run its
            // completion, again.
            if (childTime < tween.TotalLength()) tween.finished = false;
            if (tween.GoTo(childTime) && !tween.finished) {
                tween.finished = true;
                tween.RunCompletion();
            }
        }
    } else if (apply) {
        apply(Evaluate(ease, position), step);
    }
    // Runs after the value is written, so the callback sees this frame's result.
    if (onUpdate) onUpdate();
    return reachedEnd;
}

// Standard exceptions stop here and are logged, so one failing callback does not end the Advance
// pass for the other tweens.
void TweenState::RunCompletion() {
    if (!onComplete) return;
    try {
        onComplete();
    } catch (const std::exception& error) {
        Log::Error(Describe() + ": completion failed: " + error.what());
    }
}

void TweenState::Finish() {
    if (dead) return;
    // Set before any callback runs, so a Kill from inside the completion returns at once instead
    // of finishing the tween twice.
    dead = true;
    if (!TargetAlive()) return;
    // An endless tween ends where its current cycle would.
    if (loops < 0) loops = 1;
    try {
        // The total includes the delay, so a tween that is still waiting captures its start value
        // and lands on its end in this one call.
        GoTo(TotalLength());
    } catch (const std::exception& error) {
        Log::Error(Describe() + ": " + error.what());
        return;
    }
    finished = true;
    RunCompletion();
}

}  // namespace detail

using detail::TweenState;

// The handle.

Tween& Tween::SetEase(Ease ease) {
    // An empty handle, such as the one AnchorMove returns on failure, is ignored here and in the
    // other setters, so a chain of calls needs no check.
    if (m_state) m_state->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (m_state) m_state->delay = std::max(0.f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopKind kind) {
    if (m_state) {
        // Any negative count is stored as -1, and 0 becomes a single play.
        m_state->loops = loops < 0 ? -1 : std::max(1, loops);
        m_state->loopKind = kind;
    }
    return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
    if (m_state) m_state->unscaled = unscaled;
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    if (m_state) m_state->relative = relative;
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> call) {
    if (m_state) m_state->onComplete = std::move(call);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> call) {
    if (m_state) m_state->onUpdate = std::move(call);
    return *this;
}
void Tween::Kill(bool complete) {
    if (!m_state || m_state->dead) return;
    if (complete) {
        m_state->Finish();
    } else {
        // The value stays wherever it had got to, and no completion runs. The entry leaves the
        // list at the next Advance.
        m_state->dead = true;
    }
}
void Tween::Pause() {
    if (m_state) m_state->paused = true;
}
void Tween::Play() {
    if (m_state) m_state->paused = false;
}
bool Tween::IsActive() const {
    return m_state && !m_state->dead && m_state->TargetAlive();
}
float Tween::Elapsed() const {
    return m_state ? m_state->elapsed : 0.f;
}

// Sequences.

Sequence::Sequence() : m_state(detail::NewTweenState(nullptr, 0.f)) {
    m_state->isSequence = true;
    // The children bring their own easing. The default OutQuad on top would warp the whole
    // timeline.
    m_state->ease = Ease::Linear;
}

namespace {
void AddChild(TweenState& sequence, float at, const std::shared_ptr<TweenState>& tween) {
    if (!tween) return;
    // From now on Advance skips this tween and drops it from the list; the child entry is what
    // keeps it alive.
    tween->inSequence = true;
    // A sequence has an end, so a tween inside it plays its loops once through.
    if (tween->loops < 0) tween->loops = 1;
    sequence.children.push_back({at, tween, {}, false});
    // The length is read now, so delay and loops must be set before the tween is added. At 1 with
    // a total of 2, a sequence of length 2 grows to 3.
    sequence.duration = std::max(sequence.duration, at + tween->TotalLength());
}
}  // namespace

Sequence& Sequence::Append(Tween tween) {
    // The start is noted before AddChild extends the duration, since Join needs it. Append 1
    // second, append 2, then join 0.5: the second and third both start at 1, and the total is 3.
    m_lastStart = m_state->duration;
    AddChild(*m_state, m_lastStart, tween.State());
    return *this;
}
Sequence& Sequence::Join(Tween tween) {
    AddChild(*m_state, m_lastStart, tween.State());
    return *this;
}
Sequence& Sequence::Insert(float at, Tween tween) {
    // Leaves the last start alone, so a later Join still pairs with the last Append.
    AddChild(*m_state, std::max(0.f, at), tween.State());
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    // A gap needs no child: moving the end is enough to push back the next Append.
    m_state->duration += std::max(0.f, seconds);
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> call) {
    m_state->children.push_back({m_state->duration, nullptr, std::move(call), false});
    return *this;
}
// Only lifts a pause and returns a handle; the sequence has been in the running list since its
// construction.
Tween Sequence::Play() {
    m_state->paused = false;
    return Tween(m_state);
}

// The typed makers.

namespace {

template <class V>
V Mix(const V& from, const V& to, float k) {
    // The factor is not clamped, because incremental loops pass values above 1.
    return from + (to - from) * k;
}
Color Mix(const Color& from, const Color& to, float k) {
    return {from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k,
            from.b + (to.b - from.b) * k, from.a + (to.a - from.a) * k};
}
template <class V>
V Plus(const V& a, const V& b) {
    return a + b;
}
Color Plus(const Color& a, const Color& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

/// A tween from the getter's value (read at start) to `to`; `adjust` may rewrite the end once
/// the start is known (shortest turns).
template <class V>
Tween MakeValue(const Referable& target, std::function<V()> get, std::function<void(V)> set, V to,
                float duration, std::function<V(V from, V to)> adjust = {}) {
    struct Span {
        V from{};
        V to{};
    };
    auto state = detail::NewTweenState(&target, duration);
    auto span = std::make_shared<Span>();
    // The start is read here rather than at creation, so a delayed or sequenced tween begins from
    // the value it finds then. Capture and apply share one span, which holds both ends.
    state->capture = [get = std::move(get), span, to,
                      adjust = std::move(adjust)](TweenState& self) {
        span->from = get();
        span->to = self.relative ? Plus(span->from, to) : to;
        // A relative end skips the adjustment: a relative turn of 360 would otherwise be reduced
        // to no turn at all.
        if (adjust && !self.relative) span->to = adjust(span->from, span->to);
    };
    state->apply = [set = std::move(set), span](float eased, int cycle) {
        set(Mix(span->from, span->to, static_cast<float>(cycle) + eased));
    };
    return Tween(state);
}

// Moves the end to the nearest equivalent angle on each axis. From 350 to 10 it becomes 370, so
// the plain mix goes forward 20 instead of back 340.
Vec3 ShortestTurn(Vec3 from, Vec3 to) {
    for (int axis = 0; axis < 3; ++axis)
        to[axis] = from[axis] + math::DeltaAngle(from[axis], to[axis]);
    return to;
}

constexpr float PunchSwings = 3.f;  ///< Full swings over a punch; more reads as jelly.

}  // namespace

namespace Tweens {

Tween Float(const Referable& target, std::function<float()> get, std::function<void(float)> set,
            float to, float duration) {
    return MakeValue<float>(target, std::move(get), std::move(set), to, duration);
}
Tween Vector(const Referable& target, std::function<Vec3()> get, std::function<void(Vec3)> set,
             Vec3 to, float duration) {
    return MakeValue<Vec3>(target, std::move(get), std::move(set), to, duration);
}
Tween Colour(const Referable& target, std::function<Color()> get, std::function<void(Color)> set,
             Color to, float duration) {
    return MakeValue<Color>(target, std::move(get), std::move(set), to, duration);
}

Tween Move(SceneObject& object, Vec3 to, float duration) {
    // The closures hold a raw pointer. This relies on the object being the tween's target, as GoTo
    // is only called after TargetAlive has passed.
    SceneObject* o = &object;
    return Vector(
        object, [o] { return o->Position(); }, [o](Vec3 v) { o->SetPosition(v); }, to, duration);
}
Tween LocalMove(SceneObject& object, Vec3 to, float duration) {
    SceneObject* o = &object;
    return Vector(
        object, [o] { return o->LocalPosition(); }, [o](Vec3 v) { o->SetLocalPosition(v); }, to,
        duration);
}
Tween MoveY(SceneObject& object, float to, float duration) {
    SceneObject* o = &object;
    return Float(
        object, [o] { return o->Position().y; },
        [o](float y) {
            // The position is read afresh each step, so x and z written by other code or tweens
            // are kept.
            Vec3 p = o->Position();
            p.y = y;
            o->SetPosition(p);
        },
        to, duration);
}
Tween LocalMoveY(SceneObject& object, float to, float duration) {
    SceneObject* o = &object;
    return Float(
        object, [o] { return o->LocalPosition().y; },
        [o](float y) {
            Vec3 p = o->LocalPosition();
            p.y = y;
            o->SetLocalPosition(p);
        },
        to, duration);
}
Tween AnchorMove(SceneObject& widget, Vec2 to, float duration) {
    auto* rect = widget.GetComponent<RectTransform>();
    if (!rect) {
        Log::Error("AnchorMove on " + widget.Path() + ": the object has no RectTransform");
        return Tween();
    }
    // The target is the RectTransform, so the tween ends with that component, while killing by
    // widget still finds it through the owner token.
    return MakeValue<Vec2>(
        *rect, [rect] { return rect->anchoredPosition; },
        [rect](Vec2 v) { rect->SetAnchoredPosition(v); }, to, duration);
}
Tween Scale(SceneObject& object, Vec3 to, float duration) {
    SceneObject* o = &object;
    return Vector(
        object, [o] { return o->LocalScale(); }, [o](Vec3 v) { o->SetLocalScale(v); }, to,
        duration);
}
Tween Scale(SceneObject& object, float to, float duration) {
    return Scale(object, Vec3(to), duration);
}
Tween Rotate(SceneObject& object, Vec3 eulerTo, float duration) {
    SceneObject* o = &object;
    return MakeValue<Vec3>(
        object, [o] { return o->Euler(); }, [o](Vec3 v) { o->SetEuler(v); }, eulerTo, duration,
        ShortestTurn);
}
Tween LocalRotate(SceneObject& object, Vec3 eulerTo, float duration) {
    SceneObject* o = &object;
    return MakeValue<Vec3>(
        object, [o] { return o->LocalEuler(); }, [o](Vec3 v) { o->SetLocalEuler(v); }, eulerTo,
        duration, ShortestTurn);
}
Tween Colour(Graphic& graphic, Color to, float duration) {
    Graphic* g = &graphic;
    return Colour(
        graphic, [g] { return g->color; }, [g](Color c) { g->SetColor(c); }, to, duration);
}
Tween Fade(Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    return Float(
        graphic, [g] { return g->color.a; }, [g](float a) { g->SetAlpha(a); }, alpha, duration);
}
Tween Fade(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* g = &group;
    return Float(group, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, duration);
}
// Only the owner's life is watched, so the material must last at least as long as the tween.
Tween Colour(const Referable& owner, Material& material, Color to, float duration) {
    Material* m = &material;
    return Colour(owner, [m] { return m->color; }, [m](Color c) { m->color = c; }, to, duration);
}
Tween Punch(SceneObject& object, Vec3 scalePunch, float duration) {
    auto state = detail::NewTweenState(&object, duration);
    state->ease = Ease::Linear;
    auto base = std::make_shared<Vec3>(1.f);
    SceneObject* o = &object;
    state->capture = [o, base](TweenState&) { *base = o->LocalScale(); };
    state->apply = [o, base, scalePunch](float t, int) {
        // Three full swings fade out linearly: at t = 1/12 the sine peaks at 1 and the swing is
        // 11/12. It is 0 at both ends, so the scale returns to the captured base.
        float swing = std::sin(t * 2.f * math::Pi * PunchSwings) * (1.f - t);
        o->SetLocalScale(*base + scalePunch * swing);
    };
    return Tween(state);
}
Tween Delay(const Referable& target, float seconds, std::function<void()> call) {
    // The wait is the tween's duration, not its delay field, and the call is its completion. A
    // plain Kill therefore cancels the call, while a completing one runs it early.
    auto state = detail::NewTweenState(&target, seconds);
    state->ease = Ease::Linear;
    state->onComplete = std::move(call);
    return Tween(state);
}

void Kill(const Referable& target, bool complete) {
    const LifeToken* life = target.Life().get();
    // Completion calls may start or kill tweens: work from a copy.
    auto running = detail::Shared().running;
    for (auto& state : running) {
        if (state->dead) continue;
        if (state->Matches(life)) {
            Tween(state).Kill(complete);
            continue;
        }
        // Children are no longer in the running list, so they are reached through their sequence.
        // The sequence itself plays on with whatever it has left.
        for (auto& child : state->children) {
            if (child.tween && !child.tween->dead && child.tween->Matches(life)) {
                Tween(child.tween).Kill(complete);
            }
        }
    }
}

int ActiveCount() {
    int count = 0;
    for (auto& state : detail::Shared().running) {
        // A sequence counts as one however many children it has, and paused tweens are counted
        // too.
        if (!state->dead && !state->inSequence && state->TargetAlive()) ++count;
    }
    return count;
}

void Advance(float scaledDelta, float unscaledDelta) {
    auto& running = detail::Shared().running;
    // Tweens made during this pass start on the next one; index, since the list may grow.
    const size_t count = running.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy of the pointer, not a reference: a callback that makes a tween may reallocate the
        // list under this loop.
        std::shared_ptr<TweenState> state = running[i];
        if (state->dead || state->inSequence || state->paused) continue;
        if (!state->TargetAlive()) {
            state->dead = true;  // its target went away: drop it without a word
            continue;
        }
        const float dt = state->unscaled ? unscaledDelta : scaledDelta;
        bool ended = false;
        try {
            ended = state->GoTo(state->elapsed + dt);
        } catch (const std::exception& error) {
            Log::Error(state->Describe() + ": " + error.what());
            state->dead = true;
            continue;
        }
        // An update callback may have killed the tween during GoTo, and then its completion must
        // not run.
        if (ended && !state->dead) {
            state->dead = true;
            state->finished = true;
            state->RunCompletion();
        }
    }
    // Erasing waits until the loop is over so that the indexes above stay valid.
    std::erase_if(running, [](const auto& state) { return state->dead || state->inSequence; });
}

}  // namespace Tweens
}  // namespace engine
