#include "engine/core/Modules.h"

namespace engine::modules {
void RegisterAudioAssets() {}
void AudioFrame() {}
}  // namespace engine::modules
