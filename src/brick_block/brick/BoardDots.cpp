/*
 * Draws one dot into a small transparent tile and lets texture repetition spread it over the
 * board. The work is done once, in OnCreate, from the described fields, so changing a field
 * afterwards does not redraw the tile.
 */
#include "brick_block/brick/BoardDots.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace pa::brick_block {

void BoardDots::Describe(engine::Fields<BoardDots>& fields) {
    fields.Add("cells", &BoardDots::cells)
        .Add("pitch", &BoardDots::pitch)
        .Add("radius", &BoardDots::radius)
        .Add("color", &BoardDots::color);
}

void BoardDots::OnCreate() {
    auto* image = GetComponent<engine::RawImage>();
    if (!image || pitch <= 0 || cells <= 0) {
        engine::Log::Warning("board dots need a raw image and a positive pitch and size");
        return;
    }
    engine::PixelImage tile;
    tile.width = tile.height = pitch;
    tile.pixels.assign(static_cast<size_t>(pitch * pitch * 4), 0);
    const float middle = static_cast<float>(pitch) / 2.f;
    for (int y = 0; y < pitch; ++y) {
        for (int x = 0; x < pitch; ++x) {
            // Distance is taken from the pixel's centre, hence the half: with a radius of 3, alpha
            // is full up to 2.5 pixels out and gone at 3.5.
            const float distance = std::hypot(static_cast<float>(x) + 0.5f - middle, static_cast<float>(y) + 0.5f - middle);
            // A pixel-wide soft edge, as a rasterised circle has.
            const float coverage = std::clamp(radius + 0.5f - distance, 0.f, 1.f);
            if (coverage > 0.f) tile.SetPixel(x, y, {color.r, color.g, color.b, color.a * coverage});
        }
    }
    image->texture = engine::Texture::FromImage(tile, engine::Texture::Filter::Linear, engine::Texture::Wrap::Repeat);
    // Coordinates past 1 wrap, so 23 cells give 23 copies a side.
    image->uvRect = {0.f, 0.f, static_cast<float>(cells), static_cast<float>(cells)};
}

}  // namespace pa::brick_block
