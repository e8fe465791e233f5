/*
 * Draws a smooth curve through control points and lets callers address it by distance travelled,
 * so movement along it keeps a near-even speed. The curve is sampled once into matching tables of
 * positions and running lengths, built on first use. Locate turns a distance into a segment and
 * parameter through those tables, and the exact curve is then evaluated there. SplineFollower
 * advances a distance each frame and places its object from the position and tangent found.
 */
#include "engine/motion/Spline.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// Knots closer than this are treated as this far apart, so repeated points do not divide by 0.
constexpr float MinKnotGap = 1e-4f;
/// Step of the parameter used to take the tangent, as a fraction of a segment.
constexpr float TangentStep = 1e-3f;

/// Centripetal Catmull-Rom between p1 and p2 (Barry and Goldman's pyramid).
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    // The square root makes the spacing centripetal: points 4 units apart get knots 2 apart. This
    // avoids loops and cusps within a segment when points are unevenly spaced.
    auto knot = [](float previous, Vec3 a, Vec3 b) {
        return previous + std::max(MinKnotGap, std::sqrt(glm::length(b - a)));
    };
    const float t0 = 0.f;
    const float t1 = knot(t0, p0, p1);
    const float t2 = knot(t1, p1, p2);
    const float t3 = knot(t2, p2, p3);
    // Maps t = 0 to p1 and t = 1 to p2; the outer points only shape the bend.
    const float u = t1 + (t2 - t1) * t;
    auto blend = [u](Vec3 a, Vec3 b, float ta, float tb) {
        return a * ((tb - u) / (tb - ta)) + b * ((u - ta) / (tb - ta));
    };
    Vec3 a1 = blend(p0, p1, t0, t1);
    Vec3 a2 = blend(p1, p2, t1, t2);
    Vec3 a3 = blend(p2, p3, t2, t3);
    Vec3 b1 = blend(a1, a2, t0, t2);
    Vec3 b2 = blend(a2, a3, t1, t3);
    return blend(b1, b2, t1, t2);
}

}  // namespace

void Spline::Describe(Fields<Spline>& fields) {
    fields.Add("points", &Spline::points)
        .Add("closed", &Spline::closed)
        .Add("samplesPerSegment", &Spline::samplesPerSegment);
}

// A closed curve has one more segment, from the last point back to the first.
int Spline::SegmentCount() const {
    const int n = static_cast<int>(points.size());
    if (n < 2) return 0;
    return closed ? n : n - 1;
}

Vec3 Spline::ControlPoint(int index) const {
    const int n = static_cast<int>(points.size());
    // The second modulo handles negatives: with 4 points, index -1 gives -1 + 4 = 3, the last
    // point.
    if (closed) return points[static_cast<size_t>(((index % n) + n) % n)];
    // Open ends continue straight, so the curve leaves its end points along the first and last
    // legs.
    if (index < 0) return points[0] * 2.f - points[1];
    // Reads two points, so callers must first make sure there is at least one segment. With end
    // points at 3 and 5 the added one is at 7.
    if (index >= n) return points[size_t(n - 1)] * 2.f - points[size_t(n - 2)];
    return points[static_cast<size_t>(index)];
}

Vec3 Spline::LocalAt(int segment, float t) const {
    return CatmullRom(ControlPoint(segment - 1), ControlPoint(segment), ControlPoint(segment + 1),
                      ControlPoint(segment + 2), t);
}

void Spline::Rebuild() {
    BuildTables();
}

// Lengths are measured in local space, before the object's transform. Entry k of both tables
// describes the same sample, and the lengths never decrease, which the search in Locate relies on.
void Spline::BuildTables() const {
    m_samples.clear();
    m_lengths.clear();
    const int segments = SegmentCount();
    if (segments == 0) return;
    const int perSegment = std::max(1, samplesPerSegment);
    const int count = segments * perSegment;
    m_samples.reserve(size_t(count) + 1);
    m_lengths.reserve(size_t(count) + 1);
    float total = 0.f;
    for (int k = 0; k <= count; ++k) {
        // The last sample would start a segment that does not exist, so it becomes the end of the
        // final one. With 3 segments of 10 samples, k = 30 gives segment 2 and t = 1.
        const int segment = std::min(k / perSegment, segments - 1);
        const float t =
            static_cast<float>(k - segment * perSegment) / static_cast<float>(perSegment);
        Vec3 sample = LocalAt(segment, t);
        if (!m_samples.empty()) total += glm::length(sample - m_samples.back());
        m_samples.push_back(sample);
        m_lengths.push_back(total);
    }
}

// Builds only when the tables are empty. After points, closed or samplesPerSegment change, Rebuild
// must be called, or distances are still read from the old curve.
void Spline::EnsureBuilt() const {
    if (m_samples.empty() && SegmentCount() > 0) BuildTables();
}

float Spline::Length() const {
    EnsureBuilt();
    return m_lengths.empty() ? 0.f : m_lengths.back();
}

// Closed curves wrap the distance and open ones clamp it. A curve with no length always gives its
// start.
Spline::Place Spline::Locate(float distance) const {
    EnsureBuilt();
    const float length = Length();
    if (m_samples.size() < 2 || length <= 0.f) return {0, 0.f};
    distance = closed ? math::Repeat(distance, length) : std::clamp(distance, 0.f, length);
    // Finds the last sample at or before the distance. With lengths 0, 1, 3 and distance 2 that is
    // k = 1, halfway to the next sample.
    auto upper = std::upper_bound(m_lengths.begin(), m_lengths.end(), distance);
    size_t k = upper == m_lengths.begin() ? 0 : size_t(upper - m_lengths.begin()) - 1;
    // At the full length the search gives the last sample, which has no successor, so step back to
    // the final pair.
    k = std::min(k, m_lengths.size() - 2);
    const float span = m_lengths[k + 1] - m_lengths[k];
    const float within = span > 0.f ? (distance - m_lengths[k]) / span : 0.f;
    const int perSegment = std::max(1, samplesPerSegment);
    // Undoes the sample numbering of BuildTables, so samplesPerSegment must be the value the
    // tables were built with. At 2 per segment, k = 1 and within = 0.5 give u = 0.75: segment 0, t
    // = 0.75.
    const float u = (static_cast<float>(k) + within) / static_cast<float>(perSegment);
    const int segment = std::min(static_cast<int>(u), SegmentCount() - 1);
    return {segment, std::clamp(u - static_cast<float>(segment), 0.f, 1.f)};
}

Vec3 Spline::PositionAtDistance(float distance) const {
    if (points.empty()) return Object().Position();
    if (SegmentCount() == 0) return Object().TransformPoint(points[0]);
    Place place = Locate(distance);
    return Object().TransformPoint(LocalAt(place.segment, place.t));
}

// Fractions outside 0..1 wrap on a closed curve and stop at the ends of an open one.
Vec3 Spline::PositionAt(float fraction) const {
    return PositionAtDistance(fraction * Length());
}

Vec3 Spline::TangentAtDistance(float distance) const {
    if (SegmentCount() == 0) return Object().Forward();
    Place place = Locate(distance);
    // The difference is taken across the point but never leaves its segment, so at t = 0 or 1 it
    // becomes one-sided. Its size does not matter, as the result is normalized.
    const float before = std::max(0.f, place.t - TangentStep);
    const float after = std::min(1.f, place.t + TangentStep);
    Vec3 local = LocalAt(place.segment, after) - LocalAt(place.segment, before);
    Vec3 world = Object().TransformDirection(local);
    const float size = glm::length(world);
    return size > 0.f ? world / size : Object().Forward();
}

// Searches the straight legs between samples rather than the curve itself, so more samples per
// segment give a closer answer.
float Spline::NearestDistance(Vec3 world) const {
    EnsureBuilt();
    if (m_samples.size() < 2) return 0.f;
    const Vec3 local = Object().InverseTransformPoint(world);
    float best = 0.f;
    float bestGap = -1.f;
    for (size_t k = 0; k + 1 < m_samples.size(); ++k) {
        const Vec3 a = m_samples[k];
        const Vec3 leg = m_samples[k + 1] - a;
        const float legSquared = glm::dot(leg, leg);
        // Projects the point on the leg and clamps to its ends; a leg of no length counts as its
        // start, which avoids dividing by 0.
        const float along =
            legSquared > 0.f ? std::clamp(glm::dot(local - a, leg) / legSquared, 0.f, 1.f) : 0.f;
        const Vec3 closest = a + leg * along;
        const float gap = glm::dot(local - closest, local - closest);
        // Gaps are squared, so -1 can stand for none yet. On a tie the earlier leg wins.
        if (bestGap < 0.f || gap < bestGap) {
            bestGap = gap;
            best = m_lengths[k] + (m_lengths[k + 1] - m_lengths[k]) * along;
        }
    }
    return best;
}

// The follower.

void SplineFollower::Describe(Fields<SplineFollower>& fields) {
    fields.Add("spline", &SplineFollower::spline)
        .Add("speed", &SplineFollower::speed)
        .Add("distance", &SplineFollower::distance)
        .Add("offset", &SplineFollower::offset)
        .Add("followRotation", &SplineFollower::followRotation)
        .Add("loop", &SplineFollower::loop)
        .Add("running", &SplineFollower::running);
}

void SplineFollower::OnFrame() {
    if (!running || !spline) return;
    const float length = spline->Length();
    distance += speed * Time::DeltaTime();
    bool ended = false;
    if (loop) {
        distance = length > 0.f ? math::Repeat(distance, length) : 0.f;
    } else if (distance >= length && speed >= 0.f) {
        distance = length;
        ended = true;
    } else if (distance <= 0.f && speed < 0.f) {
        distance = 0.f;
        ended = true;
    }
    // Placed before the event, so listeners find the object at the end point.
    Place();
    if (ended) {
        // Cleared before the event, so a listener can set it again to start another run.
        running = false;
        onEnd.Invoke();
    }
}

void SplineFollower::Place() {
    if (!spline) return;
    Vec3 forward = spline->TangentAtDistance(distance);
    // Moving backwards turns the whole frame around, so the object faces its motion and a sideways
    // offset changes sides.
    if (speed < 0.f) forward = -forward;
    const Vec3 worldUp{0.f, 1.f, 0.f};
    Vec3 right = glm::cross(worldUp, forward);
    // Going straight up or down there is no sideways from the world's up: take the spline's.
    if (glm::dot(right, right) < 1e-8f) right = spline->Object().Right();
    // Normalizing a zero vector would give NaN, which the check above prevents for a vertical
    // path.
    right = glm::normalize(right);
    const Vec3 up = glm::cross(forward, right);
    const Vec3 base = spline->PositionAtDistance(distance);
    // The offset is measured along the path's own axes: for a path along +z, right is +x and up is
    // +y. It applies even when the rotation is not followed.
    Object().SetPosition(base + right * offset.x + up * offset.y + forward * offset.z);
    if (followRotation) Object().SetRotation(math::LookRotation(forward, up));
}

}  // namespace engine
