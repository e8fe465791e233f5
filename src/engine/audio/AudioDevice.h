#pragma once
// What the audio module's files share about the open device. Internal to the audio module.

#include <cstdint>

namespace engine::audio {
/// The open device's generation, or 0 without one. Buffers and sources made under another
/// generation are gone.
uint64_t Context();
}  // namespace engine::audio
