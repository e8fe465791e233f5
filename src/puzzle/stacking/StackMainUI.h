#pragma once
// The stacking game's in-game screen: score, floating "+N" texts, diamonds, the first-play
// hint, the pause button and the skin-unlock notice. It also holds the three panels and the
// background fader. The round controller and the panels call it; it has no frame work.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace WFramework::Managers {
class GlobalManager;
class GameController;
class SoundManager;
}  // namespace WFramework::Managers

namespace Tessarun::Managers {
class StackGameController;
}

namespace Tessarun::Modules {

class BgGradientCtrl;
class PauseUI;
class GameOverUI;
class ReviveUI;

class StackMainUI final : public engine::Component {
public:
    engine::Ref<engine::Button> pauseButton;
    engine::Ref<engine::Text> diamondText;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Text> guideText;
    engine::Ref<engine::SceneObject> skinUnlock;
    engine::Ref<engine::Image> skinUnlockImage;
    engine::Ref<BgGradientCtrl> bgGradientCtrl;
    engine::Ref<engine::SceneObject> levelUI;
    engine::Ref<PauseUI> pauseUI;
    engine::Ref<GameOverUI> gameOverUI;
    engine::Ref<ReviveUI> reviveUI;
    bool isPauseButtonClicked = false;

    static void Describe(engine::Fields<StackMainUI>& fields);

    void UpdateDiamondNum();
    /// Shows the total and floats "+addScore" above the tower for 0.6 s of game time.
    void UpdateScore(const std::string& totalScore, const std::string& addScore);
    void SetGuideTextActive(bool isActive);
    void SetPauseButtonActive(bool isActive);
    /// True while the pause button is held or its panel is open: no touch then places a slab.
    bool IsPauseClicked() const;
    void SetPauseButtonClicked(bool isClicked) { isPauseButtonClicked = isClicked; }
    /// Pauses and opens the pause panel; only a running round can be paused.
    void OnPause();
    void EnableReviveUI(const std::string& revivePrize);
    void GameOver();
    /// Restart: scatters the tower and rebuilds it for the next round.
    void ResetGame();
    void DisplaySkinUnlockUI(const std::string& skinID);

private:
    void OnStart() override;
    engine::Routine UIDespawnCoroutine(engine::Ref<engine::SceneObject> item, float seconds);
    engine::Routine DisplaySkinUnlockCoroutine();

    WFramework::Managers::GlobalManager* globalManager = nullptr;
    Tessarun::Managers::StackGameController* stackGameController = nullptr;
    WFramework::Managers::GameController* gameCtrl = nullptr;
    WFramework::Managers::SoundManager* soundManager = nullptr;
};

}  // namespace Tessarun::Modules
