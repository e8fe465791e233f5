#pragma once
// Makes the collection's managers in a fixed order and holds them, with a few scores and flags.

#include "frame/WSingleton.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Tessarun::Modules {
class StackMainUI;
}

namespace WFramework::Managers {

class ResourcesManager;
class DataManager;
class GameController;
class SoundManager;

class GlobalManager final : public WSingleton<GlobalManager> {
public:
    ResourcesManager* resManager = nullptr;
    DataManager* dataManager = nullptr;
    GameController* gameCtrl = nullptr;
    SoundManager* soundManager = nullptr;
    engine::Ref<Tessarun::Modules::StackMainUI> stackMainUI;
    engine::Ref<engine::SceneObject> ui_Tessarun;

    /// Makes the data, resource, game-state and sound managers, then reads two stored scores.
    void OnSingletonInit() override;
    /// Makes the stacking screen from its template (the stacking scene holds its own).
    void InitializeUI();

    int PlayerScore() const { return playerScore; }
    /// Also offers the value as a new best.
    void SetPlayerScore(int value);
    int PlayerHighestScore() const { return playerHighestScore; }
    /// Keeps the larger of the best and the value, and stores the result.
    void SetPlayerHighestScore(int value);
    int PlayerIniScore() const { return playerIniScore; }
    void SetPlayerIniScore(int value);
    int PlayerIniHighScr() const { return playerIniHighScr; }
    /// Only a larger value is kept and stored.
    void SetPlayerIniHighScr(int value);
    float PlayerBeyondNum() const { return playerBeyondNum; }
    void SetPlayerBeyondNum(float value) { playerBeyondNum = value; }
    float PlayerIniTime() const { return playerIniTime; }
    void SetPlayerIniTime(float value) { playerIniTime = value; }
    bool IsCameraFollowing() const { return isCameraFollowing; }
    void SetIsCameraFollowing(bool value) { isCameraFollowing = value; }
    bool IsPlayerInvincible() const { return isPlayerInvincible; }
    void SetIsPlayerInvincible(bool value) { isPlayerInvincible = value; }
    bool IsClassical() const { return isClassical; }
    void SetIsClassical(bool value) { isClassical = value; }
    /// Refreshed from the stored "IsMusic" (1 means on) when it exists.
    bool IsMusicPlay();
    void SetIsMusicPlay(bool value) { isMusicPlay = value; }
    /// Refreshed from the stored "IsSound" (1 means on) when it exists.
    bool IsSoundPlay();
    void SetIsSoundPlay(bool value) { isSoundPlay = value; }

private:
    int playerScore = 0;
    int playerIniScore = 0;
    int playerIniHighScr = 0;
    int playerHighestScore = 0;
    float playerBeyondNum = 0.f;
    float playerIniTime = 0.f;
    bool isCameraFollowing = true;
    bool isPlayerInvincible = false;
    bool isMusicPlay = true;
    bool isSoundPlay = true;
    bool isClassical = true;
};

}  // namespace WFramework::Managers
