#pragma once
// Immediate-mode debug controls for OnDebugGui, drawn over everything when the app runs with
// debug controls on (F1 toggles them).

#include "engine/core/Math.h"

#include <string>
#include <string_view>

namespace engine {

class DebugGui {
public:
    virtual ~DebugGui() = default;
    virtual void Label(std::string_view text) = 0;
    virtual bool Button(std::string_view text) = 0;
    virtual bool Toggle(std::string_view text, bool value) = 0;
    virtual float Slider(std::string_view text, float value, float min, float max) = 0;
};

namespace Debug {
bool GuiShown();
void SetGuiShown(bool shown);
}  // namespace Debug

}  // namespace engine
