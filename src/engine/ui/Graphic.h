#pragma once
// Widgets that draw: images (simple, sliced, filled), raw textures and rich text.

#include "engine/core/Component.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace engine {

class UIDrawList;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White;
    bool raycastTarget = true;  ///< Takes touches (and so covers what lies below).

    /// Colour with parents' canvas-group alpha applied.
    Color EffectiveColor() const;
    RectTransform* Rectangle() const;
    /// Appends this widget's quads; the list knows the current clip.
    virtual void Draw(UIDrawList& list) = 0;
    /// Whether a screen point falls on this widget for touches.
    bool HitTest(Vec2 screenPoint) const;
    /// The same for a point already in the widget's own space, where `rect` is its rectangle.
    virtual bool HitTestLocal(Vec2 localPoint, const engine::Rect& rect) const;
    void SetColor(Color value) { color = value; }
    void SetAlpha(float alpha) { color.a = alpha; }
    /// A multiplier on `color` that selectables set by state, so data colours stay intact.
    void SetTint(Color tint) { m_tint = tint; }
    Color Tint() const { return m_tint; }

protected:
    static void DescribeGraphic(Fields<Graphic>& fields);

private:
    Color m_tint = Color::White;
};

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image final : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;  ///< A white rounded-nothing rectangle when none.
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;       ///< Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    float fillAmount = 1.f;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float sliceScale = 1.f;   ///< Scales the nine-slice border.

    static void Describe(Fields<Image>& fields);
    void Draw(UIDrawList& list) override;
    void SetSprite(std::shared_ptr<Sprite> value) { sprite = std::move(value); }
    void SetFillAmount(float value);
    /// Sizes the rectangle to the sprite's natural size.
    void SetNativeSize();
};

class RawImage final : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    engine::Rect uvRect{0.f, 0.f, 1.f, 1.f};
    /// When set, the image blends vertically from `color` at the bottom to `topColor` at the
    /// top through its vertex colours, so a changing gradient costs no texture upload.
    bool verticalGradient = false;
    Color topColor = Color::White;
    static void Describe(Fields<RawImage>& fields);
    void Draw(UIDrawList& list) override;
};

class Text final : public Graphic {
public:
    std::string text;
    float fontSize = 40.f;
    TextAlign alignment = TextAlign::MiddleCenter;
    bool wrap = true;
    bool richText = true;
    bool bestFit = false;
    float minSize = 20.f;
    float lineSpacing = 1.f;
    bool bold = false;
    Color outlineColor = Color::Clear;  ///< Drawn around every glyph when not clear.
    float outlineWidth = 3.f;
    Color shadowColor = Color::Clear;
    Vec2 shadowOffset{3.f, -4.f};
    std::shared_ptr<Font> font;         ///< The default face when none.

    static void Describe(Fields<Text>& fields);
    void Draw(UIDrawList& list) override;
    bool HitTestLocal(Vec2 localPoint, const engine::Rect& rect) const override;
    void SetText(std::string value) { text = std::move(value); }
    const std::string& GetText() const { return text; }
    /// Size the text needs at its current font size (unwrapped width, wrapped height).
    Vec2 PreferredSize();
};

}  // namespace engine
