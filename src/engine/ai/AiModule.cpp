#include "engine/core/Modules.h"

namespace engine::modules {
void RegisterAiAssets() {}
}  // namespace engine::modules
