// The rest reminder covers the screen an hour after the day's first start, and 10 s after any
// later start that day.

#include "ShellDrive.h"

#include "shell/AntiAddictionCol.h"

namespace {

using pa::test::ShellDrive;
using ReminderTest = ShellDrive;

TEST_F(ReminderTest, ItAppearsAnHourAfterTheDaysFirstStartInWhicheverSceneIsOpen) {
    Start(true);
    Play({"wait 0.5", "tap choose", "tap agreeBtn", "wait 12"});
    EXPECT_FALSE(Shown("AntiPanel"));
    Play({"clock +3600", "wait 10.5"});
    EXPECT_EQ(engine::Scenes::Current(), "MainScene");
    EXPECT_TRUE(Shown("AntiPanel"));
    Play({"until 休息一下", "tap CloseBtn", "wait 0.2"});
    EXPECT_FALSE(Shown("AntiPanel"));
    Play({"wait 30"});
    EXPECT_FALSE(Shown("AntiPanel")) << "shown once a run";
}

TEST_F(ReminderTest, ALaterStartThatDayShowsItAfterTenSeconds) {
    Start(true);
    Play({"wait 1"});
    Start(true);
    // The second start comes after the hour, on the same day.
    Play({"clock +3700", "wait 5"});
    EXPECT_FALSE(Shown("AntiPanel"));
    Play({"wait 5.5"});
    EXPECT_TRUE(Shown("AntiPanel"));
}

}  // namespace
