/*
 * Packs puzzle pieces into a tray at reduced size and gives each its full size back when it is
 * picked up. `Arrange` tries ever smaller scales through `At`, which lays the pieces out in
 * centred rows and reports whether they fit. `Put` applies a scale to a piece and adds an
 * invisible touch pad. The drag event of the piece's `PieceDrag` then triggers `TakeFullSize`,
 * which removes both.
 */
#include "brick_block/brick/TrayPiece.h"

#include "brick_block/brick/PieceDrag.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <limits>

namespace pa::brick_block {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float ScaleStep = 0.95f;  ///< Each try at fitting the tray shrinks the pieces by this.
}

TrayLayout TrayLayout::At(const std::vector<Item>& items, engine::Rect tray, float scale,
                          float minTouch, float gap) {
    TrayLayout layout;
    layout.scale = scale;
    struct Row {
        std::vector<size_t> members;
        float width = 0.f;
        float height = 0.f;
    };
    // Air of `gap` between the drawn pieces; their touch areas may meet but never overlap.
    auto box = [&](const Item& item) {
        // At scale 0.5 with a gap of 10 and a minimum touch of 80, a 100 by 50 piece draws as 50
        // by 25, needs 60 by 35 with air, and gets an 80 by 80 box.
        const Vec2 size = (item.max - item.min) * scale;
        return glm::max(size + Vec2(gap), Vec2(minTouch));
    };
    std::vector<Row> rows(1);
    for (size_t i = 0; i < items.size(); ++i) {
        const Vec2 size = box(items[i]);
        // In a tray 200 wide, three boxes of 80 make a row of two and a row of one. The test for
        // an empty row lets a box wider than the tray stand alone; `fits` then turns false.
        if (!rows.back().members.empty() && rows.back().width + size.x > tray.width)
            rows.emplace_back();
        Row& row = rows.back();
        row.members.push_back(i);
        row.width += size.x;
        row.height = std::max(row.height, size.y);
    }
    float total = 0.f;
    float widest = 0.f;
    for (const Row& row : rows) {
        total += row.height;
        widest = std::max(widest, row.width);
    }
    layout.fits = total <= tray.height && widest <= tray.width;
    layout.roots.assign(items.size(), Vec2(0.f));
    // Y grows upwards, so rows are placed from the top down: 200 units of rows in a 300 high tray
    // at y = 0 start at 250.
    float top = tray.y + (tray.height + total) / 2.f;
    for (const Row& row : rows) {
        float left = tray.x + (tray.width - row.width) / 2.f;
        const float middleY = top - row.height / 2.f;
        for (size_t i : row.members) {
            const Vec2 size = box(items[i]);
            const Vec2 middle(left + size.x / 2.f, middleY);
            // The root sits where the piece's own middle lands on the box's middle.
            layout.roots[i] = middle - (items[i].min + items[i].max) / 2.f * scale;
            left += size.x;
        }
        top -= row.height;
    }
    return layout;
}

TrayLayout TrayLayout::Arrange(const std::vector<Item>& items, engine::Rect tray, float maxScale,
                               float minScale, float minTouch, float gap) {
    // From 1 down to 0.9 this tries 1, 0.95 and 0.9025; the final return covers 0.9 itself. That
    // last layout comes back even when it does not fit, so `fits` has to be checked.
    for (float scale = maxScale; scale > minScale; scale *= ScaleStep) {
        TrayLayout layout = At(items, tray, scale, minTouch, gap);
        if (layout.fits) return layout;
    }
    return At(items, tray, minScale, minTouch, gap);
}

std::pair<Vec2, Vec2> TrayPiece::Bounds(const SceneObject& piece) {
    // The limits start inverted so that the first cell replaces both. If no cell counts they stay
    // inverted, which the test after the loop turns into an empty box.
    Vec2 low(std::numeric_limits<float>::max());
    Vec2 high(std::numeric_limits<float>::lowest());
    for (const SceneObject* cell : piece.Children()) {
        if (!cell->HasTag("cube")) continue;
        const auto* rect = cell->GetComponent<engine::RectTransform>();
        if (!rect) continue;
        const engine::Rect local = rect->LocalRect();
        const Vec2 at(cell->LocalPosition());
        low = glm::min(low, at + Vec2(local.x, local.y));
        high = glm::max(high, at + Vec2(local.x + local.width, local.y + local.height));
    }
    if (low.x > high.x) return {Vec2(0.f), Vec2(0.f)};
    return {low, high};
}

TrayPiece& TrayPiece::Put(SceneObject& piece, float scale, Vec2 min, Vec2 max, float minTouch,
                          float gap, float screenPerUnit) {
    auto& tray = piece.AddComponent<TrayPiece>();
    tray.trayScale = scale;
    piece.SetLocalScale({scale, scale, 1.f});
    // The pad fills the piece's box in the tray: half the air around it, and at least the touch
    // size. It is measured in the piece's own units, which show at `screenPerUnit` each.
    const Vec2 size = glm::max(max - min + Vec2(gap / screenPerUnit), Vec2(minTouch / screenPerUnit));
    engine::Ref<SceneObject> pad = SceneObject::Create("trayPad");
    pad->SetLayer(piece.Layer());
    pad->SetParent(engine::Ref<SceneObject>(&piece), false);
    // As first sibling the pad lies behind the cells.
    pad->SetAsFirstSibling();
    auto& rect = pad->AddComponent<engine::RectTransform>();
    rect.sizeDelta = size;
    rect.anchoredPosition = (min + max) / 2.f;
    auto& image = pad->AddComponent<engine::Image>();
    image.color = {1.f, 1.f, 1.f, 0.f};
    // Kept so that `TakeFullSize` can destroy the pad.
    tray.pad = pad;
    return tray;
}

void TrayPiece::OnStart() {
    auto* drag = GetComponent<PieceDrag>();
    // Without a `PieceDrag` on the same object nothing restores the size.
    if (!drag) return;
    drag->onDragStarted.Add(*this, [this](const engine::GestureInfo& gesture) {
        TakeFullSize({gesture.position, Object().Position().z});
    });
}

void TrayPiece::TakeFullSize(Vec3 anchor) {
    // Comes before the scale test, since a piece that fitted the tray at full size has a pad too.
    if (pad) {
        engine::Destroy(*pad);
        pad.Reset();
    }
    const Vec3 scale = Object().LocalScale();
    if (scale.x == 1.f) return;
    const Vec3 at = Object().Position();
    const float grow = 1.f / scale.x;
    Object().SetLocalScale({1.f, 1.f, 1.f});
    // Scales about the anchor, so the touched point stays under the finger. At scale 0.5, with the
    // piece at x = 100 and the finger at 110, the piece moves to 90: the point 10 units from its
    // root is now 20 away, still at 110.
    Object().SetPosition({anchor.x + (at.x - anchor.x) * grow, anchor.y + (at.y - anchor.y) * grow,
                          at.z});
}

}  // namespace pa::brick_block
