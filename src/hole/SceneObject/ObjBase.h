#pragma once
// Everything a hole can swallow that is not a hole: its id from its name, its row of the Props
// table, the scripted fall into a hole, the Battle respawn and the see-through look.

#include "hole/Data/Records.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/motion/Tween.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
}

namespace Gulvar::SceneObject {

class ObjBase : public engine::Component {
public:
    static void Describe(engine::Fields<ObjBase>& fields);

    virtual void InitializeObject();
    virtual void SubmitObjectScore();
    virtual std::shared_ptr<Props> GetObjectData() { return objectData; }
    /// Starts the fall toward the eater's centre; the prop despawns once under the ground.
    virtual void AttractByHole(engine::SceneObject& holeTransform);
    virtual void DespawnObj();
    virtual void RespawnObj();
    virtual void TimedRespawn();
    virtual void SetTransparent(bool isTransparent);
    virtual void InitMatsList();
    void ExtractObjectID();
    const std::string& GetObjectId() const { return objectID; }
    void InitTransMat();
    void OnDestoy() { StopAllRoutines(); }
    bool IsFalling() const { return static_cast<bool>(m_pullTarget); }

    /// The props on a layer, as made and not yet removed: every entry is live.
    /// Queries over the static city read it instead of the physics world, which would first
    /// have to catch up with every walker and car that moved this frame.
    static const std::vector<ObjBase*>& OnLayer(int layer);
    /// The collider's world box (empty at the pivot without one), worked out again only after
    /// the prop has moved.
    const engine::Bounds& ColliderBounds();

    std::string objectID;
    std::shared_ptr<Props> objectData;
    float objectHeight = 0.f;
    float respawnWaitTime = 60.f;  ///< Seconds of game time before an eaten Battle prop is back.
    engine::Vec3 originPos{0.f};
    std::vector<std::shared_ptr<engine::Material>> m_mats;
    std::vector<engine::Ref<engine::SceneObject>> m_matObjs;
    std::vector<engine::Ref<engine::SceneObject>> m_childObjs;
    engine::Ref<engine::Collider> m_collider;
    engine::Ref<engine::RigidBody> m_rigidbody;
    std::shared_ptr<engine::Material> m_tempMat;
    std::shared_ptr<engine::Material> m_transMat;
    int m_childCount = 0;

protected:
    void OnCreate() override;
    void OnRemoved() override;
    void OnActivate() override { InitializeObject(); }
    engine::Routine Pull();
    /// Ends a running fall without despawning.
    void CancelPull();
    engine::Routine TimedRespawnCoroutine();

    engine::Ref<engine::SceneObject> m_pullTarget;
    engine::RoutineId m_pull = 0;
    bool m_materialsListed = false;
    int m_listedLayer = -1;
    engine::Bounds m_bounds;
    uint64_t m_boundsVersion = ~uint64_t(0);
};

/// The prop of a Battle arena that becomes the buff: eating it gives the last level.
class Obj_BattleModeBuff final : public ObjBase {
public:
    static inline const std::string buffObjectID = "299991";
    static void Describe(engine::Fields<Obj_BattleModeBuff>& fields);

    void DespawnObj() override;
    void TimedRespawn() override;
    void EvolveToBuff();

    engine::Ref<engine::SceneObject> buffIndicator;
    bool isBuff = false;

private:
    void OnCreate() override;
};

/// People walk between two way points or idle in place.
class Obj_People final : public ObjBase {
public:
    static void Describe(engine::Fields<Obj_People>& fields);

    void AttractByHole(engine::SceneObject& holeTransform) override;
    void RespawnObj() override;
    void InitializeState();
    void ExtractWayPoints();
    void MoveStraight();
    void CircleAround();

    bool isMovingState = false;  ///< Walker (true) or idler, set on the template.
    float moveSpeed = 5.f;       ///< Units a second along the walk.
    std::shared_ptr<Props_CharacterState> stateData;
    std::vector<engine::Vec3> wayPoints;
    engine::Ref<engine::Animator> m_Animator;
    int currentIdleAnimType = 0;
    bool isMovingActive = false;
    bool isForward = true;
    bool isBack = false;
    float moveDuration = 0.f;
    engine::Tween moveTweener;
    engine::Tween rotateTweener;

private:
    void OnCreate() override;
    void OnStart() override { InitializeState(); }
};

/// An empty marker component.
class ObjLoader final : public engine::Component {
public:
    static void Describe(engine::Fields<ObjLoader>& fields) {}
};

}  // namespace Gulvar::SceneObject
