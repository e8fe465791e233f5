#pragma once
// The runner's road, generated: a closed winding loop with its numbered gate groups, their
// one-lane barriers, the diamond groups and shapes drifting by beside it.

#include <string>

namespace pa::jumpball {

namespace rush_road {
inline constexpr int kGroups = 80;          ///< Gate groups round the loop (50 stay hidden behind).
inline constexpr int kDiamondGroups = 32;   ///< Diamond groups (20 shown at a time).
inline constexpr float kLane = 0.55f;       ///< Lane offset from the road's middle.
inline constexpr float kEmptyStart = 45.f;  ///< Units of road before the first gate.
}  // namespace rush_road

/// YAML of the road template "Kelb/Prefabs/Road/Road" for a seed.
std::string RushRoadYaml(unsigned seed);
void RegisterRushRoad();

}  // namespace pa::jumpball
