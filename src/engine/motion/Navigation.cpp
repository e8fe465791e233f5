/*
 * Keeps agents on walkable rectangles. Active surfaces enter themselves in one shared list, which
 * the queries and NavAgent::Move search from front to back. Rectangle tests are done in each
 * surface's local space, so points are converted on the way in and results on the way out.
 */
#include "engine/motion/Navigation.h"

#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Holds plain pointers it does not own, so a surface has to take itself out on deactivation or the
// queries would follow a dead pointer.
std::vector<NavSurface*>& Surfaces() {
    static std::vector<NavSurface*> surfaces;
    return surfaces;
}

}  // namespace

void NavSurface::Describe(Fields<NavSurface>& fields) { fields.Add("areas", &NavSurface::areas); }

void NavSurface::OnActivate() { Surfaces().push_back(this); }

void NavSurface::OnDeactivate() { std::erase(Surfaces(), this); }

bool NavSurface::Contains(Vec3 world) const {
    const Vec3 local = Object().InverseTransformPoint(world);
    for (const Vec4& area : areas) {
        // The area's y is a centre along z. An area (2, 3, 4, 6) covers x from 0 to 4 and z from 0
        // to 6, edges included.
        if (std::abs(local.x - area.x) <= area.z * 0.5f && std::abs(local.z - area.y) <= area.w * 0.5f) return true;
    }
    return false;
}

Vec3 NavSurface::Nearest(Vec3 world) const {
    const Vec3 local = Object().InverseTransformPoint(world);
    Vec3 best = local;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Vec4& area : areas) {
        // Clamping to a rectangle gives its nearest point, and a point already inside stays where
        // it is, at distance 0.
        const Vec3 clamped{std::clamp(local.x, area.x - area.z * 0.5f, area.x + area.z * 0.5f), 0.f,
                           std::clamp(local.z, area.y - area.w * 0.5f, area.y + area.w * 0.5f)};
        const float distance = std::hypot(clamped.x - local.x, clamped.z - local.z);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = clamped;
        }
    }
    best.y = 0.f;
    return Object().TransformPoint(best);
}

namespace Navigation {

bool HasSurfaces() { return !Surfaces().empty(); }

bool OnSurface(Vec3 world) {
    return std::any_of(Surfaces().begin(), Surfaces().end(), [&](const NavSurface* s) { return s->Contains(world); });
}

// The limit shrinks to the best distance so far. A point exactly at maxDistance still counts, and
// `found` is left untouched when the result is false.
bool SamplePosition(Vec3 world, float maxDistance, Vec3& found) {
    float bestDistance = maxDistance;
    bool any = false;
    for (const NavSurface* surface : Surfaces()) {
        const Vec3 point = surface->Nearest(world);
        const float distance = std::hypot(point.x - world.x, point.z - world.z);
        if (distance <= bestDistance) {
            bestDistance = distance;
            found = point;
            any = true;
        }
    }
    return any;
}

}  // namespace Navigation

namespace {

/// The surface under a point, or none.
const NavSurface* SurfaceUnder(Vec3 world) {
    // Where surfaces overlap, the one activated first wins and so decides the agent's height.
    for (const NavSurface* surface : Surfaces()) {
        if (surface->Contains(world)) return surface;
    }
    return nullptr;
}

}  // namespace

void NavAgent::Describe(Fields<NavAgent>& fields) {
    fields.Add("speed", &NavAgent::speed).Add("isStopped", &NavAgent::isStopped);
}

void NavAgent::Move(Vec3 offset) {
    if (isStopped) return;
    SceneObject& object = Object();
    const Vec3 from = object.Position();
    // Without surfaces the vertical part of the offset is applied too; on a surface it is dropped
    // and the height comes from the surface.
    if (!Navigation::HasSurfaces()) {
        object.SetPosition(from + offset);
        return;
    }
    // Try the whole step, then each horizontal part of it, so an agent along an edge slides.
    const Vec3 tries[] = {from + Vec3{offset.x, 0.f, offset.z}, from + Vec3{offset.x, 0.f, 0.f},
                          from + Vec3{0.f, 0.f, offset.z}};
    // If x is blocked, a step of (1, 0, 1) fails whole, fails as (1, 0, 0) and succeeds as (0, 0,
    // 1).
    for (const Vec3& to : tries) {
        if (const NavSurface* surface = SurfaceUnder(to)) {
            object.SetPosition({to.x, surface->Object().Position().y, to.z});
            return;
        }
    }
}

}  // namespace engine
