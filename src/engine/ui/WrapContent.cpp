/*
 * Scrolls a long list with a few row objects by moving a row that leaves one end of the viewport
 * to the other end and reporting its new index. Sorting places the rows from the top and wrapping
 * then shifts them. Indices run downwards from 0 to negative numbers, because y falls along the
 * list.
 */
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"

#include <cmath>

namespace engine {

void WrapContent::Describe(Fields<WrapContent>& fields) {
    fields.Add("itemSize", &WrapContent::itemSize)
        .Add("minIndex", &WrapContent::minIndex)
        .Add("maxIndex", &WrapContent::maxIndex);
}

std::vector<SceneObject*> WrapContent::Rows() const {
    std::vector<SceneObject*> rows;
    for (SceneObject* child : Object().Children()) {
        if (child->ActiveSelf() && child->GetComponent<RectTransform>()) rows.push_back(child);
    }
    return rows;
}

void WrapContent::FitContent() {
    if (!Limited()) return;
    auto* rect = Object().GetComponent<RectTransform>();
    if (!rect) return;
    // Both end indices count: with itemSize 100, minIndex -9 and maxIndex 0 the height is 1000.
    rect->SetSize({rect->Size().x, itemSize * static_cast<float>(maxIndex - minIndex + 1)});
}

void WrapContent::SortBasedOnScrollMovement() {
    FitContent();
    std::vector<SceneObject*> rows = Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        auto* rect = rows[i]->GetComponent<RectTransform>();
        float y = -itemSize * static_cast<float>(i);
        rect->SetAnchoredPosition({rect->anchoredPosition.x, y});
        int realIndex = -static_cast<int>(i);
        if (onInitializeItem) onInitializeItem(*rows[i], static_cast<int>(i), realIndex);
    }
}

void WrapContent::WrapNow() {
    std::vector<SceneObject*> rows = Rows();
    // A positive itemSize is required, as the index below is found by dividing by it.
    if (rows.empty() || itemSize <= 0.f) return;
    ScrollView* scroll = Object().GetComponentInParent<ScrollView>();
    if (!scroll) return;
    RectTransform* view = scroll->viewport ? scroll->viewport.Get() : scroll->Object().GetComponent<RectTransform>();
    if (!view) return;
    float viewCenter = view->CanvasRect().Center().y;
    // Half the height of all rows together: five rows of 100 give 250, so a row wraps by 500 and
    // lands just past the opposite end.
    float extents = itemSize * static_cast<float>(rows.size()) * 0.5f;
    for (size_t i = 0; i < rows.size(); ++i) {
        auto* rect = rows[i]->GetComponent<RectTransform>();
        float distance = rect->CanvasRect().Center().y - viewCenter;
        float shift = 0.f;
        if (distance > extents) shift = -2.f * extents;        // scrolled off the top: to the bottom
        else if (distance < -extents) shift = 2.f * extents;   // scrolled off the bottom: to the top
        if (shift == 0.f) continue;
        float y = rect->anchoredPosition.y + shift;
        // Rounds because a float position may sit just off a multiple: -499.99 / 100 must give -5,
        // where a cast would give -4.
        int realIndex = static_cast<int>(std::lround(y / itemSize));
        // A row that would leave the index range stays where it is, so the list ends there.
        if (Limited() && (realIndex < minIndex || realIndex > maxIndex)) continue;
        rect->SetAnchoredPosition({rect->anchoredPosition.x, y});
        if (onInitializeItem) onInitializeItem(*rows[i], static_cast<int>(i), realIndex);
    }
}

}  // namespace engine
