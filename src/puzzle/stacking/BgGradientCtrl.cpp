/*
 * Keeps three colour pairs, start, current and end, and blends between them frame by frame.
 * ChangeColor only records a fade; ColorGradient, run from OnFrame, advances it and paints the
 * result through Write. The current pair is what links one fade to the next, so it is kept up to
 * date even when no image is set.
 */
#include "puzzle/stacking/BgGradientCtrl.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <fmt/format.h>

namespace Tessarun::Modules {

void PaintGradient(engine::RawImage& image, engine::Color top, engine::Color bottom) {
    image.texture = nullptr;
    image.verticalGradient = true;
    image.color = bottom;
    image.topColor = top;
}

void BgGradientCtrl::Describe(engine::Fields<BgGradientCtrl>& fields) {
    fields.Add("bgImage", &BgGradientCtrl::bgImage).Add("gradientTime", &BgGradientCtrl::gradientTime);
}

std::string BgGradientCtrl::ColorText(engine::Color c) {
    return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", c.r, c.g, c.b, c.a);
}

void BgGradientCtrl::Write(engine::Color top, engine::Color bottom) {
    if (bgImage) PaintGradient(*bgImage, top, bottom);
}

void BgGradientCtrl::SetColor(engine::Color topColor, engine::Color bottomColor) {
    Write(topColor, bottomColor);
    // Time already elapsed is kept: a fade that is 4 of 8 seconds in next shows about an even mix
    // of these colours and the end ones.
    startTopColor = currentTopColor = topColor;
    startBottomColor = currentBottomColor = bottomColor;
    engine::Log::Info("BgColor reset. StartTop: " + ColorText(topColor) + " StartBottom: " + ColorText(bottomColor));
}

void BgGradientCtrl::ChangeColor(engine::Color topColor, engine::Color bottomColor, float seconds) {
    engine::Log::Info("currentTopColor = " + ColorText(currentTopColor) + "\ncurrentBottomColor = " +
                      ColorText(currentBottomColor));
    // Starting from the current pair lets a new fade interrupt a running one without a jump in
    // colour.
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
    // Two seconds into an eight-second fade gives 0.25. A length of zero or less counts as
    // finished, so the end colours appear on the next frame.
    float t = gradientTime > 0.f ? elaspedTime / gradientTime : 1.f;
    if (t < 1.f) {
        currentTopColor = engine::Color::Lerp(startTopColor, endTopColor, t);
        currentBottomColor = engine::Color::Lerp(startBottomColor, endBottomColor, t);
        Write(currentTopColor, currentBottomColor);
        return;
    }
    // The last step writes the end colours themselves, since the blend above stops short of them.
    Write(endTopColor, endBottomColor);
    currentTopColor = startTopColor = endTopColor;
    currentBottomColor = startBottomColor = endBottomColor;
    isGradientUpdate = false;
    elaspedTime = 0.f;
}

}  // namespace Tessarun::Modules
