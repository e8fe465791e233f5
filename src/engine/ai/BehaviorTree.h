#pragma once
// Data-driven behaviour trees (assets/**/*.tree, YAML). Composite nodes come with the engine;
// action and condition tasks are the game's own, registered by name.
//
//     root:
//       node: Selector
//       children:
//         - { node: Sequence, children: [ {task: SeekPrey}, {task: ChasePrey} ] }
//         - { task: Wander, seconds: 3 }

#include "engine/core/Component.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Data;

enum class TaskStatus { Running, Success, Failure };

/// Shared values of one running tree.
class Blackboard {
public:
    template <class T>
    void Set(const std::string& key, T value) { m_values[key] = std::move(value); }
    template <class T>
    T Get(const std::string& key, T fallback = {}) const {
        auto it = m_values.find(key);
        if (it == m_values.end()) return fallback;
        if (const T* value = std::any_cast<T>(&it->second)) return *value;
        return fallback;
    }
    bool Has(const std::string& key) const { return m_values.contains(key); }

private:
    std::map<std::string, std::any> m_values;
};

/// A leaf of the tree written by a game.
class BehaviorTask {
public:
    virtual ~BehaviorTask() = default;
    /// Once when the task is entered.
    virtual void OnStart() {}
    /// Every tick while it runs.
    virtual TaskStatus OnUpdate() = 0;
    /// When it ends or is interrupted.
    virtual void OnEnd() {}

    SceneObject& Owner() const { return *m_owner; }
    Blackboard& Board() const { return *m_board; }

private:
    friend class BehaviorTree;
    friend struct BehaviorNode;
    SceneObject* m_owner = nullptr;
    Blackboard* m_board = nullptr;
};

namespace BehaviorTrees {
/// `make` builds a task from its node's data (the keys besides `task`).
using TaskFactory = std::function<std::unique_ptr<BehaviorTask>(const Data& node)>;
void RegisterTask(std::string name, TaskFactory make);
}  // namespace BehaviorTrees

struct BehaviorNode;

class BehaviorTreeAsset {
public:
    using IsAsset = void;
    static constexpr const char* KindName = "behaviour tree";
    std::string path;
    std::shared_ptr<const Data> root;
};

/// Runs a tree on its object every frame (or every `tickInterval` seconds).
class BehaviorTree final : public Component {
public:
    std::shared_ptr<BehaviorTreeAsset> tree;
    bool startWhenEnabled = true;
    bool restartWhenComplete = true;
    float tickInterval = 0.f;

    static void Describe(Fields<BehaviorTree>& fields);
    BehaviorTree();
    ~BehaviorTree() override;

    void StartTree();
    void StopTree();
    bool IsRunning() const { return m_running; }
    Blackboard& Board() { return m_board; }
    /// For tests: one tick now.
    TaskStatus Tick();

private:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;
    /// Builds the nodes on first use; false (with the data error logged) when it cannot.
    bool Build();
    std::unique_ptr<BehaviorNode> m_root;
    Blackboard m_board;
    bool m_running = false;
    float m_sinceTick = 0.f;
};

}  // namespace engine
