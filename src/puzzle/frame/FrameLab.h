#pragma once
// The developer scene's panel for the frame's tools that no game calls: it shows a sprite
// found through the atlas cache and reads back the message bus and the table tools.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace WFramework::Example {

class FrameLab final : public engine::Component {
public:
    engine::Ref<engine::Image> atlasImage;
    engine::Ref<engine::Text> report;

    static void Describe(engine::Fields<FrameLab>& fields);

private:
    void OnStart() override;
    void OnFrame() override;
};

}  // namespace WFramework::Example
