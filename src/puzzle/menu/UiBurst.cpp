/*
 * Builds every piece in one loop when the component starts and hands its movement to tweens, so no
 * frame step is needed here. The settings must be in place before OnStart, because pieces already
 * made do not follow later changes.
 */
#include "puzzle/menu/UiBurst.h"

#include "engine/assets/Assets.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <cmath>

void UiBurst::Describe(engine::Fields<UiBurst>& fields) {
    fields.Add("count", &UiBurst::count)
        .Add("distance", &UiBurst::distance)
        .Add("seconds", &UiBurst::seconds)
        .Add("pieceSize", &UiBurst::pieceSize)
        .Add("colors", &UiBurst::colors)
        .Add("sprite", &UiBurst::sprite);
}

void UiBurst::OnStart() {
    constexpr float TwoPi = 6.2831853f;
    for (int i = 0; i < count; ++i) {
        engine::Ref<engine::SceneObject> piece = engine::SceneObject::Create("Piece", ObjectRef());
        piece->SetLayer(Object().Layer());
        auto& rect = piece->AddComponent<engine::RectTransform>();
        rect.SetSize({pieceSize, pieceSize});
        auto& image = piece->AddComponent<engine::Image>();
        image.sprite = sprite;
        image.raycastTarget = false;
        if (!colors.empty()) image.color = colors[static_cast<size_t>(i) % colors.size()];
        // With 28 pieces each owns a slice of about 12.9 degrees, and the random shift covers at
        // most 60% of it, so the ring stays filled without looking regular. A count of zero never
        // reaches this division.
        float angle = TwoPi * (static_cast<float>(i) + engine::Random::Value() * 0.6f) / static_cast<float>(count);
        // Between 45% and 100% of the distance: 234 to 520 units at the default.
        float reach = distance * (0.45f + 0.55f * engine::Random::Value());
        engine::Vec2 to{std::cos(angle) * reach, std::sin(angle) * reach - distance * 0.25f};
        float time = seconds * (0.7f + 0.3f * engine::Random::Value());
        engine::Tweens::AnchorMove(*piece, to, time).SetEase(engine::Ease::OutCubic);
        engine::Tweens::Rotate(*piece, {0.f, 0.f, engine::Random::Range(-540.f, 540.f)}, time);
        // The fade waits for half of the piece's time and takes the other half, so it ends
        // together with the move.
        engine::Tweens::Fade(image, 0.f, time * 0.5f).SetDelay(time * 0.5f);
    }
}
