#pragma once
// The collection's game state. Each change sets the time scale (0 only while paused), and the
// back key asks the platform for its exit dialog.

#include "frame/WSingleton.h"

namespace WFramework::Managers {

class GlobalManager;

class GameController final : public WSingleton<GameController> {
public:
    enum class GameState { Normal = 0, Playing = 1, Pause = 2, End = 3, Exit = 4 };
    enum class GamePlayMode { Universal = 0, Tessarun = 1 };
    enum class EndGameType { Normal = 0, Win = 1, Fail = 2 };

    GameState CurGameState() const { return curGameState; }

    void OnSingletonInit() override;

    void OnNormal(GamePlayMode mode);
    void OnPlayGame(GamePlayMode mode);
    void OnPauseGame();
    void OnResumeGame();
    void OnGameEnd();
    /// Also asks for a native banner.
    void OnRestartGame();
    /// Asks the platform for its exit dialog; quitting follows its answer.
    void OnGameExit();

private:
    void OnFrame() override;
    void SetState(float timeScale, GameState state);
    static void __ExitSuccess(int action, const std::string& json);
    static void __ExitFailed(int action, const std::string& json, int code);

    GlobalManager* glbMgr = nullptr;
    GameState curGameState = GameState::Normal;
};

}  // namespace WFramework::Managers
