#pragma once
// Splines through control points (Catmull-Rom, centripetal) with an arc-length table, and a
// follower that moves an object along one at a speed.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace engine {

class Spline final : public Component {
public:
    std::vector<Vec3> points;  ///< Local to the object.
    bool closed = false;
    int samplesPerSegment = 16;

    static void Describe(Fields<Spline>& fields);

    /// World position at a fraction 0 to 1 of the length.
    Vec3 PositionAt(float fraction) const;
    /// World position at a distance along the spline.
    Vec3 PositionAtDistance(float distance) const;
    Vec3 TangentAtDistance(float distance) const;
    /// In the spline object's own units (equal to world units when it is not scaled).
    float Length() const;
    /// Distance along the spline of the point nearest to `world`.
    float NearestDistance(Vec3 world) const;
    /// Call after editing `points`.
    void Rebuild();

private:
    struct Place {
        int segment = 0;
        float t = 0.f;
    };
    void OnCreate() override { Rebuild(); }
    int SegmentCount() const;
    Vec3 ControlPoint(int index) const;
    Vec3 LocalAt(int segment, float t) const;
    /// The segment and its parameter at a distance (wrapped when closed, clamped when open).
    Place Locate(float distance) const;
    void BuildTables() const;
    /// Builds the tables on first use, for splines whose points were set before they existed.
    void EnsureBuilt() const;
    mutable std::vector<float> m_lengths;  ///< Cumulative, one per sample.
    mutable std::vector<Vec3> m_samples;   ///< Local.
};

class SplineFollower final : public Component {
public:
    Ref<Spline> spline;
    float speed = 5.f;            ///< Units a second; negative runs backwards.
    float distance = 0.f;         ///< Where along the spline the object is.
    Vec3 offset{0.f};             ///< In the spline's frame: x right, y up.
    bool followRotation = true;
    bool loop = false;
    bool running = true;
    Event<> onEnd;

    static void Describe(Fields<SplineFollower>& fields);
    void Place();

private:
    void OnFrame() override;
};

}  // namespace engine
