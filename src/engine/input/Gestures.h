#pragma once
// Gesture events built on the touches: start, hold, release, drag start, drag, drag end and
// pinch, each with the finger, position, movement and the widget under the finger.

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

class SceneObject;

enum class GestureKind { None, Tap, Hold, Drag, Pinch };

struct GestureInfo {
    int fingerIndex = 0;
    Vec2 position{0.f};
    Vec2 deltaPosition{0.f};
    Vec2 startPosition{0.f};
    float holdTime = 0.f;           ///< Seconds the finger has been down.
    SceneObject* pickedWidget = nullptr;  ///< Topmost widget that takes input under the finger.
    GestureKind kind = GestureKind::None;
    float pinchDelta = 0.f;         ///< Change of the two fingers' distance this frame.
};

namespace Gestures {
Event<const GestureInfo&>& OnTouchStart();
Event<const GestureInfo&>& OnTouchHold();  ///< Every frame a finger stays down.
Event<const GestureInfo&>& OnTouchRelease();
Event<const GestureInfo&>& OnDragStart();  ///< Once, as a finger passes the drag threshold.
Event<const GestureInfo&>& OnDrag();       ///< Every frame a dragging finger stays down.
Event<const GestureInfo&>& OnDragEnd();
Event<const GestureInfo&>& OnPinch();
GestureKind CurrentKind();
}  // namespace Gestures

}  // namespace engine
