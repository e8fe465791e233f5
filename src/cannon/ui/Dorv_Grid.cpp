/*
 * Shows a long list with a fixed set of cells by moving the row or column that has left the view
 * to the other end and binding it to new data. Fill lays the cells out and binds the first items;
 * after that each scroll change runs UpdateChildren, which shifts at most one row or column per
 * call. The two share realIndex, the data index of the last cell, and children, the cells in
 * sibling order. Both must agree with the scene, because the index of every moved cell is worked
 * out from them.
 */
#include "cannon/ui/Dorv_Menus.h"
#include "engine/core/Log.h"

namespace pa::cannon {

using namespace engine;

template <class Tag>
Routine RecyclingGrid<Tag>::InitChildren() {
    // The panels assign updateChildrenCallback after they have started this routine. The wait of a
    // frame lets that happen before Fill binds the first cell.
    co_await NextFrame();
    Fill();
}

template <class Tag>
void RecyclingGrid<Tag>::Fill() {
    SceneObject& grid = Object();
    if (!hasInit) {
        rectTransform = GetComponent<RectTransform>();
        gridLayoutGroup = GetComponent<GridLayout>();
        if (gridLayoutGroup) {
            // The layout places the cells once and is then switched off; left on, it could undo
            // the positions that MoveCell sets by hand.
            gridLayoutGroup->Apply();
            gridLayoutGroup->SetEnabled(false);
        }
        if (!rectTransform) return;
        gridLayoutPos = rectTransform->anchoredPosition;
        gridLayoutSize = rectTransform->sizeDelta;
        if (SceneObject* viewport = grid.Parent(); viewport && viewport->Parent())
            scrollRect = viewport->Parent()->GetComponent<ScrollView>();
        // Sits in the first-time branch so that a later Fill does not add a second listener, which
        // would make each scroll event recycle twice.
        if (scrollRect) scrollRect->onValueChanged.Add(*this, [this](Vec2) { UpdateChildren(); });
        for (SceneObject* child : grid.Children()) {
            auto* rect = child->GetComponent<RectTransform>();
            // The starting place and order of each cell are kept, because recycling changes both
            // and a later Fill has to put them back.
            childsAnchoredPosition[child] = rect ? rect->anchoredPosition : Vec2{0.f};
            childsSiblingIndex[child] = child->SiblingIndex();
        }
    } else {
        if (!rectTransform) return;
        rectTransform->SetAnchoredPosition(gridLayoutPos);
        rectTransform->sizeDelta = gridLayoutSize;
        children.clear();
        realIndex = -1;
        std::vector<std::pair<int, SceneObject*>> order;
        for (auto& [cell, place] : childsSiblingIndex) {
            if (cell->IsAlive()) order.emplace_back(place, cell);
        }
        // Restored from the lowest index up, so that placing a cell does not push aside one that
        // is already in its place.
        std::sort(order.begin(), order.end());
        for (auto& [place, cell] : order) cell->SetSiblingIndex(place);
        for (SceneObject* child : grid.Children()) {
            auto found = childsAnchoredPosition.find(child);
            auto* rect = child->GetComponent<RectTransform>();
            if (found == childsAnchoredPosition.end() || !rect) {
                Log::Error("childsAnchoredPosition no contain " + child->Name());
                continue;
            }
            rect->SetAnchoredPosition(found->second);
            rect->ApplyLayout();
        }
    }
    for (SceneObject* child : grid.Children()) {
        child->SetActive(true);
        if (auto* rect = child->GetComponent<RectTransform>()) {
            rect->ApplyLayout();
            children.emplace_back(rect);
        }
        // Indexes start at 0 and follow the number of cells collected so far, so the first cell
        // shows item 0.
        UpdateChildrenCallback(static_cast<int>(children.size()) - 1, *child);
    }
    startPosition = rectTransform->anchoredPosition;
    realIndex = static_cast<int>(children.size()) - 1;
    hasInit = true;
    // With fewer items than cells the spare ones are hidden: for an amount of 3, cells 0 to 2 stay
    // visible.
    for (int i = 0; i < minAmount && i < static_cast<int>(children.size()); ++i)
        children[size_t(i)]->Object().SetActive(i < amount);

    if (!gridLayoutGroup) return;
    const int k = std::max(1, gridLayoutGroup->constraintCount);
    // Only rows left wholly empty are cut from the content. With minAmount 20, amount 8 and k 5,
    // 12 / 5 gives 2 rows, so the half-filled second row keeps its space. With amount at or above
    // minAmount the result is below 1 and nothing is cut.
    const int rows = (minAmount - amount) / k;
    if (rows < 1) return;
    const Vec2 c = gridLayoutGroup->cellSize;
    const Vec2 s = gridLayoutGroup->spacing;
    if (gridLayoutGroup->constraint == GridConstraint::FixedColumns) {
        rectTransform->sizeDelta.y -= float(rows) * (c.y + s.y);
    } else {
        rectTransform->sizeDelta.x -= float(rows) * (c.x + s.x);
    }
}

template <class Tag>
void RecyclingGrid<Tag>::MoveCell(RectTransform& cell, Vec2 localTarget) {
    const Vec3 at = cell.Object().LocalPosition();
    // The target is in local space but the cell is moved through its anchored position, so the
    // difference is added. At local y -100 with target -500, an anchored y of 20 becomes -380,
    // whatever the anchors are.
    cell.SetAnchoredPosition(cell.anchoredPosition + (localTarget - Vec2{at.x, at.y}));
    cell.ApplyLayout();
}

template <class Tag>
void RecyclingGrid<Tag>::UpdateChildren() {
    SceneObject& grid = Object();
    if (!rectTransform || !gridLayoutGroup || !scrollRect) return;
    if (grid.ChildCount() < minAmount) return;
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const Vec2 p = rectTransform->anchoredPosition;
    const int k = std::max(1, gridLayoutGroup->constraintCount);
    const Vec2 c = gridLayoutGroup->cellSize;
    const Vec2 s = gridLayoutGroup->spacing;
    auto local = [](RectTransform& rect) {
        const Vec3 at = rect.Object().LocalPosition();
        return Vec2{at.x, at.y};
    };
    const Vec2 first = local(*children.front());
    const Vec2 last = local(*children.back());
    SceneObject& view = scrollRect->Object();
    const Vec3 origin = view.Position();
    const Vec2 viewSize = view.GetComponent<RectTransform>() ? view.GetComponent<RectTransform>()->Size()
                                                             : Vec2{0.f};
    auto world = [&grid](Vec2 point) { return grid.TransformPoint({point.x, point.y, 0.f}); };
    bool moved = false;

    if (gridLayoutGroup->constraint == GridConstraint::FixedColumns) {
        if (p.y - startPosition.y > 0.f) {
            // Content moving up shows later items. The first row is free once its lower edge, one
            // cell height below its position, has reached the view's origin, and it is moved only
            // while unbound items remain.
            if (realIndex < amount - 1 && world({first.x, first.y - c.y}).y >= origin.y) {
                for (int i = 0; i < k && i < n; ++i) {
                    RectTransform& cell = *children[size_t(i)];
                    cell.Object().SetAsLastSibling();
                    // Each cell keeps its x and takes a y measured before the loop, so the cells
                    // must form full rows of k for the columns to stay intact.
                    MoveCell(cell, {local(cell).x, last.y - c.y - s.y});
                    // Counted past the end on purpose, so that realIndex always moves by whole
                    // rows. With k 5, amount 23 and realIndex 19, items 20 to 22 are bound, two
                    // cells are hidden and realIndex becomes 24.
                    ++realIndex;
                    if (realIndex > amount - 1) {
                        cell.Object().SetActive(false);
                    } else {
                        UpdateChildrenCallback(realIndex, cell.Object());
                    }
                }
                rectTransform->sizeDelta.y += c.y + s.y;
                moved = true;
            }
        } else if (realIndex >= n) {
            const Vec3 bottom = view.TransformPoint({0.f, -(viewSize.y + s.y), 0.f});
            if (world(last).y < bottom.y) {
                for (int j = 0; j < k && j < n; ++j) {
                    RectTransform& cell = *children[size_t(n - 1 - j)];
                    cell.Object().SetAsFirstSibling();
                    MoveCell(cell, {local(cell).x, first.y + c.y + s.y});
                    cell.Object().SetActive(true);
                    // With n 20, realIndex 24 and k 5 the cells get items 4, 3, 2, 1 and 0. Each
                    // goes in front of the one before, which leaves them in rising order, and
                    // realIndex returns to 19.
                    UpdateChildrenCallback(realIndex - n - j, cell.Object());
                }
                realIndex -= k;
                rectTransform->sizeDelta.y -= c.y + s.y;
                moved = true;
            }
        }
    } else {
        // The same scheme turned sideways: content moving left shows later items, and columns of k
        // cells move instead of rows.
        if (p.x - startPosition.x < 0.f) {
            if (realIndex < amount - 1 && world({first.x + c.x, first.y}).x <= origin.x) {
                for (int i = 0; i < k && i < n; ++i) {
                    RectTransform& cell = *children[size_t(i)];
                    cell.Object().SetAsLastSibling();
                    MoveCell(cell, {last.x + c.x + s.x, local(cell).y});
                    ++realIndex;
                    if (realIndex > amount - 1) {
                        cell.Object().SetActive(false);
                    } else {
                        UpdateChildrenCallback(realIndex, cell.Object());
                    }
                }
                rectTransform->sizeDelta.x += c.x + s.x;
                moved = true;
            }
        } else if (realIndex >= n) {
            const Vec3 right = view.TransformPoint({viewSize.x + s.x, 0.f, 0.f});
            if (world(last).x >= right.x) {
                for (int j = 0; j < k && j < n; ++j) {
                    RectTransform& cell = *children[size_t(n - 1 - j)];
                    cell.Object().SetAsFirstSibling();
                    MoveCell(cell, {first.x - c.x - s.x, local(cell).y});
                    cell.Object().SetActive(true);
                    UpdateChildrenCallback(realIndex - n - j, cell.Object());
                }
                rectTransform->sizeDelta.x -= c.x + s.x;
                realIndex -= k;
                moved = true;
            }
        }
    }
    if (moved) {
        // The sibling order has changed, and the next call needs the true first and last cells at
        // the ends of this list.
        children.clear();
        for (SceneObject* child : grid.Children()) {
            if (auto* rect = child->GetComponent<RectTransform>()) children.emplace_back(rect);
        }
    }
    // Direction is judged from one call to the next, not from where the list was opened.
    startPosition = p;
}

// The template bodies live in this source file, so each tag used elsewhere needs its instantiation
// here to link.
template class RecyclingGrid<LevelGridTag>;
template class RecyclingGrid<RankGridTag>;

}  // namespace pa::cannon
