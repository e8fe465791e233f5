#pragma once
// A player who taps the middle of a block in plain view when a cannon stage starts, as a new
// player does: the stage prover holds every stage to it, and a test holds a few.

#include "drive/Driver.h"
#include "engine/core/SceneObject.h"

#include <functional>
#include <vector>

namespace pa::cannon::prove {

constexpr float HudTop = 1800.f;     ///< Logical y above which the HUD sits.
constexpr float HudBottom = 360.f;   ///< Below this: bullet chips and the banner.
constexpr float ScreenMargin = 30.f;
constexpr double AimedShare = 0.95;  ///< Of the blocks in plain view, those a tap at the middle must move.

/// The middle of a block's colliders, where a player taps it: a jelly's pivot lies under its base.
engine::Vec3 Middle(const engine::SceneObject& block);

/// The blocks in plain view: on the play area between the HUD's rows, with their middle and
/// the points around it, a quarter of the block's width and height off it, seen, not glimpsed
/// through a chink. The sight line through each meets that block first.
std::vector<engine::Ref<engine::SceneObject>> InPlainView();

struct AimTally {
    int inView = 0;  ///< Blocks in plain view when the stage stands built.
    int struck = 0;  ///< Of those, the ones the first ball of a tap at their middle moved.
    bool Holds() const { return struck >= AimedShare * inView; }
};

/// For each block in plain view, builds the stage afresh with `build`, waits for the cannon to
/// stand and taps the block's middle once. A block counts as struck when the ball touched it
/// and it moved, broke, blew up or (a jelly) caught the ball.
AimTally TapEachInView(drive::Driver& driver, const std::function<void()>& build, bool verbose = false);

}  // namespace pa::cannon::prove
