#pragma once
// Battle mode: last hole standing, no clock; a buff prop comes into play once two holes have
// reached the level below the top, and eating it gives the top level.

#include "hole/Modes/BattleRankData.h"

#include "engine/core/Component.h"

namespace Gulvar::Battle {

class BattleCtrl final : public engine::Component {
public:
    int startCount = 3;
    bool isEnd = false;

    static void Describe(engine::Fields<BattleCtrl>& fields) { fields.Add("startCount", &BattleCtrl::startCount); }

    void StartCountDown();
    void StartGame();
    void CloseGamePage();
    void GameOver();

private:
    void OnActivate() override;
    void OnFrame() override;
    engine::Routine CountDownStart(int countTime);
};

class BattleRankManager final : public engine::Component {
public:
    static void Describe(engine::Fields<BattleRankManager>& fields) {}
    /// Records the player's loss; the first call of a round counts, later ones do nothing.
    void PlayerDead();
    /// A revived player rejoins the round and the watch.
    void PlayerRevived();

    std::shared_ptr<HoleList> holeList;
    bool isBuff = false;
    bool isEnd = false;

private:
    void OnStart() override;
    void OnFrame() override;
    engine::Routine BornBuff();
    void Win();
};

}  // namespace Gulvar::Battle
