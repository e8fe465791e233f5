#include "engine/core/Modules.h"

namespace engine::modules {
void RegisterRenderAssets() {}
}  // namespace engine::modules
