#pragma once
// How the engine host drives its modules. Each module implements its functions in its own
// folder; nothing outside src/engine includes this.

#include <functional>
#include <string>

namespace engine::modules {

// Render: window, GL, drawing, read-back, asset loaders for models, materials, sprites, fonts.
void RegisterRenderAssets();

// Physics: called once per 0.02 s step after OnPhysicsStep hooks. Pushes moved transforms into
// the simulation, steps it, writes bodies back, then sends overlap and contact callbacks.
// Returns the milliseconds spent inside Bullet itself, for the frame's shares. `alongside`, when
// given, runs on the calling thread while Bullet simulates on another, and must not touch
// physics.
double PhysicsStep(const std::function<void()>& alongside = {});
/// Pushes this frame's transforms of moved colliders so queries see them.
void PhysicsSyncTransforms();
void PhysicsReset();  ///< Gravity and layer matrix back to defaults.

// Audio.
void RegisterAudioAssets();
void AudioFrame();  ///< Once a frame: finished one-shots, time scale.

// UI: lays out canvases and routes touches to widgets before OnFrame.
void RegisterUiComponents();  ///< Makes the widget classes known to data files.
void UiFrame();
void UiLateFrame();

// Gestures: after the UI, before OnFrame.
void GesturesFrame();

// Motion and AI.
void RegisterMotionAssets();
void RegisterAiAssets();
void MotionFrame(float scaledDelta, float unscaledDelta);  ///< Tweens and followers.
void MotionSceneUnload();  ///< Pools that are not kept die with the scene.

}  // namespace engine::modules
