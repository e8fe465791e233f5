/*
 * Connects the motion code to the engine: registration makes clips loadable and the components
 * known, the frame hook advances tweens and pools, and the unload hook clears what pools hold of a
 * scene.
 */
#include "engine/assets/Assets.h"
#include "engine/core/Modules.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Navigation.h"
#include "engine/motion/PoolInternal.h"
#include "engine/motion/Spline.h"
#include "engine/motion/Tween.h"
#include "engine/storage/Files.h"

namespace engine::modules {
namespace {

// Returns null when no file is found or it cannot be read. The clip is named after the last path
// part, so "ui/fade" becomes "fade", while the parser gets the full path.
std::shared_ptr<void> LoadClip(std::string_view path) {
    const std::string file = Assets::FilePath(path, ".anim");
    if (file.empty()) return nullptr;
    std::optional<std::string> text = Files::ReadFile(file);
    if (!text) return nullptr;
    const Data data = Data::Parse(*text, std::string(path) + ".anim");
    const size_t slash = path.rfind('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    return AnimationClip::FromData(data, std::move(name));
}

}  // namespace

void RegisterMotionAssets() {
    Assets::AddLoader(typeid(AnimationClip), LoadClip);
    Components::Register<Spline>();
    Components::Register<SplineFollower>();
    Components::Register<Animator>();
    Components::Register<NavSurface>();
    Components::Register<NavAgent>();
}

// Tweens can run on either clock, but delayed despawns get only the scaled one.
void MotionFrame(float scaledDelta, float unscaledDelta) {
    Tweens::Advance(scaledDelta, unscaledDelta);
    detail::AdvancePools(scaledDelta);
}

void MotionSceneUnload() {
    detail::UnloadScenePools();
}

}  // namespace engine::modules
