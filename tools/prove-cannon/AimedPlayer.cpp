#include "prove-cannon/AimedPlayer.h"

#include "cannon/play/Dorv_GameData.h"
#include "cannon/play/Fimu_CubeCol.h"
#include "cannon/play/GunCol.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Scene.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace pa::cannon::prove {

using namespace engine;

namespace {
constexpr double EntranceWait = 0.7;  ///< The cannon slides into place for 0.5 s after a stage is built.
constexpr double BallFlight = 0.5;    ///< Seconds after a tap by which the ball has met what it meets.
constexpr float Budged = 0.05f;       ///< Units a struck block has moved at least.
constexpr float Turned = 0.9995f;     ///< Below this |cos| of half the turn, a block has tipped.

/// Notes whether a ball has touched the block it sits on. A jelly takes the ball's tag away as
/// it catches it, so the ball is known by its component. The note outlives the block, which
/// glass and bombs take with them as they go.
class BallProbe final : public Component {
public:
    std::shared_ptr<bool> touched = std::make_shared<bool>(false);
    void OnContactBegin(const Contact& contact) override {
        if (contact.otherObject && contact.otherObject->GetComponent<BulletCol>()) *touched = true;
    }
};
}  // namespace

Vec3 Middle(const SceneObject& block) {
    auto colliders = block.GetComponentsInChildren<Collider>();
    if (colliders.empty()) return block.Position();
    Bounds bounds = colliders.front()->WorldBounds();
    for (Collider* collider : colliders) bounds.Encapsulate(collider->WorldBounds());
    return bounds.Center();
}

std::vector<Ref<SceneObject>> InPlainView() {
    std::vector<Ref<SceneObject>> out;
    Camera* camera = Camera::Main();
    if (!camera) return out;
    const SceneObject& eye = camera->Object();
    for (SceneObject* cube : FindAllWithTag("Cube")) {
        const Vec3 centre = Middle(*cube);
        const Vec3 middle = camera->WorldToScreenPoint(centre);
        if (middle.z <= 0.f || middle.x < ScreenMargin || middle.x > 1080.f - ScreenMargin ||
            middle.y < HudBottom || middle.y > HudTop)
            continue;
        Vec3 half{1.f};
        if (auto* renderer = cube->GetComponentInChildren<MeshRenderer>(true); renderer && renderer->mesh)
            half = renderer->mesh->GetBounds().Size() * cube->LocalScale() * 0.5f;
        const float across = 0.5f * std::min(half.x, half.z);
        const float up = 0.5f * half.y;
        const Vec3 offsets[] = {Vec3{0.f}, eye.Right() * across, -eye.Right() * across, eye.Up() * up,
                                -eye.Up() * up};
        const bool plain = std::ranges::all_of(offsets, [&](Vec3 offset) {
            const Vec3 at = camera->WorldToScreenPoint(centre + offset);
            auto seen = Physics::Raycast(camera->ScreenPointToRay({at.x, at.y}), 1000.f, GunCol::AimMask());
            return seen && seen->object == cube;
        });
        if (plain) out.emplace_back(cube);
    }
    return out;
}

AimTally TapEachInView(drive::Driver& driver, const std::function<void()>& build, bool verbose) {
    AimTally tally;
    build();
    driver.Seconds(EntranceWait);
    tally.inView = int(InPlainView().size());
    for (int i = 0; i < tally.inView; ++i) {
        build();
        Dorv_GameData::DoubleBulletNum = 0;
        driver.Seconds(EntranceWait);
        auto seen = InPlainView();
        if (size_t(i) >= seen.size()) break;
        Ref<SceneObject> target = seen[size_t(i)];
        const std::shared_ptr<bool> touched = target->AddComponent<BallProbe>().touched;
        const Vec3 before = target->Position();
        const Quat pose = target->Rotation();
        const std::string name = target->Name();
        const Vec3 at = Camera::Main()->WorldToScreenPoint(Middle(*target));
        driver.Run(fmt::format("tap {:.0f},{:.0f}", at.x, at.y));
        driver.Seconds(BallFlight);
        // Only what the ball touched counts: a block may also go in a blast or fall off the
        // table when the ball meets another. Glass and bombs go the moment the ball meets them.
        const bool gone = !target || target->IsDestroyPending() || !target->HasTag("Cube");
        bool struck = *touched && gone;
        if (!gone && *touched) {
            auto* kind = target->GetComponent<Fimu_CubeCol>();
            const bool caught = kind && kind->colliderType == ColliderType::GuoDong;
            const bool moved = glm::length(target->Position() - before) > Budged ||
                               std::abs(glm::dot(target->Rotation(), pose)) < Turned;
            struck = caught || moved;
        }
        if (struck) {
            ++tally.struck;
        } else if (verbose) {
            std::fprintf(stderr, "missed %s at %.1f %.1f %.1f (tap %.0f,%.0f)\n", name.c_str(), before.x, before.y,
                         before.z, at.x, at.y);
        }
    }
    return tally;
}

}  // namespace pa::cannon::prove
