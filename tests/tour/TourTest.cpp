// The whole app as a player goes through it: the gate, the hub, and each of the seven games
// played to its result screen and left for the hub again, twice over. Only taps, drags, keys
// and waits: after each step the test looks at what is on screen (scene, texts, buttons).

#include "drive/Driver.h"

#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

class Tour {
public:
    explicit Tour(const pa::app::Options& options) : m_driver(options) {
        EXPECT_TRUE(m_driver.StartError().empty()) << m_driver.StartError();
    }

    /// Runs drive lines, failing the test (with the screen's texts) at the first that fails.
    void Do(std::initializer_list<std::string> lines) {
        if (Stopped()) return;
        for (const std::string& line : lines) {
            pa::drive::Result result = m_driver.Run(line);
            ASSERT_TRUE(result.ok) << line << ": " << result.error << "\n" << Screen();
        }
    }

    /// After the first screen that is not what it should be, the rest of the tour is skipped.
    static bool Stopped() { return ::testing::Test::HasFailure(); }

    void ExpectScene(const std::string& name) {
        if (Stopped()) return;
        DismissInterruptions();
        EXPECT_EQ(engine::Scenes::Current(), name) << Screen();
    }
    bool Shows(const std::string& text) const {
        auto texts = m_driver.ShownTexts();
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& shown) { return shown.find(text) != std::string::npos; });
    }
    bool CanPress(const std::string& end) const {
        auto buttons = m_driver.Pressables();
        return std::any_of(buttons.begin(), buttons.end(), [&](const std::string& line) {
            return line.find("/" + end + " at ") != std::string::npos && line.find("(off)") == std::string::npos;
        });
    }
    void ExpectButtons(std::initializer_list<std::string> ends) {
        if (Stopped()) return;
        DismissInterruptions();
        for (const std::string& end : ends) EXPECT_TRUE(CanPress(end)) << "no button " << end << "\n" << Screen();
    }
    void ExpectTexts(std::initializer_list<std::string> texts) {
        if (Stopped()) return;
        DismissInterruptions();
        for (const std::string& text : texts) EXPECT_TRUE(Shows(text)) << "no text " << text << "\n" << Screen();
    }

    /// Closes what the desktop stand-in or a game puts in front now and then: interstitial
    /// placeholders and the hole game's rating prompt, each with its own close button. Done
    /// before each look at the screen, as a player would.
    void DismissInterruptions() {
        for (int i = 0; i < 4; ++i) {
            if (CanPress("HostClose")) {
                Do({"tap HostClose", "wait 0.5"});
            } else if (CanPress("No") && Shows("去好评")) {
                Do({"tap ShowComment/No", "wait 0.5"});
            } else {
                return;
            }
        }
    }

    std::string Screen() const {
        std::string out = "scene " + engine::Scenes::Current() + "\ntexts:";
        for (const std::string& text : m_driver.ShownTexts()) out += " [" + text + "]";
        out += "\nbuttons:\n";
        for (const std::string& button : m_driver.Pressables()) out += "  " + button + "\n";
        return out;
    }

private:
    pa::drive::Driver m_driver;
};

void Hub(Tour& tour) {
    tour.ExpectScene("MainScene");
    tour.ExpectTexts({"口袋游乐场", "吞噬洞洞", "弹跳球球", "大炮射击", "益智合集"});
    tour.ExpectButtons({"murvoBtn", "kelbBtn", "DorvBtn", "ZarnBtn"});
}

void HoleArena(Tour& tour) {
    tour.Do({"tap murvoBtn", "wait 4"});
    tour.ExpectScene("GameLoader");
    tour.ExpectButtons({"oneself_Button", "classical_Button", "survive_Button", "BtnBack"});
    // Battle: the last hole left wins. Standing still, the player is soon eaten.
    tour.Do({"tap survive_Button", "wait 1"});
    tour.ExpectTexts({"开局加成"});
    tour.Do({"tap VideoBuffView/BG/Normal", "tap VideoBuffView/BG/StartBtn", "wait 6"});
    tour.ExpectScene("GameScene_Battle");
    tour.ExpectTexts({"剩余8个黑洞"});
    tour.ExpectButtons({"Stop"});
    tour.Do({"until 返回首页 150", "wait 1"});
    tour.DismissInterruptions();
    tour.ExpectTexts({"积分", "名"});
    tour.ExpectButtons({"return_Button"});
    tour.Do({"tap return_Button", "wait 4"});
    tour.ExpectButtons({"survive_Button", "BtnBack"});
    tour.Do({"tap CoverView/BtnBack", "wait 3"});
}

/// The jumping-ball menu; the daily sign-in opens by itself until the day is signed.
void JumpMenu(Tour& tour) {
    tour.ExpectScene("StartScene");
    if (tour.CanPress("closeBtn")) tour.Do({"tap SignPanel(Clone)/Page/closeBtn", "wait 1"});
    tour.ExpectButtons({"startjumpButton", "startrollButton", "BtnBack"});
}

/// Both jumping-ball games end on the same score card, which leads back to their menu.
void JumpResultToMenu(Tour& tour) {
    tour.Do({"until 历史最高分 90", "wait 1"});
    tour.DismissInterruptions();
    tour.ExpectTexts({"本局得分", "再来一局", "返回菜单"});
    tour.Do({"tap ReturnButton", "wait 3"});
    JumpMenu(tour);
}

void Helix(Tour& tour) {
    tour.Do({"tap kelbBtn", "wait 4"});
    JumpMenu(tour);
    tour.Do({"tap startjumpButton", "wait 1"});
    tour.ExpectButtons({"Try", "Skip"});
    tour.Do({"tap trySkinPanel/Skip", "wait 3"});
    tour.ExpectScene("HelixScene");
    tour.ExpectTexts({"点击屏幕跳跃"});
    // One jump, then the ball waits on its step until the steps below give way.
    tour.Do({"tap 540,1200"});
    JumpResultToMenu(tour);
}

void Runner(Tour& tour) {
    tour.Do({"tap startrollButton", "wait 1", "tap trySkinPanel/Skip", "wait 3"});
    tour.ExpectScene("RushScene");
    tour.ExpectTexts({"点击屏幕开始"});
    tour.Do({"tap bg", "wait 1"});
    tour.ExpectButtons({"StopBtn"});
    // The ball keeps its lane and runs into the first thing on it.
    JumpResultToMenu(tour);
    tour.Do({"tap StartPanel/BtnBack", "wait 3"});
}

void Cannon(Tour& tour) {
    tour.Do({"tap DorvBtn", "wait 4"});
    tour.ExpectScene("Dorv_GameScence");
    tour.ExpectTexts({"方块大炮", "开始游戏"});
    tour.Do({"tap MainPanel/Start", "wait 1"});
    tour.ExpectTexts({"选择关卡"});
    tour.Do({"tap Lv1/Btn", "wait 3"});
    tour.ExpectTexts({"关卡1-1"});
    tour.ExpectButtons({"PauseBtn"});
    // Every ball into the sky: out of balls, the game offers a revive, then the failure.
    for (int shot = 0; shot < 20 && !tour.CanPress("GiveUp"); ++shot) tour.Do({"tap 100,1700", "wait 1.5"});
    tour.Do({"wait 4"});
    tour.ExpectTexts({"复活"});
    tour.Do({"tap GiveUp", "wait 3"});
    tour.DismissInterruptions();
    tour.ExpectTexts({"挑战失败", "重玩", "主页"});
    tour.Do({"tap FailPanel/Card/Body/Content/Home", "wait 3"});
    tour.ExpectButtons({"MainPanel/Start", "BackBtn"});
    tour.Do({"tap MainPanel/BackBtn", "wait 4"});
}

/// The puzzle collection's menu; its sign-in opens by itself too.
void PuzzleMenu(Tour& tour) {
    tour.ExpectScene("ZarnMainScence");
    if (tour.CanPress("btnSignInClose")) tour.Do({"tap btnSignInClose", "wait 1"});
    tour.ExpectTexts({"益智乐园"});
    tour.ExpectButtons({"btnStack", "btnBrick", "BtnBack"});
}

void Stacking(Tour& tour) {
    tour.Do({"tap btnStack", "wait 4"});
    tour.ExpectScene("Tessarun");
    tour.ExpectButtons({"pauseButton"});
    // Drops at uneven moments miss the tower before long.
    for (int drop = 0; drop < 30 && !tour.CanPress("btnVideoRevive"); ++drop)
        tour.Do({"tap 540,1200", drop % 2 ? "wait 1.7" : "wait 0.9"});
    tour.ExpectTexts({"复活继续"});
    tour.Do({"tap ReviveUI/Card/btnClose", "wait 3"});
    tour.DismissInterruptions();
    tour.ExpectTexts({"本局结束", "本局得分"});
    tour.ExpectButtons({"restartButton", "mainMenuButton"});
    tour.Do({"tap mainMenuButton", "wait 4"});
    PuzzleMenu(tour);
}

void Brick(Tour& tour) {
    tour.Do({"tap btnBrick", "wait 4"});
    if (engine::Scenes::Current() == "GuideScence") {
        // The first time, a lesson: drag the bar under the square, then tap the square to
        // bring it to the front.
        tour.ExpectTexts({"新手教学"});
        tour.Do({"press 540,766", "move 590,1204 0.5", "release", "wait 1"});
        tour.ExpectTexts({"请点击目标区域"});
        tour.Do({"tap 480,1320", "wait 4"});
    }
    tour.ExpectScene("BrickWorld1");
    tour.ExpectTexts({"目标图形"});
    tour.ExpectButtons({"btnHint", "btnPause"});
    // Each hint places one piece; the last one finishes the picture.
    for (int hint = 0; hint < 8 && !tour.Shows("过关"); ++hint) tour.Do({"tap btnHint", "wait 0.3"});
    tour.ExpectTexts({"过关"});
    tour.Do({"wait 3"});
    tour.DismissInterruptions();
    tour.Do({"tap btnPause", "wait 1"});
    tour.DismissInterruptions();  // pausing shows an interstitial
    tour.ExpectButtons({"btnContinue", "btnMainScence"});
    tour.Do({"tap btnMainScence", "wait 4"});
    PuzzleMenu(tour);
}

void FallingBlocks(Tour& tour) {
    // The third game is on the second page of the menu's cards.
    tour.Do({"press 900,1200", "move 200,1200 0.3", "release", "wait 1"});
    tour.ExpectButtons({"btnBlock"});
    tour.Do({"tap btnBlock", "wait 4"});
    tour.ExpectScene("BuildingBlock");
    tour.ExpectButtons({"btnPause"});
    // A swipe turns the base; taps drop each piece at once, wherever it lands.
    tour.Do({"press 800,1000", "move 300,1000 0.2", "release", "wait 1"});
    for (int drop = 0; drop < 40 && !tour.Shows("游戏结束"); ++drop) {
        if (tour.CanPress("GiveUp") || tour.CanPress("btnGiveUp")) break;
        tour.Do({"tap 540,1400", "wait 2"});
    }
    tour.DismissInterruptions();
    tour.ExpectTexts({"游戏结束", "再来一局", "返回菜单"});
    tour.Do({"tap GameOverPanel/Dialog/Body/Content/btnBack", "wait 4"});
    PuzzleMenu(tour);
    tour.Do({"tap TopBar/BtnBack", "wait 3"});
}

TEST(TourTest, GateHubAndEveryGameToItsResultAndBackTwice) {
    pa::app::Options options;
    options.hub = true;
    options.seed = 7;
    options.dataDir = (std::filesystem::temp_directory_path() / ("pa-tour-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(options.dataDir);
    {
        Tour tour(options);
        tour.Do({"wait 1"});
        tour.ExpectScene("Gate");
        tour.ExpectTexts({"用户协议与隐私政策", "我已阅读并同意以上内容"});
        tour.ExpectButtons({"choose", "agreeBtn", "refuseBtn"});
        tour.Do({"tap choose", "tap agreeBtn", "wait 2"});
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            Hub(tour);
            HoleArena(tour);
            Hub(tour);
            Helix(tour);
            Runner(tour);
            Hub(tour);
            Cannon(tour);
            Hub(tour);
            tour.Do({"tap ZarnBtn", "wait 5"});
            PuzzleMenu(tour);
            Stacking(tour);
            Brick(tour);
            FallingBlocks(tour);
            if (Tour::Stopped()) return;
        }
        Hub(tour);
    }
    std::filesystem::remove_all(options.dataDir);
}

}  // namespace
