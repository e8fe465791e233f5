#pragma once
// The brick puzzle's tray: lays a level's pieces out in rows with air between them, at the
// largest size that lets them all fit, and gives each piece a touch area of a comfortable size.
// A piece leaves the tray at the board's size the moment it is taken, or placed by a hint.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

#include <vector>

namespace pa::brick_block {

/// Rows of boxes, centred in a tray, each box a piece's bounds grown to the touch size.
struct TrayLayout {
    struct Item {
        engine::Vec2 min{0.f};  ///< Bounds of the piece around its root, in board units.
        engine::Vec2 max{0.f};
    };
    float scale = 1.f;                    ///< Screen units per board unit in the tray.
    std::vector<engine::Vec2> roots;      ///< Where each piece's root goes, in screen units.
    bool fits = false;

    /// The largest scale up to `maxScale` at which the items fit `tray` (screen units), each
    /// taking its size plus `gap`, and at least `minTouch`, a side; `minScale` when none fits.
    static TrayLayout Arrange(const std::vector<Item>& items, engine::Rect tray, float maxScale,
                              float minScale, float minTouch, float gap);
    /// The same at one scale.
    static TrayLayout At(const std::vector<Item>& items, engine::Rect tray, float scale,
                         float minTouch, float gap);
};

/// A piece in the tray: shown smaller than on the board, with a touch pad around it.
class TrayPiece final : public engine::Component {
public:
    float trayScale = 1.f;  ///< The piece's local scale while it lies in the tray.
    engine::Ref<engine::SceneObject> pad;

    static void Describe(engine::Fields<TrayPiece>& fields) {}

    /// Shrinks `piece` to `scale` and gives it a transparent pad behind its cells: its box in
    /// the tray layout, its bounds (`min`, `max` in its own units) grown by `gap` and at least
    /// `minTouch` screen units a side.
    static TrayPiece& Put(engine::SceneObject& piece, float scale, engine::Vec2 min,
                          engine::Vec2 max, float minTouch, float gap, float screenPerUnit);
    /// Back to the board's size, keeping the point `anchor` (world units) where it is.
    void TakeFullSize(engine::Vec3 anchor);
    /// The piece's own bounds around its root: its cells' rectangles, in its own units.
    static std::pair<engine::Vec2, engine::Vec2> Bounds(const engine::SceneObject& piece);

private:
    void OnStart() override;
};

}  // namespace pa::brick_block
