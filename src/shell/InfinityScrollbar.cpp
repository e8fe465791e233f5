#include "shell/InfinityScrollbar.h"

#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace {
/// How near an end (in content units) counts as resting there.
constexpr float EndSlack = 0.3f;
}  // namespace

void InfinityScrollbar::Describe(engine::Fields<InfinityScrollbar>& fields) {
    fields.Add("Grid_rect", &InfinityScrollbar::Grid_rect)
        .Add("curGrid", &InfinityScrollbar::curGrid)
        .Add("ShowOnlyOnMove", &InfinityScrollbar::ShowOnlyOnMove)
        .Add("cantDrag", &InfinityScrollbar::cantDrag)
        .Add("hideBarTime", &InfinityScrollbar::hideBarTime);
}

void InfinityScrollbar::OnCreate() {
    if (engine::SceneObject* handle = Object().Find("Handle")) {
        myHandle_rect =
            engine::Ref<engine::RectTransform>(handle->GetComponent<engine::RectTransform>());
    }
    if (auto* bar = GetComponent<engine::RectTransform>()) myHeght = bar->Size().y;
    if (Grid_rect && !curGrid)
        curGrid = engine::Ref<engine::GridLayout>(Grid_rect->GetComponent<engine::GridLayout>());
    if (ShowOnlyOnMove) ShowHandle(false);
}

bool InfinityScrollbar::HandleShown() const {
    return myHandle_rect && myHandle_rect->Object().ActiveSelf();
}

void InfinityScrollbar::ShowHandle(bool shown) {
    if (myHandle_rect) myHandle_rect->Object().SetActive(shown);
}

float InfinityScrollbar::BarTop() const {
    auto* bar = GetComponent<engine::RectTransform>();
    if (!bar) return 0.f;
    const engine::Rect screen = bar->ScreenRect();
    return screen.y + screen.height;
}

void InfinityScrollbar::PlaceHandle(float localY) {
    handle_Pos_y = localY;
    if (myHandle_rect)
        myHandle_rect->SetAnchoredPosition({myHandle_rect->anchoredPosition.x, localY});
}

void InfinityScrollbar::Init(int Num) {
    float cell = 0.f, spacing = 0.f, top = 0.f, bottom = 0.f;
    if (curGrid) {
        cell = curGrid->cellSize.y;
        spacing = curGrid->spacing.y;
        top = curGrid->padding.z;
        bottom = curGrid->padding.w;
    }
    const float height = cell * Num + spacing * std::max(Num - 1, 0) + top + bottom;
    grid_maxHight = -height;
    // Content that fits the bar, or has no height at all, needs no handle and takes no drags.
    tooShort = myHeght >= height || height <= 0.f;
    handle_height = tooShort ? myHeght : myHeght * myHeght / height;
    if (myHandle_rect) myHandle_rect->SetSize({myHandle_rect->sizeDelta.x, handle_height});
    y_max = -handle_height / 2.f;
    y_min = handle_height / 2.f - myHeght;
    const float barTop = BarTop();
    posY_max = barTop + y_max;
    posY_min = barTop + y_min;
    PlaceHandle(y_max);
    ShowHandle(!tooShort && !ShowOnlyOnMove);
}

void InfinityScrollbar::OnPointDown(const engine::PointerEvent& e) {
    if (cantDrag) return;
    isDown = true;
    mouse_y = e.position.y;
    cha = mouse_y - (BarTop() + handle_Pos_y);
}

void InfinityScrollbar::OnPointUp(const engine::PointerEvent& e) {
    if (cantDrag) return;
    isDown = false;
}

void InfinityScrollbar::OnDrag(const engine::PointerEvent& e) {
    if (cantDrag || tooShort) return;
    CancelInvoke("HideMyHandle");
    // The bar may have been laid out, or moved, since Init: take its limits where it is now.
    const float barTop = BarTop();
    posY_max = barTop + y_max;
    posY_min = barTop + y_min;
    const float worldY = std::clamp(e.position.y, posY_min, posY_max);
    PlaceHandle(worldY - barTop);
    // The handle's travel spans the list's scroll range, which is the content height less the
    // bar's: the same mapping the list uses when it moves the handle, so the two never fight.
    const float height = -grid_maxHight;
    grid_y = (height - myHeght) * (handle_Pos_y - y_max) / (y_min - y_max);
    if (Grid_rect) Grid_rect->SetAnchoredPosition({Grid_rect->anchoredPosition.x, grid_y});
}

void InfinityScrollbar::EndDrag() {
    if (cantDrag) return;
    isDown = false;
    // Nudge the content so the list notices that it moved and refreshes its rows.
    if (!Grid_rect) return;
    Grid_rect->SetAnchoredPosition({Grid_rect->anchoredPosition.x, grid_y + 1.f});
    Grid_rect->SetAnchoredPosition({Grid_rect->anchoredPosition.x, grid_y - 1.f});
}

void InfinityScrollbar::OnInfinityGridMove(float _grid_y) {
    CancelInvoke("HideMyHandle");
    if (tooShort) return;
    ShowHandle(true);
    const float height = -grid_maxHight;
    // A list pulled past either end springs back; its handle stays on the bar meanwhile.
    const float placed = y_max - _grid_y / (myHeght - height) * (y_min - y_max);
    PlaceHandle(std::clamp(placed, y_min, y_max));
}

void InfinityScrollbar::SetMyHandle(float _curGridPos_y) {
    const float height = -grid_maxHight;
    const bool atAnEnd =
        std::abs(_curGridPos_y) < EndSlack || std::abs(_curGridPos_y - height) < EndSlack;
    if (atAnEnd) {
        Invoke("HideMyHandle", hideBarTime, [this] { HideMyHandle(); });
        return;
    }
    HideMyHandle();
}

void InfinityScrollbar::HideMyHandle() {
    if (!ShowOnlyOnMove || !HandleShown()) return;
    ShowHandle(false);
    isDown = false;
}
