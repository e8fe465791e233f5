/*
 * Turns the frame's touch list into gesture events. GesturesFrame keeps one record per finger id,
 * moves it from tap to hold or drag, and sends events through Send; afterwards it measures the
 * first two held touches for a pinch. All of it shares one static State, so CurrentKind reports
 * what the last GesturesFrame left there. Run it once per frame, after the touches are brought up
 * to date, because each call adds the frame's time to the held fingers.
 */
#include "engine/input/Gestures.h"

#include "engine/core/Guard.h"
#include "engine/core/Modules.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <map>

namespace engine {

namespace {

/// Seconds a still finger must stay down before its gesture counts as a hold.
constexpr float HoldSeconds = 0.5f;

struct Finger {
    Vec2 start{0.f};
    float held = 0.f;
    GestureKind kind = GestureKind::Tap;
};

struct State {
    Event<const GestureInfo&> touchStart, touchHold, touchRelease, dragStart, drag, dragEnd, pinch;
    std::map<int, Finger> fingers;
    // -1 means no pair was held in the last frame; a real distance is never negative.
    float lastPinchDistance = -1.f;
    GestureKind current = GestureKind::None;
};

State& Gesture() {
    static State state;
    return state;
}

// fingerIndex is the place in this frame's touch list, not the finger id, so it can change while a
// finger stays down.
GestureInfo InfoFor(int index, const Touch& touch, const Finger& finger) {
    GestureInfo info;
    info.fingerIndex = index;
    info.position = touch.position;
    info.deltaPosition = touch.deltaPosition;
    info.startPosition = finger.start;
    info.holdTime = finger.held;
    info.pickedWidget = EventSystem::WidgetAtAfterRouting(touch.position);
    info.kind = finger.kind;
    return info;
}

/// A listener's error ends only its own call; the frame and the other gestures go on.
void Send(Event<const GestureInfo&>& event, const GestureInfo& info) {
    // A listener may move widgets: what the routing found under a finger is stale after it.
    EventSystem::ForgetRouting();
    Guarded(nullptr, "gesture listener", [&] { event.Invoke(info); });
}

}  // namespace

namespace Gestures {
Event<const GestureInfo&>& OnTouchStart() {
    return Gesture().touchStart;
}
Event<const GestureInfo&>& OnTouchHold() {
    return Gesture().touchHold;
}
Event<const GestureInfo&>& OnTouchRelease() {
    return Gesture().touchRelease;
}
Event<const GestureInfo&>& OnDragStart() {
    return Gesture().dragStart;
}
Event<const GestureInfo&>& OnDrag() {
    return Gesture().drag;
}
Event<const GestureInfo&>& OnDragEnd() {
    return Gesture().dragEnd;
}
Event<const GestureInfo&>& OnPinch() {
    return Gesture().pinch;
}
GestureKind CurrentKind() {
    return Gesture().current;
}
}  // namespace Gestures

void modules::GesturesFrame() {
    State& state = Gesture();
    const float dt = Time::UnscaledDeltaTime();
    const std::vector<Touch>& touches = Input::Touches();
    for (int index = 0; index < static_cast<int>(touches.size()); ++index) {
        const Touch& touch = touches[static_cast<size_t>(index)];
        if (touch.phase == TouchPhase::Began || !state.fingers.contains(touch.fingerId)) {
            Finger& finger = state.fingers[touch.fingerId];
            finger = Finger{touch.position, 0.f, GestureKind::Tap};
            Send(state.touchStart, InfoFor(index, touch, finger));
            // A new press sends only its start this frame. A finger first seen in a later phase
            // falls through, so it can still drag or release in the same frame.
            if (touch.phase == TouchPhase::Began) {
                continue;
            }
        }
        Finger& finger = state.fingers[touch.fingerId];
        finger.held += dt;
        bool dragStarted = false;
        // Distance is measured from the start point, not along the path. Drag wins when both
        // limits are passed in one frame; a hold may become a drag, but a drag stays one even if
        // the finger comes back.
        if (finger.kind != GestureKind::Drag &&
            glm::length(touch.position - finger.start) > EventSystem::DragThreshold) {
            finger.kind = GestureKind::Drag;
            dragStarted = true;
        } else if (finger.kind == GestureKind::Tap && finger.held >= HoldSeconds) {
            finger.kind = GestureKind::Hold;
        }
        // Sent before the release check, so a finger that passes the threshold in its last frame
        // still gives drag start, release and drag end, in that order.
        if (dragStarted) Send(state.dragStart, InfoFor(index, touch, finger));
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            const GestureInfo info = InfoFor(index, touch, finger);
            Send(state.touchRelease, info);
            if (finger.kind == GestureKind::Drag) Send(state.dragEnd, info);
            state.fingers.erase(touch.fingerId);
            continue;
        }
        const GestureInfo info = InfoFor(index, touch, finger);
        Send(state.touchHold, info);
        if (finger.kind == GestureKind::Drag) Send(state.drag, info);
    }
    EventSystem::ForgetRouting();
    // Fingers gone without an end.
    std::erase_if(state.fingers, [&](const auto& entry) {
        return std::ranges::none_of(touches,
                                    [&](const Touch& t) { return t.fingerId == entry.first; });
    });
    // Two fingers down make a pinch; its delta is the change of their distance this frame.
    std::vector<const Touch*> held;
    for (const Touch& touch : touches) {
        if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled)
            held.push_back(&touch);
    }
    if (held.size() >= 2) {
        const float distance = glm::length(held[0]->position - held[1]->position);
        // The first frame of a pair only records its distance. With 200 stored and 230 now,
        // pinchDelta is 30; an unchanged distance sends nothing.
        if (state.lastPinchDistance >= 0.f && distance != state.lastPinchDistance) {
            GestureInfo info;
            info.fingerIndex = 0;
            info.position = (held[0]->position + held[1]->position) * 0.5f;
            // The loop above made a record for each held finger. Start and hold time come from the
            // first finger of the pair.
            info.startPosition = state.fingers[held[0]->fingerId].start;
            info.holdTime = state.fingers[held[0]->fingerId].held;
            info.pickedWidget = EventSystem::WidgetAt(info.position);
            info.kind = GestureKind::Pinch;
            info.pinchDelta = distance - state.lastPinchDistance;
            Send(state.pinch, info);
        }
        state.lastPinchDistance = distance;
        state.current = GestureKind::Pinch;
    } else {
        // Reset so that the next pair starts afresh instead of being measured against this one.
        state.lastPinchDistance = -1.f;
        state.current = held.empty() ? GestureKind::None : state.fingers[held[0]->fingerId].kind;
    }
}

}  // namespace engine
