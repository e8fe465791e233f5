/*
 * Arranges a widget's active children in a grid or a single row or column, and can resize the
 * widget to hold them. Both Apply methods gather the children, work out the space needed, fit
 * their own rectangle if asked, read it again and then place each child from the top-left corner.
 * Placing overwrites a child's anchors, size and position, so values set on these by hand do not
 * last.
 */
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Keeps the order of the children, which is the order of placement. Inactive ones are skipped and
// leave no gap.
std::vector<RectTransform*> LaidOutChildren(const SceneObject& object) {
    std::vector<RectTransform*> children;
    for (SceneObject* child : object.Children()) {
        if (!child->ActiveSelf()) continue;
        if (auto* rect = child->GetComponent<RectTransform>()) children.push_back(rect);
    }
    return children;
}

/// Places a child with its top-left corner at `topLeft` (in the parent's space measured from
/// the parent's top-left, y down) and the given size.
void PlaceFromTopLeft(RectTransform& child, Vec2 topLeft, Vec2 size) {
    // With both anchors on one point, sizeDelta is the size itself. The position is that of the
    // pivot, with y up: a 100 by 50 child with a centred pivot at top-left (10, 20) gets (60,
    // -45).
    child.anchorMin = child.anchorMax = {0.f, 1.f};
    child.sizeDelta = size;
    child.anchoredPosition = {topLeft.x + child.pivot.x * size.x,
                              -topLeft.y - (1.f - child.pivot.y) * size.y};
}

/// Grows the rectangle along one axis so that it holds `extent` units.
void FitAxis(RectTransform& rect, int axis, float extent) {
    Vec2 size = rect.Size();
    // The extent replaces the old one, so the rectangle also shrinks when children go.
    size[axis] = extent;
    rect.SetSize(size);
}

}  // namespace

void GridLayout::Describe(Fields<GridLayout>& fields) {
    fields.Add("cellSize", &GridLayout::cellSize)
        .Add("spacing", &GridLayout::spacing)
        .Add("padding", &GridLayout::padding)
        .Add("startCorner", &GridLayout::startCorner)
        .Add("startAxis", &GridLayout::startAxis)
        .Add("constraint", &GridLayout::constraint)
        .Add("constraintCount", &GridLayout::constraintCount)
        .Add("centerRows", &GridLayout::centerRows)
        .Add("fitContent", &GridLayout::fitContent);
}

void GridLayout::Apply() {
    auto* own = GetComponent<RectTransform>();
    if (!own) return;
    const std::vector<RectTransform*> children = LaidOutChildren(Object());
    const int count = static_cast<int>(children.size());
    const Rect area = own->LocalRect();
    // Padding holds left, right, top and bottom in x, y, z and w.
    const float innerWidth = area.width - padding.x - padding.y;
    const float innerHeight = area.height - padding.z - padding.w;
    // Columns and rows of the grid.
    int columns = 1;
    int rows = 1;
    if (constraint == GridConstraint::FixedColumns) {
        columns = std::max(1, constraintCount);
        // Division rounded up: 7 children in 3 columns need 3 rows. With no children one row
        // remains, so a fitted grid keeps the height of one cell.
        rows = std::max(1, (count + columns - 1) / columns);
    } else if (constraint == GridConstraint::FixedRows) {
        rows = std::max(1, constraintCount);
        // A fitted grid without a fixed count takes its columns from the width even when it fills
        // downwards, because its height is the result and cannot also be the input.
        columns = std::max(1, (count + rows - 1) / rows);
    } else if (startAxis == LayoutAxis::Horizontal || fitContent) {
        // One spacing is added to the width because n cells have only n - 1 gaps: 320 wide with
        // cells of 100 and gaps of 10 gives 330 / 110 = 3 columns. A width too small for one cell
        // still gets one.
        columns = std::max(
            1, static_cast<int>(std::floor((innerWidth + spacing.x) / (cellSize.x + spacing.x))));
        rows = std::max(1, (count + columns - 1) / columns);
    } else {
        rows = std::max(
            1, static_cast<int>(std::floor((innerHeight + spacing.y) / (cellSize.y + spacing.y))));
        columns = std::max(1, (count + rows - 1) / rows);
    }
    const float usedWidth = columns * cellSize.x + (columns - 1) * spacing.x;
    const float usedHeight = rows * cellSize.y + (rows - 1) * spacing.y;
    if (fitContent) {
        // Fixed rows grow sideways; every other grid grows in height.
        if (constraint == GridConstraint::FixedRows) {
            FitAxis(*own, 0, padding.x + padding.y + usedWidth);
        } else {
            FitAxis(*own, 1, padding.z + padding.w + usedHeight);
        }
    }
    // Read again, since fitting may have changed the height that the bottom corners measure from.
    const Rect fitted = own->LocalRect();
    const bool right = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool bottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < count; ++i) {
        int column = startAxis == LayoutAxis::Horizontal ? i % columns : i / rows;
        int row = startAxis == LayoutAxis::Horizontal ? i / columns : i % rows;
        // The last, unfilled row may sit in the middle.
        float rowShift = 0.f;
        // Tested while row still counts in filling order, before the flip below. With 7 children
        // in 3 columns, the last row holds 1, and cells of 100 with gaps of 10 shift it by 2 * 110
        // / 2 = 110, to the middle column.
        if (centerRows && startAxis == LayoutAxis::Horizontal && row == rows - 1) {
            const int inLast = count - row * columns;
            rowShift = (columns - inLast) * (cellSize.x + spacing.x) * 0.5f;
        }
        if (right) column = columns - 1 - column;
        if (bottom) row = rows - 1 - row;
        const float x = padding.x + rowShift + column * (cellSize.x + spacing.x);
        float y = padding.z + row * (cellSize.y + spacing.y);
        // Hangs the block of rows from the bottom edge: with a height of 500, bottom padding of 10
        // and 320 used, the top row starts at 170.
        if (bottom) y = fitted.height - padding.w - usedHeight + row * (cellSize.y + spacing.y);
        PlaceFromTopLeft(*children[static_cast<size_t>(i)], {x, y}, cellSize);
    }
}

void ListLayout::Describe(Fields<ListLayout>& fields) {
    fields.Add("axis", &ListLayout::axis)
        .Add("spacing", &ListLayout::spacing)
        .Add("padding", &ListLayout::padding)
        .Add("fitContent", &ListLayout::fitContent)
        .Add("stretchAcross", &ListLayout::stretchAcross);
}

void ListLayout::Apply() {
    auto* own = GetComponent<RectTransform>();
    if (!own) return;
    const std::vector<RectTransform*> children = LaidOutChildren(Object());
    const bool column = axis == LayoutAxis::Vertical;
    // Children's own sizes, measured on point anchors.
    float total = 0.f;
    for (RectTransform* child : children)
        total += column ? child->Size().y : child->Size().x;
    // Gaps lie only between children: three of 50 with spacing 10 take 170. The check matters
    // because size() is unsigned and 0 - 1 would wrap to a huge number.
    if (!children.empty()) total += spacing * static_cast<float>(children.size() - 1);
    if (fitContent) {
        if (column) {
            FitAxis(*own, 1, padding.z + padding.w + total);
        } else {
            FitAxis(*own, 0, padding.x + padding.y + total);
        }
    }
    // Fitting changes only the list's own axis, so the extent across, used for stretching and
    // centring, stays as it was.
    const Rect area = own->LocalRect();
    float along = column ? padding.z : padding.x;
    for (RectTransform* child : children) {
        Vec2 size = child->Size();
        if (stretchAcross) {
            if (column) {
                size.x = area.width - padding.x - padding.y;
            } else {
                size.y = area.height - padding.z - padding.w;
            }
        }
        if (column) {
            // Centred across unless stretched.
            const float x = stretchAcross ? padding.x : (area.width - size.x) * 0.5f;
            PlaceFromTopLeft(*child, {x, along}, size);
            // Moves on by the child's own size, so children of different heights keep equal gaps.
            along += size.y + spacing;
        } else {
            const float y = stretchAcross ? padding.z : (area.height - size.y) * 0.5f;
            PlaceFromTopLeft(*child, {along, y}, size);
            along += size.x + spacing;
        }
    }
}

}  // namespace engine
