/*
 * Keeps the game state and the engine's time scale in step by sending every change through
 * SetState. Separately, the Android back key starts an exit request, whose callbacks either quit
 * or show a toast. The state is not changed by that request.
 */
#include "puzzle/frame/GameController.h"

#include "puzzle/frame/GlobalManager.h"

#include "bridge/VyGame.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"

namespace WFramework::Managers {

void GameController::OnSingletonInit() {
    WSingleton<GameController>::OnSingletonInit();
    glbMgr = GlobalManager::Instance();
}

void GameController::SetState(float timeScale, GameState state) {
    engine::Time::SetTimeScale(timeScale);
    curGameState = state;
}

// The mode is ignored here and in OnPlayGame.
void GameController::OnNormal(GamePlayMode) { SetState(1.f, GameState::Normal); }
void GameController::OnPlayGame(GamePlayMode) { SetState(1.f, GameState::Playing); }
void GameController::OnPauseGame() { SetState(0.f, GameState::Pause); }
// The state before the pause is not remembered: pausing from Normal and resuming gives Playing.
void GameController::OnResumeGame() { SetState(1.f, GameState::Playing); }
void GameController::OnGameEnd() { SetState(1.f, GameState::End); }

void GameController::OnRestartGame() {
    AndroidInvoke::VyGame::OpenAdNativeBanner(100);
    SetState(1.f, GameState::Playing);
}

void GameController::OnFrame() {
    // Other platforms leave here, so Escape does nothing on them.
    if (engine::Application::Platform() != engine::RuntimePlatform::Android) return;
    if (engine::Input::GetKeyDown(engine::Key::Escape)) OnGameExit();
}

void GameController::OnGameExit() {
    // Quitting waits for the success callback; the failure callback leaves the game running.
    AndroidInvoke::VyGame::DoExit(
        [](int action, const std::string& json) { __ExitSuccess(action, json); },
        [](int action, const std::string& json, int code) { __ExitFailed(action, json, code); }, this);
}

void GameController::__ExitSuccess(int, const std::string&) { engine::Application::Quit(); }

void GameController::__ExitFailed(int, const std::string&, int) {
    AndroidInvoke::VyGame::ShowToast("ExitFailed");
}

}  // namespace WFramework::Managers
