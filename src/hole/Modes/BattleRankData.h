#pragma once
// The round state of Battle that holes, props, traffic and AI read and write.

#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace Gulvar::Player {
class GulvarCtrl;
}
namespace Gulvar::SceneObject {
class Obj_BattleModeBuff;
}

namespace Gulvar {
/// The round's holes, the player first; shared by the controller and the rank data.
using HoleList = std::vector<engine::Ref<Player::GulvarCtrl>>;
}

namespace Gulvar::Battle {

class BattleRankData {
public:
    static std::shared_ptr<HoleList> SingleRoundPlayers() { return singleRoundPlayers; }
    /// Also sets the holes-left count to the list's length.
    static void SetSingleRoundPlayers(std::shared_ptr<HoleList> list);
    static void ReducePlayer() { --LastPlayerCount; }
    static int GetPlayerCount() { return LastPlayerCount; }
    static void AddPlayerKill() { ++PlayerKillCount; }
    static int GetPlayerKill() { return PlayerKillCount; }
    static void SetKillName(std::string name) { KillName = std::move(name); }
    static const std::string& GetKillName() { return KillName; }
    /// The rank's points; 10 for a rank the table lacks.
    static int GetPlayerExp(int rankId);
    static void ResetRankData();

    static inline std::shared_ptr<HoleList> singleRoundPlayers;
    static inline int LastPlayerCount = 0;
    static inline int PlayerKillCount = 0;
    static inline std::string KillName;
    static inline engine::Ref<Player::GulvarCtrl> mainPlayer;
    static inline bool IsPlayerDead = false;
    static inline bool IsBuffSpawn = false;
    static inline int BigHoleCount = 0;
    static inline engine::Ref<SceneObject::Obj_BattleModeBuff> BuffObj;
};

}  // namespace Gulvar::Battle

namespace Gulvar::Classic {

class ClassicRankData {
public:
    static inline std::shared_ptr<HoleList> SingleRoundPlayers;
    static void ResetRankData() {
        if (SingleRoundPlayers) SingleRoundPlayers->clear();
        SingleRoundPlayers = nullptr;
    }
};

}  // namespace Gulvar::Classic
