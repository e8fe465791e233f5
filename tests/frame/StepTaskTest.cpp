// Step tasks start one frame late, report once how they ended, and can be paused or stopped
// between steps.

#include "frame/CoroutineTask.h"
#include "frame/Register.h"

#include "support/EngineFixture.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

using namespace OsrinFramework::Base;

// Each pass raises steps before it yields, so the counter equals the number of steps reached, and
// with total 10 the resume that leaves the loop adds nothing. The coroutine keeps the reference,
// not a copy, so the caller's counter has to outlive the task.
Enumerator Count(int& steps, int total) {
    for (int i = 0; i < total; ++i) {
        ++steps;
        co_yield YieldInstruction::Frame();
    }
}

// The bare co_return is what makes this a coroutine. It ends on its first resume without yielding,
// which gives the shortest possible run.
Enumerator Nothing() {
    co_return;
}

class StepTaskTest : public pa::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        pa::frame::Register();
        StartEngine();
    }
};

TEST_F(StepTaskTest, IdsRiseAcrossRunsAndTheHostIsMadeOnce) {
    std::vector<bool> ends;
    const int first = CoroutineTaskManager::CreateTask(
        Nothing(), [&](bool stopped) { ends.push_back(stopped); }, true);
    EXPECT_NE(engine::FindObject("CoroutineTaskManager"), nullptr);
    // No frame has passed yet, so a routine that ran inside CreateTask would already have left an
    // entry here.
    EXPECT_TRUE(ends.empty()) << "the routine starts one frame late";
    Frames(1);
    // Comparing the whole vector also catches a second report. The value false stands for a
    // routine that ran to its end.
    EXPECT_EQ(ends, (std::vector<bool>{false}));
    const int second = CoroutineTaskManager::CreateTask(Nothing(), nullptr, true);
    // The id counts runs, not task objects: it rises by one even though the same pooled task
    // serves both runs.
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(CoroutineTaskManager::Existing()->PoolSize(), 0u) << "the ended task was reused";
}

TEST_F(StepTaskTest, AStoppedTaskReportsStoppedAndRunsNoFurtherStep) {
    int steps = 0;
    std::vector<bool> ends;
    const int id = CoroutineTaskManager::CreateTask(
        Count(steps, 10), [&](bool stopped) { ends.push_back(stopped); }, true);
    // Three frames are well short of ten steps, so the stop lands in the middle of the routine and
    // not after its natural end.
    Frames(3);
    const int before = steps;
    CoroutineTaskManager::StopCoroutine(id);
    Frames(3);
    EXPECT_EQ(steps, before);
    EXPECT_EQ(ends, (std::vector<bool>{true}));
}

TEST_F(StepTaskTest, APausedTaskKeepsItsPlace) {
    int steps = 0;
    const int id = CoroutineTaskManager::CreateTask(Count(steps, 10), nullptr, true);
    Frames(3);
    CoroutineTaskManager::PauseCoroutine(id, true);
    const int paused = steps;
    Frames(5);
    EXPECT_EQ(steps, paused);
    CoroutineTaskManager::PauseCoroutine(id, false);
    // Only growth is checked, so the test does not depend on which frame after the resume takes
    // the next step.
    Frames(2);
    EXPECT_GT(steps, paused);
}

TEST_F(StepTaskTest, AnUnknownIdIsReported) {
    ExpectErrors();
    // A first task is created so that the manager is there, and the one new error can be put down
    // to the unknown id.
    CoroutineTaskManager::CreateTask(Nothing(), nullptr, true);
    const int errors = engine::Log::ErrorCount();
    CoroutineTaskManager::StartCoroutine(99999);
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 1);
}

}  // namespace
