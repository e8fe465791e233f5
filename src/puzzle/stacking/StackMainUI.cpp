/*
 * Shows the state of a stacking round and passes the player's pause and restart on to the game.
 * The round controller pushes scores and end-of-round events in, and this component answers by
 * switching labels and panels on and off. Pausing sets a flag that stays set until the pause panel
 * clears it, so the flag and the panel have to change together. Floating scores come from the pool
 * "UIObjects" and are returned by a routine, while a restart ends the round here before the
 * controller scatters the tower.
 */
#include "puzzle/stacking/StackMainUI.h"

#include "puzzle/frame/GameController.h"
#include "puzzle/frame/GlobalManager.h"
#include "puzzle/frame/GlyphWarmUp.h"
#include "puzzle/frame/ResourcesManager.h"
#include "puzzle/frame/SoundManager.h"
#include "puzzle/stacking/BgGradientCtrl.h"
#include "puzzle/stacking/SpawnPool.h"
#include "puzzle/stacking/StackGameController.h"
#include "puzzle/stacking/StackPanels.h"

#include "bridge/VyGame.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/Prefs.h"

#include <charconv>

namespace Tessarun::Modules {

using WFramework::Managers::GameController;

namespace {
constexpr float FloatingScoreSeconds = 0.6f;
constexpr float UnlockNoticeSeconds = 2.f;
}  // namespace

void StackMainUI::Describe(engine::Fields<StackMainUI>& fields) {
    fields.Add("pauseButton", &StackMainUI::pauseButton)
        .Add("diamondText", &StackMainUI::diamondText)
        .Add("scoreText", &StackMainUI::scoreText)
        .Add("guideText", &StackMainUI::guideText)
        .Add("skinUnlock", &StackMainUI::skinUnlock)
        .Add("skinUnlockImage", &StackMainUI::skinUnlockImage)
        .Add("bgGradientCtrl", &StackMainUI::bgGradientCtrl)
        .Add("levelUI", &StackMainUI::levelUI)
        .Add("pauseUI", &StackMainUI::pauseUI)
        .Add("gameOverUI", &StackMainUI::gameOverUI)
        .Add("reviveUI", &StackMainUI::reviveUI);
}

void StackMainUI::OnStart() {
    globalManager = WFramework::Managers::GlobalManager::Instance();
    stackGameController = Tessarun::Managers::StackGameController::Instance();
    gameCtrl = GameController::Instance();
    soundManager = WFramework::Managers::SoundManager::Instance();
    if (pauseButton) pauseButton->onClick.Add(*this, [this] { OnPause(); });
    UpdateDiamondNum();
    Zarn::WarmSceneGlyphs();
    // The floating score is spawned from a template, so its text is warmed through that template
    // in addition to the scene's own texts.
    if (engine::SceneObject* floating = engine::Assets::LoadTemplate("Zarn/Prefabs/UI/AddScoreText"))
        Zarn::WarmGlyphs(floating->GetComponentInChildren<engine::Text>(true));
}

void StackMainUI::UpdateDiamondNum() {
    // The balance is read from the stored preferences at each call and is not cached here, so call
    // this again after diamonds are spent or earned. A missing entry shows 0.
    if (diamondText) diamondText->SetText(std::to_string(engine::Prefs::GetInt("Wabo_Zarn_Diamond", 0)));
}

void StackMainUI::UpdateScore(const std::string& totalScore, const std::string& addScore) {
    if (scoreText) {
        // GameOver and ResetGame hide the label, so the next score to arrive brings it back.
        if (!scoreText->Object().ActiveSelf()) scoreText->Object().SetActive(true);
        scoreText->SetText(totalScore);
    }
    SpawnPool* pool = SpawnPool::Named("UIObjects");
    // The total is already written by now, so a missing pool or anchor costs only the floating
    // text.
    if (!pool || !levelUI) return;
    engine::Ref<engine::SceneObject> item = pool->Spawn("AddScoreText", levelUI->Position(), engine::Quat{1, 0, 0, 0}, levelUI);
    if (!item) return;
    if (auto* text = item->GetComponentInChildren<engine::Text>()) text->SetText("+" + addScore);
    StartRoutine(UIDespawnCoroutine(item, FloatingScoreSeconds));
}

engine::Routine StackMainUI::UIDespawnCoroutine(engine::Ref<engine::SceneObject> item, float seconds) {
    co_await engine::Seconds(seconds);
    // The pool is looked up again after the wait, and the item checked, because either may have
    // gone in the meantime.
    SpawnPool* pool = SpawnPool::Named("UIObjects");
    if (item && pool) pool->Despawn(*item);
}

void StackMainUI::SetGuideTextActive(bool isActive) {
    if (guideText) guideText->Object().SetActive(isActive);
}

void StackMainUI::SetPauseButtonActive(bool isActive) {
    if (pauseButton) pauseButton->Object().SetActive(isActive);
}

bool StackMainUI::IsPauseClicked() const {
    // Held counts from the press itself; a press that slides off and lets go leaves nothing set.
    return isPauseButtonClicked || (pauseButton && pauseButton->IsPressed());
}

void StackMainUI::OnPause() {
    // A click outside a running round must not set the flag, since no panel would open to clear it
    // again.
    if (!gameCtrl || gameCtrl->CurGameState() != GameController::GameState::Playing) return;
    isPauseButtonClicked = true;
    gameCtrl->OnPauseGame();
    if (pauseUI) pauseUI->Object().SetActive(true);
    AndroidInvoke::VyGame::OpenAdInters();
}

void StackMainUI::EnableReviveUI(const std::string& revivePrize) {
    if (!reviveUI) return;
    // The price stays 0 if the text does not start with a number: "150" gives 150, an empty text
    // gives 0.
    int price = 0;
    std::from_chars(revivePrize.data(), revivePrize.data() + revivePrize.size(), price);
    // Set the price before activating the panel: its OnActivate compares the diamonds with it and
    // writes it on the label.
    reviveUI->needReviveDiamond = price;
    reviveUI->Object().SetActive(true);
}

void StackMainUI::GameOver() {
    if (scoreText) scoreText->Object().SetActive(false);
    if (guideText) guideText->Object().SetActive(false);
    if (gameOverUI) gameOverUI->Object().SetActive(true);
}

void StackMainUI::ResetGame() {
    if (gameCtrl) gameCtrl->OnGameEnd();
    if (scoreText) scoreText->Object().SetActive(false);
    SetPauseButtonActive(false);
    // A panel can ask for a restart when OnStart has not stored a controller, so it is fetched
    // here if needed.
    if (!stackGameController) stackGameController = Tessarun::Managers::StackGameController::Instance();
    if (stackGameController) stackGameController->BlowUpStacks();
    if (soundManager) soundManager->PlaySfx(WFramework::Managers::SoundManager::AudioSourceType::BgMusic, "Restart", false);
}

void StackMainUI::DisplaySkinUnlockUI(const std::string& skinID) {
    if (skinUnlockImage) {
        skinUnlockImage->SetSprite(WFramework::Managers::ResourcesManager::Instance()->CreateSpriteObj("tip_" + skinID));
    }
    engine::Log::Info("Displayed " + skinID + " unlocked.");
    StartRoutine(DisplaySkinUnlockCoroutine());
}

engine::Routine StackMainUI::DisplaySkinUnlockCoroutine() {
    if (skinUnlock) skinUnlock->SetActive(true);
    // This wait runs on game time, unlike the revive countdown, which uses real seconds.
    co_await engine::Seconds(UnlockNoticeSeconds);
    if (skinUnlock) skinUnlock->SetActive(false);
}

}  // namespace Tessarun::Modules
