/*
 * Colour, rectangle, box and rotation arithmetic for the engine. The functions keep no state of
 * their own; SmoothDamp carries its velocity in a variable the caller holds between calls. Euler
 * and ToEuler rest on the same turning order and must change together, and PingPong and DeltaAngle
 * build on Repeat.
 */
#include "engine/core/Math.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace engine {

const Color Color::White{1.f, 1.f, 1.f, 1.f};
const Color Color::Black{0.f, 0.f, 0.f, 1.f};
const Color Color::Clear{0.f, 0.f, 0.f, 0.f};
const Color Color::Red{1.f, 0.f, 0.f, 1.f};
const Color Color::Green{0.f, 1.f, 0.f, 1.f};
const Color Color::Blue{0.f, 0.f, 1.f, 1.f};
const Color Color::Yellow{1.f, 0.92f, 0.016f, 1.f};
const Color Color::Gray{0.5f, 0.5f, 0.5f, 1.f};

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

Color Color::Hex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return White;
    // Alpha starts at 255, so six digits give an opaque colour: "#FF8000" becomes 255, 128, 0,
    // 255.
    int bytes[4] = {255, 255, 255, 255};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        int high = HexDigit(text[i * 2]);
        int low = HexDigit(text[i * 2 + 1]);
        if (high < 0 || low < 0) return White;
        bytes[i] = high * 16 + low;
    }
    return Bytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

Color Color::Lerp(const Color& from, const Color& to, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

Rect Rect::Intersect(const Rect& other) const {
    float x0 = std::max(x, other.x);
    float y0 = std::max(y, other.y);
    float x1 = std::min(x + width, other.x + other.width);
    float y1 = std::min(y + height, other.y + other.height);
    // Rectangles that don't meet give zero size, not a negative one: spans 0 to 2 and 5 to 6 give
    // x0 = 5, x1 = 2 and width 0.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// A default box is the single point at the origin, so growing one keeps the origin inside. To fit
// a set of points, start with min and max at the first of them.
void Bounds::Encapsulate(Vec3 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
}

void Bounds::Encapsulate(const Bounds& other) {
    Encapsulate(other.min);
    Encapsulate(other.max);
}

// Boxes that only touch count as intersecting.
bool Bounds::Intersects(const Bounds& other) const {
    return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y &&
           max.y >= other.min.y && min.z <= other.max.z && max.z >= other.min.z;
}

namespace math {

// The axis may have any length but zero, which can't be normalised.
Quat AngleAxis(float degrees, Vec3 axis) {
    return glm::angleAxis(degrees * Deg2Rad, glm::normalize(axis));
}

Quat Euler(Vec3 degrees) {
    // Applied to a vector: z first, then x, then y.
    return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) *
           AngleAxis(degrees.z, {0, 0, 1});
}

namespace {
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.f);
    if (wrapped < 0.f) wrapped += 360.f;
    // Rounding noise such as -0.00001 would otherwise come out as 359.99999 instead of 0.
    if (wrapped >= 360.f - 1e-4f) wrapped = 0.f;
    return wrapped;
}
}  // namespace

Vec3 ToEuler(const Quat& q) {
    // Inverse of R = Ry * Rx * Rz.
    Mat4 m = glm::mat4_cast(glm::normalize(q));
    // Column-major: m[col][row].
    float sinX = -m[2][1];
    // Rounding can push the value just past 1, where asin gives NaN.
    sinX = std::clamp(sinX, -1.f, 1.f);
    float x = std::asin(sinX);
    float y = 0.f;
    float z = 0.f;
    // Past about 89 degrees of x, the y and z turns share an axis and can't be told apart. The
    // other branch gives the whole turn to y: (90, 30, 10) comes back as (90, 20, 0), the same
    // rotation.
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    if (glm::length(forward) < 1e-6f) return Quat{1, 0, 0, 0};
    Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    // `up` parallel to `forward` leaves no sideways direction, so z stands in for it, and then x
    // is taken directly if `forward` lies along z as well.
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3{0, 0, 1}, f);
    if (glm::length(r) < 1e-6f) r = Vec3{1, 0, 0};
    r = glm::normalize(r);
    // Recomputing up from the other two makes the axes perpendicular, as quat_cast needs a pure
    // rotation.
    Vec3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);
    return glm::quat_cast(basis);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 delta = target - current;
    float distance = glm::length(delta);
    // Returning the target within reach prevents overshoot, and the tiny-distance test guards the
    // division below.
    if (distance <= maxDelta || distance < 1e-9f) return target;
    return current + delta / distance * maxDelta;
}

Vec3 Slerp(Vec3 from, Vec3 to, float t) {
    t = Clamp01(t);
    float lengthFrom = glm::length(from);
    float lengthTo = glm::length(to);
    // A zero vector has no direction to turn, so this blends in a straight line.
    if (lengthFrom < 1e-9f || lengthTo < 1e-9f) return from + (to - from) * t;
    Vec3 a = from / lengthFrom;
    Vec3 b = to / lengthTo;
    float cosAngle = std::clamp(glm::dot(a, b), -1.f, 1.f);
    float angle = std::acos(cosAngle);
    float length = lengthFrom + (lengthTo - lengthFrom) * t;
    // For nearly equal directions the sine below approaches zero, so a normalised straight blend
    // replaces the division by it.
    if (angle < 1e-5f) return glm::normalize(a + (b - a) * t) * length;
    float sinAngle = std::sin(angle);
    Vec3 direction = (std::sin((1.f - t) * angle) * a + std::sin(t * angle) * b) / sinAngle;
    return direction * length;
}

float Clamp01(float value) { return std::clamp(value, 0.f, 1.f); }

float InverseLerp(float from, float to, float value) {
    if (from == to) return 0.f;
    return Clamp01((value - from) / (to - from));
}

float Repeat(float t, float length) {
    // Floor makes negative input wrap upwards: -30 with length 360 gives 330. The clamp catches
    // rounding at the ends; `length` must not be 0.
    return std::clamp(t - std::floor(t / length) * length, 0.f, length);
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.f);
    // With length 5, 7 stays 7 in the repeat of 10 and folds back to 5 - 2 = 3.
    return length - std::abs(t - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.f);
    // Picks the shorter way round: 350 to 10 gives 20, and 10 to 350 gives 340, then -20. Opposite
    // angles give +180.
    if (delta > 180.f) delta -= 360.f;
    return delta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    // Approximates e^-x for a critically damped spring, and stays between 0 and 1 however long the
    // step.
    float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Once the output passes the target, it is pinned there and the velocity becomes zero, so it
    // doesn't swing back.
    if ((target - current > 0.f) == (output > target)) {
        output = target;
        velocity = (output - target) / std::max(dt, 1e-6f);
    }
    return output;
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt) {
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, dt),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, dt),
            SmoothDamp(current.z, target.z, velocity.z, smoothTime, dt)};
}

}  // namespace math
}  // namespace engine
