/*
 * Implements independent helpers that share no state with one another. The frame-rate text, the
 * delayed reveal and the ambient light each need only a method or two. The screen reader works in
 * stages: OnStart fixes the size of a pixel buffer, OnAfterRender refreshes it from the camera on
 * the same object, and a mouse press seen in OnFrame looks a pixel up in it.
 */
#include "shell/SmallComponents.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"

#include <fmt/format.h>

#include <algorithm>

void FPSDisplay::Describe(engine::Fields<FPSDisplay>& fields) {
    fields.Add("fpsDisplay", &FPSDisplay::fpsDisplay)
        .Add("updateInterval", &FPSDisplay::updateInterval);
}

void FPSDisplay::OnFrame() {
    // Moves the average a tenth of the way to the latest frame time, so one slow frame barely
    // shows: from 0.020 s, a 0.030 s frame gives 0.021 s, displayed as 48. Unscaled time keeps
    // slow motion out of the figure.
    m_deltaTime += (engine::Time::UnscaledDeltaTime() - m_deltaTime) * 0.1f;
    m_timeLeft -= engine::Time::DeltaTime();
    if (m_timeLeft > 0.f) return;
    // The zero check prevents a division by zero before any frame time has been measured.
    if (fpsDisplay && m_deltaTime > 0.f)
        fpsDisplay->SetText(fmt::format("FPS: {:.0f}", 1.f / m_deltaTime));
    m_timeLeft = updateInterval;
}

void Delay::Describe(engine::Fields<Delay>& fields) {
    fields.Add("delayTime", &Delay::delayTime);
}

void Delay::OnStart() {
    // Delayed calls survive hiding, so the object can hide itself and come back.
    Object().SetActive(false);
    Invoke("Show", delayTime, [this] { Object().SetActive(true); });
}

void BgColorSetter::Describe(engine::Fields<BgColorSetter>& fields) {
    fields.Add("ambientMode", &BgColorSetter::ambientMode)
        .Add("ambientIntensity", &BgColorSetter::ambientIntensity)
        .Add("ambientSkyColor", &BgColorSetter::ambientSkyColor)
        .Add("ambientEquatorColor", &BgColorSetter::ambientEquatorColor)
        .Add("ambientGroundColor", &BgColorSetter::ambientGroundColor);
}

void BgColorSetter::OnStart() {
    engine::RenderSettings& settings = engine::RenderSettings::Current();
    // Flat light uses white for both sky and ground; the colour fields are ignored and only the
    // intensity is read.
    if (ambientMode == 1) {
        settings.ambientSky = engine::Color::White;
        settings.ambientGround = engine::Color::White;
        settings.ambientIntensity = ambientIntensity;
    } else if (ambientMode == 2) {
        // The renderer blends sky and ground; the equator colour is their meeting line and
        // so is already their mix.
        settings.ambientSky = ambientSkyColor;
        settings.ambientGround = ambientGroundColor;
        settings.ambientIntensity = ambientIntensity;
    }
}

void TestScript::Describe(engine::Fields<TestScript>& fields) {}

void TestScript::OnStart() {
    // The size is taken once, so a later change of screen size does not alter the buffer.
    m_image.width = std::min(CaptureWidth, engine::Screen::Width);
    m_image.height = std::min(CaptureHeight, engine::Screen::Height);
    // The cast comes first so that the whole product is computed as size_t. With four values per
    // pixel, a full 1080 by 1920 capture holds 8,294,400.
    m_image.pixels.assign(size_t(m_image.width) * m_image.height * 4, 0);
    m_texture = engine::Texture::FromImage(m_image);
}

void TestScript::OnAfterRender() {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera || m_image.width == 0) return;
    engine::PixelImage frame = camera->ReadLastFrame();
    // Copy what the frame has of the kept rectangle; the rest stays as it was.
    const int width = std::min(m_image.width, frame.width);
    const int height = std::min(m_image.height, frame.height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            m_image.SetPixel(x, y, frame.GetPixel(x, y));
    }
    m_texture->Update(m_image);
}

void TestScript::OnFrame() {
    if (engine::Input::GetMouseButtonDown(0)) GetPixelFromMouseInput();
}

engine::Color TestScript::PixelAt(engine::Vec2 screen) const {
    // Must come before the clamps: with a zero size the upper bound would be -1, below the lower
    // bound 0, which std::clamp does not allow.
    if (m_image.width == 0 || m_image.height == 0) return engine::Color::Clear;
    // The fraction is dropped before clamping: in a buffer 1080 wide, 1500.7 becomes 1079 and -3
    // becomes 0.
    const int x = std::clamp(int(screen.x), 0, m_image.width - 1);
    const int y = std::clamp(int(screen.y), 0, m_image.height - 1);
    return m_image.GetPixel(x, y);
}

void TestScript::GetPixelFromMouseInput() {
    const engine::Color color = PixelAt(engine::Input::MousePosition());
    engine::Log::Info(fmt::format("Mouse pointed pixel: RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})",
                                  color.r, color.g, color.b, color.a));
}

void OutFitSafeArea::Describe(engine::Fields<OutFitSafeArea>& fields) {
    fields.Add("_selfRect", &OutFitSafeArea::_selfRect);
}
