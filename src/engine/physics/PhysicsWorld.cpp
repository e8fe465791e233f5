// The Bullet world: registration of colliders and bodies, the fixed step and its callbacks.

#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Guard.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace engine {

namespace {

/// Sub-steps of one 0.02 s step; with 20 solver iterations they keep tall stacks standing.
constexpr int SubSteps = 4;
// With the 0.02 s step this is 0.02 / 4 = 0.005 s, the fixed time step that Step hands to
// stepSimulation.
constexpr float SubStep = Time::PhysicsStep / SubSteps;
constexpr int SolverIterations = 20;
/// Metres of separation under which two colliders count as touching (contacts) and as
/// overlapping (triggers). Resting contacts hover within a margin of zero.
constexpr float ContactTolerance = CollisionMargin * 0.5f;
constexpr float OverlapTolerance = 0.001f;
/// Metres of penetration beyond which Bullet corrects by position rather than velocity.
constexpr float SplitImpulseThreshold = -0.001f;
/// Metres around something removed in which sleeping bodies are woken, so they can fall.
constexpr float WakeReach = 0.05f;

// The same key for both orders: serials 7 and 3 are swapped to 3 and 7 and give (3 << 32) ^ 7
// either way. The halves stay apart as long as serials fit in 32 bits.
uint64_t PairKey(uint64_t a, uint64_t b) {
    if (a > b) std::swap(a, b);
    return (a << 32) ^ b;
}

bool SamePose(const btTransform& a, const btTransform& b) {
    constexpr float epsilon = 1e-5f;  // metres, and radians of turn
    if ((a.getOrigin() - b.getOrigin()).length2() >= epsilon * epsilon) return false;
    // The turn between them by its sine, which keeps its precision for small angles: the dot
    // product's distance from 1 is of the angle squared, so a slowly turning table would be
    // seen as still on every other step and then jump, at twice its speed.
    const btQuaternion turn = a.getRotation().inverse() * b.getRotation();
    const btVector3 half(turn.x(), turn.y(), turn.z());
    // The vector part of a unit quaternion is as long as the sine of half the angle, so a small
    // turn of epsilon shows up here as epsilon / 2. Squared, that is the 0.25 * epsilon * epsilon
    // compared against.
    return half.length2() < 0.25f * epsilon * epsilon;
}

// Leaves scale out, because a btTransform here is meant to be rigid: the object's scale goes into
// the shape instead, through BuildShape.
btTransform ObjectPose(const SceneObject& object) {
    return btTransform(ToBt(object.Rotation()), ToBt(object.Position()));
}

/// Whether a dynamic body moved only because its parent did, by no more than a ride in one step.
bool Carried(const SceneObject& object, const RigidBody::State& state, const btTransform& to) {
    // At 0.02 s a step, 2 m is a parent moving at 100 m/s and 0.5 rad is one turning at 25 rad/s.
    // Anything beyond that is handled as a teleport by SyncBody.
    constexpr float MaxRide = 2.f;      // metres in a step
    constexpr float MaxTurn = 0.5f;     // radians in a step
    if (!state.carrier || object.Parent() != state.carrier) return false;
    // An exact comparison works because NoteCarrier stored what these same getters returned. A
    // difference means that the body itself was placed anew, not just its parent.
    if (object.LocalPosition() != state.localPosition || object.LocalRotation() != state.localRotation)
        return false;
    // Both poses are Bullet's, at the centre of mass, so the caller must pass its target with
    // comFrame already applied.
    const btTransform& from = state.stepPose;
    if ((to.getOrigin() - from.getOrigin()).length() > MaxRide) return false;
    btQuaternion turn = to.getRotation() * from.getRotation().inverse();
    return std::abs(turn.getAngleShortestPath()) <= MaxTurn;
}

/// Layers, and which kinds of owner need to meet at all: static and kinematic colliders only
/// meet dynamic bodies and triggers.
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld& world) : m_world(world) {}

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override {
        // Broadphase proxies carry the Bullet object, and the owner behind it holds the layer,
        // kind and body that the tests below need.
        auto* a = PhysicsWorld::OwnerOf(static_cast<btCollisionObject*>(proxy0->m_clientObject));
        auto* b = PhysicsWorld::OwnerOf(static_cast<btCollisionObject*>(proxy1->m_clientObject));
        if (!a || !b) return true;
        if (!m_world.LayersCollide(a->layer, b->layer)) return false;
        // Two solids that no force can move have nothing to resolve, so a floor and a wall never
        // form a pair. A trigger lets the pair through, which is how it notices static colliders.
        if (!a->trigger && !b->trigger && !a->Dynamic() && !b->Dynamic()) return false;
        if (a->sceneObject == b->sceneObject) return false;
        // An owner that is a body answers for itself. A lone collider below a body, such as a
        // trigger, answers with the body it hangs on, so that the parts of one body never meet
        // each other.
        RigidBody* bodyA = a->body ? a->body : a->attachedBody;
        RigidBody* bodyB = b->body ? b->body : b->attachedBody;
        // Without a body on the first side the two cannot belong together. With one, the pair is
        // refused only when both sides name the same body.
        return !bodyA || bodyA != bodyB;
    }

private:
    const PhysicsWorld& m_world;
};

struct WakeCallback final : btBroadphaseAabbCallback {
    const btCollisionObject* except = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        PhysicsOwner* owner = PhysicsWorld::OwnerOf(object);
        // Passing true forces the wake-up: without it Bullet's activate ignores static and
        // kinematic objects. Here the target is dynamic, and the flag simply makes the call
        // unconditional.
        if (object != except && owner && owner->Dynamic()) object->activate(true);
        return true;
    }
};

/// Every enabled component on the collider's object and on its body's object.
template <class Call>
void SendTo(Collider& receiver, Call&& call) {
    // The targets are gathered before the first call, so a callback may add or remove components
    // without disturbing the list being walked.
    std::vector<Ref<Component>> targets;
    auto collect = [&](SceneObject& object) {
        for (const auto& component : object.Components())
            targets.emplace_back(component.get());
    };
    collect(receiver.Object());
    RigidBody* body = receiver.PhysicsState() ? receiver.PhysicsState()->attachedBody : nullptr;
    // When the body sits on the collider's own object its components are in the list already, and
    // collecting them again would call each of them twice.
    if (body && &body->Object() != &receiver.Object()) collect(body->Object());
    for (const Ref<Component>& target : targets) {
        // Looked up again right before the call, since an earlier target's callback may have
        // destroyed or disabled this one.
        Component* component = target.Get();
        if (!component || !component->Enabled()) continue;
        Guarded(&component->Object(), "physics callback", [&] { call(*component); });
    }
}

}  // namespace

// Bullet reads the motion state when AddOwner sets it on the body. Handing back the body's own
// pose makes that read change nothing, so the pose set by RebuildOwner survives.
void AwakeMotion::getWorldTransform(btTransform& pose) const {
    if (m_owner.object) pose = m_owner.object->getWorldTransform();
}

// Bullet calls this for the awake bodies at the end of stepSimulation, so m_awake becomes the list
// of bodies whose objects WriteBack has to move. Sleeping bodies cost nothing there.
void AwakeMotion::setWorldTransform(const btTransform&) {
    // Read from the body itself in WriteBack: the pose passed here lags a sub-step behind.
    PhysicsWorld::Get().m_awake.push_back(&m_owner);
}

/// The thread Bullet steps on while the main thread does something else. One step at a time:
/// Run hands it over and returns once the step is done.
class PhysicsWorld::Simulator {
public:
    Simulator() : m_thread([this] { Loop(); }) {}
    // The world that owns it lives as long as the process, so the thread is never joined.

    /// Runs `simulate` on its thread and `alongside` on the caller's; rethrows what either threw.
    void Run(const std::function<void()>& simulate, const std::function<void()>& alongside) {
        {
            std::lock_guard lock(m_mutex);
            // A pointer to the caller's function is enough: Run does not return before the job is
            // finished, so the function outlives its use. A non-null m_job is also what tells Loop
            // that there is work.
            m_job = &simulate;
            m_error = nullptr;
        }
        m_wake.notify_one();
        // Caught keeps an exception from leaving Run at this point, while the other thread may
        // still be running a job that refers to the caller's stack.
        const std::exception_ptr mine = Caught(alongside);
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [this] { return m_job == nullptr; });
        // If both sides threw, the simulation's exception is the one passed on and the caller's
        // own is dropped.
        if (m_error) std::rethrow_exception(m_error);
        if (mine) std::rethrow_exception(mine);
    }

    /// Waits until no step is running; at once on the simulator's own thread.
    void Finish() {
        // Waiting here on the simulator's own thread would never end, because m_job is cleared
        // only after the job, and so this very call, has returned.
        if (std::this_thread::get_id() == m_thread.get_id()) return;
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [this] { return m_job == nullptr; });
    }

private:
    static std::exception_ptr Caught(const std::function<void()>& call) {
        try {
            call();
        } catch (...) {
            return std::current_exception();
        }
        return nullptr;
    }

    void Loop() {
        // The lock is held except during the wait and while the job runs, so m_job and m_error are
        // read and written only under the mutex.
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_job != nullptr; });
            const std::function<void()>& job = *m_job;
            // Released while the job runs, so that Run and Finish can take the mutex and go to
            // sleep on m_done.
            lock.unlock();
            const std::exception_ptr error = Caught(job);
            lock.lock();
            // The error is stored before m_job is cleared. Run wakes on the cleared pointer and
            // must find the result already there.
            m_error = error;
            m_job = nullptr;
            // Wakes all waiters, since Run and calls to Finish from other threads may be waiting
            // for the same step.
            m_done.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    const std::function<void()>* m_job = nullptr;
    std::exception_ptr m_error;
    // Declared last, so it is constructed last: the thread enters Loop at once and needs the
    // mutex, the condition variables and m_job to exist by then.
    std::thread m_thread;
};

// Called first by the methods that change colliders, bodies or settings, so that a change made
// from the alongside work waits until Bullet is done. There is nothing to wait for until Step has
// first been given such work, because m_simulator is created then.
void PhysicsWorld::Settle() {
    if (m_simulator) m_simulator->Finish();
}

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: components may outlive static destruction at exit.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld() {
    m_config = std::make_unique<btDefaultCollisionConfiguration>();
    // The filter and the configuration are made once and shared by each Bullet world that
    // CreateBullet builds, so they have to outlive m_world.
    m_filter = std::make_unique<PairFilter>(*this);
    std::fill(std::begin(m_layerMasks), std::end(m_layerMasks), 0xFFFFFFFFu);
    CreateBullet();
}

void PhysicsWorld::CreateBullet() {
    // The world goes first because it holds plain pointers to the solver, broadphase and
    // dispatcher, and its destructor still uses them. Replacing those first would leave it with
    // dangling pointers.
    m_world.reset();
    m_solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_broadphase = std::make_unique<btDbvtBroadphase>();
    m_dispatcher = std::make_unique<btCollisionDispatcher>(m_config.get());
    m_world = std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(),
                                                        m_solver.get(), m_config.get());
    // With this callback set, Bullet asks PairFilter instead of comparing collision groups and
    // masks.
    m_world->getPairCache()->setOverlapFilterCallback(m_filter.get());
    m_world->getSolverInfo().m_numIterations = SolverIterations;
    // Push every penetration out by position alone: pushing by velocity makes landings hop.
    m_world->getSolverInfo().m_splitImpulsePenetrationThreshold = SplitImpulseThreshold;
    // Resting props are moved by us, and we update their boxes then.
    m_world->setForceUpdateAllAabbs(false);
    m_world->setGravity(ToBt(m_gravity));
    // The last argument picks the moment: true runs PreTick before a sub-step, false runs PostTick
    // after it. The `this` passed along comes back through getWorldUserInfo.
    m_world->setInternalTickCallback(&PhysicsWorld::PreTick, this, true);
    m_world->setInternalTickCallback(&PhysicsWorld::PostTick, this, false);
}

PhysicsWorld::~PhysicsWorld() = default;

// Registration ---------------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& collider) {
    Settle();
    if (!collider.m_state) collider.m_state = std::make_unique<Collider::State>();
    Collider::State& state = *collider.m_state;
    // Registering twice is a no-op, so the lists hold a collider once.
    if (state.registered) return;
    state.self = &collider;
    state.registered = true;
    // A fresh serial at each registration, so a collider that left and came back counts as a
    // different one. Serials also fix the order of compound children and of callbacks.
    state.serial = m_nextSerial++;
    m_colliders.push_back(&collider);
    collider.Object().Watch();
    // No shape is built yet. The next SyncTransforms attaches the collider, so fields set between
    // now and then still count.
    state.pending = true;
    m_pending.emplace_back(&collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
    Settle();
    Collider::State& state = *collider.m_state;
    if (!state.registered) return;
    state.registered = false;
    // The entry in m_pending may stay behind: SyncTransforms skips colliders whose flag is
    // cleared.
    state.pending = false;
    std::erase(m_colliders, &collider);
    collider.Object().Unwatch();
    // The pairs vanish without an End event, because SendCallbacks never sees them again. It comes
    // before Detach, while the pairs can still be matched by this collider's serial.
    DropPairs(collider);
    Detach(collider);
}

void PhysicsWorld::Register(RigidBody& body) {
    Settle();
    if (!body.m_state) body.m_state = std::make_unique<RigidBody::State>();
    RigidBody::State& state = *body.m_state;
    if (state.registered) return;
    state.registered = true;
    state.owner.body = &body;
    state.owner.sceneObject = &body.Object();
    state.owner.layer = body.Object().Layer();
    m_bodies.push_back(&body);
    body.Object().Watch();
    // The flag mirrors membership in m_dirty, which keeps an owner from being queued twice.
    if (!state.owner.dirty) {
        state.owner.dirty = true;
        m_dirty.push_back(&state.owner);
    }
    // Colliders below that were standing alone or belonged to a body further up move over to this
    // one. Those still pending are skipped and find the body when they are attached.
    ReassignSubtree(body.Object());
}

void PhysicsWorld::Unregister(RigidBody& body) {
    Settle();
    RigidBody::State& state = *body.m_state;
    if (!state.registered) return;
    // Cleared before ReassignSubtree runs, because FindBodyFor passes over unregistered bodies.
    // Otherwise the colliders would be given straight back to this one.
    state.registered = false;
    std::erase(m_bodies, &body);
    body.Object().Unwatch();
    PhysicsOwner& owner = state.owner;
    if (owner.inWorld) {
        // The velocities are copied into the state before the owner leaves the world.
        state.velocity = FromBt(owner.object->getLinearVelocity());
        state.angularVelocity = FromBt(owner.object->getAngularVelocity());
        // Has to come before RemoveOwner, because WakeAround does nothing for an owner that is no
        // longer in the world.
        WakeAround(owner);
        RemoveOwner(owner);
    }
    owner.parked = false;
    if (owner.dirty) {
        owner.dirty = false;
        // m_dirty holds plain pointers, so an entry left here would point into the state after it
        // is gone.
        std::erase(m_dirty, &owner);
    }
    // A null owner makes ReassignSubtree attach the collider again, and makes its Detach leave
    // this owner alone.
    for (Collider* collider : owner.colliders)
        collider->m_state->owner = nullptr;
    owner.colliders.clear();
    owner.compound.reset();
    ReassignSubtree(body.Object());
}

// The nearest registered body on the way up, starting at the collider's own object. With bodies on
// both a parent and a grandparent, the parent's wins.
RigidBody* PhysicsWorld::FindBodyFor(const Collider& collider) const {
    for (SceneObject* at = &collider.Object(); at; at = at->Parent()) {
        for (RigidBody* body : at->GetComponents<RigidBody>()) {
            if (body->m_state && body->m_state->registered) return body;
        }
    }
    return nullptr;
}

void PhysicsWorld::ReassignSubtree(SceneObject& root) {
    for (Collider* collider : root.GetComponentsInChildren<Collider>(true)) {
        Collider::State* state = collider->m_state.get();
        if (!state || !state->registered || state->pending) continue;
        // Colliders already with the right body are left untouched, so their shapes and contacts
        // persist. One without an owner is always tried again.
        if (state->owner && state->attachedBody == FindBodyFor(*collider)) continue;
        Detach(*collider);
        Attach(*collider);
    }
}

// Builds the shape and gives the collider one of two owners: the compound of the body above it, or
// a Bullet object of its own in state.lone. It expects a collider that is not attached; callers
// run Detach first.
void PhysicsWorld::Attach(Collider& collider) {
    Collider::State& state = *collider.m_state;
    SceneObject& object = collider.Object();
    state.builtScale = object.LossyScale();
    state.shape = BuildShape(collider, state.builtScale);
    state.version = object.TransformVersion();
    state.attachedBody = FindBodyFor(collider);
    state.owner = nullptr;
    // A collider without a shape stays registered but has no owner, so it is absent from Bullet
    // until it is attached again.
    if (!state.shape) return;
    // Triggers stay separate even below a body, because the no-response flag belongs to a whole
    // Bullet object. Merged into the compound, a trigger would either push like the solid parts or
    // stop them from pushing.
    if (state.attachedBody && !collider.isTrigger) {
        PhysicsOwner& owner = state.attachedBody->m_state->owner;
        owner.colliders.push_back(&collider);
        state.owner = &owner;
        if (owner.inWorld) RemoveOwner(owner);  // Its compound is about to change.
        if (!owner.dirty) {
            owner.dirty = true;
            m_dirty.push_back(&owner);
        }
        return;
    }
    PhysicsOwner& lone = state.lone;
    lone.colliders = {&collider};
    lone.body = nullptr;
    // Kept although the collider is on its own, so that PairFilter can tell a trigger from the
    // body it rides on.
    lone.attachedBody = state.attachedBody;
    lone.sceneObject = &object;
    lone.layer = object.Layer();
    lone.trigger = collider.isTrigger;
    lone.kinematic = collider.isTrigger;  // Triggers stay awake so they see resting objects.
    // Zero mass is how Bullet marks an object that forces cannot move.
    btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, state.shape.get());
    info.m_startWorldTransform = ColliderWorldPose(collider);
    info.m_friction = collider.material.friction;
    info.m_restitution = collider.material.bounciness;
    info.m_rollingFriction = collider.material.rollingFriction;
    lone.object = std::make_unique<btRigidBody>(info);
    if (lone.trigger) {
        // Bullet still finds the contact points, which CollectTouching needs, but the solver
        // applies no push for them.
        lone.object->setCollisionFlags(lone.object->getCollisionFlags() |
                                       btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    AddOwner(lone);
    state.owner = &lone;
    // A new static collider is inactive, and Bullet does not test a pair in which both sides are
    // inactive. A sleeping trigger would miss it without being woken.
    if (!lone.kinematic) WakeTriggersAround(lone);
}

// Undoes Attach, for either kind of owner. The state's shape is freed last, when no Bullet object
// or compound refers to it any more.
void PhysicsWorld::Detach(Collider& collider) {
    Collider::State& state = *collider.m_state;
    PhysicsOwner* owner = state.owner;
    state.owner = nullptr;
    if (owner == &state.lone) {
        // Sleepers nearby are woken while the object is still in the world, since its bounds there
        // decide who is in reach.
        WakeAround(*owner);
        RemoveOwner(*owner);
        owner->object.reset();
        owner->colliders.clear();
    } else if (owner) {
        std::erase(owner->colliders, &collider);
        if (owner->inWorld) {
            WakeAround(*owner);
            RemoveOwner(*owner);
        }
        // The compound may still point at this shape: rebuild it before anything uses it.
        owner->compound.reset();
        // The Bullet object is kept for its velocities and sleep state, without a shape until
        // RebuildOwner gives it the new one.
        if (owner->object) owner->object->setCollisionShape(nullptr);
        if (!owner->dirty) {
            owner->dirty = true;
            m_dirty.push_back(owner);
        }
    }
    state.shape.reset();
}

void PhysicsWorld::RebuildShape(Collider& collider) {
    Settle();
    if (collider.m_state->pending) return;  // Built at the next sync anyway.
    // Forgetting the pairs means that whatever still touches the rebuilt collider begins anew at
    // the next step, with no End in between.
    DropPairs(collider);
    Detach(collider);
    Attach(collider);
}

void PhysicsWorld::Resize(Collider& collider) {
    Settle();
    // A growing hole or a popping prop keeps its pairs: no fresh begins while it scales.
    Collider::State& state = *collider.m_state;
    state.builtScale = collider.Object().LossyScale();
    // Built beside the old shape, which stays in use until the new one has replaced it everywhere.
    std::unique_ptr<btCollisionShape> shape = BuildShape(collider, state.builtScale);
    PhysicsOwner* owner = state.owner;
    // When the scale leaves no shape, or there was none before, there is nothing to swap, so the
    // collider goes through the full detach and attach.
    if (!shape || !owner) {
        RebuildShape(collider);
        return;
    }
    if (owner != &state.lone) {
        if (owner->inWorld) RemoveOwner(*owner);
        owner->compound.reset();
        if (owner->object) owner->object->setCollisionShape(nullptr);
        // The old shape is freed here, after the compound and the Bullet object have let go of it.
        // RebuildOwner then recomputes mass and centre from the new one.
        state.shape = std::move(shape);
        if (!owner->dirty) {
            owner->dirty = true;
            m_dirty.push_back(owner);
        }
        return;
    }
    btRigidBody& object = *owner->object;
    object.setCollisionShape(shape.get());
    // Collision algorithms may hold on to the old shape: let Bullet make new ones.
    m_broadphase->getOverlappingPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(),
                                                                 m_dispatcher.get());
    // The old shape dies with this assignment, so it has to follow both the switch to the new
    // shape and the clearing of the cached algorithms.
    state.shape = std::move(shape);
    m_world->updateSingleAabb(&object);
    // A resized kinematic owner or trigger may reach something new, and it is tested against
    // resting things only while awake.
    if (owner->kinematic) object.activate(true);
}

// Takes the body out of Bullet at once and leaves the rest to RebuildOwner at the next sync, which
// reads the body's fields afresh. Neighbours are not woken here.
void PhysicsWorld::RefreshBody(RigidBody& body) {
    Settle();
    RigidBody::State& state = *body.m_state;
    if (!state.registered) return;
    if (state.owner.inWorld) RemoveOwner(state.owner);
    if (!state.owner.dirty) {
        state.owner.dirty = true;
        m_dirty.push_back(&state.owner);
    }
}

void PhysicsWorld::AddOwner(PhysicsOwner& owner) {
    btRigidBody& object = *owner.object;
    object.setUserPointer(&owner);
    // Both kind flags are cleared first, because the same Bullet object can come back as another
    // kind, for example after a body was made kinematic.
    int flags = object.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (owner.kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else if (!owner.Dynamic()) {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    object.setCollisionFlags(flags);
    // Only dynamic bodies report their moves; Bullet would read a kinematic's pose from it.
    object.setMotionState(owner.Dynamic() ? &owner.motion : nullptr);
    m_world->addRigidBody(&object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    if (owner.kinematic) {
        // Kinematic owners sleep once they stand still, and wake whenever they are moved.
        object.forceActivationState(ACTIVE_TAG);
        object.setDeactivationTime(0.f);
    }
    owner.inWorld = true;
    // Remembered for WakeAround, which leaves the neighbours of something added in the current
    // step asleep.
    owner.addedStep = m_step;
    if (owner.body) ++m_bodyCount;
    if (owner.Dynamic()) {
        // The position in m_dynamic is stored in the owner so that RemoveOwner can take it out
        // without a search.
        owner.dynamicIndex = int(m_dynamic.size());
        m_dynamic.push_back(&owner);
    }
}

void PhysicsWorld::RemoveOwner(PhysicsOwner& owner) {
    if (!owner.inWorld) return;
    m_world->removeRigidBody(owner.object.get());
    owner.inWorld = false;
    if (owner.body) --m_bodyCount;
    if (owner.dynamicIndex >= 0) {
        PhysicsOwner* last = m_dynamic.back();
        // Swap and pop: removing index 1 of 4 moves the last owner from index 3 to 1 and shortens
        // the list. If the owner is itself the last, it is written onto its own place, which is
        // why its index is set to -1 only afterwards.
        m_dynamic[size_t(owner.dynamicIndex)] = last;
        last->dynamicIndex = owner.dynamicIndex;
        m_dynamic.pop_back();
        owner.dynamicIndex = -1;
    }
}

void PhysicsWorld::WakeAround(const PhysicsOwner& owner) {
    // Something added since the last step held nothing up yet: a spawn must not wake a stack.
    if (!owner.inWorld || owner.trigger || owner.addedStep == m_step) return;
    btVector3 min, max;
    // Uses the pose Bullet has now. A caller about to move the owner therefore wakes what lies
    // around the old place.
    owner.object->getCollisionShape()->getAabb(owner.object->getWorldTransform(), min, max);
    btVector3 reach(WakeReach, WakeReach, WakeReach);
    WakeCallback wake;
    wake.except = owner.object.get();
    // Grown by 0.05 m on each side, so a box that rests on this one with a small gap is still
    // reached.
    m_broadphase->aabbTest(min - reach, max + reach, wake);
}

// The counterpart of WakeAround for triggers: it looks for sleeping ones whose bounds overlap the
// owner's, with no extra reach, so that they notice something which arrived already at rest.
void PhysicsWorld::WakeTriggersAround(const PhysicsOwner& owner) {
    if (!owner.inWorld) return;
    struct Wake final : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            PhysicsOwner* other = PhysicsWorld::OwnerOf(object);
            if (other && other->trigger && !object->isActive()) object->activate(true);
            return true;
        }
    } wake;
    btVector3 min, max;
    owner.object->getCollisionShape()->getAabb(owner.object->getWorldTransform(), min, max);
    m_broadphase->aabbTest(min, max, wake);
}

void PhysicsWorld::RefreshFilter(PhysicsOwner& owner) {
    if (!owner.inWorld) return;
    // PairFilter is asked when the broadphase finds a pair, not again while the pair lasts. Making
    // the proxy anew drops the old pairs and puts the question again under the new layers.
    m_world->refreshBroadphaseProxy(owner.object.get());
    if (owner.Dynamic()) owner.object->activate(true);
    // Neighbours may have just lost what held them up, or gained something to collide with, and
    // sleepers would not find out.
    WakeAround(owner);
}

namespace {

/// Mass properties of several shapes as one body: centre of mass and a diagonal inertia.
struct MassSum {
    btVector3 center{0, 0, 0};
    btVector3 inertia{0, 0, 0};
};

// The volume of the bounding box, used as a weight rather than as a true volume: a sphere of
// radius 0.5 counts as 1, not 0.52. The floor of 1e-6 keeps the divisions by the total away from
// zero.
float ShapeVolume(const btCollisionShape& shape) {
    btVector3 min, max;
    shape.getAabb(btTransform::getIdentity(), min, max);
    btVector3 size = max - min;
    return std::max(size.x() * size.y() * size.z(), 1e-6f);
}

}  // namespace

// Turns a body's fields and its colliders into one Bullet body and puts it in the world. Sleep and
// velocity survive when the Bullet object already exists. Runs from SyncTransforms for owners
// marked dirty.
void PhysicsWorld::RebuildOwner(PhysicsOwner& owner) {
    owner.dirty = false;
    RigidBody& body = *owner.body;
    RigidBody::State& state = *body.m_state;
    // Forgets the last ride. Until NoteCarrier runs again, a move of the parent counts as a
    // teleport.
    state.carrier = nullptr;
    state.carryPending = state.carrying = false;
    SceneObject& object = body.Object();
    if (owner.inWorld) RemoveOwner(owner);
    // Read before anything is changed, so that a body which was asleep can be put back to sleep at
    // the end.
    int activation = owner.object ? owner.object->getActivationState() : 0;
    bool fresh = !owner.object;

    owner.kinematic = body.isKinematic;
    owner.layer = object.Layer();
    btTransform pose = ObjectPose(object);
    btTransform inverse = pose.inverse();
    std::erase_if(owner.colliders, [](Collider* c) { return !c->m_state || !c->m_state->shape; });
    // Sorting by serial makes the child order, and the collider whose material is used,
    // independent of the order in which colliders were attached.
    std::sort(owner.colliders.begin(), owner.colliders.end(),
              [](Collider* a, Collider* b) { return a->m_state->serial < b->m_state->serial; });

    // Zero mass makes a kinematic body immovable for the solver. A dynamic body gets at least
    // 1e-4, since a mass of 0 would turn it into a static one.
    float mass = owner.kinematic ? 0.f : std::max(body.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    btCollisionShape* shape = nullptr;
    owner.compound.reset();
    const Collider* first = owner.colliders.empty() ? nullptr : owner.colliders.front();
    if (owner.colliders.size() == 1 && &first->Object() == &object) {
        // One collider on the body's own object: Bullet's shape directly, with its exact inertia.
        Collider::State& cs = *first->m_state;
        owner.comFrame = btTransform::getIdentity();
        // Bullet places a body by its centre of mass, so comFrame records where that lies in the
        // object. A collider centred 1 m above an unrotated object gives (0, 1, 0).
        owner.comFrame.setOrigin(inverse(ColliderWorldPose(*first).getOrigin()));
        cs.local = btTransform::getIdentity();
        shape = cs.shape.get();
        if (mass > 0.f) shape->calculateLocalInertia(mass, inertia);
    } else {
        owner.compound = std::make_unique<btCompoundShape>(true, int(owner.colliders.size()));
        owner.compound->setMargin(CollisionMargin);
        std::vector<btTransform> locals;
        float totalVolume = 0.f;
        btVector3 center(0, 0, 0);
        for (Collider* collider : owner.colliders) {
            // First relative to the object; the centre of mass is known only after this loop, and
            // the second loop shifts the children to it.
            locals.push_back(inverse * ColliderWorldPose(*collider));
            float volume = ShapeVolume(*collider->m_state->shape);
            center += locals.back().getOrigin() * volume;
            totalVolume += volume;
        }
        // The weighted mean: volumes 1 and 3 at x = 0 and x = 4 give (0 * 1 + 4 * 3) / 4 = 3, so
        // the children end up at x = -3 and x = 1.
        if (totalVolume > 0.f) center /= totalVolume;
        owner.comFrame = btTransform(btQuaternion::getIdentity(), center);
        for (size_t i = 0; i < owner.colliders.size(); ++i) {
            Collider::State& cs = *owner.colliders[i]->m_state;
            cs.local = btTransform(locals[i].getRotation(), locals[i].getOrigin() - center);
            owner.compound->addChildShape(cs.local, cs.shape.get());
            if (mass <= 0.f) continue;
            // Mass is divided by volume: with 8 kg and volumes of 1 and 3 the children get 2 kg
            // and 6 kg.
            float share = mass * ShapeVolume(*cs.shape) / totalVolume;
            btVector3 own;
            cs.shape->calculateLocalInertia(share, own);
            btVector3 d = cs.local.getOrigin();
            // The parallel axis theorem: a part away from the centre adds its mass times the
            // squared distance from the axis. With 2 kg at x = -3 and 6 kg at x = 1, that adds 2 *
            // 9 + 6 * 1 = 24 about y and z, and nothing about x.
            inertia += own + share * btVector3(d.y() * d.y() + d.z() * d.z(),
                                               d.x() * d.x() + d.z() * d.z(),
                                               d.x() * d.x() + d.y() * d.y());
        }
        // A dynamic body without colliders still needs some inertia, because Bullet takes zero to
        // mean that it cannot turn. 2 kg gives 0.2 about each axis.
        if (owner.colliders.empty() && mass > 0.f) inertia = btVector3(mass, mass, mass) * 0.1f;
        shape = owner.compound.get();
    }

    if (fresh) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        owner.object = std::make_unique<btRigidBody>(info);
    } else {
        // Reusing the object keeps its velocities across a change of mass, shape or constraints.
        owner.object->setCollisionShape(shape);
        owner.object->setMassProps(mass, inertia);
    }
    btRigidBody& rb = *owner.object;
    // From the object's pose to that of the centre of mass. WriteBack undoes it with the inverse
    // of comFrame.
    btTransform bulletPose = pose * owner.comFrame;
    rb.setWorldTransform(bulletPose);
    // Set together with the world transform, so that Bullet sees no motion between an old pose and
    // this one.
    rb.setInterpolationWorldTransform(bulletPose);
    rb.updateInertiaTensor();
    rb.setDamping(0.f, 0.f);  // Drag is ours, applied each step.
    // A Bullet body has one set of surface values, so the collider with the lowest serial speaks
    // for the whole body.
    if (first) {
        rb.setFriction(first->material.friction);
        rb.setRestitution(first->material.bounciness);
        rb.setRollingFriction(first->material.rollingFriction);
    }
    // Without this flag Bullet would overwrite the body's gravity with the world's when it is
    // added, and useGravity would have no effect.
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(body.useGravity && !owner.kinematic ? ToBt(m_gravity) : btVector3(0, 0, 0));
    // A factor of 0 cancels motion on an axis and 1 leaves it free: FreezePositionY gives a linear
    // factor of (1, 0, 1).
    auto axis = [&](uint32_t bit) { return (body.constraints & bit) ? 0.f : 1.f; };
    rb.setLinearFactor({axis(FreezePositionX), axis(FreezePositionY), axis(FreezePositionZ)});
    rb.setAngularFactor({axis(FreezeRotationX), axis(FreezeRotationY), axis(FreezeRotationZ)});
    if (body.continuous) {
        btVector3 min, max;
        shape->getAabb(btTransform::getIdentity(), min, max);
        btVector3 size = max - min;
        // The thinnest side decides when a sweep is needed. For 0.2 m, Bullet sweeps once a
        // sub-step's motion exceeds 0.05 m, using a sphere of radius 0.08 m, which stays within
        // the 0.1 m half-thickness.
        float smallest = std::max(std::min({size.x(), size.y(), size.z()}), CollisionMargin);
        rb.setCcdMotionThreshold(smallest * 0.25f);
        rb.setCcdSweptSphereRadius(smallest * 0.4f);
    } else {
        // A threshold of 0 switches the sweep off, which matters for a reused object that was
        // continuous before.
        rb.setCcdMotionThreshold(0.f);
    }
    if (fresh) {
        // Velocities set before the Bullet object existed were kept in the state. A reused object
        // already has its own.
        rb.setLinearVelocity(ToBt(state.velocity));
        rb.setAngularVelocity(ToBt(state.angularVelocity));
    }
    // The pose just taken over counts as seen, so the next sync does not handle it as a move.
    state.version = object.TransformVersion();
    // A kinematic body without colliders can touch nothing, so it stays out of Bullet. Gaining a
    // collider marks it dirty and brings it back here.
    owner.parked = owner.kinematic && owner.colliders.empty();
    if (owner.parked) return;
    AddOwner(owner);
    if (owner.kinematic) return;
    // Applies to the first build only; a later rebuild keeps the state the body was in. This
    // follows AddOwner, because the body must be in the world for the triggers around it to be
    // woken.
    if (fresh && body.startAsleep) {
        rb.setLinearVelocity({0, 0, 0});
        rb.setAngularVelocity({0, 0, 0});
        rb.forceActivationState(ISLAND_SLEEPING);
        WakeTriggersAround(owner);
    } else if (!fresh && activation == ISLAND_SLEEPING) {
        rb.forceActivationState(ISLAND_SLEEPING);
    } else {
        rb.forceActivationState(ACTIVE_TAG);
        rb.setDeactivationTime(0.f);
    }
}

// Transforms -----------------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    // The entry point for use between steps. It passes false, so move targets wait and carried
    // bodies are only shown at their new place.
    Settle();
    SyncTransforms(false);
}

void PhysicsWorld::SyncTransforms(bool forStep) {
    for (const Ref<Collider>& ref : m_pending) {
        Collider* collider = ref.Get();
        // Skips colliders that were destroyed or unregistered since, and the second entry of one
        // that was registered twice before this sync.
        if (!collider || !collider->m_state || !collider->m_state->pending) continue;
        collider->m_state->pending = false;
        Attach(*collider);
    }
    m_pending.clear();
    // Rebuilt before the moved objects are looked at, so that SyncBody and SyncCollider compare
    // against finished owners. Owners go off the list before the rebuild, and ones added meanwhile
    // are still picked up.
    while (!m_dirty.empty()) {
        PhysicsOwner* owner = m_dirty.back();
        m_dirty.pop_back();
        if (owner->dirty) RebuildOwner(*owner);
    }
    // Only what moved or changed layer since the last sync is looked at: resting props cost
    // nothing here. Bodies go first, so that colliders riding on them see their new pose.
    SceneObject::TakeWatchedChanges(m_moved);
    m_movedColliders.clear();
    for (SceneObject* object : m_moved) {
        for (const auto& component : object->Components()) {
            if (auto* body = dynamic_cast<RigidBody*>(component.get())) {
                if (body->m_state && body->m_state->registered) SyncBody(*body, forStep);
            } else if (auto* collider = dynamic_cast<Collider*>(component.get())) {
                m_movedColliders.push_back(collider);
            }
        }
    }
    if (forStep) {
        // A body with a target need not have moved its object, so it may be missing from the
        // watched changes and has to be visited here.
        for (const Ref<RigidBody>& ref : m_moveTargets) {
            RigidBody* body = ref.Get();
            if (body && body->m_state && body->m_state->registered) SyncBody(*body, true);
        }
        // An earlier sync already took note of these objects' transform versions, so only this
        // list still leads the step to them.
        for (const Ref<RigidBody>& ref : m_carryPending) {
            RigidBody* body = ref.Get();
            if (body && body->m_state && body->m_state->registered) SyncBody(*body, true);
        }
        m_carryPending.clear();
    }
    for (Collider* collider : m_movedColliders) {
        if (collider->m_state && collider->m_state->registered && !collider->m_state->pending)
            SyncCollider(*collider, forStep);
    }
    m_movedColliders.clear();
    m_moved.clear();
    // Resizing a collider or moving it against its body marks owners dirty in the loop above. They
    // are rebuilt now, so that queries and the step find them in the world.
    while (!m_dirty.empty()) {
        PhysicsOwner* owner = m_dirty.back();
        m_dirty.pop_back();
        if (owner->dirty) RebuildOwner(*owner);
    }
}

void PhysicsWorld::SyncBody(RigidBody& body, bool forStep) {
    RigidBody::State& state = *body.m_state;
    PhysicsOwner& owner = state.owner;
    SceneObject& object = body.Object();
    if (object.Layer() != owner.layer) {
        owner.layer = object.Layer();
        RefreshFilter(owner);
    }
    // carryPending stands in for the version, which the sync that showed the ride has already
    // brought up to date.
    bool moved = object.TransformVersion() != state.version || (forStep && state.carryPending);
    bool target = forStep && state.hasMoveTarget;
    if ((!moved && !target) || !owner.object) return;
    state.version = object.TransformVersion();
    // A parked body is out of Bullet until a rebuild puts it in, which takes the object's pose
    // then: what it would be given here is never read.
    if (owner.parked && !target) return;
    btTransform pose = ObjectPose(object);
    // The target replaces the object's position; the rotation stays the object's own unless one
    // was asked for.
    if (target) {
        pose.setOrigin(ToBt(state.movePosition));
        if (state.moveRotationSet) pose.setRotation(ToBt(state.moveRotation));
    }
    btRigidBody& rb = *owner.object;
    btTransform bulletPose = pose * owner.comFrame;
    if (!owner.inWorld) {
        rb.setWorldTransform(bulletPose);
        return;
    }
    // A dynamic body whose parent moved is not teleported: in the step it travels there by
    // velocity and so meets obstacles on the way. A change of its own local pose falls through to
    // the teleport below.
    if (!owner.kinematic && !target && Carried(object, state, bulletPose)) {
        // Queries between steps see it where its parent put it; the step moves it there.
        if (forStep) {
            const btTransform& from = state.stepPose;
            // The velocity that covers the ride in one step: 0.1 m in 0.02 s is 5 m/s.
            state.carryLinear = (bulletPose.getOrigin() - from.getOrigin()) / Time::PhysicsStep;
            btQuaternion turn = bulletPose.getRotation() * from.getRotation().inverse();
            // q and -q are the same rotation, but the one with a negative w describes the long way
            // round.
            if (turn.getW() < 0) turn = -turn;
            state.carryAngular =
                turn.getAngle() > 1e-7f ? turn.getAxis() * (turn.getAngle() / Time::PhysicsStep)
                                        : btVector3(0, 0, 0);
            if (!state.carrying) m_carrying.push_back(&body);
            state.carrying = true;
            state.carryPending = false;
            // Put back to where the last step ended, because the carry velocity covers the whole
            // distance during this step. Starting from the new pose would move the body twice.
            rb.setWorldTransform(from);
            rb.setInterpolationWorldTransform(from);
        } else {
            if (!state.carryPending) m_carryPending.emplace_back(&body);
            state.carryPending = true;
            rb.setWorldTransform(bulletPose);
        }
        rb.activate(true);
        m_world->updateSingleAabb(&rb);
        return;
    }
    // The body was placed some other way, so a ride shown earlier no longer counts.
    state.carryPending = false;
    if (SamePose(bulletPose, rb.getWorldTransform())) return;
    if (owner.kinematic) {
        if (forStep)
            m_kinematicMoves.push_back({&owner, rb.getInterpolationWorldTransform(), bulletPose});
        // The interpolation pose is left behind, because Bullet derives a kinematic body's
        // velocity from the gap between it and the new pose. That velocity is what pushes and
        // drags other bodies.
        rb.setWorldTransform(bulletPose);
        WakeKinematic(owner);
    } else {
        rb.setWorldTransform(bulletPose);
        // For a dynamic body both poses jump together, and its velocity is left as it was.
        rb.setInterpolationWorldTransform(bulletPose);
        rb.activate(true);
        // The new place is the start for the next ride, so a later move of the parent is measured
        // from here.
        NoteCarrier(body);
    }
    m_world->updateSingleAabb(&rb);
}

void PhysicsWorld::SyncCollider(Collider& collider, bool forStep) {
    Collider::State& state = *collider.m_state;
    SceneObject& object = collider.Object();
    PhysicsOwner* owner = state.owner;
    // Concerns lone colliders only. A part of a body is filtered by the layer of the body's
    // object.
    if (owner == &state.lone && object.Layer() != owner->layer) {
        owner->layer = object.Layer();
        RefreshFilter(*owner);
    }
    if (object.TransformVersion() == state.version) return;
    state.version = object.TransformVersion();
    if (object.LossyScale() != state.builtScale) {
        Resize(collider);
        // Resize may have fallen back to a full rebuild, which can leave the collider with another
        // owner or none.
        owner = state.owner;
    }
    if (!owner) return;
    btTransform pose = ColliderWorldPose(collider);
    if (owner != &state.lone) {
        // Part of a body: rebuild when it moved against the body.
        btTransform local =
            owner->comFrame.inverse() * ObjectPose(owner->body->Object()).inverse() * pose;
        // A collider that merely rides along has the same pose relative to the body's centre of
        // mass, so moving a whole vehicle rebuilds nothing.
        if (!SamePose(local, state.local) && !owner->dirty) {
            if (owner->inWorld) RemoveOwner(*owner);
            owner->dirty = true;
            m_dirty.push_back(owner);
        }
        return;
    }
    btRigidBody& rb = *owner->object;
    if (SamePose(pose, rb.getWorldTransform())) return;
    // WakeAround runs first, while the object still has its old pose, to reach what rested on it
    // there. The change of kind needs a removal and a new AddOwner, which sets the flags. The
    // collider then stays kinematic until it is next attached.
    if (!owner->kinematic) {
        // A static collider that moves becomes kinematic: it pushes, and triggers see it.
        WakeAround(*owner);
        RemoveOwner(*owner);
        owner->kinematic = true;
        AddOwner(*owner);
    }
    if (forStep) m_kinematicMoves.push_back({owner, rb.getInterpolationWorldTransform(), pose});
    rb.setWorldTransform(pose);
    WakeKinematic(*owner);
    // The step refits the bounds of every awake object before it looks for pairs, so a trigger
    // moved just before it need not be moved in the broadphase twice; queries between steps
    // need the new bounds at once. Solid colliders are refitted here all the same: when their
    // pairs are found decides the order in which the solver meets their contacts.
    if (!forStep || !owner->trigger) m_world->updateSingleAabb(&rb);
}

void PhysicsWorld::WakeKinematic(PhysicsOwner& owner) {
    btRigidBody& rb = *owner.object;
    // Read before activate changes it. Neighbours are woken only when the owner goes from rest to
    // motion, not on each step of a long move.
    bool asleep = !rb.isActive();
    rb.activate(true);
    // What rested on it sleeps too, and must feel it move.
    if (asleep) WakeAround(owner);
}

void PhysicsWorld::QueueMove(RigidBody& body) {
    Settle();
    // A body queued twice before a step is moved once: WriteBack clears hasMoveTarget at the first
    // entry and drops the second.
    m_moveTargets.emplace_back(&body);
}

// Records the parent, the local pose and Bullet's pose for Carried to compare with later. Call it
// when the object and the Bullet body agree. A body without a parent gets a null carrier and is
// never carried.
void PhysicsWorld::NoteCarrier(RigidBody& body) {
    RigidBody::State& state = *body.m_state;
    SceneObject& object = body.Object();
    state.carrier = object.Parent();
    state.localPosition = object.LocalPosition();
    state.localRotation = object.LocalRotation();
    state.stepPose = state.owner.object->getWorldTransform();
}

// Lends carried bodies the velocity of their ride for one step and takes it back afterwards. A
// body walking at 1 m/s on a lift rising at 5 m/s is simulated with both, but keeps only its own 1
// m/s.
void PhysicsWorld::AddCarry(bool add) {
    for (RigidBody* body : m_carrying) {
        RigidBody::State& state = *body->m_state;
        if (!state.carrying || !state.owner.inWorld) continue;
        btRigidBody& rb = *state.owner.object;
        const btScalar sign = add ? 1.f : -1.f;
        rb.setLinearVelocity(rb.getLinearVelocity() + state.carryLinear * sign);
        rb.setAngularVelocity(rb.getAngularVelocity() + state.carryAngular * sign);
        if (!add) state.carrying = false;
    }
    // The plain pointers in m_carrying are filled by the step's sync and dropped here, within the
    // same Step.
    if (!add) m_carrying.clear();
}

void PhysicsWorld::WriteBack() {
    for (PhysicsOwner* owner : m_awake) {
        if (!owner->inWorld || !owner->Dynamic()) continue;
        RigidBody::State& state = *owner->body->m_state;
        SceneObject& object = owner->body->Object();
        // Bullet's pose is that of the centre of mass; the inverse of comFrame leads back to the
        // object's origin.
        btTransform pose = owner->object->getWorldTransform() * owner->comFrame.inverse();
        object.SetPosition(FromBt(pose.getOrigin()));
        object.SetRotation(FromBt(pose.getRotation()));
        NoteCarrier(*owner->body);
        // Without this the next sync would take the world's own write for a move made by the game.
        state.version = object.TransformVersion();
        // Solid parts moved along with the body and need no look either. Triggers below it are not
        // in this list, so their versions stay behind and the next sync moves them after the body.
        for (Collider* collider : owner->colliders)
            collider->m_state->version = collider->Object().TransformVersion();
    }
    m_awake.clear();
    // Targets of bodies not in the world yet wait for their next step.
    size_t kept = 0;
    for (Ref<RigidBody>& ref : m_moveTargets) {
        RigidBody* body = ref.Get();
        if (!body || !body->m_state || !body->m_state->hasMoveTarget) continue;
        RigidBody::State& state = *body->m_state;
        PhysicsOwner& owner = state.owner;
        // A parked body does not wait: it is outside Bullet for good as long as it has no
        // colliders, and its object can simply be set to the target.
        if (!owner.inWorld && !owner.parked) {
            m_moveTargets[kept++] = ref;
            continue;
        }
        bool kinematic = owner.kinematic;
        state.hasMoveTarget = false;
        bool rotate = state.moveRotationSet;
        state.moveRotationSet = false;
        // For a dynamic body SyncBody has already used the target as a jump, and the simulated
        // pose written above stands.
        if (!kinematic) continue;
        SceneObject& object = body->Object();
        // The object gets the exact target rather than a pose read back from Bullet, so no
        // rounding builds up over many moves.
        object.SetPosition(state.movePosition);
        if (rotate) object.SetRotation(state.moveRotation);
        state.version = object.TransformVersion();
        for (Collider* collider : owner.colliders)
            collider->m_state->version = collider->Object().TransformVersion();
    }
    m_moveTargets.resize(kept);
}

// Stepping -------------------------------------------------------------------------------------

void PhysicsWorld::QueueForces(RigidBody& body) {
    Settle();
    RigidBody::State& state = *body.m_state;
    // The forces themselves add up in the state; the flag only keeps the body from being listed
    // more than once a step.
    if (state.hasForces) return;
    state.hasForces = true;
    m_forced.emplace_back(&body);
}

void PhysicsWorld::ApplyQueuedForces() {
    // Bullet keeps these for every sub-step of the step and clears them after it.
    for (const Ref<RigidBody>& ref : m_forced) {
        RigidBody* body = ref.Get();
        if (!body || !body->m_state) continue;
        RigidBody::State& state = *body->m_state;
        PhysicsOwner& owner = state.owner;
        // For a body that is kinematic or not in the world the queued forces are dropped: the
        // clearing below runs in either case.
        if (owner.inWorld && owner.Dynamic()) {
            btRigidBody& rb = *owner.object;
            rb.activate(true);
            // Bullet wants the point as an offset from the centre of mass, while the queue holds
            // world positions.
            btVector3 com = rb.getCenterOfMassPosition();
            // A force works over the whole 0.02 s: 10 N on 2 kg changes the velocity by 0.1 m/s.
            // An impulse of 10 newton-seconds below acts at once and gives 5 m/s.
            rb.applyCentralForce(ToBt(state.force));
            rb.applyTorque(ToBt(state.torque));
            for (auto& [force, point] : state.pointForces)
                rb.applyForce(ToBt(force), ToBt(point) - com);
            rb.applyCentralImpulse(ToBt(state.impulse));
            rb.applyTorqueImpulse(ToBt(state.angularImpulse));
            for (auto& [impulse, point] : state.pointImpulses)
                rb.applyImpulse(ToBt(impulse), ToBt(point) - com);
            if (state.angularVelocityChange != Vec3{0.f}) {
                // Added directly, since no inertia is involved. The angular factor has to be
                // applied by hand, or a frozen axis would start to turn.
                rb.setAngularVelocity(rb.getAngularVelocity() +
                                      ToBt(state.angularVelocityChange) * rb.getAngularFactor());
            }
        }
        state.force = state.torque = state.impulse = state.angularImpulse = Vec3{0.f};
        state.angularVelocityChange = Vec3{0.f};
        state.pointForces.clear();
        state.pointImpulses.clear();
        state.hasForces = false;
    }
    m_forced.clear();
}

void PhysicsWorld::ApplyDrag() {
    constexpr float dt = Time::PhysicsStep;
    // Drag of 5 divides by 1 + 5 * 0.02 = 1.1, so 11 m/s becomes 10 m/s. The divisor is never
    // below 1, so drag cannot reverse a motion.
    for (PhysicsOwner* owner : m_dynamic) {
        if (!owner->object->isActive()) continue;
        RigidBody* body = owner->body;
        RigidBody::State& state = *body->m_state;
        btRigidBody& rb = *owner->object;
        if (body->drag > 0.f)
            rb.setLinearVelocity(rb.getLinearVelocity() / (1.f + body->drag * dt));
        if (body->angularDrag > 0.f)
            rb.setAngularVelocity(rb.getAngularVelocity() / (1.f + body->angularDrag * dt));
        // Taken after drag but before queued forces and carry velocity, so a contact's
        // relativeVelocity leaves out this step's pushes and rides.
        state.preStepVelocity = FromBt(rb.getLinearVelocity());
    }
}

void PhysicsWorld::Step(const std::function<void()>& alongside) {
    // Raised before the sync, because owners added there and pairs found later are stamped with
    // this step's number.
    ++m_step;
    m_kinematicMoves.clear();
    // The order matters: the sync puts new bodies in the world so that forces can reach them, drag
    // comes before forces so that it does not weaken them, and carry velocity comes last so that
    // drag does not slow a ride.
    SyncTransforms(true);
    ApplyDrag();
    ApplyQueuedForces();
    AddCarry(true);
    // Bullet and its tick callbacks touch nothing but the simulation and this world's own
    // records, so they may run beside a caller that leaves both alone.
    const std::function<void()> simulate = [this] {
        auto bulletStart = std::chrono::steady_clock::now();
        // Hands over exactly one step's time, which Bullet divides into the four sub-steps,
        // calling PreTick and PostTick around each.
        m_world->stepSimulation(Time::PhysicsStep, SubSteps, SubStep);
        m_lastBulletMs = std::chrono::duration<double, std::milli>(
                             std::chrono::steady_clock::now() - bulletStart)
                             .count();
    };
    if (alongside) {
        if (!m_simulator) m_simulator = std::make_unique<Simulator>();
        // Returns when both sides are done, so from here on Bullet is idle and the results can be
        // read on the caller's thread.
        m_simulator->Run(simulate, alongside);
    } else {
        simulate();
    }
    // Taken back before the callbacks, so that they read the body's own velocity.
    AddCarry(false);
    m_kinematicMoves.clear();
    // Before the callbacks as well, so that they find the objects where the step left them.
    WriteBack();
    SendCallbacks();
}

void PhysicsWorld::PreTick(btDynamicsWorld* bullet, btScalar) {
    auto& self = *static_cast<PhysicsWorld*>(bullet->getWorldUserInfo());
    self.ForgetTriggerPoints();
    // Bullet gave kinematic bodies the step's velocity; ease their pose to match it.
    float t = float(self.m_subStep % SubSteps + 1) / float(SubSteps);
    // For the four sub-steps t is 0.25, 0.5, 0.75 and 1, so the owner arrives at its target in the
    // last one instead of jumping there in the first.
    for (const KinematicMove& move : self.m_kinematicMoves) {
        if (!move.owner->inWorld) continue;
        btTransform at;
        at.setOrigin(move.from.getOrigin().lerp(move.to.getOrigin(), t));
        at.setRotation(move.from.getRotation().slerp(move.to.getRotation(), t));
        move.owner->object->setWorldTransform(at);
    }
}

void PhysicsWorld::ForgetTriggerPoints() {
    // A manifold keeps the points it found on the way in, however deep they have since become,
    // until the broadphase drops the pair, which lets a trigger hold on to what has left it.
    // Nothing pushes on a trigger's points, so each sub-step starts them afresh and only what
    // overlaps now is seen after it.
    int count = m_dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* manifold = m_dispatcher->getManifoldByIndexInternal(i);
        if (manifold->getNumContacts() == 0) continue;
        const btCollisionObject* body0 = manifold->getBody0();
        const btCollisionObject* body1 = manifold->getBody1();
        if (!body0->isActive() && !body1->isActive()) continue;  // not looked at again while asleep
        // Two solid sides keep their points, which the solver uses to start from the last
        // impulses. Only pairs with a trigger are cleared.
        if (body0->hasContactResponse() && body1->hasContactResponse()) continue;
        manifold->clearManifold();
    }
}

void PhysicsWorld::PostTick(btDynamicsWorld* bullet, btScalar) {
    auto& self = *static_cast<PhysicsWorld*>(bullet->getWorldUserInfo());
    // The counter is raised before CollectTouching, which uses it to tell the points of this
    // sub-step from those of the one before. It runs on across steps, and PreTick takes it modulo
    // 4.
    ++self.m_subStep;
    self.CollectTouching();
}

// Pairs and callbacks --------------------------------------------------------------------------

void PhysicsWorld::CollectTouching() {
    // Runs after each sub-step, so two colliders that touch in any one of the four count as
    // touching in this step.
    int count = m_dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* manifold = m_dispatcher->getManifoldByIndexInternal(i);
        int points = manifold->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* body0 = manifold->getBody0();
        const btCollisionObject* body1 = manifold->getBody1();
        // The points of two inactive sides are old. SendCallbacks decides what becomes of such
        // pairs.
        if (!body0->isActive() && !body1->isActive()) continue;
        PhysicsOwner* a = OwnerOf(body0);
        PhysicsOwner* b = OwnerOf(body1);
        if (!a || !b) continue;
        bool trigger = a->trigger || b->trigger;
        float tolerance = trigger ? OverlapTolerance : ContactTolerance;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            // A point counts when it is close enough, or when the solver pushed on it although the
            // two have already bounced apart again.
            if (point.getDistance() > tolerance && point.getAppliedImpulse() <= 0.f) continue;
            // For a compound the index names the child that was hit, which leads back to the
            // collider it was built from.
            Collider* ca = a->ColliderAt(point.m_index0);
            Collider* cb = b->ColliderAt(point.m_index1);
            if (!ca || !cb || ca == cb) continue;
            uint64_t sa = ca->m_state->serial;
            uint64_t sb = cb->m_state->serial;
            auto [it, added] = m_pairs.try_emplace(PairKey(sa, sb));
            PhysicsPair& pair = it->second;
            // The side with the lower serial is stored as a, whichever way round Bullet has the
            // two. This matches PairKey and keeps the pair the same from step to step.
            bool flipped = sa > sb;
            if (added) {
                pair.a = flipped ? cb : ca;
                pair.b = flipped ? ca : cb;
                pair.serialA = std::min(sa, sb);
                pair.serialB = std::max(sa, sb);
                pair.trigger = trigger;
                pair.firstStep = m_step;
                // Counted on both sides so that DropPairs can return at once for a collider that
                // touches nothing.
                ++ca->m_state->pairCount;
                ++cb->m_state->pairCount;
            }
            // The first point found in this step: the sum of impulses starts again and the
            // velocities are taken.
            if (pair.lastStep != m_step) {
                pair.lastStep = m_step;
                pair.impulse = 0.f;
                auto velocity = [](PhysicsOwner* owner) {
                    // The solver has already changed a dynamic body's velocity by now, so the one
                    // saved by ApplyDrag is used. Other owners are not changed by collisions.
                    return owner->Dynamic() ? owner->body->m_state->preStepVelocity
                                            : FromBt(owner->object->getLinearVelocity());
                };
                PhysicsOwner* ownerA = flipped ? b : a;
                PhysicsOwner* ownerB = flipped ? a : b;
                pair.relativeVelocity = velocity(ownerB) - velocity(ownerA);
            }
            // Overlap callbacks pass just the other collider, so points and impulse are not
            // gathered for triggers.
            if (trigger) continue;
            // Points are replaced at each sub-step that touches, so the last such sub-step's
            // remain. The impulse is not reset and adds up over the whole step.
            if (pair.lastSubStep != m_subStep) {
                pair.lastSubStep = m_subStep;
                pair.points.clear();
            }
            // Bullet's normal points from its second object towards its first. Turned when the
            // sides are swapped, it points from b towards a, which is a's view; MakeContact
            // negates it for b.
            btVector3 normal = flipped ? -point.m_normalWorldOnB : point.m_normalWorldOnB;
            btVector3 where = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
            pair.points.push_back({FromBt(where), FromBt(normal)});
            pair.impulse += point.getAppliedImpulse();
        }
    }
}

// Removes a collider's pairs without sending End. The scan covers all pairs, which is why
// pairCount is checked first.
void PhysicsWorld::DropPairs(Collider& collider) {
    Collider::State& state = *collider.m_state;
    if (state.pairCount == 0) return;
    uint64_t serial = state.serial;
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        PhysicsPair& pair = it->second;
        if (pair.serialA != serial && pair.serialB != serial) {
            ++it;
            continue;
        }
        // The partner's count has to go down too, or its own DropPairs would scan for pairs that
        // no longer exist.
        for (const Ref<Collider>& side : {pair.a, pair.b}) {
            if (Collider* c = side.Get(); c && c->m_state) --c->m_state->pairCount;
        }
        it = m_pairs.erase(it);
    }
    state.pairCount = 0;
}

namespace {

enum class Phase { Begin, Stay, End };

struct PairEvent {
    Phase phase;
    // A copy, so that callbacks may unregister colliders, and with that erase entries of m_pairs,
    // while the events are being sent.
    PhysicsPair pair;
};

// Besides being alive and registered, both sides must still have the serials of the event. A
// collider that was removed and added again during the callbacks gets none of its old events.
bool StillValid(const PairEvent& event) {
    Collider* a = event.pair.a.Get();
    Collider* b = event.pair.b.Get();
    return a && b && a->PhysicsState() && b->PhysicsState() && a->PhysicsState()->registered &&
           b->PhysicsState()->registered && a->PhysicsState()->serial == event.pair.serialA &&
           b->PhysicsState()->serial == event.pair.serialB;
}

// Pairs are stored from a's side, so for b the velocity and the normals change sign. Both
// colliders must exist with their state, which StillValid has checked.
Contact MakeContact(const PhysicsPair& pair, bool forA) {
    Contact contact;
    contact.collider = forA ? pair.a.Get() : pair.b.Get();
    contact.other = forA ? pair.b.Get() : pair.a.Get();
    contact.otherObject = &contact.other->Object();
    contact.otherBody = contact.other->PhysicsState()->attachedBody;
    contact.relativeVelocity = forA ? pair.relativeVelocity : -pair.relativeVelocity;
    contact.impulse = pair.impulse;
    contact.points = pair.points;
    if (!forA) {
        for (ContactPoint& point : contact.points)
            point.normal = -point.normal;
    }
    return contact;
}

// Delivers one event to one side. A trigger pair passes on the other collider, a solid one a
// Contact seen from the receiver.
void Send(const PairEvent& event, bool forA) {
    Collider& receiver = forA ? *event.pair.a.Get() : *event.pair.b.Get();
    Collider& other = forA ? *event.pair.b.Get() : *event.pair.a.Get();
    if (event.pair.trigger) {
        SendTo(receiver, [&](Component& component) {
            switch (event.phase) {
                case Phase::Begin:
                    component.OnOverlapBegin(other);
                    break;
                case Phase::Stay:
                    component.OnOverlapStay(other);
                    break;
                case Phase::End:
                    component.OnOverlapEnd(other);
                    break;
            }
        });
        return;
    }
    Contact contact = MakeContact(event.pair, forA);
    SendTo(receiver, [&](Component& component) {
        switch (event.phase) {
            case Phase::Begin:
                component.OnContactBegin(contact);
                break;
            case Phase::Stay:
                component.OnContactStay(contact);
                break;
            case Phase::End:
                component.OnContactEnd(contact);
                break;
        }
    });
}

}  // namespace

// Compares each pair's stamps with the current step to sort it into begin, stay or end. The events
// are collected first and sent afterwards, since callbacks may change the pairs.
void PhysicsWorld::SendCallbacks() {
    std::vector<PairEvent> events;
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        PhysicsPair& pair = it->second;
        if (pair.lastStep == m_step) {
            // firstStep is set once, when the pair is made, so it equals the current step only on
            // the first one.
            events.push_back({pair.firstStep == m_step ? Phase::Begin : Phase::Stay, pair});
            ++it;
            continue;
        }
        Collider* a = pair.a.Get();
        Collider* b = pair.b.Get();
        auto asleep = [](Collider* c) {
            // A collider that is gone or has no owner in the world does not count as asleep, so
            // its pair ends. A static owner is inactive and does count, which keeps a sleeping
            // crate and its floor together.
            PhysicsOwner* owner = c && c->m_state ? c->m_state->owner : nullptr;
            return owner && owner->inWorld && !owner->object->isActive();
        };
        if (asleep(a) && asleep(b)) {
            // Sleeping owners are not tested, but they still touch; a trigger still holds what
            // it held, and says so.
            pair.lastStep = m_step;
            if (pair.trigger) events.push_back({Phase::Stay, pair});
            ++it;
            continue;
        }
        // Neither touched in this step nor resting: the pair ends, and goes on to be erased from
        // both counts and from the map.
        events.push_back({Phase::End, pair});
        for (Collider* c : {a, b}) {
            if (c && c->m_state) --c->m_state->pairCount;
        }
        it = m_pairs.erase(it);
    }
    // The order in m_pairs depends on how the map stores its keys. Sorting by serial makes the
    // order of callbacks follow the order of registration.
    std::sort(events.begin(), events.end(), [](const PairEvent& x, const PairEvent& y) {
        if (x.pair.serialA != y.pair.serialA) return x.pair.serialA < y.pair.serialA;
        return x.pair.serialB < y.pair.serialB;
    });
    m_inCallbacks = true;
    for (const PairEvent& event : events) {
        if (!StillValid(event)) continue;
        Send(event, true);
        // Checked again because the first side's callbacks may have removed either collider.
        if (!StillValid(event)) continue;
        Send(event, false);
    }
    m_inCallbacks = false;
}

// Settings -------------------------------------------------------------------------------------

void PhysicsWorld::SetGravity(Vec3 gravity) {
    Settle();
    m_gravity = gravity;
    m_world->setGravity(ToBt(gravity));
    // Bodies opt out of the world's gravity in RebuildOwner, so each one has to be told. Those
    // without a Bullet object yet pick up m_gravity when they are built.
    for (RigidBody* body : m_bodies) {
        PhysicsOwner& owner = body->m_state->owner;
        if (owner.object && owner.Dynamic() && body->useGravity)
            owner.object->setGravity(ToBt(gravity));
    }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    Settle();
    // Wraps the index into the 32 bits of a mask, so 33 becomes 1 and the shift below stays
    // defined.
    a &= 31;
    b &= 31;
    // Nothing to do when the layers already behave as asked, which spares the refresh of the
    // owners and the waking that comes with it.
    if (LayersCollide(a, b) == !ignore) return;
    if (ignore) {
        // Both masks are changed together, so the answer does not depend on which layer is asked
        // about first.
        m_layerMasks[a] &= ~(1u << b);
        m_layerMasks[b] &= ~(1u << a);
    } else {
        m_layerMasks[a] |= 1u << b;
        m_layerMasks[b] |= 1u << a;
    }
    RefreshLayers(a, b);
}

void PhysicsWorld::RefreshLayers(int a, int b) {
    for (RigidBody* body : m_bodies) {
        PhysicsOwner& owner = body->m_state->owner;
        if (owner.layer == a || owner.layer == b) RefreshFilter(owner);
    }
    for (Collider* collider : m_colliders) {
        PhysicsOwner& owner = collider->m_state->lone;
        // A collider that belongs to a body does not use its lone owner; it is covered by the loop
        // over bodies.
        if (collider->m_state->owner == &owner && (owner.layer == a || owner.layer == b))
            RefreshFilter(owner);
    }
}

void PhysicsWorld::Reset() {
    Settle();
    // The Bullet world can be replaced only while nothing is registered, because objects added to
    // the old one would be lost. Otherwise just the settings are reset.
    if (m_colliders.empty() && m_bodies.empty()) {
        // A fresh start: new broadphase and solver, so that pair order and the solver's state
        // do not carry over and the same inputs give the same run.
        CreateBullet();
        m_pairs.clear();
        m_step = 0;
        m_subStep = 0;
    }
    SetGravity(Physics::DefaultGravity);
    // Found out before the masks are filled. If no layer pair was ignored, the filter's answers
    // stay the same and the owners need no refresh.
    bool changed = std::any_of(std::begin(m_layerMasks), std::end(m_layerMasks),
                               [](uint32_t mask) { return mask != 0xFFFFFFFFu; });
    std::fill(std::begin(m_layerMasks), std::end(m_layerMasks), 0xFFFFFFFFu);
    if (!changed) return;
    for (RigidBody* body : m_bodies)
        RefreshFilter(body->m_state->owner);
    for (Collider* collider : m_colliders) {
        if (collider->m_state->owner == &collider->m_state->lone)
            RefreshFilter(collider->m_state->lone);
    }
}

}  // namespace engine
