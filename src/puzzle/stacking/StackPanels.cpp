/*
 * Drives the panels that interrupt or end a stacking round, and the text that floats up when
 * points are scored. The game-over and pause panels hook up their buttons once, when created, and
 * send a restart through StackMainUI or leave for the menu. The revive panel hooks its buttons up
 * at each opening and unhooks them at each closing, because which ones are offered depends on the
 * diamonds and on whether a video is ready. Its offer ends in a revive or, by the close button or
 * the countdown, in the controller's GameOver.
 */
#include "puzzle/stacking/StackPanels.h"

#include "puzzle/frame/GameController.h"
#include "puzzle/frame/GlobalManager.h"
#include "puzzle/frame/SoundManager.h"
#include "puzzle/menu/MenuSound.h"
#include "puzzle/menu/RankListItem.h"
#include "puzzle/stacking/StackGameController.h"
#include "puzzle/stacking/StackMainUI.h"

#include "bridge/VyGame.h"

#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/motion/Tween.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"

namespace Tessarun::Modules {

using WFramework::Managers::GameController;
using Mode = GameController::GamePlayMode;

namespace {
constexpr int ReviveSeconds = 10;
constexpr const char* MenuScene = "ZarnMainScence";
constexpr const char* OfflineNickname = "我";

// Shared by the game-over and pause panels, so that both put the game controller back to normal
// before the menu scene is loaded.
void LeaveToMenu() {
    if (GameController* controller = GameController::Instance()) controller->OnNormal(Mode::Tessarun);
    engine::Scenes::Load(MenuScene);
    engine::Assets::UnloadUnused();
}
}  // namespace

// ---------------------------------------------------------------------------------------------

void GameOverUI::Describe(engine::Fields<GameOverUI>& fields) {
    fields.Add("score", &GameOverUI::score)
        .Add("highestScore", &GameOverUI::highestScore)
        .Add("mainMenuButton", &GameOverUI::mainMenuButton)
        .Add("restartButton", &GameOverUI::restartButton)
        .Add("stackMainUI", &GameOverUI::stackMainUI)
        .Add("rankRowItems", &GameOverUI::rankRowItems)
        .Add("avatarSprites", &GameOverUI::avatarSprites)
        .Add("commentTip", &GameOverUI::commentTip)
        .Add("denyButton", &GameOverUI::denyButton)
        .Add("acceptButton", &GameOverUI::acceptButton);
}

void GameOverUI::OnCreate() {
    // A reference set in the scene wins; otherwise the screen is searched for among the parents.
    if (!stackMainUI) stackMainUI = GetComponentInParent<StackMainUI>();
    if (mainMenuButton) mainMenuButton->onClick.Add(*this, [this] { OnMainMenuButton(); });
    if (restartButton) restartButton->onClick.Add(*this, [this] { OnRestartButton(); });
    if (denyButton) denyButton->onClick.Add(*this, [this] { OnDenyRating(); });
    if (acceptButton) acceptButton->onClick.Add(*this, [this] { OnAcceptRating(); });
}

void GameOverUI::OnActivate() {
    if (!stackGameCtrl) stackGameCtrl = Tessarun::Managers::StackGameController::Instance();
    if (!globalManager) globalManager = WFramework::Managers::GlobalManager::Instance();
    // Read at each opening, so the panel shows the score as it stands when the round ends.
    SetScores();
    if (stackMainUI) stackMainUI->SetPauseButtonActive(false);
}

void GameOverUI::OnDeactivate() { StopAllRoutines(); }

void GameOverUI::SetScores() {
    if (score && stackGameCtrl) score->SetText(std::to_string(stackGameCtrl->GetCurrentScore()));
}

void GameOverUI::OnMainMenuButton() { LeaveToMenu(); }

void GameOverUI::OnRestartButton() {
    if (stackMainUI) stackMainUI->ResetGame();
    Object().SetActive(false);
}

void GameOverUI::OnDenyRating() {
    if (commentTip) commentTip->SetActive(false);
    isCommentTipClosed = true;
}

void GameOverUI::OnAcceptRating() { OnDenyRating(); }

void GameOverUI::CreateOfflineUserRankItem() {
    // Only the first row is filled, and a missing row or component leaves the list as it is.
    if (rankRowItems.empty() || !rankRowItems[0]) return;
    auto* row = rankRowItems[0]->GetComponent<WFramework::Modules::RankListItem>();
    if (!row) return;
    row->SetNumRank("1");
    if (!avatarSprites.empty()) row->SetUserAvatar(avatarSprites[0]);
    row->SetUserName(OfflineNickname);
}

void GameOverUI::FillEmptyRankList(int startItemIndex) {
    // Clears the rows from startItemIndex to the end. With 5 rows and a start of 2, rows 2, 3 and
    // 4 become RankItem_Empty0 to RankItem_Empty2. The number in the name counts from the start
    // index, not from the top of the list.
    for (int i = 0; startItemIndex + i < static_cast<int>(rankRowItems.size()); ++i) {
        // A negative start skips ahead to row 0 instead of indexing before the list.
        if (startItemIndex + i < 0) continue;
        auto& item = rankRowItems[static_cast<size_t>(startItemIndex + i)];
        if (!item) continue;
        item->SetName("RankItem_Empty" + std::to_string(i));
        if (auto* row = item->GetComponent<WFramework::Modules::RankListItem>()) row->DisableAllInfo();
    }
}

// ---------------------------------------------------------------------------------------------

void PauseUI::Describe(engine::Fields<PauseUI>& fields) {
    fields.Add("continueButton", &PauseUI::continueButton)
        .Add("restartButton", &PauseUI::restartButton)
        .Add("mainMenuButton", &PauseUI::mainMenuButton)
        .Add("stackMainUI", &PauseUI::stackMainUI);
}

void PauseUI::OnCreate() {
    if (!stackMainUI) stackMainUI = GetComponentInParent<StackMainUI>();
    if (continueButton) continueButton->onClick.Add(*this, [this] { OnContinue(); });
    if (restartButton) restartButton->onClick.Add(*this, [this] { OnRestart(); });
    if (mainMenuButton) mainMenuButton->onClick.Add(*this, [this] { OnMainMenu(); });
}

void PauseUI::OnStart() { gameCtrl = GameController::Instance(); }

void PauseUI::OnContinue() {
    // Looked up again in case OnStart has not run or found no controller.
    if (!gameCtrl) gameCtrl = GameController::Instance();
    if (gameCtrl) gameCtrl->OnPlayGame(Mode::Tessarun);
    if (stackMainUI) stackMainUI->isPauseButtonClicked = false;
    Object().SetActive(false);
}

void PauseUI::OnRestart() {
    if (stackMainUI) {
        // ResetGame leaves this flag alone. If it stayed set, IsPauseClicked would remain true and
        // taps in the next round would place no slab.
        stackMainUI->isPauseButtonClicked = false;
        stackMainUI->ResetGame();
    }
    Object().SetActive(false);
}

void PauseUI::OnMainMenu() { LeaveToMenu(); }

// ---------------------------------------------------------------------------------------------

void ReviveUI::Describe(engine::Fields<ReviveUI>& fields) {
    fields.Add("btnClose", &ReviveUI::btnClose)
        .Add("btnVideoRevive", &ReviveUI::btnVideoRevive)
        .Add("btnDiamondRevive", &ReviveUI::btnDiamondRevive)
        .Add("txtJiShi", &ReviveUI::txtJiShi)
        .Add("txtPrice", &ReviveUI::txtPrice)
        .Add("needReviveDiamond", &ReviveUI::needReviveDiamond);
}

// Runs at each opening and expects needReviveDiamond to be set already. With a price of 150, a
// balance of 150 shows the diamond button and 149 hides it. The handler ids are kept so that
// OnDeactivate can remove exactly these handlers; otherwise a second opening would make one click
// act twice.
void ReviveUI::OnActivate() {
    m_waitingForVideo = false;
    int diamonds = engine::Prefs::GetInt("Wabo_Zarn_Diamond", 0);
    if (btnDiamondRevive) {
        bool affordable = diamonds >= needReviveDiamond;
        btnDiamondRevive->Object().SetActive(affordable);
        if (affordable) m_diamondId = btnDiamondRevive->onClick.Add(*this, [this] { BtnDiamondReviveClick(); });
    }
    if (txtPrice) txtPrice->SetText(std::to_string(needReviveDiamond) + " 钻石复活");
    if (btnVideoRevive) {
        bool ready = AndroidInvoke::VyGame::IsAdReady();
        btnVideoRevive->Object().SetActive(ready);
        if (ready) m_videoId = btnVideoRevive->onClick.Add(*this, [this] { BtnVideoClick(); });
    }
    if (btnClose) m_closeId = btnClose->onClick.Add(*this, [this] { BtnNoReviveClick(); });
    m_countdown = StartRoutine(JiShi());
}

void ReviveUI::OnDeactivate() {
    // An id of 0 means that no handler was added at this opening, as for a button that was hidden.
    if (btnClose && m_closeId) btnClose->onClick.Remove(m_closeId);
    if (btnVideoRevive && m_videoId) btnVideoRevive->onClick.Remove(m_videoId);
    if (btnDiamondRevive && m_diamondId) btnDiamondRevive->onClick.Remove(m_diamondId);
    m_closeId = m_videoId = m_diamondId = 0;
    m_waitingForVideo = false;
}

void ReviveUI::Hide() { Object().SetActive(false); }

void ReviveUI::BtnDiamondReviveClick() {
    auto* controller = Tessarun::Managers::StackGameController::Instance();
    // A refused payment toasts and keeps the offer open, so the player can still choose.
    if (controller && controller->Revive()) Hide();
}

void ReviveUI::BtnVideoClick() {
    // One video request at a time: further taps are ignored until the answer arrives or the panel
    // closes.
    if (m_waitingForVideo) return;
    m_waitingForVideo = true;
    // The countdown must not run on during the video, because reaching zero would decline the
    // offer and end the round.
    if (m_countdown) StopRoutine(m_countdown);
    m_countdown = 0;
    AndroidInvoke::VyGame::OpenAd(
        [this](const std::string& answer) {
            // The answer reaches a live panel only (the bridge drops it otherwise).
            m_waitingForVideo = false;
            // The player may have closed the panel while the video was pending, which already
            // ended the round, so a late answer is ignored.
            if (!Object().ActiveInHierarchy()) return;
            // Any other answer only shows a toast and leaves the panel open.
            if (answer == "success") {
                auto* controller = Tessarun::Managers::StackGameController::Instance();
                if (controller) controller->VideoRevive();
                Hide();
                return;
            }
            AndroidInvoke::VyGame::ShowToast(Zarn::Menu::NoVideoToast);
        },
        this);
}

void ReviveUI::BtnNoReviveClick() {
    if (auto* sound = WFramework::Managers::SoundManager::Instance()) {
        sound->PlaySfx(WFramework::Managers::SoundManager::AudioSourceType::UI, "btnMusic", false);
    }
    // The close button and the expired countdown both end here, so declining and running out of
    // time finish the round in the same way.
    if (auto* controller = Tessarun::Managers::StackGameController::Instance()) controller->GameOver();
    Hide();
}

engine::Routine ReviveUI::JiShi() {
    // Shows 10 at once, then one less after each second, and declines the offer when 0 is shown,
    // ten seconds after opening. The wait uses real seconds, so it does not depend on game time.
    time = ReviveSeconds;
    if (txtJiShi) txtJiShi->SetText(std::to_string(time));
    while (true) {
        co_await engine::RealSeconds(1.f);
        time -= 1;
        if (txtJiShi) txtJiShi->SetText(std::to_string(time));
        if (time <= 0) break;
    }
    // Cleared first, so that no handle to this finishing routine is left behind for StopRoutine.
    m_countdown = 0;
    BtnNoReviveClick();
}

// ---------------------------------------------------------------------------------------------

void FloatUpText::Describe(engine::Fields<FloatUpText>& fields) {
    fields.Add("rise", &FloatUpText::rise).Add("seconds", &FloatUpText::seconds);
}

void FloatUpText::OnPoolSpawn() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    // The home position is taken at the first spawn only, before any tween has moved the text.
    // Taken at every spawn, it would include the previous climb, and with a rise of 80 each reuse
    // could start 80 higher.
    if (!m_hasHome) {
        m_home = rect->anchoredPosition;
        m_hasHome = true;
    }
    // A move left over from the previous use would go on writing the position and pull the text
    // away from home.
    engine::Tweens::Kill(Object());
    rect->SetAnchoredPosition(m_home);
    // The two easings keep the text readable while it climbs: halfway through the time it has
    // covered 87.5% of the rise, but its alpha has dropped only to 0.75.
    engine::Tweens::AnchorMove(Object(), m_home + engine::Vec2{0.f, rise}, seconds).SetEase(engine::Ease::OutCubic);
    for (auto* graphic : Object().GetComponentsInChildren<engine::Graphic>(true)) {
        // The previous run may have left the graphics transparent, so each one starts again from
        // full alpha.
        graphic->SetAlpha(1.f);
        engine::Tweens::Fade(*graphic, 0.f, seconds).SetEase(engine::Ease::InQuad);
    }
}

}  // namespace Tessarun::Modules
