#include "engine/core/Modules.h"

namespace engine::modules {
void UiFrame() {}
void UiLateFrame() {}
void GesturesFrame() {}
}  // namespace engine::modules
