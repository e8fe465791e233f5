// Weak stand-ins for module functions the host calls, until each module lands.
#include "engine/audio/Audio.h"

#define PA_WEAK __attribute__((weak))

namespace engine::Audio {
PA_WEAK bool Start() { return false; }
PA_WEAK void Stop() {}
}  // namespace engine::Audio
