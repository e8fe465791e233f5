#pragma once
// Sound synthesis from `.sound` descriptions: effects made of enveloped voices, and music loops
// made of note lists. See docs/data-format.md for the format. Internal to the audio module.
//
// Reading a description checks every value and lays out what to play; rendering turns that
// into samples. Reading is cheap and done on load, so a wrong file fails at once; rendering a
// music loop takes tens of milliseconds and is done when the samples are first needed.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Data;

namespace synth {

constexpr int SampleRate = 44100;
/// Peaks after normalising, as a fraction of full scale. Music sits well under effects.
constexpr float EffectPeak = 0.8f;
constexpr float MusicPeak = 0.35f;
constexpr float HighestPeak = 0.95f;  ///< Headroom no description may take away.

/// A checked description: everything rendering needs, and nothing that can fail.
struct Score;

/// Reads a description (a map with `effect:` or `music:`). Throws DataError naming the file
/// and line of a wrong value.
std::shared_ptr<const Score> Read(const Data& description);
/// How many samples rendering the score gives.
size_t SampleCount(const Score& score);
/// Mono 16-bit samples; the same score always renders the same samples. Safe to call from any
/// thread.
std::vector<int16_t> Render(const Score& score);

/// Reads and renders in one go.
std::vector<int16_t> Render(const Data& description);

}  // namespace synth
}  // namespace engine
