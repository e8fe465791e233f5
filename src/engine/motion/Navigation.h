#pragma once
// Navigation: walkable surfaces made of rectangles, and agents that move over them. An agent's
// Move() slides along a surface's edges and keeps the agent at the surface's height, so a
// scripted mover cannot leave the ground it was put on. With no surface in the world an agent
// moves freely.

#include "engine/core/Component.h"

#include <vector>

namespace engine {

/// Walkable ground: rectangles in this object's horizontal plane, each (centre x, centre z,
/// width, depth) in local units, at the object's height. The object may be turned about y.
class NavSurface final : public Component {
public:
    std::vector<Vec4> areas;

    static void Describe(Fields<NavSurface>& fields);

    /// Whether the world point lies over one of the areas (its height is ignored).
    bool Contains(Vec3 world) const;
    /// The nearest point on the surface to `world`, at the surface's height.
    Vec3 Nearest(Vec3 world) const;

private:
    void OnActivate() override;
    void OnDeactivate() override;
};

namespace Navigation {
/// The point on any active surface nearest to `world` within `maxDistance` (horizontally);
/// false when there is none.
bool SamplePosition(Vec3 world, float maxDistance, Vec3& found);
/// Whether any active surface lies under the point.
bool OnSurface(Vec3 world);
/// Whether any surface is active.
bool HasSurfaces();
}  // namespace Navigation

/// Moves its object over the navigation surfaces.
class NavAgent final : public Component {
public:
    float speed = 3.5f;      ///< Units a second, for movers that read it.
    bool isStopped = false;  ///< A stopped agent ignores Move().

    static void Describe(Fields<NavAgent>& fields);

    /// Moves by `offset` (world units). A step that would leave the surface keeps the part along
    /// each axis that stays on it; a step with no such part is refused.
    void Move(Vec3 offset);
    void Stop() { isStopped = true; }
    void Resume() { isStopped = false; }
};

}  // namespace engine
