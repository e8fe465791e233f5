#pragma once
// The record of one hole: its level row, scores, kills and names. Eating feeds scores and kills
// into it; it decides level-ups and tells the hole's components through two events.

#include "hole/Data/Records.h"
#include "hole/Player/HoleEvent.h"

#include <memory>
#include <string>

namespace Gulvar::Player {

class HoleData {
public:
    using Row = std::shared_ptr<PlayerHole>;
    using AddScoreEvent = HoleEvent<int, int, int>;  ///< gain, this level's score, total score
    using LevelUpEvent = HoleEvent<Row, Row>;        ///< currentLevelData, nextLevelData

    virtual ~HoleData() = default;

    virtual void InitializeData();
    virtual void ResetLevelData();
    virtual void ResetKillCount() { CurrentKillCount_ThisLife = 0; }
    virtual void SetHoleName(const std::string& name) { PlayerName = name; }
    virtual void SetAttackerName(const std::string& name) { AttackerName = name; }
    virtual void AddScore(int targetScore);
    virtual void AddKillCount(int kills);
    virtual void CheckLevelUp();
    virtual void LevelUp();

    AddScoreEvent::Id SubscribeAddScore(const engine::Referable& owner, AddScoreEvent::Handler handler) {
        return m_addScoreEvent.Add(owner, std::move(handler));
    }
    void UnsubscribeAddScore(AddScoreEvent::Id id) { m_addScoreEvent.Remove(id); }
    /// Subscribing runs every subscriber, the new one included, with the current rows, so each
    /// component takes the present level as it subscribes.
    LevelUpEvent::Id SubscribeLevelUp(const engine::Referable& owner, LevelUpEvent::Handler handler);
    void UnsubscribeLevelUp(LevelUpEvent::Id id) { m_levelUpEvent.Remove(id); }

    std::shared_ptr<Skins_Gulvar> CurrentSkinData;
    Row CurrentHoleData;
    Row NextHoleLevelData;
    int CurrentHoleLevel = 1;
    float CurrentHoleSpeed = 0.f;
    int CurrentScore_Total = 0;
    int CurrentScore_ThisLife = 0;
    int CurrentScore_ThisLevel = 0;
    int CurrentKillCount_ThisLife = 0;
    int CurrentKillCount_Total = 0;
    std::string PlayerName;
    std::string AttackerName;

protected:
    Row LevelRow(int level) const;
    AddScoreEvent m_addScoreEvent;
    LevelUpEvent m_levelUpEvent;
};

/// The record of an AI hole; it levels up by the same rule.
class EnemyHoleData final : public HoleData {
public:
    void CheckLevelUp() override { HoleData::CheckLevelUp(); }
};

}  // namespace Gulvar::Player
