#pragma once
// The simulation behind Physics.h: one Bullet world, the bookkeeping that ties Bullet's objects
// to colliders and bodies, and the overlap and contact pairs reported to components. Internal
// to the physics module.

#include "engine/physics/Physics.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

struct PhysicsOwner;

/// Bullet tells a dynamic body's motion state after each step in which the body was awake: the
/// world writes back only those.
class AwakeMotion final : public btMotionState {
public:
    explicit AwakeMotion(PhysicsOwner& owner) : m_owner(owner) {}
    void getWorldTransform(btTransform& pose) const override;
    void setWorldTransform(const btTransform& pose) override;

private:
    PhysicsOwner& m_owner;
};

/// One Bullet object: a rigid body's compound of colliders, or one collider on its own (static,
/// kinematic once its object moves, or a trigger).
struct PhysicsOwner {
    std::unique_ptr<btRigidBody> object;
    std::unique_ptr<btCompoundShape> compound;  ///< Only for bodies with several colliders.
    std::vector<Collider*> colliders;           ///< In compound child order.
    RigidBody* body = nullptr;                  ///< None for a collider on its own.
    RigidBody* attachedBody = nullptr;          ///< The body a lone trigger rides on.
    SceneObject* sceneObject = nullptr;         ///< Whose layer filters this owner.
    int layer = 0;
    bool trigger = false;
    bool kinematic = false;  ///< Moves by transform (lone colliders once moved, kinematic bodies).
    bool inWorld = false;
    /// A kinematic body with nothing to collide (a prop whose only collider is a trigger) stays
    /// out of Bullet: it would only cost Bullet's walks over every object.
    bool parked = false;
    bool dirty = false;      ///< The compound or mass needs rebuilding before the next use.
    uint64_t addedStep = 0;  ///< The step count when it entered the world.
    int dynamicIndex = -1;   ///< Place in the world's list of dynamic owners.
    AwakeMotion motion{*this};
    /// Bullet's frame relative to the object's unscaled pose: the centre of mass.
    btTransform comFrame = btTransform::getIdentity();

    bool Dynamic() const { return body && !kinematic; }
    Collider* ColliderAt(int index) const {
        if (colliders.size() == 1 || index < 0 || index >= int(colliders.size()))
            return colliders.empty() ? nullptr : colliders.front();
        return colliders[size_t(index)];
    }
};

struct Collider::State {
    Collider* self = nullptr;
    uint64_t serial = 0;  ///< Registration order, for a stable order of callbacks.
    bool registered = false;
    /// Shapes are built at the next sync, so fields set right after AddComponent count.
    bool pending = false;
    uint64_t version = 0;  ///< Transform version last pushed to Bullet.
    std::unique_ptr<btCollisionShape> shape;
    Vec3 builtScale{0.f};
    PhysicsOwner* owner = nullptr;
    PhysicsOwner lone;  ///< Used when the collider stands on its own.
    btTransform local;  ///< Pose within a compound.
    RigidBody* attachedBody = nullptr;
    int pairCount = 0;
};

struct RigidBody::State {
    PhysicsOwner owner;
    bool registered = false;
    uint64_t version = 0;
    Vec3 force{0.f}, torque{0.f};            ///< Newtons and newton-metres, this step.
    Vec3 impulse{0.f}, angularImpulse{0.f};  ///< Applied at the step.
    Vec3 angularVelocityChange{0.f};         ///< Radians a second.
    bool hasForces = false;
    std::vector<std::pair<Vec3, Vec3>> pointForces;  ///< Force (impulse units) at world points.
    std::vector<std::pair<Vec3, Vec3>> pointImpulses;
    Vec3 velocity{0.f}, angularVelocity{0.f};  ///< Kept while the body is not in the world.
    Vec3 preStepVelocity{0.f};
    bool hasMoveTarget = false;
    Vec3 movePosition{0.f};
    Quat moveRotation{1.f, 0.f, 0.f, 0.f};
    bool moveRotationSet = false;
    /// A body whose parent moves rides along: instead of jumping, it takes the parent's motion
    /// as velocity for one step, so what it rests on, moved by the same parent, holds still
    /// against it and friction does not move it a second time.
    SceneObject* carrier = nullptr;      ///< Parent when the pose below was taken; none: unknown.
    Vec3 localPosition{0.f};
    Quat localRotation{1.f, 0.f, 0.f, 0.f};
    btTransform stepPose = btTransform::getIdentity();  ///< Bullet's pose after the last step.
    bool carryPending = false;  ///< Moved by its parent since the last step.
    bool carrying = false;      ///< The carry velocities below are in Bullet for this step.
    btVector3 carryLinear{0, 0, 0}, carryAngular{0, 0, 0};
};

/// A collider pair as seen across steps.
struct PhysicsPair {
    Ref<Collider> a, b;
    uint64_t serialA = 0, serialB = 0;
    bool trigger = false;
    uint64_t lastStep = 0;  ///< The step in which they last touched.
    uint64_t firstStep = 0;
    uint64_t lastSubStep = 0;
    Vec3 relativeVelocity{0.f};  ///< b's velocity minus a's.
    float impulse = 0.f;
    std::vector<ContactPoint> points;  ///< Normals point from b towards a.
};

class PhysicsWorld {
public:
    static PhysicsWorld& Get();
    ~PhysicsWorld();

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(RigidBody& body);
    void Unregister(RigidBody& body);
    void RebuildShape(Collider& collider);
    void Resize(Collider& collider);    ///< Its object's scale changed.
    void RefreshBody(RigidBody& body);  ///< Kinematic, mass, gravity or constraints changed.
    void QueueForces(RigidBody& body);  ///< The body has forces for the next step.

    /// Pushes moved transforms to Bullet; `forStep` also takes kinematic targets.
    void SyncTransforms();
    void SyncTransforms(bool forStep);
    /// The body has a kinematic target for the next step.
    void QueueMove(RigidBody& body);
    /// One step. With `alongside`, Bullet simulates on a thread of its own while the calling
    /// thread runs `alongside`, which must leave the physics world alone (the window draws
    /// the last frame there); the step goes on once both are done.
    void Step(const std::function<void()>& alongside = {});
    /// Waits for a simulation that runs beside the calling thread: physics used from a draw (a
    /// game's after-render hook) then never finds Bullet halfway through a step. The step's
    /// write-back to the scene and its callbacks still follow, so such a hook should not move
    /// what the simulation moves.
    void Settle();
    /// Milliseconds the last Step spent inside Bullet itself (our sync and callbacks excluded).
    double LastBulletMs() const { return m_lastBulletMs; }
    void Reset();

    Vec3 Gravity() const { return m_gravity; }
    void SetGravity(Vec3 gravity);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool LayersCollide(int a, int b) const {
        return (m_layerMasks[size_t(a & 31)] >> (b & 31)) & 1u;
    }
    int BodyCount() const { return m_bodyCount; }

    btDiscreteDynamicsWorld& Bullet() { return *m_world; }
    static PhysicsOwner* OwnerOf(const btCollisionObject* object) {
        return static_cast<PhysicsOwner*>(object->getUserPointer());
    }
    /// The pose of a collider's shape in world space.
    static btTransform ColliderWorldPose(const Collider& collider);
    static bool ContainsPoint(const Collider& collider, Vec3 point);

private:
    PhysicsWorld();
    void CreateBullet();
    void AddOwner(PhysicsOwner& owner);
    void RemoveOwner(PhysicsOwner& owner);
    void Attach(Collider& collider);
    void Detach(Collider& collider);
    void RebuildOwner(PhysicsOwner& owner);
    void WakeAround(const PhysicsOwner& owner);
    /// Sleeping triggers do not test what sleeps or stands still: wake those around something new.
    void WakeTriggersAround(const PhysicsOwner& owner);
    void SyncBody(RigidBody& body, bool forStep);
    void SyncCollider(Collider& collider, bool forStep);
    void ForgetTriggerPoints();
    void WakeKinematic(PhysicsOwner& owner);
    void RefreshFilter(PhysicsOwner& owner);
    RigidBody* FindBodyFor(const Collider& collider) const;
    void ReassignSubtree(SceneObject& root);
    void ApplyQueuedForces();
    static void PreTick(btDynamicsWorld* bullet, btScalar dt);
    static void PostTick(btDynamicsWorld* bullet, btScalar dt);
    void ApplyDrag();
    void RefreshLayers(int a, int b);
    void WriteBack();
    friend class AwakeMotion;
    /// Notes a body's pose against its parent, to tell a carried body from a moved one.
    void NoteCarrier(RigidBody& body);
    void AddCarry(bool add);
    void CollectTouching();
    void SendCallbacks();
    void DropPairs(Collider& collider);

    /// A kinematic owner moving this step, eased across the sub-steps so it pushes smoothly.
    struct KinematicMove {
        PhysicsOwner* owner;
        btTransform from, to;
    };

    std::unique_ptr<btDefaultCollisionConfiguration> m_config;
    std::unique_ptr<btCollisionDispatcher> m_dispatcher;
    std::unique_ptr<btDbvtBroadphase> m_broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_world;
    std::unique_ptr<btOverlapFilterCallback> m_filter;
    class Simulator;
    std::unique_ptr<Simulator> m_simulator;  ///< Made the first time a step runs alongside.

    std::vector<Collider*> m_colliders;  ///< Registered, in registration order.
    std::vector<Ref<Collider>> m_pending;
    std::vector<RigidBody*> m_bodies;
    std::unordered_map<uint64_t, PhysicsPair> m_pairs;  ///< Keyed by both serials.
    std::vector<PhysicsOwner*> m_dirty;
    std::vector<KinematicMove> m_kinematicMoves;
    std::vector<Ref<RigidBody>> m_forced;
    std::vector<Ref<RigidBody>> m_moveTargets;  ///< Bodies given a kinematic target.
    std::vector<SceneObject*> m_moved;          ///< Watched objects that moved, being synced.
    std::vector<Collider*> m_movedColliders;    ///< Their colliders, in the same order.
    std::vector<PhysicsOwner*> m_dynamic;       ///< Dynamic owners in the world, for drag.
    std::vector<PhysicsOwner*> m_awake;         ///< Dynamic owners Bullet moved this step.
    std::vector<Ref<RigidBody>> m_carryPending;  ///< Carried by their parent since the last step.
    std::vector<RigidBody*> m_carrying;          ///< Riding with their parent through this step.
    Vec3 m_gravity = Physics::DefaultGravity;
    uint32_t m_layerMasks[32];
    uint64_t m_nextSerial = 1;
    uint64_t m_step = 0;
    double m_lastBulletMs = 0.0;
    uint64_t m_subStep = 0;
    int m_bodyCount = 0;
    bool m_inCallbacks = false;
};

/// Bullet's shape for a collider at a lossy scale; null when the collider has nothing to collide
/// (a convex collider without a mesh).
std::unique_ptr<btCollisionShape> BuildShape(const Collider& collider, Vec3 scale);
/// Collision margin in metres: Bullet's default of 0.04 rounds box edges enough to topple stacks.
constexpr float CollisionMargin = 0.01f;

inline btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat FromBt(const btQuaternion& q) {
    return Quat{q.w(), q.x(), q.y(), q.z()};
}

}  // namespace engine
