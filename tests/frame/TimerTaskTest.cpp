// Named timers fire on real or game time, refuse a name still running, and end with the scene.

#include "frame/Register.h"
#include "frame/TimerTask.h"

#include "support/EngineFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

using namespace OsrinFramework::Timer;
using OsrinFramework::Utility::TimeUtility;

class TimerTaskTest : public pa::test::EngineFixture {
protected:
    // The empty scene is written before the engine starts, so the test that leaves the running
    // scene can load it by name.
    void SetUp() override {
        EngineFixture::SetUp();
        WriteAsset("scenes/Other.yaml", "objects: []\n");
        pa::frame::Register();
        StartEngine();
    }
};

TEST_F(TimerTaskTest, ARealTimeTaskFiresOnceAfterItsDelayAndFreesItsName) {
    int fired = 0;
    auto task = TimerTaskManager::CreateTimeTask("A", [&fired] { ++fired; }, 1.5f, 1, true);
    ASSERT_NE(task, nullptr);
    // Delays are given in seconds and kept in milliseconds, so 1.5 becomes 1500.
    EXPECT_EQ(task->m_DelayTime, 1500);
    // The two waits bracket the delay: 1.4 seconds is too early, and 1.6 in total is past 1.5.
    Seconds(1.4);
    EXPECT_EQ(fired, 0);
    Seconds(0.2);
    EXPECT_EQ(fired, 1);
    // Two more seconds are longer than another full delay, so a task that wrongly repeated would
    // show a second firing.
    Seconds(2);
    EXPECT_EQ(fired, 1);
    auto again = TimerTaskManager::CreateTimeTask("A", [] {}, 1.f, 1, true);
    EXPECT_EQ(again, task) << "the completed task is reused";
}

TEST_F(TimerTaskTest, ANameStillRunningIsRefused) {
    ExpectErrors();
    ASSERT_NE(TimerTaskManager::CreateTimeTask("A", [] {}, 5.f, 1, true), nullptr);
    const int errors = engine::Log::ErrorCount();
    // The second task is of the other kind on purpose: real-time and game-time timers share one
    // set of names.
    EXPECT_EQ(TimerTaskManager::CreateLudraTimeTask("A", [] {}, 5.f, 1, true), nullptr);
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 1);
}

TEST_F(TimerTaskTest, GameTimeStandsStillWhileTheGameIsPaused) {
    int fired = 0;
    auto task = TimerTaskManager::CreateLudraTimeTask("AI", [&fired] { ++fired; }, 4.f, 1, true);
    // The scale drops to zero before any frame runs, so the whole 4000 ms must still be left after
    // six real seconds.
    engine::Time::SetTimeScale(0.f);
    Seconds(6);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(task->GetLeftTime(), 4000);
    engine::Time::SetTimeScale(1.f);
    Seconds(4.1);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTaskTest, AForeverTaskKeepsFiring) {
    int fired = 0;
    TimerTaskManager::CreateLudraTimeTask("Tick", [&fired] { ++fired; }, 1.f, -1, true);
    // A count of -1 repeats without end. The firings fall at 1, 2 and 3 seconds, and stopping at
    // 3.5 keeps half a second of margin on both sides.
    Seconds(3.5);
    EXPECT_EQ(fired, 3);
}

TEST_F(TimerTaskTest, ACompletedNameReusedForTheOtherKindGivesATaskOfThatKind) {
    TimerTaskManager::CreateTimeTask("Swap", [] {}, 0.1f, 1, true);
    // The first task lasts 0.1 seconds, so it has completed by now and its name may be taken
    // again.
    Seconds(0.3);
    int fired = 0;
    auto gameTime =
        TimerTaskManager::CreateLudraTimeTask("Swap", [&fired] { ++fired; }, 0.5f, 1, true);
    ASSERT_NE(gameTime, nullptr);
    Seconds(0.6);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(TimerTaskManager::Instance()->IsCompleted("Swap"));
}

TEST_F(TimerTaskTest, LeavingTheSceneEndsEveryTimerWithoutItsCallback) {
    int fired = 0;
    TimerTaskManager::CreateTimeTask("Round", [&fired] { ++fired; }, 1.f, 1, true);
    engine::Scenes::Load("Other");
    // One frame lets the scene change take place. The two seconds after it exceed the timer's
    // one-second delay, so a count of zero means the timer was dropped and not merely still
    // waiting.
    Frames(1);
    Seconds(2);
    EXPECT_EQ(fired, 0);
    // This has to be asked before the next line, because creating a timer brings a manager back.
    EXPECT_EQ(TimerTaskManager::Existing(), nullptr);
    EXPECT_NE(TimerTaskManager::CreateTimeTask("Round", [] {}, 1.f, 1, true), nullptr);
}

TEST(TimeUtilityTest, ClockTexts) {
    struct Case {
        int64_t ms;
        const char* ms_text;
        const char* hms_text;
    };
    // 3725000 ms is 1 hour, 2 minutes and 5 seconds. The short form drops the hour and gives
    // 02:05, while the long form gives 01:02:05.
    for (const Case& c : {Case{65000, "01:05", "00:01:05"}, Case{3725000, "02:05", "01:02:05"},
                          Case{0, "00:00", "00:00:00"}}) {
        EXPECT_EQ(TimeUtility::GetMS(c.ms), c.ms_text) << c.ms;
        EXPECT_EQ(TimeUtility::GetHMS(c.ms), c.hms_text) << c.ms;
    }
}

}  // namespace
