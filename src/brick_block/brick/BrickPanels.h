#pragma once
// The brick puzzle's panels: the hint offer (opened only from a developer scene), pause, and
// the level select with its items.

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Controls.h"

#include <utility>
#include <vector>

class Data;

namespace pa::brick_block {

/// The hint offer: a free hint by video or diamonds; neither changes any count.
class HintGetPanelCol final : public engine::Component {
public:
    engine::Ref<engine::Button> btnHintClose;
    engine::Ref<engine::Button> btnUseDiamond;
    engine::Ref<engine::Button> btnVideo;
    engine::Ref<engine::SceneObject> imgGetHintTrue;
    engine::Ref<engine::SceneObject> imgGetHintFalse;
    engine::Ref<engine::SceneObject> imglHintGetBg;

    static void Describe(engine::Fields<HintGetPanelCol>& fields) {}
    void BtnHintCloseClick();
    void BtnUseDiamondClick();
    void BtnVideoClick();
    void __VideoClick();
    /// Shows `target` for a second.
    engine::Routine ActiveTips(engine::Ref<engine::SceneObject> target);

private:
    void OnStart() override;
};

/// Pause: continue, play the level again, or back to the collection's menu.
class PuasePanelCol final : public engine::Component {
public:
    engine::Ref<engine::Button> btnContinue;
    engine::Ref<engine::Button> btnAgain;
    engine::Ref<engine::Button> btnMainScence;

    static void Describe(engine::Fields<PuasePanelCol>& fields) {}

private:
    void OnStart() override;
};

/// Level select: one item per level, marked passed, playable or locked from the save record.
class AllGuanPanelCol final : public engine::Component {
public:
    static constexpr float ContainerWidth = 761.f;
    static constexpr float RowPitch = 250.f;  ///< Units between rows of three items.
    static constexpr float LastRowHeight = 200.f;

    Data* data = nullptr;
    engine::Ref<engine::SceneObject> GuanGrids;
    float height = 0.f;
    engine::Ref<engine::Button> btnClose;  ///< Bound to `CloseBtn` in the scene.

    static void Describe(engine::Fields<AllGuanPanelCol>& fields);
    void LoadItem();
    void CloseBtn();
    /// The container height for `maxLv` items three to a row.
    static float ContainerHeight(int maxLv);

private:
    void OnStart() override;
    void OnActivate() override;
    /// Only the items in the list's window, and a row either side, show their face (number,
    /// outline and marks): the others would lay out and draw their images every frame unseen.
    void OnLateFrame() override;
    engine::Routine ScrollToTop();
    /// Each level's outline is hundreds of small images: they come a few a frame, so the list
    /// opens at once and fills in within half a second.
    engine::Routine FillOutlines();
    void AddOutline(engine::SceneObject& lvPos, int level);

    std::vector<std::pair<int, engine::Ref<engine::SceneObject>>> m_unfilled;  ///< Level, its slot.
    std::vector<std::pair<engine::Ref<engine::SceneObject>, engine::Ref<engine::SceneObject>>> m_items;  ///< Item, its face.
    size_t m_nextOutline = 0;
};

/// Holds a reference to the level select for the scene; no behaviour.
class PlayPanelCol final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> AllGuanPanel;
    static void Describe(engine::Fields<PlayPanelCol>& fields);
};

}  // namespace pa::brick_block
