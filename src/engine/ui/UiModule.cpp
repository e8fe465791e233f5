/*
 * Registers the UI component classes and runs the per-frame passes: one lays out the shown
 * canvases and then processes events, the other only lays out. A layout pass starts at root
 * canvases and walks down from each.
 */
#include "engine/core/Modules.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiInternal.h"

namespace engine::modules {

namespace {
void LayOutEveryCanvas() {
    for (Canvas* canvas : Canvas::AllShown()) {
        // Nested canvases are laid out with their root.
        if (canvas->RootCanvas() == canvas) ui::LayoutTree(canvas->Object());
    }
}
}  // namespace

void RegisterUiComponents() {
    Components::Register<Canvas>();
    Components::Register<RectTransform>();
    Components::Register<CanvasGroup>();
    Components::Register<Image>();
    Components::Register<RawImage>();
    Components::Register<Text>();
    Components::Register<Mask>();
    Components::Register<Button>();
    Components::Register<Toggle>();
    Components::Register<ToggleGroup>();
    Components::Register<Slider>();
    Components::Register<InputField>();
    Components::Register<ScrollView>();
    Components::Register<GridLayout>();
    Components::Register<ListLayout>();
    Components::Register<WrapContent>();
    Components::Register<Joystick>();
}

void UiFrame() {
    // Layout comes first so that event processing works on this frame's rectangles, not those of
    // the previous layout.
    LayOutEveryCanvas();
    EventSystem::Process();
}

// Repeats the layout without events, which picks up rectangles changed since UiFrame ran.
void UiLateFrame() {
    LayOutEveryCanvas();
}

}  // namespace engine::modules
