#pragma once
// One scene change at a time: a second request made before the first has taken effect (a
// double tap while the fade rises) is ignored.

#include <string>

namespace pa::jumpball::Kelb_SceneGate {

/// Claims the change for this scene; false when one is already pending.
bool Begin();
bool Pending();
/// Loads at once (at the frame's end); the claim ends with the scene.
void Load(const std::string& scene);

}  // namespace pa::jumpball::Kelb_SceneGate
