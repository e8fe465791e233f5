#pragma once
// Turns a scroll view's free scrolling into paging: the view follows the finger, and when the
// drag ends it eases to the nearest page; an arrow hint shows where the other page lies.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollView.h"

#include <cstddef>
#include <vector>

namespace WFramework::Managers {

class ScrollViewManager : public engine::Component {
public:
    engine::Ref<engine::ScrollView> rect;
    std::vector<float> pageListHori;  ///< Normalised horizontal page positions, 0 left to 1 right.
    std::vector<float> pageListVert;
    float smooting = 4.f;             ///< Share of the remaining distance covered per second.
    float targethorizontal = 0.f;
    float targetvertical = 0.f;
    bool isHor = true;
    bool isDrag = true;
    engine::Ref<engine::SceneObject> toLeft;
    engine::Ref<engine::SceneObject> toRight;

    static void Describe(engine::Fields<ScrollViewManager>& fields);

    virtual void OnBeginDrag();
    virtual void OnEndDrag();
    virtual void MoveContentPosAtStart() {}
    /// Eases to the page left (or above) of the current one; the left arrow's tap.
    virtual void MoveContentPosWithLeftBtn();
    /// Eases to the page right (or below) of the current one; the right arrow's tap.
    virtual void MoveContentPosWithRigthBtn();
    virtual void SetPageInfo() {}
    int GetCurrPosIndex() const;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void TurnTo(int page);
    /// Shows each arrow only where there is a page to go to.
    void ShowHints(size_t page, size_t pageCount);
    bool m_wasDragging = false;
    /// Share of the way from one page to the next that a swipe must cover to turn the page.
    static constexpr float FlickShare = 0.12f;
    float m_dragFrom = 0.f;  ///< Normalised position where the drag began.
    int m_dragPage = 0;      ///< The page the drag began on.
};

/// The games page's carousel of two horizontal pages.
class StartPageScrollView final : public ScrollViewManager {
public:
    static void Describe(engine::Fields<StartPageScrollView>& fields);
    void SetPageInfo() override;
};

}  // namespace WFramework::Managers
