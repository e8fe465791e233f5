#pragma once
// A two-colour background fader. It draws a vertical gradient on a full-screen image through the
// image's vertex colours and fades both colours from those on screen to new ones over a given time.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace Tessarun::Modules {

/// Shows a top-to-bottom blend on an image, for backgrounds and test images. Only vertex colours
/// change, so a fade costs nothing beyond drawing the image.
void PaintGradient(engine::RawImage& image, engine::Color top, engine::Color bottom);

class BgGradientCtrl final : public engine::Component {
public:
    engine::Ref<engine::RawImage> bgImage;
    engine::Color startTopColor{0.f, 0.f, 0.f, 0.f};
    engine::Color startBottomColor{0.f, 0.f, 0.f, 0.f};
    engine::Color currentTopColor{0.f, 0.f, 0.f, 0.f};
    engine::Color currentBottomColor{0.f, 0.f, 0.f, 0.f};
    engine::Color endTopColor{0.f, 0.f, 0.f, 0.f};
    engine::Color endBottomColor{0.f, 0.f, 0.f, 0.f};
    float gradientTime = 8.f;  ///< Seconds of the running fade.
    float elaspedTime = 0.f;   ///< Game seconds since the running fade began.
    bool isGradientUpdate = false;

    static void Describe(engine::Fields<BgGradientCtrl>& fields);

    /// Shows the colours at once; a running fade goes on from them towards its end.
    void SetColor(engine::Color topColor, engine::Color bottomColor);
    void ChangeColor(engine::Color topColor, engine::Color bottomColor) { ChangeColor(topColor, bottomColor, 8.f); }
    void ChangeColor(engine::Color topColor, engine::Color bottomColor, float seconds);
    bool GetGradientUpdateStatus() const { return isGradientUpdate; }

    /// The engine's text form of a colour: RGBA with three decimals.
    static std::string ColorText(engine::Color color);

private:
    void OnFrame() override { ColorGradient(); }
    void ColorGradient();
    void Write(engine::Color top, engine::Color bottom);
};

}  // namespace Tessarun::Modules
