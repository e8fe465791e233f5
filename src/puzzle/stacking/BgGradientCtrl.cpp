#include "puzzle/stacking/BgGradientCtrl.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <fmt/format.h>

namespace Tessarun::Modules {

namespace {
constexpr int GradientRows = 64;  ///< Enough steps that no banding shows on a phone screen.
}

void GradientTexture::Paint(engine::RawImage& image, engine::Color top, engine::Color bottom) {
    engine::PixelImage pixels;
    pixels.width = 1;
    pixels.height = GradientRows;
    pixels.pixels.resize(static_cast<size_t>(GradientRows) * 4);
    for (int row = 0; row < GradientRows; ++row) {
        // Rows run from the bottom up.
        float t = static_cast<float>(row) / static_cast<float>(GradientRows - 1);
        pixels.SetPixel(0, row, engine::Color::Lerp(bottom, top, t));
    }
    if (!m_texture || image.texture != m_texture) {
        m_texture = engine::Texture::FromImage(pixels, engine::Texture::Filter::Linear, engine::Texture::Wrap::Clamp);
        image.texture = m_texture;
    } else {
        m_texture->Update(pixels);
    }
}

void BgGradientCtrl::Describe(engine::Fields<BgGradientCtrl>& fields) {
    fields.Add("bgImage", &BgGradientCtrl::bgImage).Add("gradientTime", &BgGradientCtrl::gradientTime);
}

std::string BgGradientCtrl::ColorText(engine::Color c) {
    return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", c.r, c.g, c.b, c.a);
}

void BgGradientCtrl::Write(engine::Color top, engine::Color bottom) {
    if (bgImage) m_texture.Paint(*bgImage, top, bottom);
}

void BgGradientCtrl::SetColor(engine::Color topColor, engine::Color bottomColor) {
    Write(topColor, bottomColor);
    startTopColor = currentTopColor = topColor;
    startBottomColor = currentBottomColor = bottomColor;
    engine::Log::Info("BgColor reset. StartTop: " + ColorText(topColor) + " StartBottom: " + ColorText(bottomColor));
}

void BgGradientCtrl::ChangeColor(engine::Color topColor, engine::Color bottomColor, float seconds) {
    engine::Log::Info("currentTopColor = " + ColorText(currentTopColor) + "\ncurrentBottomColor = " +
                      ColorText(currentBottomColor));
    startTopColor = currentTopColor;
    startBottomColor = currentBottomColor;
    isGradientUpdate = true;
    gradientTime = seconds;
    elaspedTime = 0.f;
    endTopColor = topColor;
    endBottomColor = bottomColor;
    engine::Log::Info("BgColor changed. EndTop: " + ColorText(topColor) + " EndBottom: " + ColorText(bottomColor));
}

void BgGradientCtrl::ColorGradient() {
    if (!isGradientUpdate) return;
    elaspedTime += engine::Time::DeltaTime();
    float t = gradientTime > 0.f ? elaspedTime / gradientTime : 1.f;
    if (t < 1.f) {
        currentTopColor = engine::Color::Lerp(startTopColor, endTopColor, t);
        currentBottomColor = engine::Color::Lerp(startBottomColor, endBottomColor, t);
        Write(currentTopColor, currentBottomColor);
        return;
    }
    Write(endTopColor, endBottomColor);
    currentTopColor = startTopColor = endTopColor;
    currentBottomColor = startBottomColor = endBottomColor;
    isGradientUpdate = false;
    elaspedTime = 0.f;
}

}  // namespace Tessarun::Modules
