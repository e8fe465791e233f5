#pragma once
// The brick puzzle's scene controller: builds the level stored in the save record, samples the
// drawn outline once, and after each drop or hint samples the drawn pieces and compares.

#include "brick_block/brick/BrickHintTable.h"

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

#include <map>
#include <string>
#include <vector>

class Data;

namespace pa::brick_block {

class BrickGameCol final : public engine::Component {
public:
    static constexpr int LevelCount = 80;

    BrickGameCol();

    // Set in the scene.
    engine::Ref<engine::SceneObject> PassTX;        ///< Effect template made at a pass.
    engine::Ref<engine::SceneObject> rawImgPass;    ///< Picture shown with the effect.
    engine::Ref<engine::SceneObject> AllGuanPanel;  ///< Level select.
    engine::Ref<engine::SceneObject> PausePanel;
    engine::Ref<engine::Button> btnHint;
    engine::Ref<engine::Button> btnAllGuan;
    engine::Ref<engine::Button> btnPause;
    engine::Ref<engine::SceneObject> trayCard;     ///< The tray's card: the pieces lie inside it.
    engine::Ref<engine::SceneObject> targetPanel;  ///< The card the outline is drawn on.
    float minTouch = 120.f;        ///< Screen units: the least side of a piece's touch area.
    /// Screen units of air between pieces in the tray; half of it, each side, takes touches.
    float trayGap = 56.f;
    float trayInset = 8.f;         ///< Screen units the pieces keep from the tray's edge.
    float trayMinScale = 0.6f;     ///< Screen units per board unit, the least a tray shrinks to.
    float targetInset = 28.f;      ///< Screen units the outline keeps from its card's edge.
    float maxOutlineScale = 4.f;   ///< The most the outline is magnified in its card.

    int currentLv = 1;
    bool isFirst = false;  ///< The next drawn frame samples the outline.
    std::vector<engine::Ref<engine::SceneObject>> targets;
    std::map<int, HintRows> hint;

    engine::Ref<engine::SceneObject> imgPass;
    engine::Ref<engine::SceneObject> imgPassMask;
    engine::Ref<engine::SceneObject> targerPos;
    engine::Ref<engine::SceneObject> pos;
    engine::Ref<engine::Text> txtLv;

    // Shared by the puzzle's components.
    static inline bool isGrab = false;  ///< A completion test is requested.
    static inline std::vector<engine::Ref<engine::SceneObject>> targetGeZi;
    static inline std::vector<engine::Ref<engine::SceneObject>> childGeZi;
    static inline std::vector<std::array<engine::Color, 2>> targerColor;
    static inline std::vector<engine::Color> targerColorTop;
    static inline std::vector<std::array<engine::Color, 2>> childColor;
    static inline std::vector<engine::Color> childColorTop;
    /// The drawn frame copied for the test in progress; released when the test is done.
    static inline engine::PixelImage myTex;
    static inline Data* data = nullptr;

    static void Describe(engine::Fields<BrickGameCol>& fields);

    void LoadLevel(int lv);
    void SortTargetGeZi();
    void OnAfterRender() override;
    engine::Routine Pass();
    void Hint();
    void AllGuanBtn();
    void PausePanelBtn();
    void DestroyLevel();

    /// The theme sprite of a level: blue, purple, red in turn.
    static std::string ThemeSprite(int level);
    /// Column by column from the left, each column top first, as the test has always ordered
    /// cells (a bubble sort with a 3-unit column band).
    static void SortCells(std::vector<engine::Ref<engine::SceneObject>>& cells);
    /// Drops every cell within `threshold` units of its predecessor in the sorted list.
    static std::vector<engine::Ref<engine::SceneObject>> Dedupe(
        const std::vector<engine::Ref<engine::SceneObject>>& sorted, float threshold);
    /// A level number from the save record, kept within the levels that exist.
    static int ClampLevel(int lv);
    /// Writes the anchored layout of a widget tree now, parents first, so that positions are
    /// right before the UI's own pass at the frame's end.
    static void LayOutNow(engine::SceneObject& root);

private:
    void OnStart() override;
    void OnFrame() override;
    void TestPieces();
    /// Magnifies the outline to fill its card, centred on it.
    void FitOutline(engine::SceneObject& outline);
    /// Lays the pieces out in the tray's slots, with air between them and touch pads.
    void ArrangeTray(const std::vector<engine::Ref<engine::SceneObject>>& pieces);
};

}  // namespace pa::brick_block
