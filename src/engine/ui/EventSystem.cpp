#include "engine/ui/EventSystem.h"

#include "engine/core/Guard.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiInternal.h"

#include <algorithm>
#include <limits>
#include <map>

namespace engine::EventSystem {

namespace {

/// What one finger is doing to the widgets.
struct Pointer {
    Ref<SceneObject> pressedObject;  ///< Topmost widget under the press.
    Ref<Component> pressHandler;     ///< Took the down and gets the up.
    Ref<Component> clickHandler;
    Ref<Component> dragHandler;
    Ref<SceneObject> hovered;
    Ref<Component> enterHandler;
    Vec2 pressPosition{0.f};
    Vec2 lastPosition{0.f};
    bool dragging = false;
    bool clickable = true;
    bool released = false;  ///< The up went out early, when a drag took the finger over.
    double pressedAt = 0.0;  ///< Real time of the press.
};

/// When the widget, or the window it stands in, last came into sight, and whether the player
/// opened it: the latest showing of the object or of any object above it.
struct Opening {
    const SceneObject* object = nullptr;  ///< The object whose showing it was.
    double at = -std::numeric_limits<double>::infinity();
    bool byTouch = false;
};

Opening OpeningOf(const SceneObject* object) {
    Opening latest;
    for (const SceneObject* at = object; at; at = at->Parent()) {
        if (at->ShownAt() > latest.at) latest = {at, at->ShownAt(), at->ShownByTouch()};
    }
    return latest;
}

/// A window whose grace a swallowed press renewed: until when it still lets no press through.
/// It belongs to one showing of the window; the next showing starts afresh.
struct Held {
    Ref<SceneObject> window;
    double shownAt = 0.0;
    double until = 0.0;
};

std::vector<Held>& HeldWindows() {
    static std::vector<Held> held;
    return held;
}

Held* HeldFor(const Opening& opening) {
    for (Held& held : HeldWindows()) {
        if (held.window.Get() == opening.object && held.shownAt == opening.at) return &held;
    }
    return nullptr;
}

/// Seconds for which a widget that opened by itself still lets no press through; 0 when it
/// takes presses now.
double GraceLeft(const SceneObject* widget) {
    const Opening opening = OpeningOf(widget);
    if (opening.byTouch) return 0.0;
    double until = opening.at + OpeningGrace;
    if (const Held* held = HeldFor(opening)) until = std::max(until, held->until);
    return std::max(0.0, until - Time::RealTime());
}

/// A press swallowed by a window's grace renews it: a finger still tapping away at the game
/// (several times a second, through a death) keeps missing the window until it rests.
void RenewGrace(const SceneObject* widget) {
    const Opening opening = OpeningOf(widget);
    const double until = std::min(Time::RealTime() + OpeningGrace, opening.at + LongestGrace);
    if (Held* held = HeldFor(opening)) {
        held->until = std::max(held->until, until);
        return;
    }
    auto& all = HeldWindows();
    std::erase_if(all, [](const Held& held) { return !held.window; });
    all.push_back({Ref<SceneObject>(const_cast<SceneObject*>(opening.object)), opening.at, until});
}

std::map<int, Pointer>& Pointers() {
    static std::map<int, Pointer> pointers;
    return pointers;
}

Ref<SceneObject>& FocusedObject() {
    static Ref<SceneObject> focused;
    return focused;
}

/// Whether the platform's text entry is on; it follows the focus, also when the focused field
/// dies with its scene.
bool& TextEntryOn() {
    static bool on = false;
    return on;
}

void FollowFocusWithTextEntry() {
    const bool wanted = FocusedObject().Get() != nullptr;
    if (wanted == TextEntryOn()) return;
    TextEntryOn() = wanted;
    ui::SetTextEntry(wanted);
}

/// The routing's last search for the topmost widget, while nothing can have changed since.
struct RoutingPick {
    Vec2 point{0.f};
    SceneObject* hit = nullptr;
    bool valid = false;
};

RoutingPick& LastPick() {
    static RoutingPick pick;
    return pick;
}

/// WidgetAt that remembers its answer for the gestures.
SceneObject* RoutingWidgetAt(Vec2 point) {
    SceneObject* hit = WidgetAt(point);
    LastPick() = {point, hit, true};
    return hit;
}

/// The nearest component at or above `from` that implements handler interface I.
template <class I>
Component* FindHandler(SceneObject* from) {
    for (SceneObject* at = from; at; at = at->Parent()) {
        for (const auto& component : at->Components()) {
            if (dynamic_cast<I*>(component.get()) && component->IsActiveAndEnabled())
                return component.get();
        }
    }
    return nullptr;
}

/// Calls one handler method; an error ends only that call.
template <class I, class Call>
void Send(const Ref<Component>& target, std::string_view what, Call&& call) {
    Component* component = target.Get();
    if (!component) return;
    auto* handler = dynamic_cast<I*>(component);
    if (!handler) return;
    ForgetRouting();
    // What the handler shows, the player opened: it takes presses at once.
    const bool outer = detail::InTouchHandler();
    detail::SetInTouchHandler(true);
    Guarded(&component->Object(), what, [&] { call(*handler); });
    detail::SetInTouchHandler(outer);
}

/// One search of a canvas for the widgets under a point. The walk goes down from the canvas
/// and hands each object the rectangle it lays out in; for canvases in screen space the way
/// into canvas space is worked out once. It stops below what rules out everything there: a
/// canvas group that lets touches through, or a mask that the point misses.
struct HitSearch {
    const Canvas& canvas;
    Vec2 point;
    bool screenSpace;
    Mat4 canvasFromWorld;
    std::vector<SceneObject*>& hits;

    /// The point in the object's space; false when it misses the object's plane.
    bool Local(const SceneObject& object, Vec2& local) const {
        if (!screenSpace) return ui::ScreenToLocal(object, point, local);
        return ui::ScreenToLocal(canvasFromWorld * object.LocalToWorld(), point, local);
    }

    void Visit(SceneObject& object, const Rect& parent, bool insideCanvas) const {
        if (!object.ActiveSelf()) return;
        const ui::Parts parts = ui::PartsOf(object);
        if (parts.canvas && parts.canvas != &canvas) return;
        // Nothing below a group that lets touches through can take one.
        if (parts.hasGroup && !ui::GroupsBlockTouches(object, false)) return;
        const RectTransform* rect = parts.rect;
        Rect area = parent;
        if (parts.canvas && !insideCanvas) {
            area = ui::CanvasLocalRect(*parts.canvas);
        } else if (rect) {
            area = ui::RectIn(*rect, parent);
        }
        // Only the graphics' own switches are left to ask: the walk enters shown objects only.
        bool located = false;
        bool inside = false;
        Vec2 local{0.f};
        if (rect && parts.hasGraphic) {
            for (const auto& component : object.Components()) {
                const Graphic* graphic = ui::AsGraphic(*component);
                if (!graphic || !graphic->raycastTarget || !graphic->Enabled()) continue;
                if (!located) {
                    located = true;
                    inside = Local(object, local);
                }
                if (inside && graphic->HitTestLocal(local, area)) {
                    hits.push_back(&object);
                    break;
                }
            }
        }
        if (parts.mask && parts.mask->Enabled() && rect) {
            if (!located) inside = Local(object, local);
            if (!inside || !area.Contains(local)) return;
        }
        ui::PrefetchChildren(object);
        for (SceneObject* child : object.Children())
            Visit(*child, area, true);
    }
};

/// Whether a mask above the canvas's own object clips the point away.
bool ClippedAbove(const Canvas& canvas, Vec2 point) {
    for (const SceneObject* at = canvas.Object().Parent(); at; at = at->Parent()) {
        const Mask* mask = ui::OwnComponent<Mask>(*at);
        const RectTransform* rect = ui::OwnComponent<RectTransform>(*at);
        if (!mask || !mask->Enabled() || !rect) continue;
        Vec2 local;
        if (!ui::ScreenToLocal(*at, point, local) || !rect->LocalRect().Contains(local))
            return true;
    }
    return false;
}

/// The canvas's widgets under the point that take touches, in drawing order.
void Collect(const Canvas& canvas, Vec2 point, std::vector<SceneObject*>& hits) {
    if (ClippedAbove(canvas, point)) return;
    SceneObject& object = canvas.Object();
    Canvas* root = ui::RootCanvas(object);
    const SceneObject* parent = object.Parent();
    const HitSearch search{canvas, point, ui::DrawsInScreenSpace(*root), ui::CanvasFromWorld(*root),
                           hits};
    if (parent && !ui::GroupsBlockTouches(*parent)) return;
    search.Visit(object, ui::ParentRect(object), parent && ui::RootCanvas(*parent));
}

PointerEvent MakeEvent(int finger, const Pointer& pointer, Vec2 position) {
    PointerEvent event;
    event.finger = finger;
    event.position = position;
    event.delta = position - pointer.lastPosition;
    event.pressPosition = pointer.pressPosition;
    event.pressed = pointer.pressedObject.Get();
    event.hovered = pointer.hovered.Get();
    event.dragging = pointer.dragging;
    return event;
}

void UpdateHover(int finger, Pointer& pointer, SceneObject* hit, Vec2 position) {
    Component* enter = FindHandler<PointerEnterHandler>(hit);
    pointer.hovered = hit;
    if (pointer.enterHandler == enter) return;
    const PointerEvent event = MakeEvent(finger, pointer, position);
    Send<PointerExitHandler>(pointer.enterHandler, "pointer exit",
                             [&](auto& h) { h.OnPointerExit(event); });
    pointer.enterHandler = enter;
    Send<PointerEnterHandler>(pointer.enterHandler, "pointer enter",
                              [&](auto& h) { h.OnPointerEnter(event); });
}

void Press(int finger, Vec2 position) {
    Pointer& pointer = Pointers()[finger];
    pointer = Pointer{};
    pointer.pressPosition = position;
    pointer.lastPosition = position;
    pointer.pressedAt = Time::RealTime();
    SceneObject* hit = RoutingWidgetAt(position);
    pointer.pressedObject = hit;
    // A window that has just opened by itself (a revive offer, a daily prompt) covers what
    // lies below at once but ignores the press: it was meant for the game.
    if (hit && GraceLeft(hit) > 0.0) {
        RenewGrace(hit);
        return;
    }
    UpdateHover(finger, pointer, hit, position);
    pointer.pressHandler = FindHandler<PointerDownHandler>(hit);
    pointer.clickHandler = FindHandler<PointerClickHandler>(hit);
    Component* drag = FindHandler<DragHandler>(hit);
    if (!drag) drag = FindHandler<BeginDragHandler>(hit);
    pointer.dragHandler = drag;
    // A press anywhere but on the focused field ends its edit.
    if (SceneObject* focused = Focused();
        focused && (!hit || !hit->IsChildOf(*focused)) && hit != focused) {
        SetFocused(nullptr);
    }
    const PointerEvent event = MakeEvent(finger, pointer, position);
    Send<PointerDownHandler>(pointer.pressHandler, "pointer down",
                             [&](auto& h) { h.OnPointerDown(event); });
    // The list around a pressed button hears the press too, so a finger stops a fling.
    if (pointer.dragHandler && pointer.dragHandler != pointer.pressHandler) {
        Send<PointerDownHandler>(pointer.dragHandler, "pointer down",
                                 [&](auto& h) { h.OnPointerDown(event); });
    }
}

void Move(int finger, Pointer& pointer, Vec2 position) {
    UpdateHover(finger, pointer, RoutingWidgetAt(position), position);
    if (!pointer.dragging && pointer.dragHandler &&
        glm::length(position - pointer.pressPosition) > DragThreshold) {
        pointer.dragging = true;
        pointer.clickable = false;
        const PointerEvent event = MakeEvent(finger, pointer, position);
        // A press that turns into someone else's drag (a button inside a list) lets go now.
        if (pointer.pressHandler && pointer.pressHandler != pointer.dragHandler) {
            Send<PointerUpHandler>(pointer.pressHandler, "pointer up",
                                   [&](auto& h) { h.OnPointerUp(event); });
            pointer.released = true;
        }
        Send<BeginDragHandler>(pointer.dragHandler, "begin drag",
                               [&](auto& h) { h.OnBeginDrag(event); });
    }
    if (pointer.dragging && position != pointer.lastPosition) {
        const PointerEvent event = MakeEvent(finger, pointer, position);
        Send<DragHandler>(pointer.dragHandler, "drag", [&](auto& h) { h.OnDrag(event); });
    }
    pointer.lastPosition = position;
}

void Release(int finger, Pointer& pointer, Vec2 position, bool canceled) {
    SceneObject* hit = RoutingWidgetAt(position);
    pointer.hovered = hit;
    const PointerEvent event = MakeEvent(finger, pointer, position);
    if (!pointer.released) {
        Send<PointerUpHandler>(pointer.pressHandler, "pointer up",
                               [&](auto& h) { h.OnPointerUp(event); });
    }
    // A click is a press and a release on the same widget, with no drag between; a widget
    // that came into sight after the press began never takes its click.
    if (!canceled && pointer.clickable && pointer.clickHandler &&
        FindHandler<PointerClickHandler>(hit) == pointer.clickHandler.Get() &&
        OpeningOf(&pointer.clickHandler->Object()).at <= pointer.pressedAt) {
        Send<PointerClickHandler>(pointer.clickHandler, "click",
                                  [&](auto& h) { h.OnPointerClick(event); });
    }
    if (pointer.dragging) {
        Send<EndDragHandler>(pointer.dragHandler, "end drag", [&](auto& h) { h.OnEndDrag(event); });
    }
    // A lifted finger hovers nothing.
    Send<PointerExitHandler>(pointer.enterHandler, "pointer exit",
                             [&](auto& h) { h.OnPointerExit(event); });
}

}  // namespace

std::vector<SceneObject*> WidgetsAt(Vec2 screenPoint) {
    std::vector<SceneObject*> all;
    const std::vector<Canvas*> canvases = Canvas::AllShown();
    // Topmost canvas first; within one, what draws last lies on top.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        std::vector<SceneObject*> hits;
        Collect(**it, screenPoint, hits);
        all.insert(all.end(), hits.rbegin(), hits.rend());
    }
    return all;
}

SceneObject* WidgetAt(Vec2 screenPoint) {
    const std::vector<SceneObject*> all = WidgetsAt(screenPoint);
    return all.empty() ? nullptr : all.front();
}

bool IsPointerOverWidget(int finger) {
    for (const Touch& touch : Input::Touches()) {
        if (finger >= 0 && touch.fingerId != finger) continue;
        if (WidgetAt(touch.position)) return true;
    }
    return false;
}

double PressGraceLeft(Vec2 screenPoint) {
    const SceneObject* widget = WidgetAt(screenPoint);
    return widget ? GraceLeft(widget) : 0.0;
}

SceneObject* WidgetAtAfterRouting(Vec2 screenPoint) {
    const RoutingPick& pick = LastPick();
    if (pick.valid && pick.point == screenPoint) return pick.hit;
    return WidgetAt(screenPoint);
}

void ForgetRouting() {
    LastPick().valid = false;
}

SceneObject* Focused() {
    return FocusedObject().Get();
}

void SetFocused(SceneObject* object) {
    FocusedObject() = object;
    FollowFocusWithTextEntry();
}

void Process() {
    ForgetRouting();
    FollowFocusWithTextEntry();
    auto& pointers = Pointers();
    std::vector<int> seen;
    for (const Touch& touch : Input::Touches()) {
        const int finger = touch.fingerId;
        seen.push_back(finger);
        switch (touch.phase) {
            case TouchPhase::Began:
                Press(finger, touch.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary: {
                auto it = pointers.find(finger);
                if (it == pointers.end()) {
                    Press(finger, touch.position);
                } else {
                    Move(finger, it->second, touch.position);
                }
                break;
            }
            case TouchPhase::Ended:
            case TouchPhase::Canceled: {
                auto it = pointers.find(finger);
                if (it == pointers.end()) break;
                Move(finger, it->second, touch.position);
                Release(finger, it->second, touch.position, touch.phase == TouchPhase::Canceled);
                pointers.erase(finger);
                break;
            }
        }
    }
    // Fingers that vanished without an end (a scene swap, a lost window) are let go quietly.
    for (auto it = pointers.begin(); it != pointers.end();) {
        if (std::ranges::find(seen, it->first) == seen.end()) {
            Release(it->first, it->second, it->second.lastPosition, true);
            it = pointers.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::EventSystem
