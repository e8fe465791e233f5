/*
 * Takes a prop through its life: set up from its name and table row, pulled under the ground by a
 * hole, hidden, and in Battle brought back after a wait. AttractByHole starts the Pull routine,
 * which ends in DespawnObj and TimedRespawn; these steps are virtual, so the buff prop and the
 * people can change them. OnCreate has to fill the component references and the id before
 * InitializeObject reads them. Living props are also listed by layer in one shared table, which
 * OnCreate and OnRemoved keep up to date.
 */
#include "hole/SceneObject/ObjBase.h"

#include "hole/Data/JsonTools.h"
#include "hole/Data/LocalDataMgr.h"
#include "hole/Global/Kernel.h"
#include "hole/Loader/SceneLoader.h"
#include "hole/Managers/GameController.h"
#include "hole/Modes/BattleRankData.h"

#include "engine/core/Log.h"
#include "engine/motion/Animator.h"
#include "engine/render/Renderers.h"

#include <map>

namespace Gulvar::SceneObject {

using engine::Vec3;

namespace {
// Missing local data counts as "not Battle", so props then neither respawn nor offer themselves as
// the buff.
bool InBattle() {
    auto* local = Global::LocalData();
    return local && local->CurLoadSceneType == Managers::SceneType::Battle;
}
constexpr float PullStrength = 100.f;  ///< Force per unit of mass and of distance to the pull point.
}  // namespace

void ObjBase::Describe(engine::Fields<ObjBase>& fields) {
    fields.Add("respawnWaitTime", &ObjBase::respawnWaitTime);
}

namespace {
/// Props by the layer they were made on. A prop joins in OnCreate and leaves in OnRemoved, which
/// every created component gets before it is freed, so the lists name live props only.
std::map<int, std::vector<ObjBase*>>& Layers() {
    static std::map<int, std::vector<ObjBase*>> layers;
    return layers;
}
}  // namespace

// Indexing the map creates an empty list for a layer no prop has used, so the reference is valid
// for whatever number is asked. It refers to the live list: creating or removing a prop on that
// layer while looping over it invalidates the loop.
const std::vector<ObjBase*>& ObjBase::OnLayer(int layer) { return Layers()[layer]; }

// The transform version is the key of the cached box. The stored version starts at the largest
// 64-bit value, so the first call finds a difference and fills the box.
const engine::Bounds& ObjBase::ColliderBounds() {
    const uint64_t version = Object().TransformVersion();
    if (version != m_boundsVersion) {
        m_boundsVersion = version;
        const Vec3 at = Object().Position();
        m_bounds = m_collider ? m_collider->WorldBounds() : engine::Bounds{at, at};
    }
    return m_bounds;
}

// Uses the layer remembered in OnCreate, not the object's present one, so a prop whose layer was
// changed later still leaves the list it joined.
void ObjBase::OnRemoved() {
    auto& list = Layers()[m_listedLayer];
    std::erase(list, this);
}

void ObjBase::OnCreate() {
    m_listedLayer = Object().Layer();
    Layers()[m_listedLayer].push_back(this);
    m_collider = GetComponent<engine::Collider>();
    m_rigidbody = GetComponent<engine::RigidBody>();
    m_childObjs.clear();
    // Children that are inactive now stay out of the list, so RespawnObj does not switch on parts
    // that were hidden from the start.
    for (engine::SceneObject* child : Object().Children()) {
        if (child->ActiveInHierarchy()) m_childObjs.push_back(child);
    }
    // Kept in local space, matching the SetLocalPosition call in RespawnObj.
    originPos = Object().LocalPosition();
    ExtractObjectID();
}

// The id is what follows the last underscore: "Prop_A_101" gives "101". A name without an
// underscore is the id as a whole.
void ObjBase::ExtractObjectID() {
    const std::string& name = Object().Name();
    auto cut = name.find_last_of('_');
    objectID = cut == std::string::npos ? name : name.substr(cut + 1);
}

// Leaves the prop at rest: a trigger collider and a kinematic body, which AttractByHole later
// releases. The height measured here sets how deep Pull lets the prop sink. Without a table row
// the prop stays in the scene but adds no score.
void ObjBase::InitializeObject() {
    if (m_collider) {
        m_collider->SetEnabled(true);
        m_collider->SetTrigger(true);
        objectHeight = m_collider->WorldBounds().Size().y;
    }
    if (m_rigidbody) {
        m_rigidbody->SetKinematic(true);
        m_rigidbody->SetVelocity(Vec3{0.f});
    }
    objectData = Tools::JsonTools::LoadJsonData<Props>(objectID);
    if (!objectData) engine::Log::Warning(Object().Path() + ": no Props row " + objectID + "; it cannot be eaten");
    Object().SetTag("Consumable");
    SubmitObjectScore();
}

void ObjBase::SubmitObjectScore() {
    if (objectData) Managers::Pelnu_DataManager::Instance().SceneObjsScorCount += objectData->Score;
}

// A prop without a body cannot fall, so it vanishes at once and goes straight to the respawn step.
void ObjBase::AttractByHole(engine::SceneObject& hole) {
    if (!m_rigidbody) {
        DespawnObj();
        TimedRespawn();
        return;
    }
    m_rigidbody->SetKinematic(false);
    m_rigidbody->SetUseGravity(true);
    m_rigidbody->WakeUp();
    m_pullTarget = &hole;
    // A routine rather than a frame hook: only falling props pay for the pull.
    m_pull = StartRoutine(Pull());
}

// Runs one step a frame until the prop has sunk or the target is gone. With a height of 3 the prop
// despawns below y = -4 while the pull aims at y = -5, so the goal lies one unit past the limit
// and the prop does not settle above it.
engine::Routine ObjBase::Pull() {
    while (m_pullTarget && m_rigidbody) {
        Vec3 position = Object().Position();
        if (position.y < -1.f - objectHeight) {
            // DespawnObj calls CancelPull, which would try to stop the very routine that is
            // running if the id were still set.
            m_pull = 0;  // this routine ends here; nothing needs to stop it
            m_pullTarget = nullptr;
            DespawnObj();
            TimedRespawn();
            co_return;
        }
        Vec3 hole = m_pullTarget->Position();
        Vec3 target{hole.x, -2.f - objectHeight, hole.z};
        // Mass cancels out, so heavy and light props speed up alike: at distance 3 a mass of 2
        // gets a force of 600, an acceleration of 300.
        m_rigidbody->AddForce((target - position) * m_rigidbody->mass * PullStrength);
        co_await engine::NextFrame();
    }
}

// An id of 0 means that no fall is running, so calling this again does nothing.
void ObjBase::CancelPull() {
    m_pullTarget = nullptr;
    if (m_pull) StopRoutine(m_pull);
    m_pull = 0;
}

// The object itself is neither deactivated nor removed: it stays in its layer list, and
// TimedRespawn starts its wait on it.
void ObjBase::DespawnObj() {
    CancelPull();
    for (auto& child : m_childObjs) {
        if (child) child->SetActive(false);
    }
    if (m_collider) m_collider->SetEnabled(false);
    if (m_rigidbody) {
        m_rigidbody->SetVelocity(Vec3{0.f});
        m_rigidbody->SetKinematic(true);
    }
}

// Does not go through InitializeObject, so a returning prop does not add its score to the total a
// second time. The body stays kinematic, as DespawnObj left it.
void ObjBase::RespawnObj() {
    for (auto& child : m_childObjs) {
        if (child) child->SetActive(true);
    }
    if (m_collider) m_collider->SetEnabled(true);
    if (m_rigidbody) m_rigidbody->SetVelocity(Vec3{0.f});
    Object().SetLocalPosition(originPos);
    Object().SetTag("Consumable");
}

void ObjBase::TimedRespawn() {
    if (InBattle()) StartRoutine(TimedRespawnCoroutine());
}

// RespawnObj is a virtual call, so people also take up their walk or idle pose again.
engine::Routine ObjBase::TimedRespawnCoroutine() {
    co_await engine::Seconds(respawnWaitTime);
    RespawnObj();
}

void ObjBase::InitTransMat() {
    if (!m_transMat) m_transMat = Loader::SceneLoader::Instance().GetTransMat();
}

// m_mats and m_matObjs run in parallel: entry i of one is the original material of entry i of the
// other, so push to both or to neither. Call it while the original look is on, or the see-through
// material would be stored as the original. Children are skipped when m_transMat is null, which is
// why InitTransMat goes first.
void ObjBase::InitMatsList() {
    m_materialsListed = true;
    m_mats.clear();
    m_matObjs.clear();
    m_childCount = Object().ChildCount();
    for (engine::SceneObject* child : Object().Children()) {
        auto* renderer = child->GetComponent<engine::MeshRenderer>();
        if (!renderer || !m_transMat) continue;
        m_mats.push_back(renderer->SharedMaterial());
        m_matObjs.push_back(child);
    }
    if (auto* own = GetComponent<engine::MeshRenderer>()) {
        m_mats.push_back(own->SharedMaterial());
        m_matObjs.push_back(ObjectRef());
    }
}

void ObjBase::SetTransparent(bool isTransparent) {
    if (!m_materialsListed) {
        InitTransMat();
        InitMatsList();
    }
    if (m_mats.empty() || m_matObjs.empty()) return;
    for (size_t i = 0; i < m_matObjs.size(); ++i) {
        if (!m_matObjs[i]) continue;
        auto* renderer = m_matObjs[i]->GetComponent<engine::MeshRenderer>();
        if (!renderer) continue;
        if (isTransparent) {
            if (m_transMat) renderer->SetSharedMaterial(m_transMat);
        } else {
            renderer->SetSharedMaterial(m_mats[i]);
        }
    }
}

// ---- Obj_BattleModeBuff ----

void Obj_BattleModeBuff::Describe(engine::Fields<Obj_BattleModeBuff>& fields) { fields.Base<ObjBase>(); }

void Obj_BattleModeBuff::OnCreate() {
    ObjBase::OnCreate();
    buffIndicator = Object().Find("Arrow_Point_Anim");
    if (buffIndicator) buffIndicator->SetActive(false);
    // One shared slot holds the candidate; if several are created, the last one keeps it.
    if (InBattle()) Battle::BattleRankData::BuffObj = this;
}

void Obj_BattleModeBuff::DespawnObj() {
    ObjBase::DespawnObj();
    if (buffIndicator && buffIndicator->ActiveSelf()) buffIndicator->SetActive(false);
}

void Obj_BattleModeBuff::TimedRespawn() {
    if (isBuff) {
        engine::Log::Info(Object().Name() + " became a buff. Won't respawn.");
        return;
    }
    ObjBase::TimedRespawn();
}

// Changes id and row in place without SubmitObjectScore, so the scene's score total keeps the old
// value. StopAllRoutines also ends a waiting respawn, and RespawnObj then brings the prop back at
// once if it had been eaten.
void Obj_BattleModeBuff::EvolveToBuff() {
    objectID = buffObjectID;
    objectData = Tools::JsonTools::LoadJsonData<Props>(buffObjectID);
    isBuff = true;
    if (buffIndicator) buffIndicator->SetActive(true);
    StopAllRoutines();
    // A buff caught mid-fall would be lost for the round; it comes back whole instead.
    CancelPull();
    if (m_rigidbody) m_rigidbody->SetKinematic(true);
    RespawnObj();
}

// ---- Obj_People ----

void Obj_People::Describe(engine::Fields<Obj_People>& fields) {
    fields.Base<ObjBase>().Add("isMovingState", &Obj_People::isMovingState).Add("moveSpeed", &Obj_People::moveSpeed);
}

void Obj_People::OnCreate() {
    ObjBase::OnCreate();
    m_Animator = GetComponentInChildren<engine::Animator>(true);
}

void Obj_People::InitializeState() {
    if (isMovingState) {
        ExtractWayPoints();
        if (wayPoints.size() < 2) return;
        isMovingActive = true;
        isForward = true;
        // Points 20 units apart at speed 5 give 4 seconds a leg. The floor of 0.01 keeps a speed
        // of zero from dividing by zero.
        moveDuration = glm::length(wayPoints[1] - wayPoints[0]) / std::max(moveSpeed, 0.01f);
        if (m_Animator) m_Animator->SetFloat("Speed_f", moveSpeed);
        MoveStraight();
        return;
    }
    auto* local = Global::LocalData();
    stateData = local ? local->CharacterData.Find(objectID) : nullptr;
    if (!stateData) {
        engine::Log::Warning(Object().Path() + ": no Props_CharacterState row " + objectID + "; idling by default");
        currentIdleAnimType = 0;
    } else {
        currentIdleAnimType = stateData->IdleAnimType;
    }
    if (m_Animator) m_Animator->SetInteger("IdleType", currentIdleAnimType);
}

// Positions are copied as world coordinates before the walk starts, so markers that move later do
// not shift the route.
void Obj_People::ExtractWayPoints() {
    wayPoints.clear();
    if (auto* points = Object().Find("WayPoints")) {
        for (engine::SceneObject* child : points->Children()) wayPoints.push_back(child->Position());
    }
}

void Obj_People::MoveStraight() {
    if (!isMovingActive || wayPoints.size() < 2) return;
    Vec3 target = isForward ? wayPoints[1] : wayPoints[0];
    moveTweener = engine::Tweens::Move(Object(), target, moveDuration)
                      .SetEase(engine::Ease::Linear)
                      .OnComplete([this] { CircleAround(); });
}

// Second half of the walking loop: a leg ends here, the turn takes one second, and its completion
// flips isForward before MoveStraight, which picks the next target from that flag. Facing 90
// degrees, the person turns to -90.
void Obj_People::CircleAround() {
    if (!isMovingActive) return;
    if (m_Animator) m_Animator->SetFloat("Speed_f", 0.1f);
    Vec3 position = Object().Position();
    Vec3 euler = Object().Euler();
    rotateTweener = engine::Tweens::Rotate(Object(), {0.f, euler.y - 180.f, 0.f}, 1.f).OnComplete([this, position] {
        Object().SetPosition(position);
        if (m_Animator) m_Animator->SetFloat("Speed_f", moveSpeed);
        isForward = !isForward;
        MoveStraight();
    });
}

// The tweens are killed before the fall starts, since they would go on moving the person against
// the pull. Clearing the flag also keeps MoveStraight and CircleAround from starting another.
void Obj_People::AttractByHole(engine::SceneObject& hole) {
    if (isMovingActive) {
        moveTweener.Kill();
        rotateTweener.Kill();
        isMovingActive = false;
    }
    ObjBase::AttractByHole(hole);
}

// The base puts the person back at the origin first, so the way points are read and the first leg
// begins from there.
void Obj_People::RespawnObj() {
    ObjBase::RespawnObj();
    InitializeState();
}

}  // namespace Gulvar::SceneObject
