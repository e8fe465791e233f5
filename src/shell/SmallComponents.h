#pragma once
// Small components of the developer scenes: a frame-rate readout, a delayed reveal, the scene's
// ambient light, and a screen reader that reports the colour under the pointer.

#include "engine/core/Component.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <memory>

/// Shows the smoothed frame rate.
class FPSDisplay final : public engine::Component {
public:
    engine::Ref<engine::Text> fpsDisplay;
    float updateInterval = 0.1f;  ///< Seconds between refreshes.

    static void Describe(engine::Fields<FPSDisplay>& fields);

private:
    void OnFrame() override;
    float m_deltaTime = 0.f;
    float m_timeLeft = 0.f;
};

/// Hides its object at start and shows it again after `delayTime` seconds.
class Delay final : public engine::Component {
public:
    float delayTime = 1.f;
    static void Describe(engine::Fields<Delay>& fields);

private:
    void OnStart() override;
};

/// Sets the scene's ambient light at start: 1 flat, 2 sky and ground colours; others nothing.
class BgColorSetter final : public engine::Component {
public:
    int ambientMode = 1;
    float ambientIntensity = 1.f;
    engine::Color ambientSkyColor = engine::Color::White;
    engine::Color ambientEquatorColor = engine::Color::Bytes(181, 181, 181);
    engine::Color ambientGroundColor = engine::Color::Bytes(127, 127, 127);

    static void Describe(engine::Fields<BgColorSetter>& fields);

private:
    void OnStart() override;
};

/// Reads the drawn screen after each frame of its camera and logs the colour under the pointer.
class TestScript final : public engine::Component {
public:
    /// The part of the screen kept, clamped to the screen that is actually there.
    static constexpr int CaptureWidth = 1080;
    static constexpr int CaptureHeight = 1920;

    static void Describe(engine::Fields<TestScript>& fields);
    /// Logs "Mouse pointed pixel: " with the colour under the pointer.
    void GetPixelFromMouseInput();
    /// The kept colour at a screen point, clamped to the kept rectangle.
    engine::Color PixelAt(engine::Vec2 screen) const;
    const engine::PixelImage& Captured() const { return m_image; }

private:
    void OnStart() override;
    void OnAfterRender() override;
    void OnFrame() override;
    engine::PixelImage m_image;
    std::shared_ptr<engine::Texture> m_texture;
};

/// Safe-area placeholder: its start changes nothing.
class OutFitSafeArea final : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _selfRect;
    static void Describe(engine::Fields<OutFitSafeArea>& fields);
};

/// Empty components kept for scenes that name them.
class CallPool final : public engine::Component {};
class GetTestFindReferencer final : public engine::Component {};
class MonoSingletonExample final : public engine::Component {};
