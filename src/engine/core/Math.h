#pragma once
// Vectors, colours and rectangles shared by every module.
// Axes are left-handed: x right, y up, z away from the viewer. Euler angles are degrees and turn
// about z first, then x, then y.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string_view>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// Linear RGBA colour, each channel 0 to 1.
struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.f)
        : r(red), g(green), b(blue), a(alpha) {}

    /// Parses "#RRGGBB" or "#RRGGBBAA"; returns white for anything else.
    static Color Hex(std::string_view text);
    static constexpr Color Bytes(int red, int green, int blue, int alpha = 255) {
        return {red / 255.f, green / 255.f, blue / 255.f, alpha / 255.f};
    }
    static Color Lerp(const Color& from, const Color& to, float t);

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Vec4 ToVec4() const { return {r, g, b, a}; }
    bool operator==(const Color&) const = default;

    static const Color White, Black, Clear, Red, Green, Blue, Yellow, Gray;
};

/// Axis-aligned rectangle: position is the lower-left corner.
struct Rect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vec2 Size() const { return {width, height}; }
    bool Contains(Vec2 point) const {
        return point.x >= x && point.y >= y && point.x <= x + width && point.y <= y + height;
    }
    Rect Intersect(const Rect& other) const;
    bool operator==(const Rect&) const = default;
};

/// Axis-aligned box in world space.
struct Bounds {
    Vec3 min{0.f};
    Vec3 max{0.f};

    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
    bool Contains(Vec3 point) const {
        return point.x >= min.x && point.y >= min.y && point.z >= min.z && point.x <= max.x &&
               point.y <= max.y && point.z <= max.z;
    }
    void Encapsulate(Vec3 point);
    void Encapsulate(const Bounds& other);
    bool Intersects(const Bounds& other) const;
};

struct Ray {
    Vec3 origin{0.f};
    Vec3 direction{0.f, 0.f, 1.f};  ///< Unit length.
};

namespace math {
constexpr float Pi = 3.14159265358979f;
constexpr float Deg2Rad = Pi / 180.f;
constexpr float Rad2Deg = 180.f / Pi;

/// Rotation from Euler angles in degrees, applied about z, then x, then y.
Quat Euler(Vec3 degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
/// Euler angles in degrees (each 0 to 360) that give back the rotation.
Vec3 ToEuler(const Quat& rotation);
Quat AngleAxis(float degrees, Vec3 axis);
/// Rotation whose forward (+z) looks along `forward` with `up` kept as close as possible.
Quat LookRotation(Vec3 forward, Vec3 up = {0.f, 1.f, 0.f});
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
/// Great-circle interpolation of directions with lengths interpolated linearly.
Vec3 Slerp(Vec3 from, Vec3 to, float t);
float Clamp01(float value);
float InverseLerp(float from, float to, float value);
float Repeat(float t, float length);
float PingPong(float t, float length);
float DeltaAngle(float current, float target);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt);
}  // namespace math

}  // namespace engine
