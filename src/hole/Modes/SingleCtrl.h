#pragma once
// Single mode: the player's hole alone for 300 s, scored by the share of the arena eaten.

#include "engine/core/Component.h"

namespace Gulvar::Player {
class HoleData;
}

namespace Gulvar::Single {

class SingleCtrl final : public engine::Component {
public:
    int startCount = 3;   ///< Seconds of the start countdown.
    int endCount = 300;   ///< Seconds of play, counted down.

    static void Describe(engine::Fields<SingleCtrl>& fields);

    void OpenGamePage();
    void StartCountDown();
    void StartGame();
    void CloseGamePage();
    void GameOver();
    /// The settlement points for an eat share of 0 to 1.
    static int GetRoundExp(float sliderValue);
    /// The player's total score over the arena's prop score, 0 for an empty arena.
    static float EatShare(int totalScore);

private:
    void OnActivate() override;
    engine::Routine CountDownStart(int countTime);
    engine::Routine CountDownGaming();

    Player::HoleData* playerData = nullptr;
    engine::Ref<engine::Component> m_player;
    bool m_over = false;
};

}  // namespace Gulvar::Single
