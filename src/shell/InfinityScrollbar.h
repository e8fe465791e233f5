#pragma once
// A hand-made vertical scrollbar beside a long grid list: its handle shows where the list is and
// can be dragged to move it. The bar's pivot is its top edge; the handle hangs from it.

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollView.h"

class InfinityScrollbar final : public engine::Component,
                                public engine::PointerDownHandler,
                                public engine::PointerUpHandler,
                                public engine::DragHandler,
                                public engine::EndDragHandler {
public:
    engine::Ref<engine::RectTransform> Grid_rect;  ///< The list's content.
    engine::Ref<engine::GridLayout> curGrid;
    bool ShowOnlyOnMove = false;
    bool cantDrag = false;
    float hideBarTime = 0.8f;  ///< Seconds the handle stays after the list stops at an end.

    static void Describe(engine::Fields<InfinityScrollbar>& fields);

    /// Sizes the handle for a list of `Num` rows.
    void Init(int Num);
    void OnPointerDown(const engine::PointerEvent& e) override { OnPointDown(e); }
    void OnPointerUp(const engine::PointerEvent& e) override { OnPointUp(e); }
    /// Marks the drag and notes the pointer's height and its offset from the handle.
    void OnPointDown(const engine::PointerEvent& e);
    void OnPointUp(const engine::PointerEvent& e);
    void OnDrag(const engine::PointerEvent& e) override;
    void OnEndDrag(const engine::PointerEvent& e) override { EndDrag(); }
    void EndDrag();
    /// The list moved to `_grid_y`.
    void OnInfinityGridMove(float _grid_y);
    /// The list stopped at `_curGridPos_y`.
    void SetMyHandle(float _curGridPos_y);
    void HideMyHandle();

    bool TooShort() const { return tooShort; }
    float HandleHeight() const { return handle_height; }
    float HandlePosY() const { return handle_Pos_y; }
    float GridY() const { return grid_y; }
    bool HandleShown() const;

private:
    void OnCreate() override;
    float BarTop() const;
    void PlaceHandle(float localY);
    void ShowHandle(bool shown);

    engine::Ref<engine::RectTransform> myHandle_rect;
    float myHeght = 0.f;
    float handle_height = 0.f;
    float handle_Pos_y = 0.f;
    float y_max = 0.f;
    float y_min = 0.f;
    float posY_max = 0.f;
    float posY_min = 0.f;
    float cha = 0.f;
    float mouse_y = 0.f;
    float grid_maxHight = 0.f;
    float grid_y = 0.f;
    bool isDown = false;
    bool tooShort = true;
};
