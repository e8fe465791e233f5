#pragma once
// Tweens on game time (or real time with SetUnscaled). A tween dies with its target; several
// may run on one property, the newest writing last; a delayed tween reads its start value when
// its delay ends. Tweens ease with OutQuad unless told otherwise; sequences run linearly.
//
//     Tweens::Move(*coin, target, 0.4f).SetEase(Ease::OutBack).OnComplete([this] { Land(); });

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class SceneObject;
class Graphic;
class Material;
class CanvasGroup;

enum class Ease {
    Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InBack, OutBack, InOutBack,
    OutBounce, OutElastic, InSine, OutSine, InOutSine, InOutCirc,
};
float Evaluate(Ease ease, float t);

enum class LoopKind { Restart, Yoyo, Incremental };

namespace detail { struct TweenState; }

/// A handle to a running tween or sequence; empty once it has ended.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenState> state) : m_state(std::move(state)) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    /// -1 loops for ever.
    Tween& SetLoops(int loops, LoopKind kind = LoopKind::Restart);
    Tween& SetUnscaled(bool unscaled = true);
    Tween& SetRelative(bool relative = true);
    Tween& OnComplete(std::function<void()> call);
    Tween& OnUpdate(std::function<void()> call);
    /// Ends the tween; with `complete` it jumps to the end and runs its completion.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    bool IsActive() const;
    float Elapsed() const;

    const std::shared_ptr<detail::TweenState>& State() const { return m_state; }

private:
    std::shared_ptr<detail::TweenState> m_state;
};

/// A timeline of tweens, intervals and calls.
class Sequence {
public:
    Sequence();
    Sequence& Append(Tween tween);
    Sequence& Join(Tween tween);
    Sequence& Insert(float at, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> call);
    Tween Play();

private:
    std::shared_ptr<detail::TweenState> m_state;
    float m_lastStart = 0.f;
};

namespace Tweens {
/// The general form: from the getter's value at start to `to`, alive while `target` is.
Tween Float(const Referable& target, std::function<float()> get, std::function<void(float)> set,
            float to, float duration);
Tween Vector(const Referable& target, std::function<Vec3()> get, std::function<void(Vec3)> set,
             Vec3 to, float duration);
Tween Colour(const Referable& target, std::function<Color()> get, std::function<void(Color)> set,
             Color to, float duration);

Tween Move(SceneObject& object, Vec3 to, float duration);
Tween LocalMove(SceneObject& object, Vec3 to, float duration);
Tween MoveY(SceneObject& object, float to, float duration);
Tween LocalMoveY(SceneObject& object, float to, float duration);
/// Anchored position of a widget.
Tween AnchorMove(SceneObject& widget, Vec2 to, float duration);
Tween Scale(SceneObject& object, Vec3 to, float duration);
Tween Scale(SceneObject& object, float to, float duration);
Tween Rotate(SceneObject& object, Vec3 eulerTo, float duration);
Tween LocalRotate(SceneObject& object, Vec3 eulerTo, float duration);
Tween Colour(Graphic& graphic, Color to, float duration);
Tween Fade(Graphic& graphic, float alpha, float duration);
Tween Fade(CanvasGroup& group, float alpha, float duration);
Tween Colour(const Referable& owner, Material& material, Color to, float duration);
Tween Punch(SceneObject& object, Vec3 scalePunch, float duration);
/// A call after a delay, as a tween so it can be killed with the others of its target.
Tween Delay(const Referable& target, float seconds, std::function<void()> call);

/// Kills every tween of the target (a scene object or a component).
void Kill(const Referable& target, bool complete = false);
int ActiveCount();
/// Advances every tween; the engine calls it once a frame.
void Advance(float scaledDelta, float unscaledDelta);
}  // namespace Tweens

}  // namespace engine
