/*
 * Declares the components that menu objects carry, mostly as references to scene widgets plus
 * handlers for them. Most panels open and close just by switching their object's active flag, so
 * work due at each showing belongs in OnActivate. RecyclingGrid is the shared engine of the long
 * lists: SetAmount stores the item count and starts InitChildren, and scrolling leads through
 * ScrollCallback to UpdateChildren. What a cell shows is decided outside the grid, by the callback
 * stored in updateChildrenCallback. The level page and the rank panel each refer to their own grid
 * type.
 */
#pragma once
// The menu's panels: settings, skins, the level list with its pager and the rank list, and the
// recycling grid under the two lists.

#include "cannon/ui/Dorv_SkinExpiry.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace pa::cannon {

// Only a pointer to this type is held below, so a forward declaration is enough; code that reads
// through that pointer needs the full definition.
class Fimu_Data;

class Dorv_SetPanel final : public engine::Component {
public:
    engine::Ref<engine::Button> CloseBtn;
    engine::Ref<engine::Image> headImg;
    engine::Ref<engine::Button> manBtn, womanBtn;
    engine::Ref<engine::Text> txtMan, txtWoman;
    engine::Ref<engine::SceneObject> sexImg;
    engine::Ref<engine::InputField> nameField;
    engine::Ref<engine::Slider> yinYueSld, yinXiaoSld;

    // Registers fields under string names. The string is separate from the member's C++ name, so
    // renaming a member leaves the registered name as it was.
    static void Describe(engine::Fields<Dorv_SetPanel>& fields);
    void OpenSetPanel();
    /// Hides the panel and keeps the volumes the sliders set.
    void CloseSetPanel();
    void SetPanelInfo();
    void CloseBtnEvent() {}
    void ManBtnClick();
    void WomanBtnClick();
    void SaveToSdk() {}
    static std::shared_ptr<engine::Sprite> GetHeadIcon(const std::string& name);

    void OnActivate() override;
    void OnStart() override;
    void OnFrame() override;
};

/// Safe-area insets; the layouts leave room for notches already.
class Dorv_FitSafeArea final : public engine::Component {
public:
    struct SafeArea {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    engine::Ref<engine::RectTransform> _selfRect;
    static void Describe(engine::Fields<Dorv_FitSafeArea>& fields) {}
};

class Dorv_SkinPanel final : public engine::Component {
public:
    engine::Ref<engine::Button> CloseBtn, paoSkinBtn, scenceSkinBtn;
    engine::Ref<engine::SceneObject> SkinItem;
    engine::Ref<engine::SceneObject> Grids;

    static void Describe(engine::Fields<Dorv_SkinPanel>& fields);
    // Opening only flips the active flag. The panel object is kept between showings, so its fields
    // still hold what the last showing left in them.
    void OpenSkinPanel() { Object().SetActive(true); }
    void CloseSkinPanel() { Object().SetActive(false); }
    void paoSkinBtnClick();
    void scenceSkinBtnClick();
    static std::shared_ptr<engine::Sprite> GetGunSkinImg(const std::string& name);
    static std::shared_ptr<engine::Sprite> GetScenceSkinImg(const std::string& name);

    void OnCreate() override;
    void OnActivate() override;
    void OnStart() override;

private:
    void Fill(Dorv_SkinType kind);
};

class Dorv_SkinItemCol final : public engine::Component {
public:
    int index = 0;
    bool isOwen = false;
    // Gun and scene skins share this one cell type, so index has to be read together with
    // skinType. A cell whose kind is not set counts as a gun skin.
    Dorv_SkinType skinType = Dorv_SkinType::GunSkin;
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::SceneObject> skinTipPanel;

    static void Describe(engine::Fields<Dorv_SkinItemCol>& fields) {}
    void Delaty();
    void ChooseCurrentGunSkin();
    void ChooseCurrentSceneSkin();
    void OnCreate() override;
    void OnActivate() override;

private:
    void MarkChosen();
};

class Dorv_SkinTipPanel final : public engine::Component {
public:
    engine::Ref<engine::Image> skinImg;
    engine::Ref<engine::Text> txtInfo, txtTiaoJian;
    engine::Ref<engine::Button> closeBtn, limitSkinBtn;
    Dorv_SkinType tipSkinType = Dorv_SkinType::GunSkin;
    int index = 0;
    engine::Ref<engine::SceneObject> Grids;

    static void Describe(engine::Fields<Dorv_SkinTipPanel>& fields);
    void GetLimitTimeSkinByVideo();
    void __GetLimitTimeSkinByVideo();
    // Hides the tip without clearing index or tipSkinType. They keep naming the last skin, so set
    // both again before showing the tip for another one.
    void CloseBtnClick() { Object().SetActive(false); }
    void OnCreate() override;
    void OnActivate() override;
    void OnStart() override;
};

/// Pages the level list: ten fixed page positions on the list's horizontal scroll value.
class Dorv_SliderControl final : public engine::Component,
                                 public engine::PointerDownHandler,
                                 public engine::PointerUpHandler {
public:
    engine::Ref<engine::ScrollView> m_Scrollbar;
    engine::Ref<engine::Text> txtPages;
    engine::Ref<engine::Button> leftBtn, rightBtn;
    float mTargetValue = 0.f;
    // One flag for all pagers, not one per instance: a move started or stopped by one is seen by
    // the others. Being static, it also outlives the component, so a new pager does not start from
    // false by itself.
    static inline bool mNeedMove = false;
    float mMoveSpeed = 0.f;
    // Counts from 1, not from 0.
    int currentPage = 1;
    // Not owned: the pager must not delete it, and it is null until that first showing.
    Fimu_Data* data = nullptr;  ///< The save record, taken at the first showing.
    static constexpr float SMOOTH_TIME = 0.2f;

    static void Describe(engine::Fields<Dorv_SliderControl>& fields);
    void RefreshPanel();
    void OnButtonClick(int value);
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    // An overload without an event, so a release can be handled from code that has no PointerEvent
    // to pass.
    void OnPointerUp();
    void ActivePage(int page);
    void OnLeftButtonClick(bool isLeft);
    void OnV2Change() {}

    /// The page a release at scroll value v snaps to.
    static int ReleasePage(float v);
    // The mapping from page to scroll value is split by how the page is reached: on opening, on
    // release or by an arrow. These functions are static and cannot read currentPage, so the
    // caller passes the page in.
    static float OpeningPosition(int page);
    static float ReleasePosition(int page);
    static float ArrowPosition(int page);

    float Value() const;
    void SetValue(float value);

    void OnStart() override;
    void OnActivate() override;
    void OnFrame() override;

private:
    void WritePageText(int page);
    bool m_started = false;
    bool m_wasDragging = false;
};

/// A scroll list that shows many items with a fixed set of cells, moving the row or column
/// that leaves the view to the other end and refilling it.
template <class Tag>
class RecyclingGrid : public engine::Component {
public:
    using Callback = std::function<void(int index, engine::SceneObject& cell)>;

    int minAmount = 0;  ///< Cells placed under the grid.
    int amount = 0;     ///< Data items.
    Callback updateChildrenCallback;

    // Registers the two counts for the base. A derived grid must pull them in through Base, as
    // both grids below do, or its own description would lack minAmount and amount.
    static void Describe(engine::Fields<RecyclingGrid>& fields) {
        fields.Add("minAmount", &RecyclingGrid::minAmount).Add("amount", &RecyclingGrid::amount);
    }
    // The count is stored before the routine starts, so InitChildren sees the new number even if
    // it runs at once. OnActivate starts the same routine, so InitChildren must cope with running
    // more than once on one grid.
    void SetAmount(int count) {
        amount = count;
        StartRoutine(InitChildren());
    }
    // This is a template member without a body here. Its definition must be visible where it is
    // used, or be instantiated explicitly for both tags; the same goes for UpdateChildren, Fill
    // and MoveCell.
    engine::Routine InitChildren();
    void UpdateChildren();
    // The scroll position passed in is dropped, so UpdateChildren has to work out from the grid's
    // own members what has moved.
    void ScrollCallback(engine::Vec2) { UpdateChildren(); }
    // A grid without a callback is allowed, and the check matters because calling an empty
    // std::function throws. Cells are reused for other items, so the callback must set everything
    // a cell shows; whatever it skips still shows the earlier item.
    void UpdateChildrenCallback(int index, engine::SceneObject& cell) {
        if (updateChildrenCallback) updateChildrenCallback(index, cell);
    }
    int RealIndex() const { return realIndex; }

    void OnActivate() override { StartRoutine(InitChildren()); }

protected:
    std::vector<engine::Ref<engine::RectTransform>> children;
    engine::Vec2 startPosition{0.f};
    // Starts at -1, one below the first valid item index 0, so RealIndex can return a value that
    // must not be used as an index unchecked.
    int realIndex = -1;
    bool hasInit = false;
    engine::Vec2 gridLayoutPos{0.f};
    engine::Vec2 gridLayoutSize{0.f};
    // Both maps are keyed by raw pointers, which keep no cell alive. An entry must not be followed
    // once its cell is destroyed.
    std::map<engine::SceneObject*, engine::Vec2> childsAnchoredPosition;
    std::map<engine::SceneObject*, int> childsSiblingIndex;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::GridLayout> gridLayoutGroup;
    engine::Ref<engine::ScrollView> scrollRect;

private:
    void Fill();
    void MoveCell(engine::RectTransform& cell, engine::Vec2 localTarget);
};

// The empty tags hold no data. They give the two lists different RecyclingGrid base classes, so a
// reference to one grid type cannot be filled with the other by mistake.
struct LevelGridTag {};
struct RankGridTag {};
class Dorv_InfinityGridLayoutGroup final : public RecyclingGrid<LevelGridTag> {
public:
    /// The fill callback's type: item index and the cell to draw it in.
    using UpdateChildrenCallbackDelegate = Callback;
    static void Describe(engine::Fields<Dorv_InfinityGridLayoutGroup>& fields) {
        fields.Base<RecyclingGrid<LevelGridTag>>();
    }
};
class Dorv_InfinityGridLayoutGroupRank final : public RecyclingGrid<RankGridTag> {
public:
    using UpdateChildrenCallbackDelegateRank = Callback;
    static void Describe(engine::Fields<Dorv_InfinityGridLayoutGroupRank>& fields) {
        fields.Base<RecyclingGrid<RankGridTag>>();
    }
};

class Dorv_LevelPanel final : public engine::Component {
public:
    engine::Ref<engine::Button> CloseBtn;
    engine::Ref<engine::SceneObject> Grids;
    engine::Ref<engine::SceneObject> LvItem;

    static void Describe(engine::Fields<Dorv_LevelPanel>& fields);
    void OpenLevelPanel() { Object().SetActive(true); }
    void CloseLevelPanel() { Object().SetActive(false); }
    /// A fixed list of every level, without recycling.
    void LoadLvUI();
    void OnCreate() override;
};

class Dorv_LvPageCol final : public engine::Component {
public:
    engine::Ref<Dorv_InfinityGridLayoutGroup> infinityGridLayoutGroup;
    // A count of its own, apart from the grid's amount. Changing it does not reach the grid, which
    // takes a new count through SetAmount.
    int amount = 0;

    static void Describe(engine::Fields<Dorv_LvPageCol>& fields) {}
    // Has the same parameters as the grid's Callback, so a lambda holding this component can
    // forward to it directly.
    void UpdateChildrenCallback(int index, engine::SceneObject& cell);
    static void CheckItem(engine::SceneObject& cell);
    void OnCreate() override;
};

class Dorv_LvItemCol final : public engine::Component {
public:
    int lvShu = 1;
    engine::Ref<engine::Button> chooseLvBtn;
    static void Describe(engine::Fields<Dorv_LvItemCol>& fields);
    void Click();
    void OnStart() override;
};

class Dorv_RankPanel final : public engine::Component {
public:
    engine::Ref<engine::Button> CloseBtn;
    engine::Ref<engine::SceneObject> grids;
    engine::Ref<engine::Text> txtMyName, txtMyRank, txtMyScore;
    engine::Ref<Dorv_InfinityGridLayoutGroupRank> infinityGridLayoutGroupRank;
    int amount = 0;

    static void Describe(engine::Fields<Dorv_RankPanel>& fields);
    void OpenRankPanel() { Object().SetActive(true); }
    void CloseRankPanel() { Object().SetActive(false); }
    void UpdateChildrenCallback(int index, engine::SceneObject& row) {}
    void ActiveMyRankInfo() {}
    void ActiveRankList() {}
    static std::shared_ptr<engine::Sprite> GetImage(const std::string& name);
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace pa::cannon
