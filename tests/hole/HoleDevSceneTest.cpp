// The developer scene: the test manager starts play with a hole at (25, 0, 25), and the
// state-machine mode controllers move only when their messages are broadcast.

#include "drive/Driver.h"

#include "hole/Data/JsonTools.h"
#include "hole/Managers/GameController.h"
#include "hole/Modes/ModeStateCtrls.h"
#include "hole/Player/GulvarCtrl.h"
#include "hole/Player/HoleData.h"

#include "frame/Messenger.h"
#include "frame/TimerTask.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace engine;

// The fixed seed makes runs repeatable. The folder is named after the process and emptied first,
// so no earlier save reaches the scene.
pa::app::Options DevOptions() {
    pa::app::Options options;
    options.scene = "DevHoleTest";
    options.seed = 3;
    options.dataDir = (std::filesystem::temp_directory_path() / ("pa-hole-dev-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(options.dataDir);
    return options;
}

// Gives a word in every case, so a failed comparison tells what went wrong: "missing" for no such
// object, "none" for an object without a controller, a machine or a current state. The Single
// controller is tried first, and the Classic one only if it is absent.
std::string StateOf(const char* object) {
    SceneObject* holder = FindObject(object);
    if (!holder) return "missing";
    auto* ctrl = holder->GetComponent<Gulvar::Modes::SingleModeCtrl>();
    OsrinFramework::FSMMachine::StateMachine* machine = nullptr;
    if (ctrl) machine = ctrl->Machine();
    else if (auto* classic = holder->GetComponent<Gulvar::Modes::ClassicModeCtrl>()) machine = classic->Machine();
    if (!machine || !machine->CurrentState()) return "none";
    return machine->CurrentState()->Name();
}

TEST(HoleDevScene, TestManagerStartsPlayAndTheModeMachinesMoveOnlyOnTheirMessages) {
    pa::drive::Driver driver(DevOptions());
    ASSERT_TRUE(driver.Run("wait 1").ok);

    EXPECT_TRUE(Gulvar::Managers::GameController::Instance().IsPlaying());
    SceneObject* player = FindObject("Player");
    ASSERT_NE(player, nullptr);
    // The start is compared with a small tolerance because positions are floats, and a full second
    // of play has already passed.
    EXPECT_NEAR(player->Position().x, 25.f, 0.01f);
    EXPECT_NEAR(player->Position().z, 25.f, 0.01f);
    auto* hole = player->GetComponent<Gulvar::Player::GulvarCtrl>();
    ASSERT_TRUE(hole && hole->GetHoleData());
    // The hole has been given its data and begins at the lowest level, so it is ready for play and
    // not merely present.
    EXPECT_EQ(hole->GetHoleData()->CurrentHoleLevel, 1);

    // Nothing broadcasts the start messages, so both machines wait.
    ASSERT_TRUE(driver.Run("wait 1").ok);
    // These names are the baseline for the steps below. A machine that moved by itself in the
    // first two seconds would make the later changes meaningless.
    EXPECT_EQ(StateOf("[SingleModeCtrl]"), "StartState");
    EXPECT_EQ(StateOf("[ClassicModeCtrl]"), "StartState");

    OsrinFramework::Messenger::Messenger::Broadcast("SINGLE_START_TO_PLAY");
    ASSERT_TRUE(driver.Run("wait 0.2").ok);
    EXPECT_EQ(StateOf("[SingleModeCtrl]"), "PlayState");
    // The Classic machine is checked after the Single message too, which shows that the message
    // reaches one mode and not both.
    EXPECT_EQ(StateOf("[ClassicModeCtrl]"), "StartState");

    // Both clocks run side by side: each mode's timer has its own name.
    OsrinFramework::Messenger::Messenger::Broadcast("CLASSIC_START_TO_PLAY");
    ASSERT_TRUE(driver.Run("wait 0.2").ok) << "a second clock of the same name would be refused with an error";
    EXPECT_EQ(StateOf("[ClassicModeCtrl]"), "PlayState");
    auto* timers = OsrinFramework::Timer::TimerTaskManager::Instance();
    ASSERT_NE(timers, nullptr);
    // Both names must be running at the same moment. The timer manager refuses a name still in
    // use, so a shared name would leave one mode without its clock.
    EXPECT_TRUE(timers->IsRunning("PlayerCountDown"));
    EXPECT_TRUE(timers->IsRunning("ClassicPlayerCountDown"));

    // Ending one mode while the other plays shows that the end message, too, touches a single
    // machine.
    OsrinFramework::Messenger::Messenger::Broadcast("SINGLE_PLAY_TO_END");
    ASSERT_TRUE(driver.Run("wait 0.2").ok);
    EXPECT_EQ(StateOf("[SingleModeCtrl]"), "EndState");
    EXPECT_EQ(StateOf("[ClassicModeCtrl]"), "PlayState");
    EXPECT_TRUE(timers->IsRunning("ClassicPlayerCountDown")) << "the other mode's clock keeps counting";
}


TEST(HoleTables, ReadJsonObjectConvertsOneMemberOfAGivenText) {
    const std::string text = R"({"7": {"ID": "7", "Name": "Cone", "ConsumeLevel": 2, "Score": 5}})";
    // The second argument picks the member by its key in the outer object, and the columns are
    // then filled by field name.
    auto row = Gulvar::Tools::JsonTools::ReadJsonObject<Gulvar::Props>(text, "7");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Name, "Cone");
    EXPECT_EQ(row->ConsumeLevel, 2);
    EXPECT_EQ(row->Score, 5);
    // A key that is not in the text gives an empty result and no default row, so callers must test
    // it before use.
    EXPECT_FALSE((Gulvar::Tools::JsonTools::ReadJsonObject<Gulvar::Props>(text, "8")));
}

}  // namespace
