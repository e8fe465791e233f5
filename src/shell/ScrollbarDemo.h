#pragma once
// Fills the scrollbar's developer scene with a list of numbered rows and keeps the bar in step
// with the list.

#include "shell/InfinityScrollbar.h"

#include "engine/core/Component.h"
#include "engine/ui/ScrollView.h"

class ScrollbarDemo final : public engine::Component {
public:
    engine::Ref<engine::ScrollView> list;
    engine::Ref<InfinityScrollbar> scrollbar;
    engine::Ref<engine::SceneObject> rowTemplate;  ///< A row with a Text child named "Label".
    int rows = 40;

    static void Describe(engine::Fields<ScrollbarDemo>& fields);

private:
    void OnStart() override;
    void OnFrame() override;
    float m_lastY = 0.f;
    bool m_moving = false;
};
