#pragma once
// Rigid bodies and colliders on Bullet. Steps are exactly 0.02 s of game time. Forces queue
// until the next step; writing a velocity does not clear them. Colliders follow their objects'
// motion and scale; queries see this frame's transforms.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Collider;
class RigidBody;
class Mesh;

enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };

/// Bit flags freezing axes of a body's motion.
enum Constraints : uint32_t {
    FreezeNone = 0,
    FreezePositionX = 1 << 0,
    FreezePositionY = 1 << 1,
    FreezePositionZ = 1 << 2,
    FreezeRotationX = 1 << 3,
    FreezeRotationY = 1 << 4,
    FreezeRotationZ = 1 << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

struct ContactPoint {
    Vec3 point{0.f};
    Vec3 normal{0.f};  ///< Pointing away from the other collider.
};

/// A collision as a callback sees it, from the receiver's side.
struct Contact {
    Collider* collider = nullptr;       ///< The receiver's own collider.
    Collider* other = nullptr;          ///< The collider it touched.
    SceneObject* otherObject = nullptr;
    RigidBody* otherBody = nullptr;
    Vec3 relativeVelocity{0.f};  ///< The other's velocity minus the receiver's, before the step.
    float impulse = 0.f;         ///< Newton-seconds the solver spent on the pair this step.
    std::vector<ContactPoint> points;
};

struct RaycastHit {
    Collider* collider = nullptr;
    RigidBody* body = nullptr;
    SceneObject* object = nullptr;
    Vec3 point{0.f};
    Vec3 normal{0.f};
    float distance = 0.f;
};

struct PhysicsMaterial {
    float friction = 0.5f;
    float bounciness = 0.f;
    float rollingFriction = 0.f;
    static void Describe(Fields<PhysicsMaterial>& fields);
};

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger = false;
    Vec3 center{0.f};  ///< Offset in the object's local space.
    PhysicsMaterial material;

    /// World-space box around the collider as it stands this frame.
    Bounds WorldBounds() const;
    RigidBody* AttachedBody() const;
    void SetTrigger(bool trigger);
    /// Call after changing shape fields at run time.
    void Rebuild();

    struct State;
    State* PhysicsState() const { return m_state.get(); }

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnRemoved() override;

private:
    friend class PhysicsWorld;
    // Shared so that the owning classes stay destructible where State is incomplete.
    std::shared_ptr<State> m_state;
};

class BoxCollider final : public Collider {
public:
    Vec3 size{1.f};
    static void Describe(Fields<BoxCollider>& fields);
};

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;
    static void Describe(Fields<SphereCollider>& fields);
};

/// Upright along the object's y axis.
class CylinderCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 1.f;
    static void Describe(Fields<CylinderCollider>& fields);
};

class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2.f;
    static void Describe(Fields<CapsuleCollider>& fields);
};

/// The convex hull of a mesh's vertices.
class ConvexCollider final : public Collider {
public:
    std::shared_ptr<Mesh> mesh;
    static void Describe(Fields<ConvexCollider>& fields);
};

class RigidBody final : public Component {
public:
    float mass = 1.f;
    float drag = 0.f;         ///< Applied as v /= 1 + drag * dt, so large values are fine.
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    uint32_t constraints = FreezeNone;
    bool continuous = false;  ///< Swept collision for very fast bodies.
    bool startAsleep = false;

    static void Describe(Fields<RigidBody>& fields);
    RigidBody();
    ~RigidBody() override;

    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);
    Vec3 AngularVelocity() const;  ///< Radians a second.
    void SetAngularVelocity(Vec3 velocity);
    void SetKinematic(bool kinematic);
    void SetUseGravity(bool use);
    void SetConstraints(uint32_t freeze);
    void SetMass(float newMass);
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void AddExplosionForce(float force, Vec3 center, float radius, float upwards = 0.f,
                           ForceMode mode = ForceMode::Force);
    /// Kinematic bodies: moves to the pose by the next step, pushing what it meets.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    struct State;
    State* PhysicsState() const { return m_state.get(); }

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnRemoved() override;

private:
    friend class PhysicsWorld;
    // Shared so that the owning classes stay destructible where State is incomplete.
    std::shared_ptr<State> m_state;
};

namespace Physics {
constexpr uint32_t AllLayers = 0xFFFFFFFFu;

Vec3 Gravity();
void SetGravity(Vec3 gravity);
constexpr Vec3 DefaultGravity{0.f, -9.81f, 0.f};

/// A ray ignores a collider that contains its origin. Triggers are hit only when asked.
std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = 1e6f,
                                  uint32_t layerMask = AllLayers, bool hitTriggers = false);
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = 1e6f,
                                   uint32_t layerMask = AllLayers, bool hitTriggers = false);
std::vector<Collider*> OverlapSphere(Vec3 center, float radius, uint32_t layerMask = AllLayers,
                                     bool hitTriggers = true);
/// Only the colliders that `keep` accepts: the others in reach are never tested against the
/// sphere, which makes a wide search for a few kinds of collider cheap.
std::vector<Collider*> OverlapSphere(Vec3 center, float radius, const std::function<bool(const Collider&)>& keep,
                                     uint32_t layerMask = AllLayers, bool hitTriggers = true);
std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation = Quat{1, 0, 0, 0},
                                  uint32_t layerMask = AllLayers, bool hitTriggers = true);
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool LayersCollide(int layerA, int layerB);
/// Bodies simulated, for bench.
int BodyCount();
}  // namespace Physics

}  // namespace engine
