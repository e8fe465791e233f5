/*
 * Declares widgets that share one press state in Selectable and add their own value and event on
 * top. EventSystem finds them through the handler interfaces they inherit, so the base list of
 * each class decides which pointer calls it gets. Public fields may be set directly, but only the
 * setters raise the change events. A class that overrides a Selectable hook has to call the base
 * version to keep the press look.
 */
#pragma once
// Pressable widgets: buttons, toggles, sliders and text fields.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventSystem.h"

#include <string>
#include <string_view>

namespace engine {

class Graphic;
class Text;
class RectTransform;

/// Common to everything pressable: a target graphic tinted by state, and a pressed look that
/// sinks the content by `pressOffset`.
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler,
                   public PointerEnterHandler, public PointerExitHandler {
public:
    // The widget's own switch only; IsInteractable also takes the groups into account.
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White;
    Color pressedColor = Color::Bytes(225, 225, 225);
    Color disabledColor = Color::Bytes(200, 200, 200, 160);
    float pressOffset = 8.f;        ///< Logical units the content sinks while pressed.
    Ref<SceneObject> sinkContent;   ///< What sinks; the children when none.

    // Stays true while a held finger is off the widget, although the pressed look is gone by then.
    bool IsPressed() const { return m_pressed; }
    bool IsInteractable() const;
    void SetInteractable(bool value) { interactable = value; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerEnter(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;

protected:
    static void DescribeSelectable(Fields<Selectable>& fields);
    void OnLateFrame() override;
    void OnDeactivate() override;
    bool m_pressed = false;
    bool m_inside = false;
    // Sink now applied to the content; tells OnLateFrame when to write and OnDeactivate whether to
    // undo.
    float m_sunk = 0.f;
};

class Button final : public Selectable, public PointerClickHandler {
public:
    Event<> onClick;
    static void Describe(Fields<Button>& fields);
    void OnPointerClick(const PointerEvent& e) override;
};

class ToggleGroup;

class Toggle final : public Selectable, public PointerClickHandler {
public:
    // Setting this directly skips the group and the event; only the check mark follows, in
    // OnFrame.
    bool isOn = false;
    Ref<Graphic> graphic;        ///< Shown while on.
    Ref<ToggleGroup> group;
    Event<bool> onValueChanged;

    static void Describe(Fields<Toggle>& fields);
    void SetIsOn(bool value, bool notify = true);
    bool IsOn() const { return isOn; }
    void OnPointerClick(const PointerEvent& e) override;

private:
    void OnStart() override;
    void OnFrame() override;
};

class ToggleGroup final : public Component {
public:
    // Limits taps only: SetIsOn(false) from code can still leave the group with none on.
    bool allowSwitchOff = false;
    static void Describe(Fields<ToggleGroup>& fields);
    void NotifyOn(Toggle& toggle);
};

// Names the way the value grows: the first side is minValue, the second maxValue.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Selectable, public BeginDragHandler, public DragHandler {
public:
    // May be larger than maxValue; the slider then runs backwards.
    float minValue = 0.f;
    float maxValue = 1.f;
    float value = 0.f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    // Its anchors are overwritten every late frame, as are the handle's. The parent of the handle,
    // or else of the fill, serves as the track for pointer input.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    static void Describe(Fields<Slider>& fields);
    void SetValue(float newValue, bool notify = true);
    float NormalizedValue() const;
    void OnPointerDown(const PointerEvent& e) override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

private:
    void OnLateFrame() override;
    void SetFromPointer(Vec2 screen);
};

// Filters typed characters, not the finished text: Integer takes digits and a leading '-', so "-"
// alone can stand, and Name refuses a space at the start.
enum class InputContent { Standard, Integer, Name };

class InputField final : public Selectable, public PointerClickHandler {
public:
    std::string text;
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    int characterLimit = 0;  ///< Characters (not bytes); 0 means no limit.
    InputContent contentType = InputContent::Standard;
    Event<const std::string&> onValueChanged;
    // Raised by Return or when the focus goes elsewhere, but not when the field is deactivated.
    Event<const std::string&> onEndEdit;

    static void Describe(Fields<InputField>& fields);
    void SetText(std::string value);
    const std::string& GetText() const { return text; }
    bool IsFocused() const;
    void OnPointerClick(const PointerEvent& e) override;

private:
    void OnFrame() override;
    void OnDeactivate() override;
    void Refresh();
    void Type(std::string_view typed);
    // Unscaled seconds of focus counted since the last click, which restarts the blink with the
    // caret showing.
    float m_caretBlink = 0.f;
    bool m_focused = false;  ///< As of the last frame, to notice focus going elsewhere.
};

}  // namespace engine
