/*
 * Turns tree data into live nodes and defines how each kind of node runs. BuildBehaviorNode works
 * from the top down through the data, building a node's children before the node itself, while
 * CheckBehaviorNode walks the same shape without making anything. At run time a tick enters the
 * root and passes down through Update, and the resulting status passes back up. Every node relies
 * on the base Tick and Interrupt to pair entering with leaving, so a parent calls those on a child
 * and not its hooks. Game tasks sit at the leaves, made by factories from a shared table.
 */
#include "engine/ai/BehaviorNodes.h"

#include "engine/assets/Data.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <map>
#include <vector>

namespace engine {

TaskStatus BehaviorNode::Tick() {
    // Entering and the first update share one tick, so a node that finishes at once goes through
    // Enter, Update and Leave in a single call. The next tick then enters it afresh.
    if (!m_running) {
        m_running = true;
        Enter();
    }
    const TaskStatus status = Update();
    if (status != TaskStatus::Running) {
        m_running = false;
        Leave();
    }
    return status;
}

void BehaviorNode::Interrupt() {
    // A node that is not running has nothing to stop, which lets parents call this on all their
    // children without asking first.
    if (!m_running) return;
    m_running = false;
    Abort();
}

namespace {

using Children = std::vector<std::unique_ptr<BehaviorNode>>;

/// Runs children in order until one fails (Sequence) or one succeeds (Selector).
class OrderedNode final : public BehaviorNode {
public:
    OrderedNode(Children children, TaskStatus stopOn)
        : m_children(std::move(children)), m_stopOn(stopOn) {}

private:
    void Enter() override { m_index = 0; }
    TaskStatus Update() override {
        // Children that finish hand over to the next within the same tick. m_index survives
        // between ticks, so earlier children are not asked again: if a Selector's child 0 fails
        // and child 1 is Running, the next tick resumes at child 1.
        while (m_index < m_children.size()) {
            const TaskStatus status = m_children[m_index]->Tick();
            if (status == TaskStatus::Running || status == m_stopOn) return status;
            ++m_index;
        }
        // Running off the end means no child gave the stopping result, so the answer is its
        // opposite: a Sequence in which nothing failed succeeds, a Selector in which nothing
        // succeeded fails.
        return m_stopOn == TaskStatus::Failure ? TaskStatus::Success : TaskStatus::Failure;
    }
    void Abort() override {
        if (m_index < m_children.size()) m_children[m_index]->Interrupt();
    }

    Children m_children;
    TaskStatus m_stopOn;
    size_t m_index = 0;
};

/// Ticks every child each time; succeeds when all have, fails as soon as one does.
class ParallelNode final : public BehaviorNode {
public:
    explicit ParallelNode(Children children) : m_children(std::move(children)) {}

private:
    void Enter() override { m_done.assign(m_children.size(), false); }
    TaskStatus Update() override {
        for (size_t i = 0; i < m_children.size(); ++i) {
            // Ticking a finished child again would enter it a second time, so it is skipped until
            // the whole node is entered anew.
            if (m_done[i]) continue;
            const TaskStatus status = m_children[i]->Tick();
            if (status == TaskStatus::Failure) {
                // A normal end calls Leave, not Abort, so siblings still running must be stopped
                // here. The failed child has already left and ignores the interrupt.
                Abort();
                return TaskStatus::Failure;
            }
            if (status == TaskStatus::Success) m_done[i] = true;
        }
        const bool all = std::all_of(m_done.begin(), m_done.end(), [](bool done) { return done; });
        return all ? TaskStatus::Success : TaskStatus::Running;
    }
    void Abort() override {
        for (auto& child : m_children)
            child->Interrupt();
    }

    Children m_children;
    std::vector<bool> m_done;
};

// Base of the nodes that wrap one child: it owns the child and passes an interrupt on to it,
// leaving Update to the derived class.
class DecoratorNode : public BehaviorNode {
public:
    explicit DecoratorNode(std::unique_ptr<BehaviorNode> child) : m_child(std::move(child)) {}

protected:
    void Abort() override { m_child->Interrupt(); }
    std::unique_ptr<BehaviorNode> m_child;
};

class InverterNode final : public DecoratorNode {
public:
    using DecoratorNode::DecoratorNode;

private:
    TaskStatus Update() override {
        const TaskStatus status = m_child->Tick();
        if (status == TaskStatus::Success) return TaskStatus::Failure;
        if (status == TaskStatus::Failure) return TaskStatus::Success;
        return status;
    }
};

class SucceederNode final : public DecoratorNode {
public:
    using DecoratorNode::DecoratorNode;

private:
    TaskStatus Update() override {
        const TaskStatus status = m_child->Tick();
        // Only the final result is overridden; Running must pass through, or the parent would take
        // an unfinished child for done.
        return status == TaskStatus::Running ? status : TaskStatus::Success;
    }
};

/// Runs its child `count` times (or for ever when count is below 1), one run per tick at most.
class RepeaterNode final : public DecoratorNode {
public:
    RepeaterNode(std::unique_ptr<BehaviorNode> child, int count)
        : DecoratorNode(std::move(child)), m_count(count) {}

private:
    void Enter() override { m_runs = 0; }
    TaskStatus Update() override {
        if (m_child->Tick() == TaskStatus::Running) return TaskStatus::Running;
        ++m_runs;
        // Success and failure of the child both count as a run. With count 3, the first two ends
        // report Running and the third Success; returning Running between runs puts the next run
        // in a later tick.
        return m_count > 0 && m_runs >= m_count ? TaskStatus::Success : TaskStatus::Running;
    }

    int m_count;
    int m_runs = 0;
};

/// After its child ends, fails at once for `seconds` of game time without running it.
class CooldownNode final : public DecoratorNode {
public:
    CooldownNode(std::unique_ptr<BehaviorNode> child, float seconds)
        : DecoratorNode(std::move(child)), m_seconds(seconds) {}

private:
    TaskStatus Update() override {
        // A child already under way is never cut off by the cooldown. With 5 seconds and a child
        // ending at game time 12, ticks fail until 17. These refusals return before m_readyAt is
        // touched, so they do not prolong the wait.
        if (!m_child->IsRunning() && Time::GameTime() < m_readyAt) return TaskStatus::Failure;
        const TaskStatus status = m_child->Tick();
        // The cooldown starts only when the child ends with a result; an interrupt leaves
        // m_readyAt as it was. Entering the node does not reset it either, so the wait outlasts a
        // restart of the parent.
        if (status != TaskStatus::Running) m_readyAt = Time::GameTime() + m_seconds;
        return status;
    }

    float m_seconds;
    double m_readyAt = -1.0;
};

class WaitNode final : public BehaviorNode {
public:
    explicit WaitNode(float seconds) : m_seconds(seconds) {}

private:
    void Enter() override { m_start = Time::GameTime(); }
    TaskStatus Update() override {
        // Zero seconds succeed in the very tick that enters the node.
        return Time::GameTime() - m_start >= m_seconds ? TaskStatus::Success : TaskStatus::Running;
    }

    float m_seconds;
    double m_start = 0.0;
};

/// A game task. An error thrown by the task fails it and is logged with the object's path.
class TaskNode final : public BehaviorNode {
public:
    TaskNode(std::unique_ptr<BehaviorTask> task, std::string name, SceneObject& owner,
             Blackboard& board)
        : m_task(std::move(task)), m_name(std::move(name)), m_owner(owner) {
        // Binding follows the factory, so a task may use Owner() and Board() from OnStart on, but
        // not in its constructor.
        Bind(*m_task, owner, board);
    }

private:
    // Runs one task hook and tells whether it returned normally. `hook` serves only to name the
    // failing call in the log.
    template <class F>
    bool Guarded(const char* hook, F&& call) {
        try {
            call();
            return true;
        } catch (const std::exception& error) {
            Log::Error(m_owner.Path() + ": task " + m_name + " " + hook + ": " + error.what());
            return false;
        }
    }
    void Enter() override {
        // A throwing OnStart cannot report a status from here, so the flag makes Update fail
        // without calling OnUpdate. OnEnd still runs through Leave.
        m_failed = !Guarded("OnStart", [&] { m_task->OnStart(); });
    }
    TaskStatus Update() override {
        if (m_failed) return TaskStatus::Failure;
        TaskStatus status = TaskStatus::Failure;
        if (!Guarded("OnUpdate", [&] { status = m_task->OnUpdate(); })) return TaskStatus::Failure;
        return status;
    }
    void Leave() override {
        Guarded("OnEnd", [&] { m_task->OnEnd(); });
    }
    // An interrupted node does not go through Leave by itself, so this is what gives the task its
    // OnEnd.
    void Abort() override { Leave(); }

    std::unique_ptr<BehaviorTask> m_task;
    std::string m_name;
    SceneObject& m_owner;
    bool m_failed = false;
};

std::map<std::string, BehaviorTrees::TaskFactory, std::less<>>& Factories() {
    // Created on first use, so tasks can register even from static initialisers that run before
    // this file's own.
    static std::map<std::string, BehaviorTrees::TaskFactory, std::less<>> factories;
    return factories;
}

enum class NodeKind { Sequence, Selector, Parallel, Inverter, Succeeder, Repeater, Wait, Cooldown };
struct NodeName {
    const char* name;
    NodeKind kind;
};
constexpr NodeName NodeNames[] = {
    {"Sequence", NodeKind::Sequence},   {"Selector", NodeKind::Selector},
    {"Parallel", NodeKind::Parallel},   {"Inverter", NodeKind::Inverter},
    {"Succeeder", NodeKind::Succeeder}, {"Repeater", NodeKind::Repeater},
    {"Wait", NodeKind::Wait},           {"Cooldown", NodeKind::Cooldown},
};

NodeKind KindOf(const Data& node) {
    const Data& type = node["node"];
    if (type.IsNull())
        node.Fail("a tree node needs `node:` (a composite) or `task:` (a game task)");
    for (const auto& entry : NodeNames) {
        if (type.Text() == entry.name) return entry.kind;
    }
    type.Fail("unknown tree node \"" + type.Text() +
              "\"; expected Sequence, Selector, Parallel, Inverter, Succeeder, Repeater, Wait or "
              "Cooldown");
}

bool IsComposite(NodeKind kind) {
    return kind == NodeKind::Sequence || kind == NodeKind::Selector || kind == NodeKind::Parallel;
}

/// A composite's `children:`, or a decorator's one `child:` (a one-item `children:` also works).
std::vector<const Data*> ChildrenOf(const Data& node, NodeKind kind) {
    std::vector<const Data*> children;
    // Both keys are gathered into one list before counting. A decorator with `child:` and a
    // one-item `children:` therefore has two and is refused, while a composite accepts a lone
    // `child:`.
    if (const Data* child = node.Find("child")) children.push_back(child);
    if (const Data* list = node.Find("children")) {
        if (!list->IsList()) list->Fail("children: is a list of nodes");
        for (const Data& item : list->Items())
            children.push_back(&item);
    }
    if (kind == NodeKind::Wait) {
        if (!children.empty()) node.Fail("Wait has no children");
    } else if (IsComposite(kind)) {
        if (children.empty()) node.Fail(std::string(node["node"].Text()) + " needs children:");
    } else if (children.size() != 1) {
        node.Fail(node["node"].Text() + " takes exactly one child:");
    }
    return children;
}

float SecondsOf(const Data& node) {
    const Data& seconds = node["seconds"];
    if (seconds.IsNull()) node.Fail(node["node"].Text() + " needs seconds:");
    const float value = seconds.AsFloat();
    if (value < 0.f) seconds.Fail("seconds cannot be negative");
    return value;
}

}  // namespace

namespace BehaviorTrees {
void RegisterTask(std::string name, TaskFactory make) {
    // Registering a name again replaces its earlier factory; nodes already built keep their tasks.
    Factories()[std::move(name)] = std::move(make);
}
}  // namespace BehaviorTrees

void CheckBehaviorNode(const Data& node) {
    if (!node.IsMap()) node.Fail("a tree node is a map");
    // Task names are not looked up here, so a tree can be loaded before the game has registered
    // its tasks.
    if (node.Has("task")) return;
    const NodeKind kind = KindOf(node);
    if (kind == NodeKind::Wait || kind == NodeKind::Cooldown) SecondsOf(node);
    // The value is thrown away; reading it is the check.
    if (kind == NodeKind::Repeater && node.Has("count")) node["count"].AsInt();
    for (const Data* child : ChildrenOf(node, kind))
        CheckBehaviorNode(*child);
}

std::unique_ptr<BehaviorNode> BuildBehaviorNode(const Data& node, SceneObject& owner,
                                                Blackboard& board) {
    if (!node.IsMap()) node.Fail("a tree node is a map");
    // `task:` is looked at before `node:`, so a node holding both is built as a task, just as the
    // check above treats it.
    if (const Data* taskName = node.Find("task")) {
        auto factory = Factories().find(taskName->Text());
        if (factory == Factories().end())
            taskName->Fail("no task called \"" + taskName->Text() + "\" is registered");
        // The factory gets a copy without `task`, leaving just the task's own settings.
        Data settings = node;
        settings.Remove("task");
        std::unique_ptr<BehaviorTask> task = factory->second(settings);
        if (!task) taskName->Fail("the factory of task \"" + taskName->Text() + "\" made nothing");
        return std::make_unique<TaskNode>(std::move(task), taskName->Text(), owner, board);
    }
    const NodeKind kind = KindOf(node);
    Children children;
    // ChildrenOf has already enforced the count for this kind, which is what allows the decorator
    // cases below to take front() unchecked.
    for (const Data* child : ChildrenOf(node, kind))
        children.push_back(BuildBehaviorNode(*child, owner, board));
    switch (kind) {
        case NodeKind::Sequence:
            return std::make_unique<OrderedNode>(std::move(children), TaskStatus::Failure);
        case NodeKind::Selector:
            return std::make_unique<OrderedNode>(std::move(children), TaskStatus::Success);
        case NodeKind::Parallel:
            return std::make_unique<ParallelNode>(std::move(children));
        case NodeKind::Inverter:
            return std::make_unique<InverterNode>(std::move(children.front()));
        case NodeKind::Succeeder:
            return std::make_unique<SucceederNode>(std::move(children.front()));
        case NodeKind::Repeater: {
            // Without `count` the repeater gets -1 and goes on until it is interrupted.
            const int count = node.Has("count") ? node["count"].AsInt() : -1;
            return std::make_unique<RepeaterNode>(std::move(children.front()), count);
        }
        case NodeKind::Wait:
            return std::make_unique<WaitNode>(SecondsOf(node));
        case NodeKind::Cooldown:
            return std::make_unique<CooldownNode>(std::move(children.front()), SecondsOf(node));
    }
    node.Fail("unknown tree node");
}

}  // namespace engine
