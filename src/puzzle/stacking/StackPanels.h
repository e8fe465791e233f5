#pragma once
// The stacking screen's three panels: game over, pause, and the revive offer after a miss
// (for diamonds or a rewarded video, with a ten-second countdown in real time).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <vector>

namespace WFramework::Managers {
class GlobalManager;
class GameController;
}  // namespace WFramework::Managers

namespace Tessarun::Managers {
class StackGameController;
}

namespace Tessarun::Modules {

class StackMainUI;

class GameOverUI final : public engine::Component {
public:
    engine::Ref<engine::Text> score;
    engine::Ref<engine::Text> highestScore;
    engine::Ref<engine::Button> mainMenuButton;
    engine::Ref<engine::Button> restartButton;
    engine::Ref<StackMainUI> stackMainUI;
    std::vector<engine::Ref<engine::SceneObject>> rankRowItems;
    std::vector<std::shared_ptr<engine::Sprite>> avatarSprites;
    engine::Ref<engine::SceneObject> commentTip;
    engine::Ref<engine::Button> denyButton;
    engine::Ref<engine::Button> acceptButton;
    bool isCommentTipClosed = false;

    static void Describe(engine::Fields<GameOverUI>& fields);

    void SetScores();
    void OnMainMenuButton();
    void OnRestartButton();
    void OnDenyRating();
    void OnAcceptRating();
    void InitializeRankRow() {}
    /// Row 0 becomes the player's own offline row, ranked first.
    void CreateOfflineUserRankItem();
    /// Empties the rows from `startItemIndex` on.
    void FillEmptyRankList(int startItemIndex);

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

    WFramework::Managers::GlobalManager* globalManager = nullptr;
    Tessarun::Managers::StackGameController* stackGameCtrl = nullptr;
};

class PauseUI final : public engine::Component {
public:
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Button> restartButton;
    engine::Ref<engine::Button> mainMenuButton;
    engine::Ref<StackMainUI> stackMainUI;

    static void Describe(engine::Fields<PauseUI>& fields);

    void OnContinue();
    void OnRestart();
    void OnMainMenu();

private:
    void OnCreate() override;
    void OnStart() override;

    WFramework::Managers::GameController* gameCtrl = nullptr;
};

class ReviveUI final : public engine::Component {
public:
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnVideoRevive;
    engine::Ref<engine::Button> btnDiamondRevive;
    engine::Ref<engine::Text> txtJiShi;
    engine::Ref<engine::Text> txtPrice;  ///< The price on the diamond button.
    int time = 10;                 ///< Seconds left.
    int needReviveDiamond = 50;    ///< The price of this offer.

    static void Describe(engine::Fields<ReviveUI>& fields);

    void BtnDiamondReviveClick();
    /// Stops the countdown and asks for a video; one request at a time.
    void BtnVideoClick();
    void BtnNoReviveClick();
    bool IsWaitingForVideo() const { return m_waitingForVideo; }

private:
    void OnActivate() override;
    void OnDeactivate() override;
    engine::Routine JiShi();
    void Hide();

    engine::ListenerId m_closeId = 0, m_videoId = 0, m_diamondId = 0;
    engine::RoutineId m_countdown = 0;
    bool m_waitingForVideo = false;
};

/// Floats a "+N" text up and fades it while it is shown.
class FloatUpText final : public engine::Component {
public:
    float rise = 140.f;      ///< Logical units it climbs.
    float seconds = 0.6f;

    static void Describe(engine::Fields<FloatUpText>& fields);

private:
    void OnPoolSpawn() override;
    engine::Vec2 m_home{0.f};
    bool m_hasHome = false;
};

}  // namespace Tessarun::Modules
