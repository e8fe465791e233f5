/*
 * Turns image widgets into coloured quads on a draw list and decides whether a touch point lands
 * on a widget. Drawing happens in the widget's local space: the area comes from its RectTransform
 * and the colour from EffectiveColor. Image::Draw settles texture, uv, tint and area first, then
 * passes them to one helper or adds a single quad, according to the image and fill types. Sprites
 * that carry known plain colours skip the texture where they can, by passing a null texture and
 * putting the colour in the quad. Without a RectTransform a widget draws nothing and takes no
 * touches.
 */
#include "engine/ui/Graphic.h"

#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicFields.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIDraw.h"
#include "engine/ui/UiInternal.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Graphic::DescribeGraphic(Fields<Graphic>& fields) {
    ui::AddGraphicFields(fields);
}

// Multiplies the data colour by the state tint, then scales only alpha by the group's, so fading a
// group leaves the hue alone. Nothing is written back to color or m_tint.
Color Graphic::EffectiveColor() const {
    Color out{color.r * m_tint.r, color.g * m_tint.g, color.b * m_tint.b, color.a * m_tint.a};
    out.a *= ui::GroupAlpha(Object());
    return out;
}

RectTransform* Graphic::Rectangle() const {
    return GetComponent<RectTransform>();
}

// The point goes through the widget's own transform, so a moved or scaled widget is tested against
// its plain local rectangle. A point that cannot be mapped counts as a miss. Neither colour nor
// raycastTarget is looked at here.
bool Graphic::HitTest(Vec2 screenPoint) const {
    const RectTransform* rect = Rectangle();
    if (!rect) return false;
    Vec2 local;
    if (!ui::ScreenToLocal(Object(), screenPoint, local)) return false;
    return HitTestLocal(local, rect->LocalRect());
}

bool Graphic::HitTestLocal(Vec2 localPoint, const engine::Rect& rect) const {
    return rect.Contains(localPoint);
}

// --- Image -----------------------------------------------------------------------------------

void Image::Describe(Fields<Image>& fields) {
    ui::AddGraphicFields(fields);
    fields
        .Add("sprite", &Image::sprite)
        // A component's "type" key names its class in data, so data writes this one as imageType.
        .Add("imageType", &Image::type)
        .Add("fillMethod", &Image::fillMethod)
        .Add("fillOrigin", &Image::fillOrigin)
        .Add("fillAmount", &Image::fillAmount)
        .Add("fillClockwise", &Image::fillClockwise)
        .Add("preserveAspect", &Image::preserveAspect)
        .Add("sliceScale", &Image::sliceScale);
}

// The field is public and data can set it directly, so Draw clamps it again.
void Image::SetFillAmount(float value) {
    fillAmount = std::clamp(value, 0.f, 1.f);
}

void Image::SetNativeSize() {
    if (!sprite) return;
    if (RectTransform* rect = Rectangle()) rect->SetSize(sprite->size);
}

namespace {

// What a draw helper reads from: a null texture means the quad is filled by its colour alone.
struct Picture {
    std::shared_ptr<Texture> texture;
    engine::Rect uv{0.f, 0.f, 1.f, 1.f};
};

Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

/// Draws a picture whose rows are each one colour as bands of colour, one from each row's
/// middle to the next: the same blend of neighbouring rows that a filtered read gives.
void DrawRows(UIDrawList& list, const engine::Rect& area, const std::vector<Color>& rows,
              Color tint) {
    const size_t count = rows.size();
    const engine::Rect none{0.f, 0.f, 1.f, 1.f};
    // Middle of row i, counted up from the bottom: with 4 rows in a height of 40 the middles lie
    // at 5, 15, 25 and 35. Below the first and above the last the colour stays flat.
    auto edge = [&](size_t i) { return area.y + area.height * (float(i) + 0.5f) / float(count); };
    auto band = [&](float y0, float y1, Color bottom, Color top) {
        if (y1 <= y0) return;
        const Color colors[4] = {bottom, bottom, top, top};
        list.AddQuad(engine::Rect{area.x, y0, area.width, y1 - y0}, none, colors, nullptr);
    };
    band(area.y, edge(0), Times(rows.front(), tint), Times(rows.front(), tint));
    for (size_t i = 0; i + 1 < count; ++i) {
        // Runs of one colour go in one band.
        size_t j = i + 1;
        // Stops at the last row of a run, so the blend into the next colour still spans just one
        // row. For rows A A A B, j ends at 2: one flat band covers middles 0 to 2, i becomes 1 and
        // the loop's step makes it 2, and the next band blends A into B.
        while (j + 1 < count && rows[j] == rows[i] && rows[j + 1] == rows[i])
            ++j;
        band(edge(i), edge(j), Times(rows[i], tint), Times(rows[j], tint));
        i = j - 1;
    }
    band(edge(count - 1), area.y + area.height, Times(rows.back(), tint), Times(rows.back(), tint));
}

/// Maps a point of `area` to the matching point of `uv`.
Vec2 UvAt(const engine::Rect& area, const engine::Rect& uv, Vec2 point) {
    // The floor on the size keeps a rectangle of no width or height from dividing by zero.
    const Vec2 t = (point - area.Min()) / glm::max(area.Size(), Vec2(1e-6f));
    return uv.Min() + t * uv.Size();
}

// Cuts out a part given as fractions of the outer rectangle, which lets the same fractions cut
// both an area and its uv.
engine::Rect SubRect(const engine::Rect& outer, float x0, float y0, float x1, float y1) {
    return {outer.x + outer.width * x0, outer.y + outer.height * y0, outer.width * (x1 - x0),
            outer.height * (y1 - y0)};
}

void DrawSliced(UIDrawList& list, const engine::Rect& area, const Picture& picture,
                const Sprite& sprite, float scale, Color color) {
    Vec4 border = sprite.border * scale;  // left, bottom, right, top
    // A rectangle smaller than its borders shrinks them alike, so corners never overlap.
    const float fitX = area.width / std::max(border.x + border.z, 1e-6f);
    const float fitY = area.height / std::max(border.y + border.w, 1e-6f);
    // One factor serves both axes, so corners keep their proportions. With borders of 20 and 20 in
    // a width of 30, fitX is 0.75 and each side becomes 15, leaving a middle column of no width.
    const float fit = std::min({1.f, fitX, fitY});
    border *= fit;
    const Vec2 spriteSize = glm::max(sprite.size, Vec2(1.f));
    const float xs[4] = {area.x, area.x + border.x, area.x + area.width - border.z,
                         area.x + area.width};
    const float ys[4] = {area.y, area.y + border.y, area.y + area.height - border.w,
                         area.y + area.height};
    // Uses the unscaled border: scale and fit change how large a corner is drawn, not which part
    // of the picture it shows. A left border of 20 on a sprite 100 wide ends at 0.2 of the uv
    // width.
    const Vec4 uvBorder =
        sprite.border / Vec4(spriteSize.x, spriteSize.y, spriteSize.x, spriteSize.y);
    const engine::Rect& uv = picture.uv;
    const float us[4] = {uv.x, uv.x + uv.width * uvBorder.x, uv.x + uv.width * (1.f - uvBorder.z),
                         uv.x + uv.width};
    const float vs[4] = {uv.y, uv.y + uv.height * uvBorder.y, uv.y + uv.height * (1.f - uvBorder.w),
                         uv.y + uv.height};
    // Cells of one colour are filled first, as coloured quads; the cells never overlap, so
    // those that read the picture can then share one draw.
    const bool own = picture.texture == sprite.texture;
    for (int pass = 0; pass < 2; ++pass) {
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                const auto& plain = sprite.plain.cells[size_t(row * 3 + column)];
                // When Draw has dropped the texture for a sprite of one colour, the tint already
                // holds that colour, so a cell's own colour must not be multiplied in as well.
                const bool filled = own && plain.has_value();
                // Pass 0 takes only the filled cells and pass 1 only the rest.
                if (filled != (pass == 0)) continue;
                const engine::Rect cell{xs[column], ys[row], xs[column + 1] - xs[column],
                                        ys[row + 1] - ys[row]};
                if (cell.width <= 0.f || cell.height <= 0.f) continue;
                const engine::Rect cellUv{us[column], vs[row], us[column + 1] - us[column],
                                          vs[row + 1] - vs[row]};
                if (filled) {
                    list.AddQuad(cell, cellUv, Times(color, *plain), nullptr);
                } else {
                    list.AddQuad(cell, cellUv, color, picture.texture);
                }
            }
        }
    }
}

/// The point where a ray from the centre at `angle` (radians, 0 = right, counter-clockwise)
/// leaves the rectangle.
Vec2 EdgePoint(const engine::Rect& area, float angle) {
    const Vec2 center = area.Center();
    const Vec2 half = area.Size() * 0.5f;
    const Vec2 direction{std::cos(angle), std::sin(angle)};
    // Distance along the ray to the vertical sides; the nearer of the two distances is where it
    // leaves. A ray almost parallel to a side gets a huge distance instead of a division by nearly
    // zero, and the other axis then decides.
    const float tx = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : 1e30f;
    const float ty = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : 1e30f;
    return center + direction * std::min(tx, ty);
}

// Fills a pie-shaped part of the rectangle as a fan of thin triangles around its centre. With
// origin 2, clockwise and an amount of 0.25, the start is 90 degrees and the sweep is -90, so the
// upper right quarter shows.
void DrawRadial(UIDrawList& list, const engine::Rect& area, const Picture& picture, float amount,
                int origin, bool clockwise, Color color) {
    if (amount <= 0.f) return;
    constexpr float Turn = 2.f * math::Pi;
    // Origins: 0 bottom, 1 right, 2 top, 3 left.
    const float startAngles[4] = {-0.5f * math::Pi, 0.f, 0.5f * math::Pi, math::Pi};
    const float start = startAngles[std::clamp(origin, 0, 3)];
    const float sweep = amount * Turn * (clockwise ? -1.f : 1.f);
    // Sample the sweep finely, and always at the corners, so each slice is a true triangle.
    std::vector<float> angles;
    constexpr int Steps = 48;
    for (int i = 0; i <= Steps; ++i)
        angles.push_back(start + sweep * static_cast<float>(i) / Steps);
    const Vec2 half = area.Size() * 0.5f;
    // The corner direction follows the rectangle's shape: about 26.6 degrees for 200 by 100, and
    // 45 only for a square.
    const float cornerAngle = std::atan2(half.y, half.x);
    for (float corner :
         {cornerAngle, math::Pi - cornerAngle, math::Pi + cornerAngle, Turn - cornerAngle}) {
        for (float wrap : {-Turn, 0.f, Turn}) {
            const float a = corner + wrap;
            const float lo = std::min(start, start + sweep);
            const float hi = std::max(start, start + sweep);
            if (a > lo && a < hi) angles.push_back(a);
        }
    }
    // Corner angles were appended after the even samples, and the loop below joins neighbours, so
    // they must be in order. A clockwise sweep comes out reversed, which covers the same slices.
    std::ranges::sort(angles);
    const Vec2 center = area.Center();
    const Vec2 centerUv = UvAt(area, picture.uv, center);
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        const Vec2 a = EdgePoint(area, angles[i]);
        const Vec2 b = EdgePoint(area, angles[i + 1]);
        // The list takes quads, so the last point is doubled, which leaves one real triangle and
        // one of no area.
        const Vec3 corners[4] = {Vec3(center, 0.f), Vec3(a, 0.f), Vec3(b, 0.f), Vec3(b, 0.f)};
        const Vec2 uvB = UvAt(area, picture.uv, b);
        const Vec2 uvs[4] = {centerUv, UvAt(area, picture.uv, a), uvB, uvB};
        list.AddQuad(corners, uvs, color, picture.texture);
    }
}

}  // namespace

void Image::Draw(UIDrawList& list) {
    const RectTransform* rect = Rectangle();
    if (!rect) return;
    // A widget faded out by its own colour, its tint or its group adds no quads.
    if (EffectiveColor().a <= 0.f) return;
    engine::Rect area = rect->LocalRect();
    Picture picture;
    Color tint = EffectiveColor();
    if (sprite) {
        picture.texture = sprite->texture;
        picture.uv = sprite->uv;
        // Dropping the texture also turns off the row and cell shortcuts below, since the whole
        // colour now sits in the tint.
        if (sprite->plain.whole) {
            // One colour: no texture to read at all.
            picture.texture = nullptr;
            tint = Times(tint, *sprite->plain.whole);
        }
    }
    // Shrinks the area about its centre to the sprite's shape. A 200 by 100 sprite (aspect 2) in a
    // 300 by 100 area is too wide at 3, so the width becomes 200 with 50 free on each side. Sliced
    // images are left out, as they stretch their middle to fit any shape.
    if (preserveAspect && sprite && sprite->size.x > 0.f && sprite->size.y > 0.f &&
        type != ImageType::Sliced) {
        const float aspect = sprite->size.x / sprite->size.y;
        const Vec2 center = area.Center();
        Vec2 size = area.Size();
        if (size.x / std::max(size.y, 1e-6f) > aspect) {
            size.x = size.y * aspect;
        } else {
            size.y = size.x / aspect;
        }
        area = {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
    }
    // DrawRows spreads all rows over the area and takes no uv, so it serves only sprites that show
    // the full 0 to 1 range.
    const bool rows = sprite && !sprite->plain.rows.empty() && picture.texture &&
                      sprite->uv == engine::Rect{0.f, 0.f, 1.f, 1.f};
    switch (type) {
        case ImageType::Simple:
            if (rows) {
                DrawRows(list, area, sprite->plain.rows, tint);
                return;
            }
            list.AddQuad(area, picture.uv, tint, picture.texture);
            return;
        case ImageType::Sliced:
            // Without a border there is nothing to slice, and the image is drawn like a simple
            // one.
            if (sprite && sprite->border != Vec4(0.f)) {
                DrawSliced(list, area, picture, *sprite, sliceScale, tint);
            } else if (rows) {
                DrawRows(list, area, sprite->plain.rows, tint);
            } else {
                list.AddQuad(area, picture.uv, tint, picture.texture);
            }
            return;
        case ImageType::Filled:
            break;
    }
    const float amount = std::clamp(fillAmount, 0.f, 1.f);
    if (fillMethod == FillMethod::Radial360) {
        DrawRadial(list, area, picture, amount, fillOrigin, fillClockwise, tint);
        return;
    }
    // The visible part as fractions, applied alike to area and uv, so the picture is uncovered
    // rather than squeezed. Horizontal with origin 1 and an amount of 0.25 gives x from 0.75 to 1:
    // the right 50 units of a width of 200. Origins other than 1 count as 0 here.
    engine::Rect part{0.f, 0.f, 1.f, 1.f};
    if (fillMethod == FillMethod::Horizontal) {
        part = fillOrigin == 1 ? engine::Rect{1.f - amount, 0.f, amount, 1.f}
                               : engine::Rect{0.f, 0.f, amount, 1.f};
    } else {
        part = fillOrigin == 1 ? engine::Rect{0.f, 1.f - amount, 1.f, amount}
                               : engine::Rect{0.f, 0.f, 1.f, amount};
    }
    if (amount <= 0.f) return;
    const engine::Rect shown =
        SubRect(area, part.x, part.y, part.x + part.width, part.y + part.height);
    const engine::Rect shownUv =
        SubRect(picture.uv, part.x, part.y, part.x + part.width, part.y + part.height);
    list.AddQuad(shown, shownUv, tint, picture.texture);
}

// --- RawImage --------------------------------------------------------------------------------

void RawImage::Describe(Fields<RawImage>& fields) {
    ui::AddGraphicFields(fields);
    fields.Add("texture", &RawImage::texture)
        .Add("uvRect", &RawImage::uvRect)
        .Add("verticalGradient", &RawImage::verticalGradient)
        .Add("topColor", &RawImage::topColor);
}

void RawImage::Draw(UIDrawList& list) {
    const RectTransform* rect = Rectangle();
    if (!rect) return;
    const Color bottom = EffectiveColor();
    if (!verticalGradient) {
        list.AddQuad(rect->LocalRect(), uvRect, bottom, texture);
        return;
    }
    // The top takes the same tint and group alpha as the bottom.
    const Color tint = Tint();
    const Color top{topColor.r * tint.r, topColor.g * tint.g, topColor.b * tint.b,
                    topColor.a * tint.a * ui::GroupAlpha(Object())};
    // Corner colours run bottom pair first, then top pair, the same order DrawRows uses.
    const Color colors[4] = {bottom, bottom, top, top};
    list.AddQuad(rect->LocalRect(), uvRect, colors, texture);
}

// --- Mask ------------------------------------------------------------------------------------

void Mask::Describe(Fields<Mask>&) {}

}  // namespace engine
