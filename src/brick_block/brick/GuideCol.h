#pragma once
// The brick tutorial: drag one piece onto its place, then tap the other to draw it on top.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace pa::brick_block {

class GuideCol final : public engine::Component {
public:
    static constexpr float FingerGlide = 0.015f;  ///< Share of the way per physics step.

    engine::Ref<engine::SceneObject> imgPos;
    engine::Ref<engine::SceneObject> child1;
    engine::Ref<engine::SceneObject> child2;
    engine::Ref<engine::SceneObject> imgFinger;
    engine::Ref<engine::SceneObject> imgFinger2;
    engine::Ref<engine::Text> txtTips;
    engine::Ref<engine::Text> txtPassTips;
    engine::Ref<engine::Button> btnChild1;
    engine::Vec3 offect{0.f};
    bool first = false;  ///< The tap step is active.

    static inline bool isPassYi = false;  ///< The draggable piece lies on its place.

    static void Describe(engine::Fields<GuideCol>& fields);
    void BtnChild1Click();
    engine::Routine Pass();

private:
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
};

/// The tutorial's draggable piece: follows the pointer and drops onto its place when near.
class Child2Drag final : public engine::Component,
                         public engine::BeginDragHandler,
                         public engine::DragHandler,
                         public engine::EndDragHandler {
public:
    static constexpr float DropReach = 80.f;  ///< Units from the place that still count as on it.

    engine::Ref<engine::SceneObject> imgPos;
    engine::Vec3 v3Chu{0.f};

    static void Describe(engine::Fields<Child2Drag>& fields) {}
    void OnBeginDrag(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    void OnEndDrag(const engine::PointerEvent& e) override;

private:
    void OnStart() override;
};

}  // namespace pa::brick_block
