/*
 * Turns a finger's press and drag on a pad into a direction of length 0 to 1 and reports it
 * through onMove. A press fixes the centre, after placing the pad if it is hidden or floating;
 * Track then measures each finger position from that centre until release puts everything back.
 */
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiInternal.h"

#include <algorithm>

namespace engine {

void Joystick::Describe(Fields<Joystick>& fields) {
    fields.Add("background", &Joystick::background)
        .Add("handle", &Joystick::handle)
        .Add("radius", &Joystick::radius)
        .Add("deadZone", &Joystick::deadZone)
        .Add("floating", &Joystick::floating)
        .Add("hideWhenIdle", &Joystick::hideWhenIdle);
}

void Joystick::OnStart() {
    // Taken before any press can move a floating pad; release returns it here.
    if (background) m_restPosition = background->anchoredPosition;
    if (hideWhenIdle && background) background->Object().SetActive(false);
}

void Joystick::OnPointerDown(const PointerEvent& e) {
    m_held = true;
    if (background) {
        if (hideWhenIdle) {
            // A pad that was hidden has not been laid out since; place it before measuring it.
            background->Object().SetActive(true);
            background->ApplyLayout();
        }
        if (floating) {
            // The pad comes to the finger, kept whole inside the joystick's own rectangle.
            const Rect padOnScreen = background->ScreenRect();
            Vec2 target = e.position;
            if (const auto* own = GetComponent<RectTransform>()) {
                const Rect area = own->ScreenRect();
                const Vec2 half = padOnScreen.Size() * 0.5f;
                // Keeps the pad's centre half a pad from each edge: a pad 200 wide in an area from
                // 0 to 400 stays between 100 and 300. A pad larger than the area is not clamped,
                // as the limits would cross, which std::clamp forbids.
                if (area.width >= padOnScreen.width) {
                    target.x = std::clamp(target.x, area.x + half.x, area.x + area.width - half.x);
                }
                if (area.height >= padOnScreen.height) {
                    target.y = std::clamp(target.y, area.y + half.y, area.y + area.height - half.y);
                }
            }
            // Screen units per unit of the pad, needed because anchoredPosition is not in screen
            // units.
            const Vec2 scale = padOnScreen.Size() / glm::max(background->Size(), Vec2(1e-6f));
            background->anchoredPosition +=
                (target - padOnScreen.Center()) / glm::max(scale, Vec2(1e-6f));
            // Laid out again at once, so the centre read below is the moved one.
            background->ApplyLayout();
        }
        m_center = background->ScreenRect().Center();
    } else {
        m_center = e.position;
    }
    Track(e.position);
}

void Joystick::OnDrag(const PointerEvent& e) {
    // After a deactivation in mid-press, later drags of that finger do nothing.
    if (m_held) Track(e.position);
}

void Joystick::OnPointerUp(const PointerEvent&) {
    if (!m_held) return;
    m_held = false;
    // Cleared before the events, so listeners see the stick at rest.
    m_direction = {0.f, 0.f};
    if (handle) handle->anchoredPosition = {0.f, 0.f};
    if (background) {
        if (floating) background->anchoredPosition = m_restPosition;
        if (hideWhenIdle) background->Object().SetActive(false);
    }
    onMove.Invoke(m_direction);
    onRelease.Invoke();
}

void Joystick::OnDeactivate() {
    m_held = false;
    m_direction = {0.f, 0.f};
    if (handle) handle->anchoredPosition = {0.f, 0.f};
}

void Joystick::Track(Vec2 screen) {
    Vec2 offset = screen - m_center;
    const float length = glm::length(offset);
    if (length > radius) offset *= radius / length;
    // The handle moves in its own parent's units, which the screen may scale.
    if (handle) {
        const Rect handleOnScreen = handle->ScreenRect();
        const Vec2 scale = handleOnScreen.Size() / glm::max(handle->Size(), Vec2(1e-6f));
        handle->anchoredPosition = offset / glm::max(scale, Vec2(1e-6f));
    }
    const float amount = std::min(length, radius) / std::max(radius, 1e-6f);
    // Inside the dead zone the result is zero; outside it is not rescaled. With radius 100 and
    // deadZone 0.2, an offset of 10 gives 0 and one of 30 gives 0.3.
    m_direction = amount < deadZone || length <= 0.f ? Vec2(0.f) : offset / std::max(radius, 1e-6f);
    onMove.Invoke(m_direction);
}

}  // namespace engine
