#pragma once
// Keeps what floats over a hole (its name and bar, the first-place crown) at a size a player can
// read, however big the hole grows and however far the camera draws back.

namespace engine {
class SceneObject;
}

namespace Gulvar::Player {

/// Rescales `object` about its own place so that one unit of its height, at `templateScale`,
/// spans between `minPerUnit` and `maxPerUnit` screen units for the main camera. Run it after
/// the frame's moves and growth, so that the camera has its place for the drawing.
void KeepScreenScale(engine::SceneObject& object, float templateScale, float minPerUnit,
                     float maxPerUnit);

}  // namespace Gulvar::Player
