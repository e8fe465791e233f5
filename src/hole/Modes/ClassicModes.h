#pragma once
// Classic mode: 180 s against AI holes, ranked by score every frame; each rank earns the
// points of the settlement table.

#include "hole/Data/Records.h"
#include "hole/Modes/BattleRankData.h"

#include "engine/core/Component.h"

#include <vector>

namespace Gulvar::Player {
class HoleData;
}

namespace Gulvar::Classic {

class ClassicCtrl final : public engine::Component {
public:
    int startCount = 3;
    int endCount = 180;

    static void Describe(engine::Fields<ClassicCtrl>& fields);

    void OpenGamePage();
    void StartCountDown();
    void StartGame();
    void CloseGamePage();
    void GameOver();
    void CalculateRankList();
    void CalculateRankData();
    void ShowRank();

    std::vector<Player::HoleData*> holeDatas;
    std::vector<PlayerRankData> rankDatas;

private:
    void OnActivate() override;
    engine::Routine CountDownStart(int countTime);
    engine::Routine CountDownGaming();
    bool m_over = false;
};

class ClassicRankManager final : public engine::Component {
public:
    static void Describe(engine::Fields<ClassicRankManager>& fields) {}
    void CalculRank();
    void PostRank();

    std::shared_ptr<HoleList> playerList;
    std::vector<Player::HoleData*> dataList;
    std::vector<PlayerRankData> rankData;
    PlayerRankData mainData;
    engine::Ref<Player::GulvarCtrl> oldKing;

private:
    void OnActivate() override;
    void OnFrame() override;
    bool m_hasMain = false;
};

/// Sorts by total score, highest first; only a strictly lower score moves down, so ties keep
/// their order. `apply` repeats every swap on a parallel list.
void BubbleByScore(std::vector<Player::HoleData*>& data, const std::function<void(size_t, size_t)>& apply);

}  // namespace Gulvar::Classic
