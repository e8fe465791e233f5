#pragma once
// Touch routing for widgets. Widgets get their events before OnFrame; the topmost graphic that
// takes touches receives the press, and covers whatever lies under it. Components receive
// events by deriving from the handler interfaces below.

#include "engine/core/Math.h"

#include <vector>

namespace engine {

class SceneObject;

struct PointerEvent {
    int finger = 0;
    Vec2 position{0.f};       ///< Logical screen units.
    Vec2 delta{0.f};
    Vec2 pressPosition{0.f};
    SceneObject* pressed = nullptr;  ///< Object that took the press.
    SceneObject* hovered = nullptr;  ///< Topmost widget under the finger now.
    bool dragging = false;
};

struct PointerDownHandler { virtual ~PointerDownHandler() = default; virtual void OnPointerDown(const PointerEvent& e) = 0; };
struct PointerUpHandler { virtual ~PointerUpHandler() = default; virtual void OnPointerUp(const PointerEvent& e) = 0; };
struct PointerClickHandler { virtual ~PointerClickHandler() = default; virtual void OnPointerClick(const PointerEvent& e) = 0; };
struct PointerEnterHandler { virtual ~PointerEnterHandler() = default; virtual void OnPointerEnter(const PointerEvent& e) = 0; };
struct PointerExitHandler { virtual ~PointerExitHandler() = default; virtual void OnPointerExit(const PointerEvent& e) = 0; };
struct BeginDragHandler { virtual ~BeginDragHandler() = default; virtual void OnBeginDrag(const PointerEvent& e) = 0; };
struct DragHandler { virtual ~DragHandler() = default; virtual void OnDrag(const PointerEvent& e) = 0; };
struct EndDragHandler { virtual ~EndDragHandler() = default; virtual void OnEndDrag(const PointerEvent& e) = 0; };

namespace EventSystem {
/// Moving this far (logical units) turns a press into a drag.
constexpr float DragThreshold = 12.f;

/// Seconds for which a widget that came into sight by itself (not from a touch handler, such
/// as a window the game opens on a death) lets no press through: a finger still tapping at
/// the game must not hit it. A press that began before a widget came into sight never clicks it.
/// A press the grace swallows renews it, so a finger tapping on takes a rest before it can hit
/// the window, though never past LongestGrace from the opening.
constexpr double OpeningGrace = 0.4;
constexpr double LongestGrace = 2.0;
/// How long the topmost widget at the point still lets no press through; 0 when it takes them.
double PressGraceLeft(Vec2 screenPoint);

/// Whether the finger (or any finger, with -1) is over a widget that takes touches.
bool IsPointerOverWidget(int finger = -1);
/// The topmost widget object taking touches at a screen point, or nullptr.
SceneObject* WidgetAt(Vec2 screenPoint);
/// Every widget under the point, topmost first.
std::vector<SceneObject*> WidgetsAt(Vec2 screenPoint);
/// WidgetAt for the gestures, which run right after the routing: the routing's own search for
/// the same point is reused while no widget's handler has run since (a handler may move or
/// hide widgets, as a list's drag does).
SceneObject* WidgetAtAfterRouting(Vec2 screenPoint);
/// Ends that reuse; the gestures call it before their listeners run.
void ForgetRouting();
/// The focused text field, if any.
SceneObject* Focused();
void SetFocused(SceneObject* object);
/// Runs the frame's routing; the engine calls it before OnFrame.
void Process();
}  // namespace EventSystem

}  // namespace engine
