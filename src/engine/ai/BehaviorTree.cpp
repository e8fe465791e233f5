#include "engine/ai/BehaviorTree.h"

#include "engine/ai/BehaviorNodes.h"
#include "engine/assets/Data.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

void BehaviorTree::Describe(Fields<BehaviorTree>& fields) {
    fields.Add("tree", &BehaviorTree::tree)
        .Add("startWhenEnabled", &BehaviorTree::startWhenEnabled)
        .Add("restartWhenComplete", &BehaviorTree::restartWhenComplete)
        .Add("tickInterval", &BehaviorTree::tickInterval);
}

BehaviorTree::BehaviorTree() = default;
BehaviorTree::~BehaviorTree() = default;

void BehaviorTree::StartTree() {
    if (!m_root && tree && tree->root) m_root = BuildBehaviorNode(*tree->root, Object(), m_board);
    m_running = true;
    m_sinceTick = 0.f;
}

void BehaviorTree::StopTree() {
    if (m_root) m_root->Interrupt();
    m_running = false;
}

TaskStatus BehaviorTree::Tick() {
    if (!m_root) {
        if (!tree || !tree->root) return TaskStatus::Failure;
        m_root = BuildBehaviorNode(*tree->root, Object(), m_board);
    }
    const TaskStatus status = m_root->Tick();
    if (status != TaskStatus::Running && !restartWhenComplete) m_running = false;
    return status;
}

void BehaviorTree::OnActivate() {
    if (startWhenEnabled) StartTree();
}

void BehaviorTree::OnDeactivate() { StopTree(); }

void BehaviorTree::OnFrame() {
    if (!m_running) return;
    if (tickInterval > 0.f) {
        m_sinceTick += Time::DeltaTime();
        if (m_sinceTick < tickInterval) return;
        m_sinceTick = 0.f;
    }
    Tick();
}

}  // namespace engine
