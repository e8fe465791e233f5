// The hub clears what a game left behind, spares the bridge, the stand-in and the reminder,
// restores the engine's defaults, and takes one game press at a time.

#include "ShellDrive.h"

#include "bridge/VyGame.h"
#include "shell/ClearData.h"
#include "shell/MainUIPanelTest.h"

#include "engine/core/Time.h"
#include "engine/platform/Application.h"

namespace {

using pa::test::ShellDrive;
using HubTest = ShellDrive;

TEST_F(HubTest, ComingBackThroughTheGoBetweenLeavesACleanHub) {
    Start(true);
    Play({"wait 0.5", "tap choose", "tap agreeBtn", "wait 0.5"});
    // What a game leaves behind: its kept kernel and window root, a kept spared object, and
    // the time scale it set.
    engine::Ref<engine::SceneObject> kernel = engine::SceneObject::Create("TovikGameKernel");
    engine::KeepAcrossLoads(*kernel);
    engine::Ref<engine::SceneObject> windows = engine::SceneObject::Create("UIManager");
    engine::SceneObject::Create("Fixed", windows);
    engine::KeepAcrossLoads(*windows);
    windows->SetActive(false);
    engine::Ref<engine::SceneObject> spared = engine::SceneObject::Create("Keeper");
    spared->SetTag("Finish");
    engine::KeepAcrossLoads(*spared);
    engine::Time::SetTimeScale(0.f);
    AndroidInvoke::VyGame::ShowToast("返回大厅");
    AndroidInvoke::VyGame::OpenAdNativeBanner(100);
    ClearData::LoadClearScene("MainScene");
    Play({"wait 0.1"});
    EXPECT_EQ(engine::Scenes::Current(), "MainScene") << "passed through ClearScene";
    Play({"wait 0.5"});
    EXPECT_FALSE(kernel);
    EXPECT_FALSE(windows);
    EXPECT_TRUE(spared);
    EXPECT_NE(engine::FindObject("AndroidManaager"), nullptr);
    EXPECT_NE(engine::FindObject("HostOverlay"), nullptr);
    EXPECT_NE(engine::FindObject("AntiAddiction"), nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_FALSE(Shown("Banner")) << "the game's banner went with it";
    // Complete and responsive: four cards, and the stand-in still answers.
    for (const char* card : {"murvoBtn", "kelbBtn", "DorvBtn", "ZarnBtn"})
        EXPECT_TRUE(Shown(card)) << card;
    AndroidInvoke::VyGame::ShowToast("欢迎回来");
    Play({"until 欢迎回来"});
}

TEST_F(HubTest, EachCardOpensItsOwnGame) {
    struct Card {
        const char* button;
        const char* scene;
        const char* settlesIn;  ///< Where the game's own start-up goes on to by itself.
    };
    for (const Card& card :
         {Card{"murvoBtn", "GameLoader", "GameLoader"}, Card{"kelbBtn", "Kelb_APPStart", "StartScene"},
          Card{"DorvBtn", "Dorv_MainScence", "Dorv_GameScence"}, Card{"ZarnBtn", "ZarnLogoScene", "ZarnLogoScene"}}) {
        Start(true, "MainScene");
        Play({"wait 0.3"});
        if (!engine::Scenes::Exists(card.scene)) {
            // A game not in this build: its error is logged and the hub stays usable.
            driver->ExpectErrors(true);
            driver->Run(std::string("tap ") + card.button);
            driver->Run("wait 0.2");
            driver->ExpectErrors(false);
            EXPECT_EQ(engine::Scenes::Current(), "MainScene") << card.button;
            EXPECT_TRUE(engine::FindObjectOfType<MainUIPanelTest>()->attributes.empty());
            continue;
        }
        Play({std::string("tap ") + card.button, "wait 1"});
        EXPECT_EQ(engine::Scenes::Current(), std::string(card.settlesIn)) << card.button;
    }
}

}  // namespace

namespace {

TEST_F(HubTest, TheBackKeyOffersToQuit) {
    Start(true, "MainScene");
    Play({"wait 0.3", "key escape", "until 确定要退出吗", "tap HostClose", "wait 0.2"});
    EXPECT_FALSE(engine::Application::QuitRequested());
    EXPECT_EQ(engine::Scenes::Current(), "MainScene");
    Play({"key escape", "until 确定要退出吗", "tap HostFinish"});
    EXPECT_TRUE(engine::Application::QuitRequested());
}

}  // namespace
