/*
 * Drives target blocks from first contact to removal, and the moving tables that carry some of
 * them. A contact scores the block and starts its reaction; once a block is gone, the player's
 * GunCol is asked to check the game. All blocks share GunCol::isStartFire, which a ball contact
 * sets and which brings gravity back to hanging blocks. Tables give their blocks small watcher
 * components at start, and a watcher moves its block off the table once it has drifted too far.
 */
#include "cannon/play/Fimu_CubeCol.h"

#include "cannon/play/Dorv_Audio.h"
#include "cannon/play/Dorv_GameCol.h"
#include "cannon/play/Dorv_GameData.h"
#include "cannon/play/GunCol.h"
#include "engine/assets/Assets.h"
#include "engine/core/Time.h"
#include "engine/motion/Tween.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace pa::cannon {

using namespace engine;

namespace {
constexpr float GravityHold = 6.f;     ///< Seconds until untouched blocks hang.
constexpr float ShrinkSeconds = 3.f;
constexpr float GoneScale = 0.8f;      ///< Blocks start above this z scale.
constexpr float EffectLife = 1.f;
constexpr float JellyTestDelay = 4.f;
constexpr float KnockedBack = 2.f;     ///< z drift that frees a block from a moving table.
constexpr float FallenOff = 0.8f;      ///< Height drift that frees a block from a turning table.
constexpr float TurnLock = 0.8f;       ///< Seconds before a table may turn again.
/// Units from a jelly's middle within which a body counts as touching it: past its faces (1
/// out), short of a block one place further on.
constexpr float JellyTouch = 1.6f;
/// Units beyond one step's flight at which a ball is near enough for a jelly to note the step.
constexpr float BallReach = 4.f;

// Returns null when the effect has no template. The returned object lives for EffectLife only, so
// it must not be kept.
SceneObject* SpawnEffect(const std::string& name, Vec3 position, Quat rotation) {
    SceneObject* effect = Fimu_CubeCol::GetTX(name);
    if (!effect) return nullptr;
    Ref<SceneObject> made = Instantiate(*effect, position, rotation);
    Destroy(*made, EffectLife);
    return made.Get();
}

/// The stage root a block returns to when it leaves its table.
void LeaveTable(SceneObject& block) {
    SceneObject* table = block.Parent();
    // A block that already left, or never stood on a moving table, keeps its parent.
    if (!table || !table->GetComponent<ZhuoMove>()) return;
    block.SetParent(Ref<SceneObject>(table->Parent()), true);
}
}  // namespace

void Fimu_CubeCol::Describe(Fields<Fimu_CubeCol>& fields) {
    fields.Add("colliderType", &Fimu_CubeCol::colliderType)
        .Add("ForceDictance", &Fimu_CubeCol::ForceDictance);
}

SceneObject* Fimu_CubeCol::GetTX(const std::string& name) {
    return Assets::LoadTemplate("Dorv/Prefabs/TX/" + name);
}

void Fimu_CubeCol::OnStart() {
    gunCol = FindObject("Player");
    rigid = GetComponent<RigidBody>();
    if (colliderType == ColliderType::GuoDong && Object().ChildCount() > 0)
        animator = Object().Child(0).GetComponent<Animator>();
    // Gravity is on at first so the blocks can settle; yincangG decides six seconds later whether
    // they hang.
    if (rigid) rigid->SetUseGravity(true);
    Invoke("yincangG", GravityHold, [this] { yincangG(); });
}

void Fimu_CubeCol::yincangG() {
    // If a ball has already hit something, gravity stays on; otherwise the block hangs until
    // OnFrame sees the flag.
    if (rigid) rigid->SetUseGravity(GunCol::isStartFire);
}

void Fimu_CubeCol::OnFrame() {
    if (m_gone || Object().IsDestroyPending()) return;
    // The floor contact only raises this flag; the shrinking starts here, and clearing the flag
    // keeps the tween from being started again each frame.
    if (isDicCube) {
        DesCube();
        isDicCube = false;
    }
    if (GunCol::isStartFire && rigid && !rigid->useGravity) rigid->SetUseGravity(true);
    // The tween aims at zero, but the block is removed as soon as its z scale is down to 0.8.
    // m_gone is set first so later contacts and frames ignore the block.
    if (Object().LocalScale().z <= GoneScale) {
        m_gone = true;
        RunStageTest();
        Destroy(Object());
    }
}

Vec3 Fimu_CubeCol::Middle() const {
    const SceneObject& block = Object();
    // The collider's offset is turned with the block: an offset of (0, 1, 0) on a block rolled 90
    // degrees about z becomes (-1, 0, 0).
    if (auto* box = block.GetComponent<BoxCollider>()) return block.Position() + block.Rotation() * box->center;
    return block.Position();
}

void Fimu_CubeCol::OnPhysicsStep() {
    // Cleared before any early return, so a catch can never restore poses from an older step.
    m_beforeStep.clear();
    if (colliderType != ColliderType::GuoDong || !rigid || m_gone) return;
    const Vec3 middle = Middle();
    const bool ballNear = std::ranges::any_of(FindAllWithTag("Bullet"), [&middle](SceneObject* ball) {
        auto* body = ball->GetComponent<RigidBody>();
        if (!body) return false;
        // The distance covered in one step widens the reach for fast balls: at 50 units a second
        // and a 0.02 s step, flight is 1 and the ball counts as near within 5 units.
        const float flight = glm::length(body->Velocity()) * Time::PhysicsStep;
        return glm::length(ball->Position() - middle) < flight + BallReach;
    });
    if (!ballNear) return;
    for (Collider* collider : Physics::OverlapSphere(middle, JellyTouch, Physics::AllLayers, false)) {
        RigidBody* body = collider->AttachedBody();
        // Balls are left out because the catch handles them itself. The jelly's own body is not,
        // so it is put back too.
        if (!body || body->isKinematic || body->Object().GetComponent<BulletCol>()) continue;
        // A body with several colliders turns up several times but is noted once.
        if (std::ranges::any_of(m_beforeStep, [body](const Held& held) { return held.body.Get() == body; }))
            continue;
        const SceneObject& object = body->Object();
        m_beforeStep.push_back({Ref<RigidBody>(body), object.Position(), object.Rotation(), body->Velocity(),
                                body->AngularVelocity(), body->IsSleeping()});
    }
}

void Fimu_CubeCol::DesCube() { Tweens::Scale(Object(), 0.f, ShrinkSeconds); }

void Fimu_CubeCol::RunStageTest() {
    if (!gunCol) gunCol = FindObject("Player");
    if (!gunCol) return;
    if (auto* gun = gunCol->GetComponent<GunCol>()) gun->CheckGame();
}

void Fimu_CubeCol::Score() {
    // The tag is the once-only guard: the first call removes it and adds 10 points, and a later
    // call finds no "Cube" and adds nothing.
    if (!Object().HasTag("Cube")) return;
    Object().SetTag("Untagged");
    Dorv_GameData::currentLvScore += Dorv_GameData::cubeScore;
}

void Fimu_CubeCol::OnContactBegin(const Contact& contact) {
    SceneObject* other = contact.otherObject;
    if (!other || m_gone || Object().IsDestroyPending()) return;
    if (other->HasTag("Plane")) {
        // A block that has already scored is ignored, so bouncing on the floor does not restart
        // its shrinking.
        if (!Object().HasTag("Cube")) return;
        Score();
        isDicCube = true;
        return;
    }
    if (!other->HasTag("Bullet")) return;
    // Set for every kind of block, plain ones included, before the reaction runs.
    GunCol::isStartFire = true;
    switch (colliderType) {
        case ColliderType::PuTong: break;
        case ColliderType::BoLi: BoLiTX(contact); break;
        case ColliderType::GuoDong: GuoDongTx(contact); break;
        case ColliderType::Boom: BoomTx(); break;
    }
}

void Fimu_CubeCol::BoLiTX(const Contact& collision) {
    if (m_reacted) return;
    Quat rotation = collision.otherObject ? collision.otherObject->Rotation() : Object().Rotation();
    m_reacted = true;
    SpawnEffect("boli", Object().Position(), rotation);
    Score();
    m_gone = true;
    RunStageTest();
    Destroy(Object());
}

// Unlike BoLiTX this does not ask for a stage check: BoomTx does so once, after all the glass in
// its blast has scored.
void Fimu_CubeCol::Shatter() {
    if (m_reacted) return;
    m_reacted = true;
    SpawnEffect("boli", Object().Position(), Object().Rotation());
    Score();
    m_gone = true;
    Destroy(Object());
}

void Fimu_CubeCol::GuoDongTx(const Contact& collision) {
    SceneObject* bullet = collision.otherObject;
    // The jelly holds the ball and nothing more: it and what touches it stay as the step found them.
    for (const Held& held : m_beforeStep) {
        RigidBody* body = held.body.Get();
        // A noted body may have been destroyed since the step began.
        if (!body) continue;
        body->Object().SetPosition(held.position);
        body->Object().SetRotation(held.rotation);
        body->SetVelocity(held.velocity);
        body->SetAngularVelocity(held.spin);
        // Sleep comes after the velocity writes, so they cannot leave a resting body awake.
        if (held.asleep) body->Sleep();
    }
    if (animator) animator->SetTrigger("gdTan");
    SpawnEffect("GD_LanSe", bullet->Position(), bullet->Rotation());
    // Without collider and body the ball no longer takes part in physics and can ride along as a
    // child of the jelly.
    if (auto* sphere = bullet->GetComponent<SphereCollider>()) Destroy(*sphere);
    if (auto* body = bullet->GetComponent<RigidBody>()) Destroy(*body);
    if (bullet->ChildCount() > 0) Destroy(bullet->Child(0));
    // Untagged, the caught ball no longer counts as a ball in jiancha or in the reach test. The
    // jelly does not set m_reacted, so it can catch another.
    bullet->SetTag("Untagged");
    Invoke("jiancha", JellyTestDelay, [this] { jiancha(); });
    bullet->SetParent(ObjectRef(), false);
    bullet->SetLocalPosition(Vec3{0.f});
}

void Fimu_CubeCol::jiancha() {
    // With two or more tagged balls still about, the check is skipped; with one or none it runs.
    if (FindAllWithTag("Bullet").size() <= 1) RunStageTest();
}

void Fimu_CubeCol::BoomTx() {
    if (m_reacted) return;
    // Set before the blast is worked out, so a second ball contact cannot set the bomb off again.
    m_reacted = true;
    const Vec3 center = Object().Position();
    Score();
    Dorv_MusicMgr::Effect(Dorv_MusicType::GameScence::boom);
    if (SceneObject* blast = GetTX("baozha")) {
        Ref<SceneObject> made = Instantiate(*blast, center, Object().Rotation());
        Destroy(*made, EffectLife);
    }
    std::set<RigidBody*> pushed;
    for (Collider* collider : Physics::OverlapSphere(center, ForceDictance, Physics::AllLayers, false)) {
        RigidBody* body = collider->AttachedBody();
        // Bodies are pushed once however many of their colliders the search finds.
        if (!body || !pushed.insert(body).second) continue;
        // ForceDictance picks who is pushed, while BoomDictance sets the falloff: with a search
        // radius of 10, a body 12 units away is untouched although the blast radius is 15.
        body->AddExplosionForce(float(Dorv_GameCol::BoomForce), center,
                                float(Dorv_GameCol::BoomDictance), 0.f, ForceMode::Force);
        auto* block = body->GetComponent<Fimu_CubeCol>();
        // Only glass breaks in a blast; other bombs are pushed but not set off.
        if (block && block != this && block->colliderType == ColliderType::BoLi) block->Shatter();
    }
    m_gone = true;
    RunStageTest();
    Destroy(Object());
}

void ZhuoMove::Describe(Fields<ZhuoMove>& fields) {
    fields.Add("moveType", &ZhuoMove::moveType)
        .Add("Dictance", &ZhuoMove::Dictance)
        .Add("Speed", &ZhuoMove::Speed)
        .Add("RotaSpeed", &ZhuoMove::RotaSpeed);
}

void ZhuoMove::OnStart() {
    m_start = Object().Position();
    AddCubeScript();
}

void ZhuoMove::AddCubeScript() {
    SceneObject& table = Object();
    if (table.ChildCount() > 0) table.Child(0).SetActive(false);
    if (table.ChildCount() > 2) table.Child(2).SetActive(false);
    // The first three children are not treated as blocks: with five children, only 3 and 4 get a
    // watcher. The component tests keep a repeated call from adding a second one.
    for (int i = 3; i < table.ChildCount(); ++i) {
        SceneObject& block = table.Child(i);
        switch (moveType) {
            case MoveType::TopDown:
                if (!block.GetComponent<CubeT_Dcol>()) block.AddComponent<CubeT_Dcol>();
                break;
            case MoveType::LeftRight:
                if (!block.GetComponent<Fimu_CubeL_RCol>()) block.AddComponent<Fimu_CubeL_RCol>();
                break;
            case MoveType::Rotate:
                if (!block.GetComponent<Fimu_CubeRotateCol>()) block.AddComponent<Fimu_CubeRotateCol>();
                break;
        }
    }
}

void ZhuoMove::OnFrame() {
    SceneObject& table = Object();
    const float dt = Time::DeltaTime();
    const float now = static_cast<float>(Time::GameTime());
    if (moveType == MoveType::Rotate) {
        if (table.ChildCount() == 0) return;
        // The pivot is the child hidden in AddCubeScript; its transform still serves as the axis.
        SceneObject& pivot = table.Child(0);
        table.RotateAround(pivot.Position(), pivot.Up(), RotaSpeed * dt);
        return;
    }
    const bool vertical = moveType == MoveType::TopDown;
    const float at = vertical ? table.Position().y : table.Position().x;
    const float start = vertical ? m_start.y : m_start.x;
    // With a start of 2 and Dictance 1, the table turns at 3 and at 1. The lock is needed because
    // the table may still be past the limit on the next frame, and a second flip would send it
    // outwards again.
    if ((at >= start + Dictance || at <= start - Dictance) && now - time > TurnLock) {
        Speed = -Speed;
        time = now;
    }
    const Vec3 axis = vertical ? table.Up() : table.Right();
    table.Translate(axis * (Speed * dt), true);
}

void CubeT_Dcol::OnStart() { m_start = Object().Position(); }
void CubeT_Dcol::OnFrame() {
    // The table moves its blocks along y, so a change in z comes from a hit. Drift counts in both
    // directions.
    if (std::abs(Object().Position().z - m_start.z) > KnockedBack) {
        LeaveTable(Object());
        Destroy(*this);
    }
}

void Fimu_CubeL_RCol::OnStart() { m_start = Object().Position(); }
void Fimu_CubeL_RCol::OnFrame() {
    if (std::abs(Object().Position().z - m_start.z) > KnockedBack) {
        LeaveTable(Object());
        // The watcher's job ends once the block has left, so it removes itself and not the block.
        Destroy(*this);
    }
}

void Fimu_CubeRotateCol::OnStart() { m_start = Object().Position(); }
void Fimu_CubeRotateCol::OnFrame() {
    // Turning changes a block's x and z all the time, so height is the measure here.
    if (std::abs(Object().Position().y - m_start.y) > FallenOff) {
        LeaveTable(Object());
        Destroy(*this);
    }
}

}  // namespace pa::cannon
