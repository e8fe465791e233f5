/*
 * Watches a scroll view frame by frame and turns its drags into page turns. The start and end of a
 * drag are found by comparing the dragging state with the previous frame's; a release picks a
 * target page, and later frames ease the view toward it. Arrow taps set the same kind of target,
 * so both inputs share one easing path. isDrag gates that path: while it is true the view is left
 * alone.
 */
#include "puzzle/menu/ScrollViewManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Controls.h"

#include <algorithm>
#include <cmath>

namespace WFramework::Managers {

void ScrollViewManager::Describe(engine::Fields<ScrollViewManager>& fields) {
    fields.Add("smooting", &ScrollViewManager::smooting);
}

// SetPageInfo is where a derived pager supplies its page positions and axis. isDrag starts true,
// so nothing eases until the first arrow tap or finished drag.
void ScrollViewManager::OnStart() {
    SetPageInfo();
    isDrag = true;
    rect = GetComponent<engine::ScrollView>();
    // The hint toward a page that is not there yet may start hidden.
    for (engine::SceneObject* object : engine::AllObjects(true)) {
        if (!toLeft && object->Name() == "toLeft") toLeft = object;
        if (!toRight && object->Name() == "toRight") toRight = object;
    }
    // The arrows page the view too, for a player who taps rather than swipes.
    if (toLeft) {
        if (auto* button = toLeft->GetComponent<engine::Button>())
            button->onClick.Add(*this, [this] { MoveContentPosWithLeftBtn(); });
    }
    if (toRight) {
        if (auto* button = toRight->GetComponent<engine::Button>())
            button->onClick.Add(*this, [this] { MoveContentPosWithRigthBtn(); });
    }
    MoveContentPosAtStart();
}

void ScrollViewManager::MoveContentPosWithLeftBtn() { TurnTo(GetCurrPosIndex() - 1); }

void ScrollViewManager::MoveContentPosWithRigthBtn() { TurnTo(GetCurrPosIndex() + 1); }

// Callers count from the target page, not the visible position, so two quick taps turn two pages
// even while the first is still easing. A page outside the list is clamped: left on page 0 asks
// for -1 and stays at 0. The empty test must come first, since the clamp's upper bound would
// otherwise be -1.
void ScrollViewManager::TurnTo(int page) {
    const std::vector<float>& pages = isHor ? pageListHori : pageListVert;
    if (pages.empty()) return;
    const size_t index = static_cast<size_t>(std::clamp(page, 0, static_cast<int>(pages.size()) - 1));
    (isHor ? targethorizontal : targetvertical) = pages[index];
    isDrag = false;
    ShowHints(index, pages.size());
}

void ScrollViewManager::ShowHints(size_t page, size_t pageCount) {
    if (toLeft) toLeft->SetActive(page > 0);
    if (toRight) toRight->SetActive(page + 1 < pageCount);
}

void ScrollViewManager::OnBeginDrag() {
    isDrag = true;
    m_dragPage = GetCurrPosIndex();
    if (rect) m_dragFrom = isHor ? rect->NormalizedPosition().x : rect->NormalizedPosition().y;
    if (toLeft) toLeft->SetActive(false);
    if (toRight) toRight->SetActive(false);
}

void ScrollViewManager::OnEndDrag() {
    isDrag = false;
    const std::vector<float>& pages = isHor ? pageListHori : pageListVert;
    if (pages.empty() || !rect) {
        engine::Log::Warning("ScrollViewManager: no pages to snap to");
        return;
    }
    engine::Vec2 position = rect->NormalizedPosition();
    float v = isHor ? position.x : position.y;
    size_t best = 0;
    for (size_t i = 1; i < pages.size(); ++i) {
        if (std::abs(pages[i] - v) < std::abs(pages[best] - v)) best = i;
    }
    // A short swipe still turns the page it points to, as a phone's pager does.
    const float moved = v - m_dragFrom;
    const float spacing = pages.size() > 1 ? 1.f / float(pages.size() - 1) : 1.f;
    // The flick rule applies only when the nearest page is still the starting one, so a long drag
    // is not pushed a page further. With pages 0 and 1 the spacing is 1: a drag from 0 to 0.15
    // passes 0.12 and turns to page 1, while one to 0.08 falls back to page 0.
    if (best == static_cast<size_t>(m_dragPage) && std::abs(moved) >= FlickShare * spacing) {
        const int next = m_dragPage + (moved > 0.f ? 1 : -1);
        if (next >= 0 && next < static_cast<int>(pages.size())) best = static_cast<size_t>(next);
    }
    (isHor ? targethorizontal : targetvertical) = pages[best];
    ShowHints(best, pages.size());
}

void ScrollViewManager::OnFrame() {
    if (!rect) return;
    // The scroll view takes the drag itself; its start and end reach the pager from here.
    bool dragging = rect->IsDragging();
    if (dragging && !m_wasDragging) OnBeginDrag();
    if (!dragging && m_wasDragging) OnEndDrag();
    m_wasDragging = dragging;
    if (isDrag) return;
    rect->StopMovement();
    engine::Vec2 position = rect->NormalizedPosition();
    // At 60 frames a second and a speed of 4 each frame covers about 0.067 of what remains. The
    // clamp makes a half-second frame, which would give 2, land on the target instead of
    // overshooting it.
    float share = std::clamp(engine::Time::DeltaTime() * smooting, 0.f, 1.f);
    if (isHor) position.x += (targethorizontal - position.x) * share;
    else position.y += (targetvertical - position.y) * share;
    rect->SetNormalizedPosition(position);
}

int ScrollViewManager::GetCurrPosIndex() const {
    const std::vector<float>& pages = isHor ? pageListHori : pageListVert;
    float target = isHor ? targethorizontal : targetvertical;
    for (size_t i = 0; i < pages.size(); ++i) {
        // Exact float comparison works because targets are copied unchanged from this list; a
        // target not found in it counts as page 0.
        if (pages[i] == target) return static_cast<int>(i);
    }
    return 0;
}

void StartPageScrollView::Describe(engine::Fields<StartPageScrollView>& fields) {
    fields.Base<ScrollViewManager>();
}

void StartPageScrollView::SetPageInfo() {
    pageListHori = {0.f, 1.f};
    pageListVert.clear();
    isHor = true;
}

}  // namespace WFramework::Managers
