#pragma once
// A burst of confetti drawn as widgets, for celebrations over the menu's panels: pieces fly
// out from the centre, fall a little and fade.

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

#include <memory>
#include <vector>

class UiBurst final : public engine::Component {
public:
    int count = 28;
    float distance = 520.f;  ///< Logical units the farthest piece travels.
    float seconds = 1.4f;
    float pieceSize = 34.f;
    std::vector<engine::Color> colors;
    std::shared_ptr<engine::Sprite> sprite;

    static void Describe(engine::Fields<UiBurst>& fields);

private:
    void OnStart() override;
};
