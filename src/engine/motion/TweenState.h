#pragma once
// The inside of a tween or sequence, shared by its handles and the running list. Time is set
// absolutely (GoTo), so a sequence can place its children anywhere on its timeline.

#include "engine/motion/Tween.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::detail {

struct TweenState {
    // What it belongs to. A tween without a target (a sequence) lives until it ends.
    std::weak_ptr<LifeToken> target;
    std::weak_ptr<LifeToken> owner;  ///< The object of a component target, for Kill(object).
    const Referable* targetPointer = nullptr;  ///< For messages only, read while alive.
    const LifeToken* targetToken = nullptr;    ///< Valid while `target` has not expired.
    bool hasTarget = false;

    // Settings.
    float duration = 0.f;  ///< Seconds of one cycle.
    float delay = 0.f;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopKind loopKind = LoopKind::Restart;
    bool unscaled = false;
    bool relative = false;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    /// Reads the start value, once, when the delay has passed.
    std::function<void(TweenState&)> capture;
    /// Writes the value at eased fraction `eased` of cycle number `cycle` (0 unless incremental).
    std::function<void(float eased, int cycle)> apply;

    // A sequence's timeline.
    struct Child {
        float at = 0.f;
        std::shared_ptr<TweenState> tween;  ///< Or a call:
        std::function<void()> call;
        bool called = false;
    };
    bool isSequence = false;
    std::vector<Child> children;
    int lastCycle = 0;

    // Run state.
    float elapsed = 0.f;  ///< Seconds since start, delay included.
    bool started = false;
    bool paused = false;
    bool dead = false;
    bool finished = false;
    bool inSequence = false;

    bool TargetAlive() const;
    bool Matches(const LifeToken* life) const;
    /// Delay plus every loop; a very large number when looping for ever.
    float TotalLength() const;
    /// Moves to `time` seconds since start. Returns true once the end is reached.
    bool GoTo(float time);
    /// Jumps to the end and completes (as far as the end exists for endless loops).
    void Finish();
    void RunCompletion();
    std::string Describe() const;
};

std::shared_ptr<TweenState> NewTweenState(const Referable* target, float duration);

}  // namespace engine::detail
