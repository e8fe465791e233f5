#pragma once
// Fonts through FreeType with a bitmap atlas filled on demand. The default face covers
// Simplified Chinese.

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct GlyphQuad {
    Rect rect;  ///< In text units: baseline-relative, y up.
    Rect uv;    ///< In the atlas texture.
    Color color;
};

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                       LowerLeft, LowerCenter, LowerRight };

struct TextStyle {
    float size = 40.f;          ///< Pixels per em.
    Color color = Color::White;
    TextAlign align = TextAlign::MiddleCenter;
    bool wrap = true;
    bool richText = true;       ///< <color=#RRGGBB>, <b>, <size=N> tags.
    float lineSpacing = 1.f;
    bool bestFit = false;       ///< Shrinks the size (to `minSize`) until the text fits.
    float minSize = 20.f;
    bool bold = false;
};

struct TextLayout {
    std::vector<GlyphQuad> glyphs;  ///< Positioned inside the box, origin at its lower-left.
    Vec2 size{0.f};                 ///< Extent of the laid-out text.
    float usedSize = 0.f;           ///< Size after best fit.
};

class Font {
public:
    using IsAsset = void;
    static constexpr const char* KindName = "font";

    /// The default face (WenQuanYi Micro Hei); throws with a clear message when it is missing.
    static std::shared_ptr<Font> Default();
    static std::shared_ptr<Font> FromFile(const std::string& file);
    ~Font();

    /// Lays out text in a box of `box` size (pixels). Glyphs are rasterised on first use.
    TextLayout Layout(std::string_view text, Vec2 box, const TextStyle& style);
    /// Width of one line without wrapping.
    float MeasureLine(std::string_view text, float size);
    /// The atlas; may grow, so fetch it after Layout.
    const std::shared_ptr<Texture>& Atlas() const;

    struct Impl;

private:
    Font() = default;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
