#pragma once
// What the motion module's frame and scene hooks call in the pools.

namespace engine::detail {
/// Runs delayed despawns on game time.
void AdvancePools(float scaledDelta);
/// Drops the pools of the scene being unloaded; kept pools forget the scene's instances.
void UnloadScenePools();
}  // namespace engine::detail
