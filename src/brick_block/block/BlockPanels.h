#pragma once
// The falling-block game's panels: game over with the best score and a rank row, the first-play
// overlay, pause, and the revive offer with its ten-second countdown.

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>
#include <vector>

class Data;
namespace WFramework::Managers {
class GlobalManager;
}

namespace pa::brick_block {

class BlockGameOverPanelCol final : public engine::Component {
public:
    engine::Ref<engine::Text> txtCurrentScore;
    engine::Ref<engine::Text> txtHigHestScore;
    engine::Ref<engine::Button> btnReplay;
    engine::Ref<engine::Button> btnBack;
    engine::Ref<engine::Button> btnClose;
    std::vector<engine::Ref<engine::SceneObject>> rankRowItems;
    std::vector<std::shared_ptr<engine::Sprite>> avatarSprites;
    Data* data = nullptr;
    WFramework::Managers::GlobalManager* globalManager = nullptr;

    static void Describe(engine::Fields<BlockGameOverPanelCol>& fields);
    void InitializeRankRow();
    void CreateOfflineUserRankItem();
    void FillEmptyRankList(int firstRow);
    void BtnRePlayClick();
    void BtnBackClick();
    void BtnCloseClick();
    /// The avatar of a profile's avatar text: 0 or 1 as written, 0 for anything else.
    static int AvatarIndex(const std::string& headImgUrl);

private:
    void OnActivate() override;
    void OnStart() override;
};

/// The first-play overlay: a gliding finger, the tip, then the tap tip; hides after the tap.
class BlockGuideUICol final : public engine::Component {
public:
    static inline bool isSecond = false;  ///< The tutorial's swipe is done.
    static inline bool isThree = false;   ///< The tutorial's tap is done.
    engine::Ref<engine::SceneObject> fingerPos;
    engine::Ref<engine::SceneObject> imgFinger;
    engine::Ref<engine::Text> txtTips;
    engine::Ref<engine::SceneObject> imgFinger2;
    engine::Ref<engine::SceneObject> imgMask;  ///< Hidden with the overlay.

    static void Describe(engine::Fields<BlockGuideUICol>& fields) {}

private:
    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
};

class BlockPauseCol final : public engine::Component {
public:
    engine::Ref<engine::Button> btnContinue;
    engine::Ref<engine::Button> btnAgain;
    engine::Ref<engine::Button> btnMainScence;

    static void Describe(engine::Fields<BlockPauseCol>& fields);
    void BtnContinueClick();
    void BtnAgainClick();
    void BtnMainScenceClick();
    void MaskLuoClick();
    void Click();
    void YesClick();

private:
    void OnActivate() override;
    void OnStart() override;
    void OnDeactivate() override;
    bool m_wired = false;
};

/// Opens the pause panel: bound to the pause button in the scene.
class BlockPauseButton final : public engine::Component {
public:
    engine::Ref<BlockPauseCol> pausePanel;
    static void Describe(engine::Fields<BlockPauseButton>& fields);

private:
    void OnStart() override;
};

class BlockUseRevivePanel final : public engine::Component {
public:
    engine::Ref<engine::Button> voideReviveBtn;
    engine::Ref<engine::Button> btnNoRevive;
    engine::Ref<engine::Button> btnRevive;
    engine::Ref<engine::Text> txtJiShi;
    int time = 10;
    int needReviveDiamond = 50;

    static void Describe(engine::Fields<BlockUseRevivePanel>& fields);
    engine::Routine JiShi();
    void BtnVideoReviveClick();
    void BtnNoReviveClick();
    void BtnReviveClick();
    /// Takes the video's answer; only the first of an offer counts.
    void Answer(const std::string& answer);

private:
    void OnActivate() override;
    bool m_wired = false;
    bool m_waitingForVideo = false;  ///< The countdown holds while a video plays.
    int m_offer = 0;                 ///< Counts showings, so a stale answer finds its offer gone.
};

}  // namespace pa::brick_block
