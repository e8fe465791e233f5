#pragma once
// An AI-driven hole: the stock components plus a behaviour tree attached four seconds after it
// is made, whose tasks search, chase and eat.

#include "hole/Player/GulvarCtrl.h"

#include "engine/ai/BehaviorTree.h"

#include <vector>

namespace Gulvar::AI {

class EnemyAIMoveCtrl final : public engine::Component, public Player::IComponent {
public:
    static void Describe(engine::Fields<EnemyAIMoveCtrl>& fields) {}
    void InitComponent(Player::GulvarCtrl& owner) override { m_GulvarCtrl = &owner; }
    engine::Ref<Player::GulvarCtrl> m_GulvarCtrl;
};

class EnemyAIHoleCtrl final : public Player::GulvarCtrl {
public:
    static void Describe(engine::Fields<EnemyAIHoleCtrl>& fields) {}
    static constexpr const char* TreePath = "pelnu/BehaviorTrees/GulvarAI";
    static constexpr float TreeDelay = 4.f;  ///< Seconds of game time before the hole starts to think.

    void RegisterEvents() {}
    void UnregisterEvents() {}
    void ResumeHoleState();

    engine::Ref<EnemyAIMoveCtrl> m_EnemyAIMoveCtrl;
    engine::Ref<engine::SceneObject> m_SizeScaler;
    engine::Ref<engine::BehaviorTree> m_bt;
    std::shared_ptr<engine::BehaviorTreeAsset> m_eb;
    std::vector<engine::Ref<engine::SceneObject>> sharedObjBases;
    std::vector<engine::Ref<Player::GulvarCtrl>> sharedGulvars;
    engine::Ref<Player::GulvarCtrl> m_TargetEnemy;
    engine::Ref<engine::SceneObject> m_TargetEat;
    float CheckRange = 5.f;  ///< Units round the hole in which props are searched.
    int FindCount = 0;

    /// Fills the two lists with the props within `range` and the holes within level x 10 + range.
    void FindEatThings(float range);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnRemoved() override { ResumeHoleState(); }
    void AttachTree();
    bool m_resumed = false;
    uint64_t m_searchFrame = 0;
    float m_searchRange = -1.f;
};

/// Registers the AI's tasks with the behaviour-tree runner.
void RegisterTasks();

}  // namespace Gulvar::AI
