#pragma once
// The four tower segment templates, generated from the tower's geometry: 80 steps of 9 degrees
// over two turns rising 5.4, pivots at radius 1.7 round the axis x = z = 0.

#include <string>

namespace pa::jumpball {

namespace helix_geometry {
inline constexpr int kSteps = 80;              ///< Steps of an ordinary segment.
inline constexpr float kStepAngle = 9.f;       ///< Degrees between two steps.
inline constexpr float kStepRise = 0.0675f;    ///< Units between two steps: 2.7 a turn.
inline constexpr float kRadius = 1.7f;         ///< Step pivots, and the ball's path, round the axis.
/// Tilt of each step's collider about its radial axis so the steps form one smooth ramp under
/// the ball: atan(rise / arc length of a step at the ball's radius).
float RampTilt();
}  // namespace helix_geometry

/// YAML of the template at `path` ("Kelb/Prefabs/Jump/HelixNormal", "...HelixBoardReverse").
std::string HelixSegmentYaml(bool board, bool reverse, bool firstSegment = false);
void RegisterHelixSegments();

}  // namespace pa::jumpball
