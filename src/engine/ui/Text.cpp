/*
 * Turns a label's string into textured glyph quads and tells how large that string wants to be.
 * Draw lays the text out inside the widget's rectangle, then adds the same glyphs in layers:
 * shadow, outline, and the letters last, since later quads cover earlier ones. PreferredSize runs
 * layouts of its own and adds no quads. Both fill an unset font with the default one and keep it
 * for later calls.
 */
#include "engine/ui/Graphic.h"

#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicFields.h"
#include "engine/ui/UIDraw.h"

namespace engine {

namespace {
/// Directions of the outline's copies: the eight compass points.
constexpr Vec2 OutlineDirections[8] = {{1.f, 0.f},        {0.707f, 0.707f}, {0.f, 1.f},
                                       {-0.707f, 0.707f}, {-1.f, 0.f},      {-0.707f, -0.707f},
                                       {0.f, -1.f},       {0.707f, -0.707f}};
}  // namespace

void Text::Describe(Fields<Text>& fields) {
    ui::AddGraphicFields(fields);
    fields.Add("text", &Text::text)
        .Add("fontSize", &Text::fontSize)
        .Add("alignment", &Text::alignment)
        .Add("wrap", &Text::wrap)
        .Add("richText", &Text::richText)
        .Add("bestFit", &Text::bestFit)
        .Add("minSize", &Text::minSize)
        .Add("lineSpacing", &Text::lineSpacing)
        .Add("bold", &Text::bold)
        .Add("outlineColor", &Text::outlineColor)
        .Add("outlineWidth", &Text::outlineWidth)
        .Add("shadowColor", &Text::shadowColor)
        .Add("shadowOffset", &Text::shadowOffset)
        .Add("font", &Text::font);
}

void Text::Draw(UIDrawList& list) {
    const RectTransform* rect = Rectangle();
    if (!rect || text.empty()) return;
    const Color tint = EffectiveColor();
    // Stopping before the layout spares a faded-out label the glyph work. Shadow and outline would
    // vanish too, as their alpha is multiplied by this one.
    if (tint.a <= 0.f) return;
    if (!font) font = Font::Default();
    if (!font) return;
    const engine::Rect area = rect->LocalRect();
    TextStyle style;
    style.size = fontSize;
    style.color = tint;
    style.align = alignment;
    style.wrap = wrap;
    style.richText = richText;
    style.lineSpacing = lineSpacing;
    style.bestFit = bestFit;
    style.minSize = minSize;
    style.bold = bold;
    const TextLayout layout = font->Layout(text, area.Size(), style);
    const std::shared_ptr<Texture>& atlas = font->Atlas();
    // Glyph rectangles are relative to the area's minimum corner: a glyph at x 10 in an area that
    // starts at -100 lands at -90.
    const Vec2 origin = area.Min();
    // Rich-text colours carry their own alpha; the group's fade applies on top.
    const float fade = tint.a;
    auto copies = [&](Vec2 offset, Color color) {
        const Color faded = color.WithAlpha(color.a * fade);
        for (const GlyphQuad& glyph : layout.glyphs) {
            const engine::Rect at{glyph.rect.x + origin.x + offset.x,
                                  glyph.rect.y + origin.y + offset.y, glyph.rect.width,
                                  glyph.rect.height};
            list.AddQuad(at, glyph.uv, faded, atlas);
        }
    };
    if (shadowColor.a > 0.f) copies(shadowOffset, shadowColor);
    if (outlineColor.a > 0.f) {
        // The diagonals are 0.707 long on each axis, so every copy lies about outlineWidth away. A
        // glyph with both shadow and outline costs ten quads: one, eight and the letter itself.
        for (Vec2 direction : OutlineDirections)
            copies(direction * outlineWidth, outlineColor);
    }
    for (const GlyphQuad& glyph : layout.glyphs) {
        const engine::Rect at{glyph.rect.x + origin.x, glyph.rect.y + origin.y, glyph.rect.width,
                              glyph.rect.height};
        Color color = glyph.color;
        list.AddQuad(at, glyph.uv, color, atlas);
    }
}

bool Text::HitTestLocal(Vec2 localPoint, const engine::Rect& rect) const {
    // An empty label covers nothing.
    return !text.empty() && Graphic::HitTestLocal(localPoint, rect);
}

Vec2 Text::PreferredSize() {
    if (!font) font = Font::Default();
    if (!font) return {0.f, 0.f};
    TextStyle style;
    style.size = fontSize;
    style.richText = richText;
    style.lineSpacing = lineSpacing;
    style.bold = bold;
    // The first pass measures the text without wrapping, in a box too large to limit it.
    style.wrap = false;
    style.align = TextAlign::LowerLeft;
    const Vec2 unwrapped = font->Layout(text, {1e6f, 1e6f}, style).size;
    const RectTransform* rect = Rectangle();
    if (!wrap || !rect) return unwrapped;
    style.wrap = true;
    const Vec2 wrapped = font->Layout(text, {rect->LocalRect().width, 1e6f}, style).size;
    return {unwrapped.x, wrapped.y};
}

}  // namespace engine
