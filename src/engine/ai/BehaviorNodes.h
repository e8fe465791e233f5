#pragma once
// The nodes a behaviour tree is built of. Only the tree and its loader use this.

#include "engine/ai/BehaviorTree.h"

#include <memory>

namespace engine {

class Data;

struct BehaviorNode {
    virtual ~BehaviorNode() = default;

    /// Enters the node if it is not running, then updates it; leaves it once it is done.
    TaskStatus Tick();
    /// Stops a running node where it is; running tasks below get OnEnd.
    void Interrupt();
    bool IsRunning() const { return m_running; }

protected:
    virtual void Enter() {}
    virtual TaskStatus Update() = 0;
    virtual void Leave() {}
    /// Interrupts running children (or ends the task) without a result.
    virtual void Abort() {}
    static void Bind(BehaviorTask& task, SceneObject& owner, Blackboard& board) {
        task.m_owner = &owner;
        task.m_board = &board;
    }

private:
    bool m_running = false;
};

/// Builds the node tree of `node` for one owner. Throws DataError naming the file and line for
/// an unknown node or task.
std::unique_ptr<BehaviorNode> BuildBehaviorNode(const Data& node, SceneObject& owner,
                                                Blackboard& board);
/// Checks a tree's shape (nodes, children, numbers) without building tasks; throws DataError.
void CheckBehaviorNode(const Data& node);

}  // namespace engine
