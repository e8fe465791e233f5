#pragma once
// Cameras draw the world in order of `depth`. The screen is 1080 x 2248 logical units; a camera
// can be read back exactly at that size.

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

#include <optional>

namespace engine {

enum class CameraClear { Color, Gradient, DepthOnly, Nothing };

class Camera final : public Component {
public:
    bool orthographic = false;
    float fieldOfView = 60.f;      ///< Vertical, degrees.
    float orthographicSize = 5.f;  ///< Half the view's height, world units.
    float nearClip = 0.3f;
    float farClip = 1000.f;
    float depth = 0.f;             ///< Lower draws first.
    CameraClear clear = CameraClear::Color;
    Color background = Color::Hex("#87B5E8");
    Color backgroundTop = Color::Hex("#CFE6FF");  ///< Gradient clears blend bottom to top.
    uint32_t cullingMask = 0xFFFFFFFFu;           ///< Bit per layer.
    Rect viewport{0.f, 0.f, 1.f, 1.f};            ///< In fractions of the screen.
    bool glow = false;                            ///< Adds the emission glow pass.

    static void Describe(Fields<Camera>& fields);

    /// The enabled camera tagged "MainCamera" (the first found), or nullptr.
    static Camera* Main();
    static std::vector<Camera*> AllEnabled();

    // Conversions in logical screen units, origin bottom-left; z of a screen point is the
    // distance in front of the camera.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    struct Ray ScreenPointToRay(Vec2 screen) const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    float Aspect() const;

    /// Draws this camera off screen at the logical size and returns the pixels (1080 x 2248),
    /// with no smoothing and nothing of the host drawn over it. Needs a GL context.
    PixelImage ReadPixels();
    /// The frame this camera drew last, read back exactly; valid inside OnAfterRender.
    PixelImage ReadLastFrame();
    /// Asks for the current frame to be drawn even in a headless run, which otherwise draws only
    /// the frames someone looks at, so that OnAfterRender hooks that read the screen get one.
    static void RequestFrame();
};

}  // namespace engine
