#include "engine/core/Modules.h"

namespace engine::modules {
void RegisterMotionAssets() {}
void MotionFrame(float, float) {}
void MotionSceneUnload() {}
}  // namespace engine::modules
