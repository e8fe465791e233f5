// Rays and overlap tests against this frame's colliders.

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace engine {

namespace {

/// Rays longer than this lose precision in Bullet; no arena comes near it.
constexpr float LongestRay = 10000.f;

// A collider passes when the bit of its object's layer is set in the mask. With mask 5 (binary
// 101), layer 2 gives 5 >> 2 = 1 and passes, while layer 1 gives 2, whose lowest bit is 0, and
// fails. The `& 31` keeps the shift within 32 bits.
bool Wanted(const Collider& collider, uint32_t layerMask, bool hitTriggers) {
    if (collider.isTrigger && !hitTriggers) return false;
    return (layerMask >> (collider.Object().Layer() & 31)) & 1u;
}

// Gathers every wanted hit along the ray instead of the closest one. `m_closestHitFraction` is
// never lowered, because Bullet would otherwise clip the ray at that hit and drop what lies behind
// it.
struct RayCollector final : btCollisionWorld::RayResultCallback {
    Ray ray;
    float length = 0.f;
    uint32_t layerMask = Physics::AllLayers;
    bool hitTriggers = false;
    std::vector<RaycastHit> hits;

    // Bypasses Bullet's own group and mask test. The layer mask is checked per collider in
    // `addSingleResult`, since one Bullet object can carry several colliders.
    bool needsCollision(btBroadphaseProxy*) const override { return true; }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorld) override {
        PhysicsOwner* owner = PhysicsWorld::OwnerOf(result.m_collisionObject);
        if (!owner) return m_closestHitFraction;
        // For a compound, Bullet passes the child's index here, which matches the order of the
        // owner's colliders. With a single collider `ColliderAt` ignores the index, so a mesh's
        // triangle number picks no wrong entry.
        int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = owner->ColliderAt(index);
        if (!collider || !Wanted(*collider, layerMask, hitTriggers)) return m_closestHitFraction;
        // A ray that starts inside a collider does not hit that collider; others further along
        // still count.
        if (PhysicsWorld::ContainsPoint(*collider, ray.origin)) return m_closestHitFraction;
        // Bullet may hand over the normal in the object's own frame; it then has to be turned by
        // the object's rotation.
        btVector3 normal = normalInWorld
                               ? result.m_hitNormalLocal
                               : result.m_collisionObject->getWorldTransform().getBasis() *
                                     result.m_hitNormalLocal;
        RaycastHit hit;
        hit.collider = collider;
        hit.body = collider->PhysicsState()->attachedBody;
        hit.object = &collider->Object();
        // The fraction runs from 0 to 1 along the cast segment: 0.2 on a ray of 50 m is 10 m. The
        // point below is only right because `CastRay` stored a direction of unit length.
        hit.distance = result.m_hitFraction * length;
        hit.point = ray.origin + ray.direction * hit.distance;
        hit.normal = FromBt(normal.normalized());
        hits.push_back(hit);
        m_collisionObject = result.m_collisionObject;
        return m_closestHitFraction;  // Keep looking: later hits may be wanted.
    }
};

// Shared by `Raycast` and `RaycastAll`. It syncs first, so that colliders moved or added since the
// last step are tested where they are now.
std::vector<RaycastHit> CastRay(const Ray& ray, float maxDistance, uint32_t layerMask,
                                bool hitTriggers) {
    PhysicsWorld& world = PhysicsWorld::Get();
    world.SyncTransforms();
    RayCollector collector;
    collector.ray = ray;
    float directionLength = glm::length(ray.direction);
    // A direction without length points nowhere, and dividing by it would give NaN coordinates.
    if (directionLength < 1e-8f) return {};
    collector.ray.direction = ray.direction / directionLength;
    // Also turns an infinite `maxDistance` into a finite end point.
    collector.length = std::min(maxDistance, LongestRay);
    collector.layerMask = layerMask;
    collector.hitTriggers = hitTriggers;
    Vec3 to = collector.ray.origin + collector.ray.direction * collector.length;
    world.Bullet().rayTest(ToBt(ray.origin), ToBt(to), collector);
    // Bullet reports hits in the order it visits objects, not by distance. `Raycast` relies on
    // this sort to find the nearest at the front.
    std::sort(collector.hits.begin(), collector.hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    // The vector is a member of a local object, so without the move it would be copied.
    return std::move(collector.hits);
}

// Receives the contact points between a temporary probe shape and the world, and notes the
// collider behind each one that truly overlaps.
struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    uint32_t layerMask = Physics::AllLayers;
    bool hitTriggers = true;
    const std::function<bool(const Collider&)>* keep = nullptr;
    std::vector<Collider*> found;

    // Drops an object before the exact shape test when `keep` refuses all its colliders. A
    // compound passes if a single child is wanted, so `addSingleResult` has to ask `keep` again
    // for the child actually touched.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!keep) return true;
        PhysicsOwner* owner = PhysicsWorld::OwnerOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!owner) return true;
        return std::any_of(owner->colliders.begin(), owner->colliders.end(),
                           [this](const Collider* collider) { return collider && (*keep)(*collider); });
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int,
                             int index0, const btCollisionObjectWrapper* wrap1, int,
                             int index1) override {
        // Bullet also reports points that are merely close. A distance of 0.005 is a gap and is
        // skipped; 0 or -0.01 counts as touching.
        if (point.getDistance() > 0.f) return 0.f;
        // The probe can arrive on either side of the pair, so both the other object and its child
        // index are taken from the side that is not the probe.
        bool probeFirst = wrap0->getCollisionObject() == probe;
        const btCollisionObject* other =
            probeFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
        PhysicsOwner* owner = PhysicsWorld::OwnerOf(other);
        if (!owner) return 0.f;
        Collider* collider = owner->ColliderAt(probeFirst ? index1 : index0);
        if (!collider || !Wanted(*collider, layerMask, hitTriggers)) return 0.f;
        if (keep && !(*keep)(*collider)) return 0.f;
        // A collider touched at several points is listed once, after sorting.
        found.push_back(collider);
        return 0.f;
    }
};

// The probe lives only for this call and is never added to the world. `keep` may be null, which
// means no extra filter; otherwise it must outlive the call.
std::vector<Collider*> Overlap(btConvexShape& shape, const btTransform& pose, uint32_t layerMask,
                               bool hitTriggers, const std::function<bool(const Collider&)>* keep = nullptr) {
    PhysicsWorld& world = PhysicsWorld::Get();
    world.SyncTransforms();
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCollector collector;
    collector.probe = &probe;
    collector.layerMask = layerMask;
    collector.hitTriggers = hitTriggers;
    collector.keep = keep;
    world.Bullet().contactTest(&probe, collector);
    std::vector<Collider*>& found = collector.found;
    // Sorting by serial gives registration order, which does not vary with memory addresses, and
    // brings duplicates together for `unique`: serials 7, 3, 7 become 3, 7, 7 and then 3, 7.
    std::sort(found.begin(), found.end(), [](Collider* a, Collider* b) {
        return a->PhysicsState()->serial < b->PhysicsState()->serial;
    });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return std::move(found);
}

}  // namespace

namespace Physics {

Vec3 Gravity() {
    return PhysicsWorld::Get().Gravity();
}
void SetGravity(Vec3 gravity) {
    PhysicsWorld::Get().SetGravity(gravity);
}

// Collects and sorts all hits even though it returns just one, so it costs as much as
// `RaycastAll`.
std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, uint32_t layerMask,
                                  bool hitTriggers) {
    std::vector<RaycastHit> hits = CastRay(ray, maxDistance, layerMask, hitTriggers);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                   bool hitTriggers) {
    return CastRay(ray, maxDistance, layerMask, hitTriggers);
}

std::vector<Collider*> OverlapSphere(Vec3 center, float radius, uint32_t layerMask,
                                     bool hitTriggers) {
    // A zero or negative radius becomes 0.0001, so the query acts as a point test.
    btSphereShape sphere(std::max(radius, 1e-4f));
    return Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), layerMask,
                   hitTriggers);
}

// `keep` can run several times for one collider, once before the shape test and again for each
// touching point, so it should be cheap and give the same answer each time.
std::vector<Collider*> OverlapSphere(Vec3 center, float radius, const std::function<bool(const Collider&)>& keep,
                                     uint32_t layerMask, bool hitTriggers) {
    btSphereShape sphere(std::max(radius, 1e-4f));
    return Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), layerMask,
                   hitTriggers, &keep);
}

std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, uint32_t layerMask,
                                  bool hitTriggers) {
    // Signs are dropped and flat sides get a minimal thickness: half extents of (-2, 0, 1) become
    // (2, 0.0001, 1).
    btBoxShape box(ToBt(glm::max(glm::abs(halfExtents), Vec3{1e-4f})));
    // With no margin the box keeps sharp edges in the test.
    box.setMargin(0.f);
    return Overlap(box, btTransform(ToBt(rotation), ToBt(center)), layerMask, hitTriggers);
}

void IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    PhysicsWorld::Get().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool LayersCollide(int layerA, int layerB) {
    return PhysicsWorld::Get().LayersCollide(layerA, layerB);
}

int BodyCount() {
    return PhysicsWorld::Get().BodyCount();
}

}  // namespace Physics

}  // namespace engine
