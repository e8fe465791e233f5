#include "hole/Player/ScreenScale.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace Gulvar::Player {

void KeepScreenScale(engine::SceneObject& object, float templateScale, float minPerUnit,
                     float maxPerUnit) {
    auto* camera = engine::Camera::Main();
    if (!camera || templateScale <= 0.f) return;
    engine::SceneObject* parent = object.Parent();
    float worldPerUnit = templateScale * (parent ? parent->LossyScale().x : 1.f);
    // Measured upwards on the screen over a long stretch, which keeps rounding out, and the
    // same for a billboard and for a label tilted towards the camera.
    constexpr float stretch = 100.f;
    engine::Vec3 at = object.Position();
    engine::Vec3 from = camera->WorldToScreenPoint(at);
    engine::Vec3 to = camera->WorldToScreenPoint(at + camera->Object().Up() * (worldPerUnit * stretch));
    if (from.z <= 0.f || to.z <= 0.f) return;
    float onScreen = glm::length(engine::Vec2(to) - engine::Vec2(from)) / stretch;
    if (onScreen <= 0.f) return;
    float shown = std::clamp(onScreen, minPerUnit, maxPerUnit);
    object.SetLocalScale(engine::Vec3{templateScale * shown / onScreen});
}

}  // namespace Gulvar::Player
