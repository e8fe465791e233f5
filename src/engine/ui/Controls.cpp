/*
 * Runs the pressable widgets: pointer calls from EventSystem record press state or change a value,
 * and the frame hooks turn that into what is seen. Tint, sink and the slider's anchors are applied
 * in OnLateFrame, so handlers need not touch them. SetIsOn, SetValue and SetText return early when
 * nothing changes and store the new value before raising their event, so a listener that writes
 * the same value back cannot loop. Player input is gated by IsInteractable; setters called from
 * code are not. The text field also polls Input each frame while EventSystem names it as focused.
 */
#include "engine/ui/Controls.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicFields.h"
#include "engine/ui/UiInternal.h"

#include <algorithm>
#include <cmath>

namespace engine {

// --- Selectable ------------------------------------------------------------------------------

void Selectable::DescribeSelectable(Fields<Selectable>& fields) {
    ui::AddSelectableFields(fields);
}

// Asked afresh on each call and never cached, so a change to the switch or to a group takes effect
// at the next event or late frame.
bool Selectable::IsInteractable() const {
    return interactable && ui::GroupsInteractable(Object());
}

void Selectable::OnPointerDown(const PointerEvent&) {
    if (!IsInteractable()) return;
    m_pressed = true;
    m_inside = true;
}

// Has no IsInteractable check on purpose: a widget disabled during a press must still let go.
void Selectable::OnPointerUp(const PointerEvent&) {
    m_pressed = false;
}

void Selectable::OnPointerEnter(const PointerEvent&) {
    m_inside = true;
}

void Selectable::OnPointerExit(const PointerEvent&) {
    m_inside = false;
}

namespace {
// Moves `content`, or each direct child when there is none; the object's own rect stays put.
// Objects without a RectTransform are skipped. Down is negative y, so a sink of 8 gives an offset
// of -8, and 0 puts the content back.
void SetSink(SceneObject& object, const Ref<SceneObject>& content, float sink) {
    auto sinkOne = [sink](SceneObject& target) {
        if (auto* rect = target.GetComponent<RectTransform>()) rect->SetVisualOffset({0.f, -sink});
    };
    if (content) {
        sinkOne(*content);
        return;
    }
    for (SceneObject* child : object.Children())
        sinkOne(*child);
}
}  // namespace

void Selectable::OnLateFrame() {
    Graphic* target = targetGraphic ? targetGraphic.Get() : GetComponent<Graphic>();
    // A finger that slides off keeps m_pressed but clears m_inside, so the widget looks released
    // and sinks again if the finger returns before lifting.
    const bool shownPressed = m_pressed && m_inside;
    if (target) {
        // Disabled is tested first and so wins over pressed.
        target->SetTint(!IsInteractable() ? disabledColor
                        : shownPressed    ? pressedColor
                                          : normalColor);
    }
    const float sink = shownPressed ? pressOffset : 0.f;
    // Writing only on a change avoids walking the children every frame. Comparing with the applied
    // amount also picks up a pressOffset edited during a press.
    if (sink != m_sunk) {
        SetSink(Object(), sinkContent, sink);
        m_sunk = sink;
    }
}

// Forgets the press and puts the content back here rather than waiting for OnLateFrame, so the
// widget does not come back still sunk.
void Selectable::OnDeactivate() {
    m_pressed = false;
    m_inside = false;
    if (m_sunk != 0.f) SetSink(Object(), sinkContent, 0.f);
    m_sunk = 0.f;
}

// --- Button ----------------------------------------------------------------------------------

void Button::Describe(Fields<Button>& fields) {
    ui::AddSelectableFields(fields);
}

// EventSystem has already matched press and release; interactability is checked again because it
// may have changed since the press.
void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) onClick.Invoke();
}

// --- Toggle ----------------------------------------------------------------------------------

void Toggle::Describe(Fields<Toggle>& fields) {
    ui::AddSelectableFields(fields);
    fields.Add("isOn", &Toggle::isOn).Add("graphic", &Toggle::graphic).Add("group", &Toggle::group);
}

// The check mark and the group are settled before onValueChanged, so listeners see the final
// state. Passing false for `notify` silences only this toggle's event.
void Toggle::SetIsOn(bool value, bool notify) {
    if (value == isOn) return;
    isOn = value;
    if (graphic) graphic->SetEnabled(isOn);
    if (isOn && group) group->NotifyOn(*this);
    if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    // In a group that needs one choice, tapping the chosen one keeps it.
    if (isOn && group && !group->allowSwitchOff) return;
    SetIsOn(!isOn);
}

// Applies the loaded state without raising this toggle's own onValueChanged; SetIsOn would return
// early here, as the value is not changing.
void Toggle::OnStart() {
    if (graphic) graphic->SetEnabled(isOn);
    if (isOn && group) group->NotifyOn(*this);
}

void Toggle::OnFrame() {
    // Data and games may set isOn directly; the check mark follows.
    if (graphic && graphic->Enabled() != isOn) graphic->SetEnabled(isOn);
}

void ToggleGroup::Describe(Fields<ToggleGroup>& fields) {
    fields.Add("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

// Members are found by their `group` reference, since the group keeps no list. Switching one off
// calls SetIsOn(false), which skips the group step, so this does not recurse. The others raise
// their events before the chosen toggle raises its own.
void ToggleGroup::NotifyOn(Toggle& chosen) {
    for (Toggle* other : FindObjectsOfType<Toggle>()) {
        if (other != &chosen && other->group == this && other->isOn) other->SetIsOn(false);
    }
}

// --- Slider ----------------------------------------------------------------------------------

void Slider::Describe(Fields<Slider>& fields) {
    ui::AddSelectableFields(fields);
    fields.Add("minValue", &Slider::minValue)
        .Add("maxValue", &Slider::maxValue)
        .Add("value", &Slider::value)
        .Add("wholeNumbers", &Slider::wholeNumbers)
        .Add("direction", &Slider::direction)
        .Add("fillRect", &Slider::fillRect)
        .Add("handleRect", &Slider::handleRect);
}

void Slider::SetValue(float newValue, bool notify) {
    // std::clamp needs its bounds in order, so they are sorted first: a slider from 10 to 0 still
    // clamps to 0..10.
    float clamped =
        std::clamp(newValue, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) clamped = std::round(clamped);
    if (clamped == value) return;
    value = clamped;
    if (notify) onValueChanged.Invoke(value);
}

float Slider::NormalizedValue() const {
    // Equal ends would divide by zero; such a slider counts as empty.
    if (maxValue == minValue) return 0.f;
    // Also works for reversed ends: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25. The
    // clamp covers a `value` assigned directly outside the range.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.f, 1.f);
}

// The base call records the press for the look; the value then jumps to the finger without waiting
// for a drag.
void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnBeginDrag(const PointerEvent& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::SetFromPointer(Vec2 screen) {
    // The track is the area the fill and handle move in: their parent, or the slider itself.
    SceneObject* track = &Object();
    if (handleRect && handleRect->Object().Parent()) {
        track = handleRect->Object().Parent();
    } else if (fillRect && fillRect->Object().Parent()) {
        track = fillRect->Object().Parent();
    }
    const RectTransform* rect = track->GetComponent<RectTransform>();
    Vec2 local;
    // Without a rectangle or a point on the track's plane the value stays as it was.
    if (!rect || !ui::ScreenToLocal(*track, screen, local)) return;
    const engine::Rect area = rect->LocalRect();
    const bool across =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    // Fraction along the track: with area.x = -100, width 200 and local.x = 50, t is 150 / 200 =
    // 0.75. The tiny minimum keeps a track of no size from dividing by zero.
    float t = across ? (local.x - area.x) / std::max(area.width, 1e-6f)
                     : (local.y - area.y) / std::max(area.height, 1e-6f);
    t = std::clamp(t, 0.f, 1.f);
    // These directions start at the far edge, so 0.75 becomes 0.25; on a range of 0 to 10 that
    // sets 2.5 instead of 7.5.
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom)
        t = 1.f - t;
    SetValue(minValue + (maxValue - minValue) * t);
}

// Places fill and handle from `value` every frame, so a value assigned directly shows too.
void Slider::OnLateFrame() {
    Selectable::OnLateFrame();
    const float t = NormalizedValue();
    const bool across =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const float at = reversed ? 1.f - t : t;
    if (fillRect) {
        // The fill runs from the starting edge to the value and stays full across the other axis.
        // At t = 0.25, LeftToRight spans x from 0 to 0.25, while RightToLeft has `at` = 0.75 and
        // spans 0.75 to 1.
        Vec2 low{0.f}, high{1.f};
        (across ? (reversed ? low.x : high.x) : (reversed ? low.y : high.y)) = at;
        fillRect->anchorMin = low;
        fillRect->anchorMax = high;
    }
    if (handleRect) {
        // Both anchors meet at the value on the sliding axis, so the handle is a point there and
        // stretches over the other axis.
        Vec2 low{0.f}, high{1.f};
        if (across) {
            low.x = high.x = at;
        } else {
            low.y = high.y = at;
        }
        handleRect->anchorMin = low;
        handleRect->anchorMax = high;
    }
}

// --- InputField ------------------------------------------------------------------------------

void InputField::Describe(Fields<InputField>& fields) {
    ui::AddSelectableFields(fields);
    fields.Add("text", &InputField::text)
        .Add("textComponent", &InputField::textComponent)
        .Add("placeholder", &InputField::placeholder)
        .Add("characterLimit", &InputField::characterLimit)
        .Add("contentType", &InputField::contentType);
}

void InputField::SetText(std::string value) {
    // With a limit of 3, "héllo" loses whole characters from its end until "hél" is left, which is
    // 4 bytes. Content type is not checked here, only in Type.
    if (characterLimit > 0) {
        // Cut at a code point, never inside one.
        while (ui::CountCodePoints(value) > characterLimit)
            value.resize(value.size() - ui::LastCodePointLength(value));
    }
    if (value == text) return;
    text = std::move(value);
    Refresh();
    onValueChanged.Invoke(text);
}

bool InputField::IsFocused() const {
    return EventSystem::Focused() == &Object();
}

void InputField::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    EventSystem::SetFocused(&Object());
    m_focused = true;
    m_caretBlink = 0.f;
    Refresh();
}

namespace {
/// Whether one code point may enter a field of the given content.
bool Accepts(InputContent content, std::string_view codePoint, bool atStart) {
    if (codePoint.empty()) return false;
    // Unsigned, because a UTF-8 lead byte in a signed char would be negative: it would pass for a
    // control character and be invalid for std::isdigit.
    const unsigned char first = static_cast<unsigned char>(codePoint[0]);
    if (first < 0x20 || first == 0x7F) return false;  // control characters
    switch (content) {
        case InputContent::Standard:
            return true;
        case InputContent::Integer:
            return std::isdigit(first) || (atStart && first == '-');
        case InputContent::Name:
            return first != ' ' || !atStart;
    }
    return true;
}
}  // namespace

// Builds the whole result first and calls SetText once, so one batch of typing raises at most one
// onValueChanged. Refused characters are skipped and the rest go on: "1-2" typed into an empty
// Integer field gives "12", as '-' counts only while the text is empty.
void InputField::Type(std::string_view typed) {
    std::string next = text;
    size_t at = 0;
    while (at < typed.size()) {
        // Bytes that are not UTF-8 are dropped: the text goes into saves that must stay valid.
        const size_t length = ui::ValidCodePointLength(typed, at);
        if (length == 0) {
            ++at;
            continue;
        }
        const std::string_view codePoint = typed.substr(at, length);
        at += length;
        if (characterLimit > 0 && ui::CountCodePoints(next) >= characterLimit) break;
        if (Accepts(contentType, codePoint, next.empty())) next += codePoint;
    }
    SetText(std::move(next));
}

void InputField::OnFrame() {
    const bool focused = IsFocused();
    if (m_focused && !focused) {
        // Focus went elsewhere: a tap outside ends the edit as Return does.
        m_focused = false;
        Refresh();
        onEndEdit.Invoke(text);
        return;
    }
    // Also picks up focus that code gave through EventSystem without a click.
    m_focused = focused;
    if (!focused) return;
    if (!Input::TextThisFrame().empty()) Type(Input::TextThisFrame());
    // Runs after Type, so it removes the last character typed in this same frame, with all of its
    // bytes.
    if (Input::GetKeyDown(Key::Backspace) && !text.empty()) {
        SetText(text.substr(0, text.size() - ui::LastCodePointLength(text)));
    }
    if (Input::GetKeyDown(Key::Return)) {
        EventSystem::SetFocused(nullptr);
        // Cleared along with the focus, so the next frame does not take this for a loss of focus
        // and raise onEndEdit twice.
        m_focused = false;
        Refresh();
        onEndEdit.Invoke(text);
        return;
    }
    // Unscaled time keeps the caret blinking while game time is slowed or stopped.
    m_caretBlink += Time::UnscaledDeltaTime();
    Refresh();
}

void InputField::OnDeactivate() {
    Selectable::OnDeactivate();
    // Checked first so that this field never takes the focus from another one. Clearing m_focused
    // means an edit ended this way raises no onEndEdit.
    if (IsFocused()) EventSystem::SetFocused(nullptr);
    m_focused = false;
}

void InputField::Refresh() {
    // The caret blinks at two cycles a second.
    constexpr float BlinkPeriod = 1.f;
    const bool focused = IsFocused();
    // Shown in the first half of each period: at 0.3 it is on, at 0.7 off, at 1.2 on again.
    const bool caretOn = focused && std::fmod(m_caretBlink, BlinkPeriod) < BlinkPeriod * 0.5f;
    if (textComponent) {
        textComponent->richText = false;
        // The caret exists only in the displayed copy and never enters `text`.
        textComponent->text = text + (caretOn ? "|" : "");
    }
    if (placeholder) placeholder->SetEnabled(text.empty() && !focused);
}

}  // namespace engine
