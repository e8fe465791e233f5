// Collider components: their fields, Bullet shapes and the world's view of them.

#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Mesh.h"

#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Registers the fields common to the colliders, so each Describe adds only its own. The `template`
// keyword is needed because the type of fields depends on T.
template <class T>
void DescribeCollider(Fields<T>& fields) {
    fields.template Add<bool>("isTrigger", &T::isTrigger)
        .template Add<Vec3>("center", &T::center)
        .template Add<PhysicsMaterial>("material", &T::material);
}

// A mirrored object has negative scale, but sizes must stay positive.
Vec3 AbsScale(Vec3 scale) {
    return glm::abs(scale);
}

// Cylinders and capsules stand along y and must stay round, so the larger sideways scale wins: (2,
// 1, 3) gives 3.
float RoundRadius(Vec3 scale) {
    return std::max(scale.x, scale.z);
}

}  // namespace

void PhysicsMaterial::Describe(Fields<PhysicsMaterial>& fields) {
    fields.Add("friction", &PhysicsMaterial::friction)
        .Add("bounciness", &PhysicsMaterial::bounciness)
        .Add("rollingFriction", &PhysicsMaterial::rollingFriction);
}

void BoxCollider::Describe(Fields<BoxCollider>& fields) {
    DescribeCollider(fields);
    fields.Add("size", &BoxCollider::size);
}

void SphereCollider::Describe(Fields<SphereCollider>& fields) {
    DescribeCollider(fields);
    fields.Add("radius", &SphereCollider::radius);
}

void CylinderCollider::Describe(Fields<CylinderCollider>& fields) {
    DescribeCollider(fields);
    fields.Add("radius", &CylinderCollider::radius).Add("height", &CylinderCollider::height);
}

void CapsuleCollider::Describe(Fields<CapsuleCollider>& fields) {
    DescribeCollider(fields);
    fields.Add("radius", &CapsuleCollider::radius).Add("height", &CapsuleCollider::height);
}

void ConvexCollider::Describe(Fields<ConvexCollider>& fields) {
    DescribeCollider(fields);
    fields.Add("mesh", &ConvexCollider::mesh);
}

// Builds the shape around its own origin with the scale baked in; the collider's centre is left to
// ColliderWorldPose. The result is null for a convex collider without vertices, so callers must
// check.
std::unique_ptr<btCollisionShape> BuildShape(const Collider& collider, Vec3 scale) {
    scale = AbsScale(scale);
    std::unique_ptr<btCollisionShape> shape;
    if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        // Bullet takes half extents: size (1, 2, 1) at scale 2 gives (1, 2, 1). The lower limit
        // keeps a flat box from having zero thickness.
        Vec3 half = glm::max(glm::abs(box->size) * scale * 0.5f, Vec3{CollisionMargin});
        shape = std::make_unique<btBoxShape>(ToBt(half));
    } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        float maxScale = std::max({scale.x, scale.y, scale.z});
        shape =
            std::make_unique<btSphereShape>(std::max(sphere->radius * maxScale, CollisionMargin));
        return shape;  // A sphere's margin is its radius.
    } else if (auto* cylinder = dynamic_cast<const CylinderCollider*>(&collider)) {
        float radius = std::max(cylinder->radius * RoundRadius(scale), CollisionMargin);
        float half = std::max(cylinder->height * scale.y * 0.5f, CollisionMargin);
        shape = std::make_unique<btCylinderShape>(btVector3(radius, half, radius));
    } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        float radius = std::max(capsule->radius * RoundRadius(scale), CollisionMargin);
        // Our height includes the round caps, while Bullet wants the distance between their
        // centres: radius 0.5 and height 2 give 1. A height below the diameter is raised to it,
        // leaving a sphere.
        float height = std::max(capsule->height * scale.y, 2.f * radius);
        return std::make_unique<btCapsuleShape>(radius, height - 2.f * radius);
    } else if (auto* convex = dynamic_cast<const ConvexCollider*>(&collider)) {
        if (!convex->mesh || convex->mesh->vertices.empty()) return nullptr;
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds update for each point; recalcLocalAabb below does it
        // once for them all.
        for (const Vertex& vertex : convex->mesh->vertices)
            hull->addPoint(ToBt(vertex.position * scale), false);
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        // Builds the face planes that ContainsPoint tests against. It comes last, once the point
        // set is final.
        hull->initializePolyhedralFeatures();
        shape = std::move(hull);
    }
    if (shape) shape->setMargin(CollisionMargin);
    return shape;
}

// The centre goes through the object's full transform, scale included, but the pose carries only
// rotation and position, since the shape is already scaled.
btTransform PhysicsWorld::ColliderWorldPose(const Collider& collider) {
    const SceneObject& object = collider.Object();
    return btTransform(ToBt(object.Rotation()), ToBt(object.TransformPoint(collider.center)));
}

bool PhysicsWorld::ContainsPoint(const Collider& collider, Vec3 point) {
    Vec3 scale = AbsScale(collider.Object().LossyScale());
    // Brings the point into the collider's own frame, centred and unrotated but not unscaled,
    // which is why the sizes below are multiplied by scale.
    Vec3 p = FromBt(ColliderWorldPose(collider).invXform(ToBt(point)));
    if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        Vec3 half = glm::abs(box->size) * scale * 0.5f;
        return glm::all(glm::lessThanEqual(glm::abs(p), half));
    }
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        float radius = sphere->radius * std::max({scale.x, scale.y, scale.z});
        return glm::dot(p, p) <= radius * radius;
    }
    if (auto* cylinder = dynamic_cast<const CylinderCollider*>(&collider)) {
        float radius = cylinder->radius * RoundRadius(scale);
        return std::abs(p.y) <= cylinder->height * scale.y * 0.5f &&
               p.x * p.x + p.z * p.z <= radius * radius;
    }
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        float radius = capsule->radius * RoundRadius(scale);
        float half = std::max(capsule->height * scale.y * 0.5f - radius, 0.f);
        // The nearest point on the capsule's inner segment. With radius 0.5 and height 2, half is
        // 0.5; a point at y 0.9 on the axis clamps to 0.5 and lies 0.4 away, so it is inside.
        Vec3 axis{0.f, std::clamp(p.y, -half, half), 0.f};
        Vec3 d = p - axis;
        return glm::dot(d, d) <= radius * radius;
    }
    // What remains has no formula and needs the shape held in the physics state; without one the
    // answer is false.
    if (collider.PhysicsState() && collider.PhysicsState()->shape) {
        auto* hull = dynamic_cast<btPolyhedralConvexShape*>(collider.PhysicsState()->shape.get());
        if (!hull || !hull->getConvexPolyhedron()) return false;
        const auto& faces = hull->getConvexPolyhedron()->m_faces;
        for (int i = 0; i < faces.size(); ++i) {
            const btFace& face = faces[i];
            btVector3 normal(face.m_plane[0], face.m_plane[1], face.m_plane[2]);
            // Face normals point outwards, so being in front of a single plane is enough to be
            // outside a convex hull.
            if (normal.dot(ToBt(p)) + face.m_plane[3] > 0.f) return false;
        }
        return true;
    }
    return false;
}

Collider::Collider() = default;

Collider::~Collider() {
    if (m_state && m_state->registered) PhysicsWorld::Get().Unregister(*this);
}

Bounds Collider::WorldBounds() const {
    std::unique_ptr<btCollisionShape> temporary;
    const btCollisionShape* shape = m_state ? m_state->shape.get() : nullptr;
    // The stored shape has its scale baked in, so it only serves while the object's scale is
    // unchanged. Otherwise a temporary one is built for this call.
    if (!shape || m_state->builtScale != Object().LossyScale()) {
        temporary = BuildShape(*this, Object().LossyScale());
        shape = temporary.get();
    }
    Vec3 center = Object().TransformPoint(this->center);
    // Without a shape the bounds shrink to a single point at the centre.
    if (!shape) return Bounds{center, center};
    btVector3 min, max;
    shape->getAabb(PhysicsWorld::ColliderWorldPose(*this), min, max);
    return Bounds{FromBt(min), FromBt(max)};
}

RigidBody* Collider::AttachedBody() const {
    // Once registration has settled, the stored body is the answer. Before that, the search climbs
    // from this object through its parents and takes the nearest active, enabled body.
    if (m_state && m_state->registered && !m_state->pending) return m_state->attachedBody;
    for (SceneObject* at = &Object(); at; at = at->Parent()) {
        for (RigidBody* body : at->GetComponents<RigidBody>()) {
            if (body->IsActiveAndEnabled()) return body;
        }
    }
    return nullptr;
}

void Collider::SetTrigger(bool trigger) {
    // Setting the same value returns early and so avoids a needless shape rebuild.
    if (trigger == isTrigger) return;
    isTrigger = trigger;
    Rebuild();
}

void Collider::Rebuild() {
    // A collider that is not registered has nothing in the world to refresh.
    if (m_state && m_state->registered) PhysicsWorld::Get().RebuildShape(*this);
}

void Collider::OnActivate() {
    // Templates stay out of the physics world, so OnDeactivate cannot assume that a registration
    // took place.
    if (Object().IsTemplate()) return;
    PhysicsWorld::Get().Register(*this);
}

void Collider::OnDeactivate() {
    if (m_state && m_state->registered) PhysicsWorld::Get().Unregister(*this);
}

void Collider::OnRemoved() {
    OnDeactivate();
}

}  // namespace engine
