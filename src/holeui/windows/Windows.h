#pragma once

namespace Gulvar::UI {
/// Registers the 23 windows and their widgets.
void RegisterWindows();
}  // namespace Gulvar::UI
