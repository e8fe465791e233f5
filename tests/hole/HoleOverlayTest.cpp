// What the hole game lays over play: score floaters, the kill banner, the names over the holes,
// the revive countdown and the comment offer, seen through drive as a player sees them.

#include "drive/Driver.h"

#include "hole/Data/LocalDataMgr.h"
#include "hole/Global/Kernel.h"
#include "hole/Managers/GameController.h"
#include "hole/Player/GulvarCtrl.h"
#include "hole/Player/PlayerComponents.h"
#include "holeui/core/UIManager.h"
#include "holeui/windows/HomeWindows.h"
#include "holeui/windows/ModeWindows.h"
#include "holeui/windows/RoundWindows.h"

#include "frame/Debuger.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using namespace engine;
using Gulvar::Managers::GameController;

/// The app at the hole's home window; with `ads` the stand-in has videos ready, which needs
/// the platform's bridge that the start gate brings.
pa::app::Options Boot(const std::string& tag, bool ads = false) {
    // Without ads the app opens directly at GameLoader. With them the scene stays unset, so the
    // app starts at its gate, and those tests first tap choose and agreeBtn. The tag keeps each
    // test's data folder apart.
    pa::app::Options options;
    if (!ads) options.scene = "GameLoader";
    options.seed = 7;
    if (ads) options.host.push_back({"ads", "ready"});
    options.dataDir = (std::filesystem::temp_directory_path() /
                       ("pa-hole-overlay-" + tag + "-" + std::to_string(::getpid())))
                          .string();
    std::filesystem::remove_all(options.dataDir);
    return options;
}

Gulvar::UI::ShowText& Overlay() {
    auto* overlay = Gulvar::UI::UIManager::GetUI<Gulvar::UI::ShowText>();
    EXPECT_TRUE(overlay);
    return *overlay;
}

// Hidden floaters stay in the list, so only the active ones count. The texts come back in list
// order, which lets a test compare both number and wording at once.
std::vector<std::string> ShownFloaters() {
    std::vector<std::string> shown;
    for (const auto& floater : Overlay().TestList) {
        if (floater && floater->ActiveSelf()) shown.push_back(floater->GetComponent<Text>()->text);
    }
    return shown;
}

// Tests the banner object's own switch and allows for the object not being there at all.
bool BannerShown() {
    return Overlay().skillCase && Overlay().skillCase->ActiveSelf();
}

TEST(HoleOverlay, ScoresOfOneBiteShareAFloaterAndNothingRisesOutsidePlay) {
    pa::drive::Driver driver(Boot("floaters"));
    ASSERT_TRUE(driver.RunAll({"wait 0.5", "tap GameLayout/classical_Button", "until 准备 15"}).ok);
    // Sent during the countdown, before play starts. The wait after it gives a floater time to
    // appear if one were going to.
    Gulvar::Global::Send("SHOWADDSCORE", 3);
    ASSERT_TRUE(driver.Run("wait 0.1").ok);
    EXPECT_TRUE(ShownFloaters().empty()) << "no floater over the countdown";
    ASSERT_TRUE(driver.Run("until 03:00 6").ok);

    Gulvar::Global::Send("SHOWADDSCORE", 5);
    Gulvar::Global::Send("SHOWADDSCORE", 5);
    ASSERT_TRUE(driver.Run("wait 0.05").ok);
    Gulvar::Global::Send("SHOWADDSCORE", 3);
    // 5, 5 and 3 arrive within 0.05 seconds and are summed into a single +13.
    EXPECT_EQ(ShownFloaters(), std::vector<std::string>{"+13"}) << "one bite, one floater";
    Gulvar::Global::Send("SHOWADDSCORE", -1);
    Gulvar::Global::Send("SHOWADDSCORE", 0);
    // Neither a negative score nor zero may add a floater or remove the one already showing.
    EXPECT_EQ(ShownFloaters().size(), 1u) << "the buff's -1 shows nothing";

    ASSERT_TRUE(driver.Run("wait 0.3").ok);
    Gulvar::Global::Send("SHOWADDSCORE", 8);
    // 0.3 seconds later the floater is still up, so the 8 joins the old sum: 13 + 8 = 21.
    EXPECT_EQ(ShownFloaters(), std::vector<std::string>{"+21"})
        << "a bite while a floater is up adds to it, never a floater over it";
    ASSERT_TRUE(driver.Run("wait 0.4").ok);
    // Now 0.75 seconds have passed since the first score but 0.4 since the last, so a floater
    // still showing proves that each score restarts the half second.
    EXPECT_EQ(ShownFloaters().size(), 1u) << "up half a second from its last score";
    ASSERT_TRUE(driver.Run("wait 0.2").ok);
    // 0.6 seconds after the last score the half second is over.
    EXPECT_TRUE(ShownFloaters().empty());

    // A floater rises from above the player's name and its bar and stops under the top bars.
    auto* local = Gulvar::Global::LocalData();
    auto* ui =
        local->myPlayerCtrl->Object().GetComponentInChildren<Gulvar::Player::PlayerUICtrl>(true);
    // Gives the name's height on screen. Screen y grows upwards here, so a larger value lies
    // higher.
    float name = Camera::Main()->WorldToScreenPoint(ui->holeNameText->Object().Position()).y;
    auto* play = Gulvar::UI::UIManager::GetUI<Gulvar::UI::ClassicalPlayView>();
    ASSERT_TRUE(play);
    auto* eaten = play->Object().Find("Eat");
    ASSERT_TRUE(eaten);
    float topBar = eaten->GetComponent<RectTransform>()->ScreenRect().Min().y;
    Gulvar::Global::Send("SHOWADDSCORE", 4);
    // Four looks at 0.1 second intervals follow the floater through most of its half second, so
    // the limits are tested along its rise and not at one point.
    for (int step = 0; step < 4; ++step) {
        ASSERT_TRUE(driver.Run("wait 0.1").ok);
        for (const auto& floater : Overlay().TestList) {
            // Only the floater in use has a place that matters, and hidden ones are passed over.
            if (!floater->ActiveSelf()) continue;
            Rect rect = floater->GetComponent<RectTransform>()->ScreenRect();
            EXPECT_GT(rect.Center().y, name + 48.f) << "clear of the name and its bar";
            EXPECT_LT(rect.Max().y, topBar) << "under the holes-eaten counter";
        }
    }
}

TEST(HoleOverlay, TheKillBannerEndsWithTheRoundAndLiesClearOfTheReviveButtons) {
    pa::drive::Driver driver(Boot("banner", true));
    ASSERT_TRUE(driver
                    .RunAll({"wait 1", "tap choose", "tap agreeBtn", "wait 2",
                             "tap GameLayout/survive_Button", "tap BG/Normal", "tap BG/StartBtn",
                             "until 剩余 15"})
                    .ok);
    auto* local = Gulvar::Global::LocalData();
    // The name is set before the death so that it is already known when the kill is announced.
    local->myPlayerCtrl->SetAttackerName("夜猫子");
    local->myPlayerCtrl->Death();
    ASSERT_TRUE(driver.RunAll({"until 复活机会 2", "wait 0.1"}).ok);
    // The banner must really be up before its place is measured, and before its later absence can
    // mean anything.
    ASSERT_TRUE(BannerShown());
    Rect banner = Overlay().skillCase->GetComponent<RectTransform>()->ScreenRect();
    for (const char* button : {"voideReviveBtn", "noReviveBtn"}) {
        auto* object = FindObject(button);
        ASSERT_TRUE(object) << button;
        Rect rect = object->GetComponent<RectTransform>()->ScreenRect();
        // Only the heights are compared: a button passes if it lies wholly below or wholly above
        // the banner. That is stricter than testing for overlap, since being beside it is not
        // enough.
        EXPECT_TRUE(rect.Max().y < banner.Min().y || rect.Min().y > banner.Max().y)
            << button << " lies under the banner";
    }
    // Giving up shows the result at once: the banner, still in its two seconds, goes.
    auto gaveUp = driver.RunAll({"tap noReviveBtn", "until 您被 3", "wait 0.1"});
    ASSERT_TRUE(gaveUp.ok) << gaveUp.error;
    EXPECT_FALSE(BannerShown());
}

TEST(HoleOverlay, AKillBannerStillShowingWhenThePlayerLeavesIsGoneFromTheHomeWindow) {
    pa::drive::Driver driver(Boot("leave"));
    ASSERT_TRUE(
        driver.RunAll({"wait 0.5", "tap GameLayout/classical_Button", "until 03:00 15"}).ok);
    Gulvar::Global::Send("SHOWKILLRECORD", std::string("甲 吞噬了 乙"));
    ASSERT_TRUE(driver.Run("wait 0.2").ok);
    // Confirms that the banner is showing before the player leaves, since otherwise its absence at
    // home would prove nothing.
    ASSERT_TRUE(BannerShown());
    ASSERT_TRUE(driver.RunAll({"tap Stop", "wait 0.2", "tap bg/MainBtn", "until 单人模式 5"}).ok);
    EXPECT_FALSE(BannerShown());
}

/// On-screen height of the rectangle of a hole's name and bar, in logical screen units.
float LabelHeight(Gulvar::Player::GulvarCtrl& hole) {
    auto* ui = hole.Object().GetComponentInChildren<Gulvar::Player::PlayerUICtrl>(true);
    SceneObject& label = ui->Object();
    // The rectangle's height is in the label's own units, and the lossy scale turns half of it
    // into world units.
    float half = label.GetComponent<RectTransform>()->Size().y * 0.5f * label.LossyScale().y;
    // The ends are taken along the label's own up direction, so a tilted label is measured as it
    // is drawn. Both go through the camera, which brings perspective into the result.
    Vec3 top = Camera::Main()->WorldToScreenPoint(label.Position() + label.Up() * half);
    Vec3 bottom = Camera::Main()->WorldToScreenPoint(label.Position() - label.Up() * half);
    return std::fabs(top.y - bottom.y);
}

TEST(HoleOverlay, NamesStayReadableAndBoundedAtEveryHoleSize) {
    pa::drive::Driver driver(Boot("names"));
    ASSERT_TRUE(
        driver.RunAll({"wait 0.5", "tap GameLayout/classical_Button", "until 03:00 15"}).ok);
    auto list = GameController::Instance().playerList;
    // Two holes are needed: the first in the list serves as the player and the second as the
    // rival.
    ASSERT_TRUE(list && list->size() > 1);
    auto& player = *(*list)[0];
    auto& rival = *(*list)[1];
    // The rival grows past the player; neither may eat the other while they are looked at.
    player.SetGulvarState(Gulvar::Player::GulvarState::Invincible);
    rival.SetGulvarState(Gulvar::Player::GulvarState::Invincible);
    auto* rivalLabel = rival.Object().GetComponentInChildren<Gulvar::Player::PlayerUICtrl>(true);
    // The label's rectangle is 110 canvas units tall around a 46-unit name.
    const float lowest = 110.f * 0.75f, highest = 110.f * 1.4f;
    // The limits work out at 82.5 and 154 units. The rival gains a level after every pass and the
    // player after every second one, so on the seventh pass the rival has risen six times and the
    // player three, which tests equal and unequal sizes.
    for (int level = 1; level <= 7; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Lets the growth from the previous level-up play out before the rival is placed, because
        // the label's offset is read next.
        ASSERT_TRUE(driver.Run("wait 0.7").ok);
        // The rival's name just above the player's, in the middle of the screen.
        Vec3 offset = rivalLabel->Object().Position() - rival.Object().Position();
        // Taking off the label's horizontal offset puts the rival's name, and not its body,
        // relative to the player, and the 4 then moves it along z. The y part of the offset is
        // left out, so the rival stays at the player's height.
        rival.Object().SetPosition(player.Object().Position() - Vec3{offset.x, 0.f, offset.z} +
                                   Vec3{0.f, 0.f, 4.f});
        // The labels need some frames to follow the move before they are measured.
        ASSERT_TRUE(driver.Run("wait 0.1").ok);
        for (auto* hole : {&player, &rival}) {
            float height = LabelHeight(*hole);
            EXPECT_GE(height, lowest) << hole->GetHoleData()->PlayerName;
            EXPECT_LE(height, highest) << hole->GetHoleData()->PlayerName;
        }
        // Levels rise after the measuring, so the sizes checked in a pass are those its trace
        // names.
        rival.GetHoleData()->LevelUp();
        if (level % 2 == 0) player.GetHoleData()->LevelUp();
    }
}

TEST(HoleOverlay, TheReviveCountdownStepsOnWholeSeconds) {
    pa::drive::Driver driver(Boot("countdown"));
    ASSERT_TRUE(driver.Run("wait 0.5").ok);
    Gulvar::UI::UIManager::OpenUIWindow("VideoRevive");
    // Looks the text up anew on each call, because the object goes away with the window, and then
    // reports "closed".
    auto shown = [] {
        auto* object = FindObject("txtJiShi");
        return object ? object->GetComponent<Text>()->text : std::string("closed");
    };
    EXPECT_EQ(shown(), "10");
    // At 60 frames a second 299 frames are just under five seconds. About 5.02 seconds are left,
    // and rounding up shows 6.
    driver.Frames(299);
    EXPECT_EQ(shown(), "6");
    driver.Frames(1);
    EXPECT_EQ(shown(), "5") << "five seconds are three hundred frames";
    driver.Frames(299);
    // 599 frames have run, so a sliver of the last second is left and still shows as 1.
    EXPECT_EQ(shown(), "1");
    // The first frame completes the ten seconds, and the second leaves room for the window to
    // close.
    driver.Frames(2);
    EXPECT_EQ(shown(), "closed") << "ten seconds after it opened, the window is gone";
}

TEST(HoleOverlay, AVideoNotWatchedLeavesTheCommentOfferOpenForAnotherTry) {
    pa::drive::Driver driver(Boot("comment", true));
    ASSERT_TRUE(driver.RunAll({"wait 1", "tap choose", "tap agreeBtn", "wait 2"}).ok);
    // The id passed here is also the end of the preference key checked below, where the reward is
    // recorded.
    GameController::Instance().OpenCommentUI("2006");
    ASSERT_TRUE(
        driver.RunAll({"until 好评送皮肤 2", "wait 0.2", "tap ShowComment/Go", "wait 0.3"}).ok);
    auto* comment = Gulvar::UI::UIManager::GetUI<Gulvar::UI::ShowNewComment>();
    ASSERT_TRUE(comment && comment->Go);
    // The same button is watched across both tries. That works because a video closed early leaves
    // this window open.
    Button* go = comment->Go.Get();
    EXPECT_FALSE(go->IsInteractable()) << "resting while the video is out";
    ASSERT_TRUE(driver.RunAll({"tap HostClose", "wait 0.3"}).ok);
    EXPECT_TRUE(go->IsInteractable()) << "the video was closed early: the offer stands";
    // The reward must not be recorded when the video was closed before its end.
    EXPECT_EQ(Prefs::GetInt("Wabo_Pelnu_2006"), 0);
    ASSERT_TRUE(driver.RunAll({"tap ShowComment/Go", "wait 0.3", "tap HostFinish", "wait 0.5"}).ok);
    EXPECT_EQ(Prefs::GetInt("Wabo_Pelnu_2006"), 1) << "the second try earns the skin";
    // The offer closes once it has been earned, which is why the button is no longer touched after
    // this try.
    EXPECT_FALSE(Gulvar::UI::UIManager::IsOpen("ShowNewComment"));
}

TEST(HoleOverlay, AHoleMissingAPartSaysSoThroughTheFrameworkLogNamingItself) {
    pa::drive::Driver driver(Boot("log"));
    ASSERT_TRUE(driver.Run("wait 0.2").ok);
    using OsrinFramework::Log::Debuger;
    // The log switches are shared by the whole process, so they are reset before the test and
    // again after it, and other tests do not inherit them.
    Debuger::ResetForTests();
    Debuger::Initialize = true;
    Debuger::EnableLog = true;
    std::vector<std::string> lines;
    // The sink writes into the local vector by reference, so it has to be removed before that
    // vector goes out of scope.
    int sink = Log::AddSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    Ref<SceneObject> bare = SceneObject::Create("BareHole");
    // The object gets the hole controller and none of the move or revive parts, so both calls
    // below must take the path for a missing part.
    auto& hole = bare->AddComponent<Gulvar::Player::GulvarCtrl>();
    hole.Move({1.f, 0.f});
    hole.Revive();
    Log::RemoveSink(sink);
    Debuger::ResetForTests();
    // Exactly two lines mean that each call reports once and that nothing else was logged in
    // between.
    ASSERT_EQ(lines.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this is a test of the
    // prefix. It ends with the object's name and leaves open whatever the log puts after it.
    EXPECT_EQ(lines[0].rfind("> [BareHole", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("]--Move(): Did not register IHoleMoveCtrl!"), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find("]--Revive(): Did not register IHoleReviveCtrl!"), std::string::npos)
        << lines[1];
}

}  // namespace
