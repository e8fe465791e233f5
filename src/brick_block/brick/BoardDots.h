#pragma once
// The brick board's dots: one small tile with a dot at its middle, made in code and repeated
// once per board cell across the board's raw image. A picture of the whole board would be
// rasterised at every load; the tile costs nothing.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace pa::brick_block {

class BoardDots final : public engine::Component {
public:
    int cells = 23;         ///< Cells a side.
    int pitch = 35;         ///< Pixels a cell; the tile's size.
    float radius = 3.f;     ///< Of the dot, in pixels.
    engine::Color color{0.79f, 0.86f, 0.95f, 1.f};

    static void Describe(engine::Fields<BoardDots>& fields);

private:
    void OnCreate() override;
};

}  // namespace pa::brick_block
