// Rigid body components: queued forces, velocities and sleep, handed to the physics world.

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace engine {

namespace {

/// Bullet's body once it was built; it keeps its velocity while a rebuild is pending.
btRigidBody* Simulated(const RigidBody& body) {
    // Every access to the Bullet body goes through here, so even a plain getter may wait until a
    // simulation on the other thread is done. Reading without that wait could catch Bullet in the
    // middle of a step.
    PhysicsWorld::Get().Settle();
    auto* state = body.PhysicsState();
    // Null both for a body that has no state yet and for one whose Bullet object has not been
    // built; callers then fall back to stored values or do nothing.
    return state ? state->owner.object.get() : nullptr;
}

}  // namespace

void RigidBody::Describe(Fields<RigidBody>& fields) {
    fields.Add("mass", &RigidBody::mass)
        .Add("drag", &RigidBody::drag)
        .Add("angularDrag", &RigidBody::angularDrag)
        .Add("useGravity", &RigidBody::useGravity)
        .Add("isKinematic", &RigidBody::isKinematic)
        .Add("constraints", &RigidBody::constraints)
        .Add("continuous", &RigidBody::continuous)
        .Add("startAsleep", &RigidBody::startAsleep);
}

RigidBody::RigidBody() = default;

RigidBody::~RigidBody() {
    // The world lists registered bodies by plain pointer, so a body must leave those lists before
    // its memory goes.
    if (m_state && m_state->registered) PhysicsWorld::Get().Unregister(*this);
}

void RigidBody::OnActivate() {
    // Templates are never registered, so they take no part in the simulation.
    if (Object().IsTemplate()) return;
    PhysicsWorld::Get().Register(*this);
}

void RigidBody::OnDeactivate() {
    if (m_state && m_state->registered) PhysicsWorld::Get().Unregister(*this);
}

void RigidBody::OnRemoved() {
    OnDeactivate();
}

Vec3 RigidBody::Velocity() const {
    if (btRigidBody* rb = Simulated(*this)) return FromBt(rb->getLinearVelocity());
    return m_state ? m_state->velocity : Vec3{0.f};
}

void RigidBody::SetVelocity(Vec3 velocity) {
    if (!m_state) m_state = std::make_unique<State>();
    // Stored before Bullet is asked, so a velocity set while there is no Bullet body is not lost
    // and `Velocity` can return it.
    m_state->velocity = velocity;
    if (btRigidBody* rb = Simulated(*this)) {
        // The factor is 0 on frozen axes: (3, 4, 0) with a factor of (1, 0, 1) becomes (3, 0, 0).
        rb->setLinearVelocity(ToBt(velocity) * rb->getLinearFactor());
        // A sleeping body is not moved by Bullet, so a new velocity has to wake it. Setting zero
        // leaves a sleeper asleep.
        if (velocity != Vec3{0.f}) rb->activate(true);
    }
}

Vec3 RigidBody::AngularVelocity() const {
    if (btRigidBody* rb = Simulated(*this)) return FromBt(rb->getAngularVelocity());
    return m_state ? m_state->angularVelocity : Vec3{0.f};
}

void RigidBody::SetAngularVelocity(Vec3 velocity) {
    if (!m_state) m_state = std::make_unique<State>();
    m_state->angularVelocity = velocity;
    if (btRigidBody* rb = Simulated(*this)) {
        rb->setAngularVelocity(ToBt(velocity) * rb->getAngularFactor());
        if (velocity != Vec3{0.f}) rb->activate(true);
    }
}

void RigidBody::SetKinematic(bool kinematic) {
    if (kinematic == isKinematic) return;
    // The field changes before `RefreshBody` is called, so the world finds the new value on the
    // body.
    isKinematic = kinematic;
    if (m_state) PhysicsWorld::Get().RefreshBody(*this);
}

void RigidBody::SetUseGravity(bool use) {
    useGravity = use;
    btRigidBody* rb = Simulated(*this);
    if (!rb || isKinematic) return;
    // Bullet takes an acceleration here, so the mass does not enter. The body is then woken, as a
    // sleeper would not react to the change.
    rb->setGravity(use ? ToBt(PhysicsWorld::Get().Gravity()) : btVector3(0, 0, 0));
    rb->activate(true);
}

void RigidBody::SetConstraints(uint32_t freeze) {
    constraints = freeze;
    if (m_state) PhysicsWorld::Get().RefreshBody(*this);
}

void RigidBody::SetMass(float newMass) {
    mass = newMass;
    if (m_state) PhysicsWorld::Get().RefreshBody(*this);
}

// Nothing reaches Bullet here: calls add up in the state until the next step. The modes reduce to
// two sums, force and impulse. With mass 2, an acceleration of 3 adds a force of 6, and a velocity
// change of 5 adds an impulse of 10. The mass is the one at the time of the call.
void RigidBody::AddForce(Vec3 force, ForceMode mode) {
    if (!m_state) m_state = std::make_unique<State>();
    PhysicsWorld::Get().QueueForces(*this);
    State& state = *m_state;
    switch (mode) {
        case ForceMode::Force:
            state.force += force;
            break;
        case ForceMode::Acceleration:
            state.force += force * mass;
            break;
        case ForceMode::Impulse:
            state.impulse += force;
            break;
        case ForceMode::VelocityChange:
            state.impulse += force * mass;
            break;
    }
}

// Each entry keeps its own world point, because the spin it causes depends on where it acts; the
// entries cannot be merged into one sum as in `AddForce`.
void RigidBody::AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
    if (!m_state) m_state = std::make_unique<State>();
    PhysicsWorld::Get().QueueForces(*this);
    State& state = *m_state;
    switch (mode) {
        case ForceMode::Force:
            state.pointForces.emplace_back(force, position);
            break;
        case ForceMode::Acceleration:
            state.pointForces.emplace_back(force * mass, position);
            break;
        case ForceMode::Impulse:
            state.pointImpulses.emplace_back(force, position);
            break;
        case ForceMode::VelocityChange:
            state.pointImpulses.emplace_back(force * mass, position);
            break;
    }
}

void RigidBody::AddTorque(Vec3 torque, ForceMode mode) {
    if (!m_state) m_state = std::make_unique<State>();
    PhysicsWorld::Get().QueueForces(*this);
    State& state = *m_state;
    switch (mode) {
        case ForceMode::Force:
            state.torque += torque;
            break;
        case ForceMode::Impulse:
            state.angularImpulse += torque;
            break;
        // Both ignore the inertia tensor, as their names promise.
        case ForceMode::Acceleration:
            // An acceleration acts for one step, so it is turned into a change of speed: at a step
            // of 0.02 s, 10 rad/s² would add 0.2 rad/s.
            state.angularVelocityChange += torque * Time::PhysicsStep;
            break;
        case ForceMode::VelocityChange:
            state.angularVelocityChange += torque;
            break;
    }
}

// Strength fades with the distance to the nearest point of the body's bounds, not to its centre.
// With the origin at x = 0, bounds from x = 2 to 4 and a radius of 8, the distance is 2 and the
// falloff 0.75, so a force of 100 pushes with 75 at x = 2.
void RigidBody::AddExplosionForce(float force, Vec3 center, float radius, float upwards,
                                  ForceMode mode) {
    // The centre sinks by `upwards`, so the push lifts what it hits.
    Vec3 origin = center - Vec3{0.f, upwards, 0.f};
    Vec3 com = Object().Position();
    Bounds bounds{com, com};
    bool any = false;
    for (Collider* collider : Object().GetComponentsInChildren<Collider>()) {
        // Triggers have no solid surface to push, and a child collider may belong to another body.
        if (collider->isTrigger || collider->AttachedBody() != this) continue;
        Bounds own = collider->WorldBounds();
        // The first collider replaces the starting point at the object's position, which need not
        // lie within the colliders.
        if (!any) bounds = own;
        bounds.Encapsulate(own);
        any = true;
    }
    if (btRigidBody* rb = Simulated(*this)) com = FromBt(rb->getCenterOfMassPosition());
    Vec3 nearest = glm::clamp(origin, bounds.min, bounds.max);
    float distance = glm::length(nearest - origin);
    float falloff = 1.f;
    // A radius of zero or less means no limit and no fading.
    if (radius > 0.f) {
        if (distance > radius) return;
        falloff = 1.f - distance / radius;
    }
    Vec3 direction = com - origin;
    float length = glm::length(direction);
    // When the origin lies on the centre of mass there is no direction to take, so the push goes
    // straight up.
    direction = length > 1e-6f ? direction / length : Vec3{0.f, 1.f, 0.f};
    AddForceAtPosition(direction * (force * falloff), nearest, mode);
}

void RigidBody::MovePosition(Vec3 position) {
    if (!m_state) m_state = std::make_unique<State>();
    // The first call of `MovePosition` or `MoveRotation` fills the other half from the current
    // pose and queues the body once. A later call changes just its own half, so both can be
    // combined in either order.
    if (!m_state->hasMoveTarget) {
        m_state->moveRotation = Object().Rotation();
        m_state->moveRotationSet = false;
        PhysicsWorld::Get().QueueMove(*this);
    }
    m_state->hasMoveTarget = true;
    m_state->movePosition = position;
}

void RigidBody::MoveRotation(Quat rotation) {
    if (!m_state) m_state = std::make_unique<State>();
    if (!m_state->hasMoveTarget) {
        m_state->movePosition = Object().Position();
        PhysicsWorld::Get().QueueMove(*this);
    }
    m_state->hasMoveTarget = true;
    m_state->moveRotation = rotation;
    m_state->moveRotationSet = true;
}

void RigidBody::Sleep() {
    btRigidBody* rb = Simulated(*this);
    if (!rb || isKinematic) return;
    rb->setLinearVelocity({0, 0, 0});
    rb->setAngularVelocity({0, 0, 0});
    // The velocities are cleared first, so the body does not resume its old motion when woken. The
    // forced call sets the state even where Bullet's ordinary setter would refuse.
    rb->forceActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() {
    if (btRigidBody* rb = Simulated(*this); rb && !isKinematic) rb->activate(true);
}

bool RigidBody::IsSleeping() const {
    btRigidBody* rb = Simulated(*this);
    // Until Bullet's object exists, the answer is the state the body is set to start in.
    if (!rb) return startAsleep;
    return !isKinematic && rb->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
