/*
 * Moves falling cubes, lands them on the heap and projects the landing markers. CubeCol::OnFrame
 * lowers a cube in short steps and hands each overlap to Touch; contact with a heap object below
 * calls Land, which settles every falling cube of the piece and schedules the layer check. The
 * retagged first cube then asks the game for the next piece. After a clear, FallAgain sends cubes
 * down the same path. Speed is static, so the game, the starting cubes and CubeTipsCol all act on
 * one value.
 */
#include "brick_block/block/CubeCol.h"

#include "brick_block/block/BuildingBlockGameCol.h"
#include "puzzle/frame/SoundManager.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace pa::brick_block {

using engine::SceneObject;
using engine::Vec3;
using WFramework::Managers::SoundManager;

namespace {
constexpr float LandsFrom = 0.2f;  ///< Units the heap object's centre must lie below.
constexpr float EffectDrop = 0.5f;
constexpr float EffectLife = 0.6f;
// Slightly under half a cell, so cubes in adjacent columns, one unit apart, pass without touching.
constexpr float HalfSize = 0.45f;  ///< Half the collider's side.
constexpr float SpeedPerPoint = 0.001f;
}  // namespace

// At score 100 each call adds 0.1. Speed is shared and every starting cube calls this, so the
// rises of a piece add up. A result above SpeedCap becomes SpeedAfterCap.
float CubeCol::RaisedSpeed(float current, int score) {
    const float raised = current + static_cast<float>(score) * SpeedPerPoint;
    return raised > SpeedCap ? SpeedAfterCap : raised;
}

float CubeCol::LandingHeight(float y) {
    // In the default rounding mode halves go to the even number: 3.08 gives 3 and 2.5 gives 2.
    return std::nearbyint(y);
}

void CubeCol::OnStart() {
    littleTX = engine::Assets::LoadTemplate("Zarn/Particales/block/exp_little");
    parent = engine::FindObject("parent");
    bases = engine::FindObject("base");
    selfTag = Object().Tag();
    rigid = GetComponent<engine::RigidBody>();
    m_round = BuildingBlockGameCol::round;
    speed = RaisedSpeed(speed, BuildingBlockGameCol::score);
}

void CubeCol::OnFrame() {
    if (childXiaLuo) {
        // At speed 5 a frame of 0.2 s would move a cube a whole layer at once.
        float left = speed * engine::Time::DeltaTime();
        // A slow frame must not carry a cube through a layer: move in short steps and test.
        while (left > 0.f && childXiaLuo) {
            const float step = std::min(left, MaxStep);
            left -= step;
            Object().Translate({0.f, -step, 0.f}, true);
            const Vec3 at = Object().Position();
            for (engine::Collider* other :
                 engine::Physics::OverlapBox(at, Vec3(HalfSize), Object().Rotation())) {
                if (&other->Object() == &Object()) continue;
                Touch(*other);
                if (!childXiaLuo) break;
            }
        }
    }
    // The tag differs from the starting one only after Land has changed it. isFirst limits the
    // request to one cube per piece, and isf to once per cube, so falling again after a clear
    // brings no second piece.
    if (Object().Tag() != selfTag && isFirst && isf) {
        SoundManager::Instance()->PlaySfx(SoundManager::AudioSourceType::block,
                                          SoundManager::Name(SoundManager::BrickMusic::floow),
                                          false);
        CubeTipsCol::isActive = false;
        BuildingBlockGameCol::isCreate = true;
        isf = false;
    }
}

void CubeCol::OnOverlapBegin(engine::Collider& other) {
    if (childXiaLuo) Touch(other);
}

void CubeCol::Touch(engine::Collider& other) {
    if (littleTX) {
        engine::Ref<SceneObject> effect = engine::Instantiate(
            *littleTX, Object().Position() - Vec3(0.f, EffectDrop, 0.f), Object().Rotation());
        if (effect) engine::Destroy(*effect, EffectLife);
    }
    SceneObject& hit = other.Object();
    // Contact alone is not enough. Cubes of the same piece lack the heap tag, and a heap cube
    // beside this one is not lower by more than 0.2. A cube at 4.85 above one at 4 does land, and
    // settles at 5.
    if (hit.Position().y < Object().Position().y - LandsFrom && hit.HasTag("CubeFlood"))
        Land(other);
}

void CubeCol::Land(engine::Collider& other) {
    BuildingBlockGameCol::isFly = false;
    std::vector<CubeCol*> piece;
    if (parent) {
        for (CubeCol* cube : parent->GetComponentsInChildren<CubeCol>()) {
            // Takes only cubes still falling, so parts of this piece that settled earlier stay put
            // when the rest drops again.
            if (cube->ID == ID && cube->childXiaLuo) piece.push_back(cube);
        }
    }
    // Covers a missing parent or a cube that now hangs elsewhere; the cube that made contact is
    // handled either way.
    if (std::ranges::find(piece, this) == piece.end()) piece.push_back(this);
    const std::string heapTag = other.Object().Tag();
    for (CubeCol* cube : piece) {
        SceneObject& object = cube->Object();
        if (cube->bases) object.SetParent(cube->bases, true);
        cube->childXiaLuo = false;
        // Snap onto the base's grid, also when the base is still easing out of a turn.
        Vec3 local = object.LocalPosition();
        // Rounded in the base's own space, so the column is right at whatever angle the base
        // stands. Height is rounded in world space below, as DestoryCube compares world heights.
        local.x = std::nearbyint(local.x);
        local.z = std::nearbyint(local.z);
        object.SetLocalPosition(local);
        object.SetLocalRotation({1.f, 0.f, 0.f, 0.f});
        Vec3 at = object.Position();
        at.y = LandingHeight(at.y);
        object.SetPosition(at);
        cube->SetFalling(false);
        // A cube scores only when it first joins the heap; one landing again already has the tag.
        if (object.Tag() != heapTag) {
            object.SetTag(heapTag);
            ++BuildingBlockGameCol::score;
        }
    }
    Invoke("Dealty", 0.1f, [this] { Dealty(); });
}

void CubeCol::SetFalling(bool falling) {
    if (rigid) rigid->SetKinematic(true);
    // Falling cubes only notice what they meet; landed ones are solid for the probes' rays.
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetTrigger(falling);
}

void CubeCol::FallAgain() {
    childXiaLuo = true;
    SetFalling(true);
}

void CubeCol::Dealty() {
    if (auto* game = engine::FindObjectOfType<BuildingBlockGameCol>()) game->DestoryCube();
    BuildingBlockGameCol::isChangeCamera = true;
}

// A removed cube adds a point on top of the one for landing. The round number keeps cubes of an
// earlier round out of the new score.
void CubeCol::OnRemoved() {
    // Cubes of a scene being unloaded belong to a finished round.
    if (m_round == BuildingBlockGameCol::round && engine::FindObjectOfType<BuildingBlockGameCol>())
        ++BuildingBlockGameCol::score;
}

// Puts one marker under each falling cube by casting a ray down its column. All rays start at the
// first cube's height, while the distance is taken from each cube's own centre. Surplus markers
// are hidden.
void CubeTipsCol::OnPhysicsStep() {
    const int markers = Object().ChildCount();
    if (!isActive) {
        for (int i = 0; i < markers; ++i)
            Object().Child(i).SetActive(false);
        return;
    }
    const std::vector<SceneObject*> falling = engine::FindAllWithTag("CubeFly");
    cubeFlys.assign(falling.begin(), falling.end());
    count = static_cast<int>(falling.size());
    if (falling.empty()) return;
    const float fromHeight = falling.front()->Position().y;
    for (int i = 0; i < count && i < markers; ++i) {
        const Vec3 at = falling[static_cast<size_t>(i)]->Position();
        const auto hit =
            engine::Physics::Raycast({{at.x, fromHeight, at.z}, {0.f, -1.f, 0.f}}, Reach);
        if (!hit) continue;
        SceneObject& marker = Object().Child(i);
        marker.SetPosition(hit->point + Vec3(0.f, Lift, 0.f));
        marker.SetRotation({1.f, 0.f, 0.f, 0.f});
        marker.SetActive(true);
        const float distance = glm::distance(hit->point, at);
        // Near the surface the marker disappears, and below 0.3 the shared speed drops to 2, which
        // slows the whole piece.
        if (distance < 0.9f) marker.SetActive(false);
        if (distance < 0.3f) CubeCol::speed = 2.f;
    }
    for (int i = count; i < markers; ++i)
        Object().Child(i).SetActive(false);
}

void CubeTipsCol::ActiveTips() {
    for (int i = 0; i < count && i < Object().ChildCount(); ++i)
        Object().Child(i).SetActive(true);
}

}  // namespace pa::brick_block
