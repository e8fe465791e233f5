#pragma once
// A two-colour background fader. It paints a vertical gradient into the texture of a
// full-screen image and fades both colours from those on screen to new ones over a given time.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace Tessarun::Modules {

/// A tall, one-pixel-wide texture holding a top-to-bottom blend, for backgrounds and test images.
class GradientTexture {
public:
    /// Writes the blend into the image's texture (made on first use).
    void Paint(engine::RawImage& image, engine::Color top, engine::Color bottom);

private:
    std::shared_ptr<engine::Texture> m_texture;
};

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

    GradientTexture m_texture;
};

}  // namespace Tessarun::Modules
