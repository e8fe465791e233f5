#pragma once
// The hole game's round state and spawner: starts, restarts and ends rounds, keeps the round's
// holes, spawns the player's and the AI holes, names the AI holes and unlocks skins by their
// rules after a round.

#include "hole/Data/Records.h"
#include "hole/Modes/BattleRankData.h"

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}
namespace Gulvar::Data {
class LocalDataMgr;
class ServerDataMgr;
}

namespace Gulvar::Managers {

class GameController {
public:
    enum class GameState { MainMenu = 0, Start = 1, Playing = 2, Pause = 3, Resume = 4, PlayerDead = 5, End = 6, Exit = 7 };
    enum class EndGameType { Normal = 0, Win = 1, Fail = 2 };

    static GameController& Instance();
    static inline bool Init = false;
    /// Where the player's hole starts in Single: open paving of the plaza, among cones.
    static inline const engine::Vec3 singleBornPlace{20.f, 0.f, -25.f};

    GameState CurGameState() const { return curGameState; }
    bool IsPlaying() const { return curGameState == GameState::Playing; }
    /// Mode controllers act in Start and Playing only.
    bool IsRoundLive() const { return curGameState == GameState::Start || curGameState == GameState::Playing; }

    void OnStartGame(SceneType type);
    void OnRestartGame();
    void OnPlayGame();
    void OnGameEnd();
    void OnPauseGame();
    void OnResumeGame();
    void OnPlayerDead();
    void OnMainMenu();
    void DespawnPlayer();
    void SpawnPlayer(SceneType type);
    void SinglePlayer();
    void ClassicPlayer();
    void BattlePlayer() { ClassicPlayer(); }
    void SpawnMainPlayer(engine::Vec3 bornPlace);
    void SpawnAiPlayer(engine::Vec3 bornPlace);
    std::string GetRandomName();
    void CheckSkinUnlock();
    void OpenCommentUI(const std::string& unlockSkinID);
    void OnGameExit();
    void GetPrize() {}

    /// Spawns a hole template from the pool "Gulvars".
    static engine::Ref<engine::SceneObject> SpawnHole(const std::string& templateName);
    static void DespawnHole(engine::SceneObject& hole);

    /// The two data services, looked up on every use: this controller outlives the kernel,
    /// which the hub destroys and a later boot builds anew.
    Data::LocalDataMgr* localDataMgr() const;
    Data::ServerDataMgr* serverDataMgr() const;

    std::shared_ptr<HoleList> playerList = std::make_shared<HoleList>();
    engine::Ref<engine::SceneObject> playerTransform;
    engine::Ref<engine::SceneObject> AITransform;
    std::vector<int> usedName;

private:
    GameState curGameState = GameState::MainMenu;
};

/// The per-round totals that modes and props share.
class Pelnu_DataManager {
public:
    static Pelnu_DataManager& Instance();
    void ResetRoundData() { SceneObjsScorCount = 0; }
    void ResetTotalScore() { SceneObjsScorCount = 0; }

    int TotalScore_SingleRound = 0;
    int Exp_SingleRound = 0;
    int SceneObjsScorCount = 0;
    std::vector<PlayerRankData> PlayerRankData;
    int HighestRank_SingleRound = 0;
};

}  // namespace Gulvar::Managers
