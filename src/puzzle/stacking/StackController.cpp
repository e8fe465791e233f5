/*
 * Drives a slab through its life: held still after a pool spawn, resized or moved by routines,
 * then released to physics by a Drop or BlastAway. The base class works on one body and one
 * renderer, while the multi-mesh classes spread colour, glow and texture over child renderers. The
 * texture classes own their meshes and rewrite the coordinates, so a cut slab shows just its part
 * of the picture. Going back to the pool stops the routines, because a copy is reused rather than
 * rebuilt.
 */
#include "puzzle/stacking/StackController.h"

#include "puzzle/stacking/StackMeshes.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace Tessarun::Modules {

namespace {
constexpr float ResizeSeconds = 0.3f;
constexpr float BlastRadius = 100.f;
constexpr float RiseSnap = 0.01f;  ///< World units; closer than this the slab lands on its target.

// Built on first use and then shared, so its vertices must not be edited for a single slab.
std::shared_ptr<engine::Mesh> SharedCube() {
    static const std::shared_ptr<engine::Mesh> cube = StackMeshes::Cube();
    return cube;
}
}  // namespace

void StackController::Describe(engine::Fields<StackController>& fields) {
    fields.Add("verticalSpeed", &StackController::verticalSpeed);
}

void StackController::OnCreate() {
    stackRb = GetComponent<engine::RigidBody>();
    stackMr = GetComponent<engine::MeshRenderer>();
    if (stackMr && !stackMr->mesh) stackMr->mesh = SharedCube();
}

void StackController::OnStart() { resizeTime = ResizeSeconds; }

void StackController::OnPoolSpawn() {
    // A slab that slid last time may come back as a fragment or a base.
    SetMatGlow(engine::Color::Black);
    if (!stackRb) return;
    // The body is held until a Drop or BlastAway releases it, and speed left from its last fall is
    // cleared.
    stackRb->SetKinematic(true);
    stackRb->SetVelocity({0.f, 0.f, 0.f});
    stackRb->SetAngularVelocity({0.f, 0.f, 0.f});
}

void StackController::OnPoolDespawn() {
    // A routine left running would go on moving or scaling the copy after its next spawn.
    StopAllRoutines();
    // A resize cut short by the pool would otherwise block every later one.
    resize = false;
}

void StackController::Release() {
    if (stackRb) stackRb->SetKinematic(false);
}

void StackController::Drop() {
    if (!stackRb) return;
    Release();
}

void StackController::Drop(engine::Vec3 torque) {
    if (!stackRb) return;
    // Released first, because a kinematic body does not respond to torque. Clearing both
    // velocities then makes the torque the sole source of spin.
    Release();
    stackRb->SetVelocity({0.f, 0.f, 0.f});
    stackRb->SetAngularVelocity({0.f, 0.f, 0.f});
    stackRb->AddTorque(torque);
}

void StackController::Drop(float velocityY) {
    if (!stackRb) return;
    Release();
    stackRb->SetVelocity({0.f, velocityY, 0.f});
    stackRb->SetAngularVelocity({0.f, 0.f, 0.f});
}

void StackController::BlastAway(float force) {
    // The blast centre lies at height 25 with x and z between 5 and 10, so a slab near the origin
    // is thrown down and towards negative x and z.
    BlastAway(force, {engine::Random::Range(5.f, 10.f), 25.f, engine::Random::Range(5.f, 10.f)});
}

void StackController::BlastAway(float force, engine::Vec3 point) {
    if (!stackRb) return;
    Release();
    stackRb->AddExplosionForce(force, point, BlastRadius);
}

void StackController::SetMatColor(engine::Color color) {
    if (stackMr) stackMr->OwnMaterial().color = color;
}

void StackController::SetMatGlow(engine::Color emission) {
    if (stackMr) stackMr->OwnMaterial().emission = emission;
}

void StackController::Resize(engine::Vec3 targetPos, engine::Vec3 targetSize) {
    // A request made during a resize is dropped, not queued. The flag is cleared when the routine
    // ends or the slab returns to the pool.
    if (resize) return;
    resize = true;
    StartRoutine(ResizeCoroutine(targetPos, targetSize));
}

void StackController::Move(engine::Vec3 targetPos) { StartRoutine(MoveCoroutine(targetPos)); }

engine::Routine StackController::ResizeCoroutine(engine::Vec3 targetPos, engine::Vec3 targetSize) {
    engine::Vec3 startPos = Object().Position();
    engine::Vec3 startSize = Object().LocalScale();
    float elapsed = 0.f;
    // A length of zero or less falls back to 0.3 seconds, so the resize still animates.
    float duration = resizeTime > 0.f ? resizeTime : ResizeSeconds;
    while (elapsed < duration) {
        float t = elapsed / duration;
        Object().SetLocalScale(StackMeshes::Slerp(startSize, targetSize, t));
        Object().SetPosition(StackMeshes::Slerp(startPos, targetPos, t));
        elapsed += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    // The loop ends before t reaches 1, so the exact target is written here.
    Object().SetLocalScale(targetSize);
    Object().SetPosition(targetPos);
    resize = false;
}

engine::Routine StackController::MoveCoroutine(engine::Vec3 targetPos) {
    // Height alone decides when the move ends; x and z travel along and are set exactly by the
    // last step. verticalSpeed must be above zero, or a slab at another height never arrives.
    while (std::abs(Object().Position().y - targetPos.y) > RiseSnap) {
        // Covers a share of what is left, so the slab slows as it nears the target. At speed 10
        // and frames of 0.02 seconds the share is 0.2, and a gap of 1 shrinks to 0.8, then 0.64.
        // The clamp stops a long frame from overshooting.
        float share = std::clamp(verticalSpeed * engine::Time::DeltaTime(), 0.f, 1.f);
        engine::Vec3 position = Object().Position();
        Object().SetPosition(position + (targetPos - position) * share);
        co_await engine::NextFrame();
    }
    Object().SetPosition(targetPos);
}

void TextureStackController::Describe(engine::Fields<TextureStackController>& fields) {
    fields.Base<StackController>();
}

void TextureStackController::OnCreate() {
    StackController::OnCreate();
    // Replaces the shared cube that the base step may have set, so SetUV edits this slab's
    // vertices alone.
    stackMesh = StackMeshes::Cube();
    if (stackMr) stackMr->mesh = stackMesh;
    // The uncut size, taken once at creation; SetUV measures every window against it.
    prefabScale = Object().LocalScale();
}

// Maps the part of the uncut slab given by window to texture coordinates. With a prefab scale of
// 4, a window from x 1 to 3 becomes 0.25 to 0.75, or 0.75 to 0.25 on the mirrored faces. The
// window's y runs along the slab's depth and is divided by the same x scale.
void TextureStackController::SetUV(const engine::Rect& window) {
    if (!stackMesh || stackMesh->vertices.size() != 24) return;
    const float s = prefabScale.x != 0.f ? prefabScale.x : 1.f;
    const float xMin = window.x, xMax = window.x + window.width;
    const float yMin = window.y, yMax = window.y + window.height;
    // Side faces show a strip at the top of the picture, as tall as the slab is now: height 0.5 at
    // scale 4 gives 0.875. Set the slab's height before calling SetUV.
    const float vMin = 1.f - Object().LocalScale().y / s;
    uvStartPosY = vMin;
    // Four corners for each of six faces, in the vertex order of StackMeshes::Cube; a change of
    // order there must be repeated here.
    const engine::Vec2 uv[24] = {
        {xMin / s, vMin}, {xMax / s, vMin}, {xMin / s, 1.f}, {xMax / s, 1.f},
        {xMin / s, yMax / s}, {xMax / s, yMax / s},
        {(s - xMin) / s, vMin}, {(s - xMax) / s, vMin},
        {xMin / s, yMin / s}, {xMax / s, yMin / s},
        {(s - xMin) / s, 1.f}, {(s - xMax) / s, 1.f},
        {(s - xMax) / s, yMin / s}, {(s - xMax) / s, yMax / s}, {(s - xMin) / s, yMax / s}, {(s - xMin) / s, yMin / s},
        {yMin / s, vMin}, {yMin / s, 1.f}, {yMax / s, 1.f}, {yMax / s, vMin},
        {(s - yMax) / s, vMin}, {(s - yMax) / s, 1.f}, {(s - yMin) / s, 1.f}, {(s - yMin) / s, vMin},
    };
    for (size_t i = 0; i < 24; ++i) stackMesh->vertices[i].uv = uv[i];
    stackMesh->MarkChanged();
}

void MultiMeshStackController::Describe(engine::Fields<MultiMeshStackController>& fields) {
    fields.Base<StackController>();
}

// Does not run the base step, since the renderers sit on the children and not on the slab itself.
void MultiMeshStackController::OnCreate() {
    stackRb = GetComponent<engine::RigidBody>();
    stackMRs.clear();
    for (engine::SceneObject* child : Object().Children()) {
        auto* renderer = child->GetComponent<engine::MeshRenderer>();
        if (!renderer) {
            engine::Log::Warning("Child " + child->Name() + " missing MeshRenderer or should not be a child.");
            continue;
        }
        if (!renderer->mesh) renderer->mesh = SharedCube();
        // Children without a renderer leave no gap, so an index in this list need not match the
        // child's index.
        stackMRs.emplace_back(renderer);
    }
}

void MultiMeshStackController::SetMatColor(engine::Color color) {
    for (auto& renderer : stackMRs) {
        if (renderer) renderer->OwnMaterial().color = color;
    }
}

void MultiMeshStackController::SetMatGlow(engine::Color emission) {
    for (auto& renderer : stackMRs) {
        if (renderer) renderer->OwnMaterial().emission = emission;
    }
}

void MultiMeshTextureStackController::Describe(engine::Fields<MultiMeshTextureStackController>& fields) {
    fields.Base<StackController>();
}

void MultiMeshTextureStackController::OnCreate() {
    // Must come first: it fills empty children with the shared cube, which the loop below replaces
    // by single faces.
    MultiMeshStackController::OnCreate();
    stackMeshes.clear();
    int index = 0;
    for (engine::SceneObject* child : Object().Children()) {
        auto* renderer = child->GetComponent<engine::MeshRenderer>();
        if (!renderer) {
            engine::Log::Warning("Child " + child->Name() + " missing MeshFilter or should not be a child.");
            // The null keeps positions aligned: if child 2 has no renderer, child 3 still gets
            // face 3 and row 3 of the table in SetUV.
            stackMeshes.push_back(nullptr);
            ++index;
            continue;
        }
        // Each face is this slab's own quad, so editing its coordinates touches no other slab.
        renderer->mesh = StackMeshes::Face(index);
        stackMeshes.push_back(renderer->mesh);
        ++index;
    }
    prefabScale = Object().LocalScale();
}

void MultiMeshTextureStackController::SetUV(const engine::Rect& window) {
    const float s = prefabScale.x != 0.f ? prefabScale.x : 1.f;
    const float xMin = window.x, xMax = window.x + window.width;
    const float yMin = window.y, yMax = window.y + window.height;
    const float vMin = 1.f - Object().LocalScale().y / s;
    uvStartPosY = vMin;
    // One row per child, in child order, with corners in the order of StackMeshes::Face.
    // Reordering the children would put coordinates on the wrong faces.
    const engine::Vec2 uv[6][4] = {
        {{xMax / s, vMin}, {xMin / s, 1.f}, {xMax / s, 1.f}, {xMin / s, vMin}},
        {{(s - xMin) / s, vMin}, {(s - xMax) / s, 1.f}, {(s - xMin) / s, 1.f}, {(s - xMax) / s, vMin}},
        {{(s - yMin) / s, vMin}, {(s - yMax) / s, 1.f}, {(s - yMin) / s, 1.f}, {(s - yMax) / s, vMin}},
        {{yMax / s, vMin}, {yMin / s, 1.f}, {yMax / s, 1.f}, {yMin / s, vMin}},
        {{xMax / s, yMin / s}, {xMin / s, yMax / s}, {xMax / s, yMax / s}, {xMin / s, yMin / s}},
        {{(s - xMin) / s, yMin / s}, {(s - xMax) / s, yMax / s}, {(s - xMin) / s, yMax / s}, {(s - xMax) / s, yMin / s}},
    };
    // Fewer than six children is fine, and those past the sixth keep their coordinates.
    for (size_t child = 0; child < std::min<size_t>(6, stackMeshes.size()); ++child) {
        auto& mesh = stackMeshes[child];
        if (!mesh || mesh->vertices.size() != 4) continue;
        for (size_t i = 0; i < 4; ++i) mesh->vertices[i].uv = uv[child][i];
        mesh->MarkChanged();
    }
}

}  // namespace Tessarun::Modules
