/*
 * Runs one behaviour tree for its object: activation can start it, OnFrame ticks it while it runs,
 * and deactivation interrupts it. The nodes are built once from the shared asset and, like the
 * blackboard, are kept across stops and restarts.
 */
#include "engine/ai/BehaviorTree.h"

#include "engine/ai/BehaviorNodes.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Data.h"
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

bool BehaviorTree::Build() {
    if (m_root) return true;
    if (!tree || !tree->root) return false;
    try {
        m_root = BuildBehaviorNode(*tree->root, Object(), m_board);
    } catch (const DataError& error) {
        // Reported once: a broken tree stays stopped instead of failing every frame.
        Log::Error(Object().Path() + ": " + error.what());
        tree.reset();
        return false;
    }
    return true;
}

void BehaviorTree::StartTree() {
    Build();
    m_running = true;
    m_sinceTick = 0.f;
}

void BehaviorTree::StopTree() {
    // The nodes stay built; after a later start the first tick enters the root afresh.
    if (m_root) m_root->Interrupt();
    m_running = false;
}

TaskStatus BehaviorTree::Tick() {
    if (!Build()) return TaskStatus::Failure;
    const TaskStatus status = m_root->Tick();
    // With restartWhenComplete the tree stays running, and the next tick enters the finished root
    // again.
    if (status != TaskStatus::Running && !restartWhenComplete) m_running = false;
    return status;
}

void BehaviorTree::OnActivate() {
    if (startWhenEnabled) StartTree();
}

void BehaviorTree::OnDeactivate() {
    StopTree();
}

void BehaviorTree::OnFrame() {
    if (!m_running) return;
    if (tickInterval > 0.f) {
        m_sinceTick += Time::DeltaTime();
        if (m_sinceTick < tickInterval) return;
        // The excess is dropped, not carried over: with an interval of 0.5 and frames of 0.3, the
        // tick comes at 0.6 and counting begins again from 0.
        m_sinceTick = 0.f;
    }
    Tick();
}

}  // namespace engine
