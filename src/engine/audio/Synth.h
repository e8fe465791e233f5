#pragma once
// Sound synthesis from `.sound` descriptions: effects made of enveloped voices, and music loops
// made of note lists. See docs/data-format.md for the format. Internal to the audio module.

#include <cstdint>
#include <vector>

namespace engine {

class Data;

namespace synth {

constexpr int SampleRate = 44100;
/// Peaks after normalising, as a fraction of full scale. Music sits well under effects.
constexpr float EffectPeak = 0.8f;
constexpr float MusicPeak = 0.35f;
constexpr float HighestPeak = 0.95f;  ///< Headroom no description may take away.

/// Renders a description (a map with `effect:` or `music:`) into mono 16-bit samples.
/// Throws DataError naming the file and line of a wrong value.
std::vector<int16_t> Render(const Data& description);

}  // namespace synth
}  // namespace engine
