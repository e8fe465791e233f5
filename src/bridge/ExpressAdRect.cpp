/*
 * Turns a placeholder's size and pivot position into the thousandths that the native ad requests
 * take. The widget overload converts logical screen units to the reference canvas, then leaves the
 * arithmetic to the other one.
 */
#include "bridge/ExpressAdRect.h"

#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"

namespace AndroidInvoke {

ExpressAdRect ComputeExpressAdRect(engine::Vec2 size, engine::Vec2 localPosition,
                                   engine::Vec2 screenPixels) {
    // Single precision throughout, truncated toward zero, as every window has always done.
    const float half = ExpressReferenceHeight * 0.5f;
    // Canvas width at the screen's aspect: 1080 by 2400 pixels gives 2248 / 2400 * 1080 = 1011.6,
    // so a placeholder 600 wide becomes 593.
    const float widthScale = ExpressReferenceHeight / screenPixels.y * screenPixels.x;
    ExpressAdRect rect;
    rect.percentWidth = static_cast<int>(size.x / widthScale * 1000.f);
    rect.percentHeight = static_cast<int>(size.y / ExpressReferenceHeight * 1000.f);
    rect.percentLeft =
        static_cast<int>((widthScale * 0.5f + localPosition.x) / widthScale * 1000.f);
    // y runs up from the centre but the result counts down from the top: y = 562 gives (1124 -
    // 562) / 2248 * 1000 = 250.
    rect.percentTop = static_cast<int>((half - localPosition.y) / ExpressReferenceHeight * 1000.f);
    return rect;
}

ExpressAdRect ComputeExpressAdRect(const engine::RectTransform& placeholder) {
    // The overlay canvas is the logical screen, 2248 units high like the reference canvas.
    const engine::Rect screen = placeholder.ScreenRect();
    const engine::Vec2 pivot{screen.x + screen.width * placeholder.pivot.x,
                             screen.y + screen.height * placeholder.pivot.y};
    const engine::Vec2 centre = engine::Screen::Size() * 0.5f;
    const float scale = ExpressReferenceHeight / float(engine::Screen::Height);
    return ComputeExpressAdRect({screen.width * scale, screen.height * scale},
                                (pivot - centre) * scale, engine::Screen::Size());
}

}  // namespace AndroidInvoke
