// Behaviour trees from data: composites over game tasks, interruption and the blackboard.

#include "support/EngineFixture.h"

#include "engine/ai/BehaviorTree.h"
#include "engine/assets/Data.h"
#include "engine/core/SceneObject.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Runs behaviour trees read from asset text against a scripted leaf task, and checks both the
// status of each tick and the exact order of the task hooks. Tasks write to the journal this
// pointer names: the fixture aims it at its own vector in SetUp and clears it only after the base
// TearDown, so hooks fired on the way down still have a place to go. A test writes its tree file
// first, then starts the engine, then loads the tree and ticks it by hand or lets frames run.
std::vector<std::string>* g_journal = nullptr;

/// Runs for `ticks` ticks, then ends with `result`; notes its hooks as "<name>.start" etc.
class ScriptedTask final : public BehaviorTask {
public:
    // Without `ticks` the task ends on its first update, and without `result` it succeeds; a
    // result other than "success" counts as failure.
    explicit ScriptedTask(const Data& data)
        : m_name(data["name"].Text()),
          m_runFor(data.Has("ticks") ? data["ticks"].AsInt() : 0),
          m_succeeds(!data.Has("result") || data["result"].Text() == "success") {}

    void OnStart() override {
        // Reloaded on each start, not in the constructor, so a task that is started again runs its
        // full number of ticks.
        m_ticks = m_runFor;
        Note("start");
    }
    TaskStatus OnUpdate() override {
        Board().Set("last", m_name);
        // The test comes before the decrement: with ticks 2 the updates see 2, 1 and 0, which
        // gives Running, Running and then the result.
        if (m_ticks-- > 0) return TaskStatus::Running;
        return m_succeeds ? TaskStatus::Success : TaskStatus::Failure;
    }
    void OnEnd() override { Note("end"); }

private:
    void Note(const char* hook) { g_journal->push_back(m_name + "." + hook); }
    std::string m_name;
    int m_runFor;
    int m_ticks = 0;
    bool m_succeeds;
};

class BehaviorTreeTest : public pa::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_journal = &journal;
        BehaviorTrees::RegisterTask(
            "Scripted", [](const Data& data) { return std::make_unique<ScriptedTask>(data); });
    }
    void TearDown() override {
        EngineFixture::TearDown();
        g_journal = nullptr;
    }
    BehaviorTree& TreeOn(const std::string& path) {
        auto& tree = SceneObject::Create("Guard")->AddComponent<BehaviorTree>();
        tree.tree = Assets::Load<BehaviorTreeAsset>(path);
        return tree;
    }
    std::vector<std::string> journal;
};

TEST_F(BehaviorTreeTest, ASelectorFallsBackFromAFailedSequenceToTheNextBranchThatRunsOverTicks) {
    WriteAsset("ai/Guard.tree", R"(
root:
  node: Selector
  children:
    - node: Sequence
      children:
        - { task: Scripted, name: See, result: failure }
        - { task: Scripted, name: Chase }
    - node: Sequence
      children:
        - { task: Scripted, name: Walk, ticks: 2 }
        - { node: Inverter, child: { task: Scripted, name: Rest, result: failure } }
)");
    StartEngine();
    BehaviorTree& tree = TreeOn("ai/Guard");
    ASSERT_TRUE(tree.tree);
    // See fails, so the selector goes on to Walk within the same tick. Walk runs for two ticks; in
    // the third it succeeds and Rest fails at once, which the inverter turns into success.
    EXPECT_EQ(tree.Tick(), TaskStatus::Running);
    EXPECT_EQ(tree.Tick(), TaskStatus::Running);
    EXPECT_EQ(tree.Tick(), TaskStatus::Success);
    const std::vector<std::string> expected = {"See.start", "See.end",    "Walk.start",
                                               "Walk.end",  "Rest.start", "Rest.end"};
    EXPECT_EQ(journal, expected) << "Chase never runs once See fails";
    EXPECT_EQ(tree.Board().Get<std::string>("last"), "Rest");
}

TEST_F(BehaviorTreeTest, InterruptionEndsRunningTasksFromAFailingParallelAndFromStoppingTheTree) {
    WriteAsset("ai/Patrol.tree", R"(
root:
  node: Parallel
  children:
    - { node: Repeater, child: { task: Scripted, name: Look } }
    - { task: Scripted, name: Watch, ticks: 1, result: failure }
    - { task: Scripted, name: Hum, ticks: 9 }
)");
    StartEngine();
    BehaviorTree& tree = TreeOn("ai/Patrol");
    EXPECT_EQ(tree.Tick(), TaskStatus::Running);
    // Drops the first tick's hooks, in which all three tasks started, so that the next comparison
    // holds the second tick alone.
    journal.clear();
    EXPECT_EQ(tree.Tick(), TaskStatus::Failure);
    const std::vector<std::string> failed = {"Look.start", "Look.end", "Watch.end", "Hum.end"};
    EXPECT_EQ(journal, failed) << "one failure ends the others, with OnEnd";

    journal.clear();
    // The failed tree starts afresh here. Hum needs nine ticks, so it is still running after one
    // and has to be interrupted.
    tree.StartTree();
    tree.Tick();
    tree.StopTree();
    EXPECT_EQ(journal.back(), "Hum.end") << "stopping the tree interrupts what runs";
    EXPECT_FALSE(tree.IsRunning());
}

TEST_F(BehaviorTreeTest, UnknownNodesAndTasksAreDataErrorsReportedOnce) {
    WriteAsset("ai/Broken.tree",
               "root:\n  node: Selector\n  children:\n    - { node: Sometimes }\n");
    WriteAsset("ai/Stranger.tree", "root: { task: Juggle }\n");
    StartEngine();
    std::vector<std::string> errors;
    const int sink = Log::AddSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    EXPECT_EQ(Assets::Load<BehaviorTreeAsset>("ai/Broken"), nullptr);
    BehaviorTree& tree = TreeOn("ai/Stranger");
    // The start and three frames give the bad task several chances to complain, yet only one error
    // may come of it.
    tree.StartTree();
    Frames(3);
    // Removed before the ASSERT, which may leave the test early: the sink writes into a local
    // vector.
    Log::RemoveSink(sink);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("ai/Broken.tree:4"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("Juggle"), std::string::npos) << errors[1];
    Log::ResetErrorCount();
}

}  // namespace
