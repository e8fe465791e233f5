#pragma once
// Where a native express ad goes: a rectangle in thousandths of the screen, worked out from a
// placeholder widget against a reference canvas 2248 units high. Every window that shows one
// computes it here. The pivot of the placeholder is the ad's top-left corner.

#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}

namespace AndroidInvoke {

struct ExpressAdRect {
    int percentTop = 0;
    int percentLeft = 0;
    int percentWidth = 0;
    int percentHeight = 0;
};

/// Reference canvas height of every window.
constexpr float ExpressReferenceHeight = 2248.f;

/// From a placeholder's size and the position of its pivot relative to the canvas centre (y up),
/// on a screen of `screenPixels`.
ExpressAdRect ComputeExpressAdRect(engine::Vec2 size, engine::Vec2 localPosition,
                                   engine::Vec2 screenPixels);
/// From a placed widget on the logical screen.
ExpressAdRect ComputeExpressAdRect(const engine::RectTransform& placeholder);

}  // namespace AndroidInvoke
