/*
 * Makes the three UI managers known to the engine's component registry, then has RegisterWindows
 * do the same for the windows.
 */
#include "holeui/Register.h"

#include "holeui/core/UIManager.h"
#include "holeui/windows/Windows.h"

#include "engine/core/Component.h"

namespace pa::holeui {

void Register() {
    using engine::Components::Register;
    using namespace Gulvar;
    // Window manager and windows.
    Register<UI::UIManager>();
    Register<UI::UILayerManager>();
    Register<UI::UIAnimManager>();
    UI::RegisterWindows();
}

}  // namespace pa::holeui
