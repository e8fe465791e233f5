// The start gate as a new player meets it: nothing happens until the box is ticked, agreeing
// opens the hub and remembers it, the box is unticked again at the next start, refusing quits.

#include "ShellDrive.h"

#include "shell/LoadGame.h"

#include "engine/platform/Application.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Controls.h"

namespace {

using pa::test::ShellDrive;
using GateTest = ShellDrive;

TEST_F(GateTest, AgreeDoesNothingUntilTheBoxIsTicked) {
    Start(true);
    Play({"wait 0.5", "tap agreeBtn", "wait 0.5"});
    EXPECT_EQ(engine::Scenes::Current(), "Gate");
    EXPECT_FALSE(engine::Prefs::HasKey(LoadGame::AgreeKey));
}

TEST_F(GateTest, TickingAndAgreeingOpensTheHubAndIsRemembered) {
    Start(true);
    Play({"wait 0.5", "tap choose", "tap agreeBtn", "wait 0.5"});
    EXPECT_EQ(engine::Scenes::Current(), "MainScene");
    EXPECT_EQ(engine::Prefs::GetString(LoadGame::AgreeKey), "true");
    // Asked again at every start, with the box unticked.
    Start(true);
    Play({"wait 0.3"});
    auto* toggle = engine::FindObject("choose")->GetComponent<engine::Toggle>();
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(engine::Scenes::Current(), "Gate");
}

TEST_F(GateTest, AsBuiltTheGateLeadsToTheHoleGame) {
    Start(false);
    Play({"wait 0.3"});
    auto* gate = engine::FindObjectOfType<LoadGame>();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->sceneName, "GameLoader");
}

TEST_F(GateTest, RefusingQuitsAndStoresTheRefusal) {
    Start(true);
    Play({"wait 0.5", "tap refuseBtn"});
    EXPECT_TRUE(engine::Application::QuitRequested());
    EXPECT_EQ(engine::Prefs::GetString(LoadGame::AgreeKey), "false");
    // The refusal is on disk before the process goes.
    engine::Prefs::Load();
    EXPECT_EQ(engine::Prefs::GetString(LoadGame::AgreeKey), "false");
}

TEST_F(GateTest, TheLinksOpenLocalPagesThatSayNothingLeavesTheMachine) {
    Start(true);
    Play({"wait 0.5", "tap privacyBtn", "wait 0.2", "until 没有数据离开这台电脑", "tap HostClose",
          "wait 0.2", "tap protocolBtn", "until 不会把任何信息发送出这台电脑", "tap HostClose"});
    EXPECT_FALSE(Shown("Modal"));
}

}  // namespace
