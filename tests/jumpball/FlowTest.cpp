// The family's start-up, menu, sign-in and pages, played as a finger would.
#include "JumpballFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Controls.h"
#include "host/HostOverlay.h"
#include "jumpball/menu/Kelb_BackgroundPanel.h"
#include "jumpball/shell/Kelb_Keys.h"
#include "jumpball/shell/Kelb_ScreenPanels.h"
#include "jumpball/shell/Kelb_UIManager.h"
#include "jumpball/shell/Kelb_UITweenPosPanel.h"

#include <climits>
#include <optional>
#include <string>

using namespace pa::jumpball;
namespace P = engine::Prefs;

// Adds to the shared fixture the two things most of these tests need: the menu panel and the long
// way in through the gate.
class FlowTest : public pa::test::JumpballFixture {
protected:
    // Asks the manager each time instead of keeping a pointer, because a scene change destroys the
    // panel. Null while no menu is up, so tests assert it first.
    Kelb_BackgroundPanel* Menu() { return Kelb_UIManager::GetInstance().FindAs<Kelb_BackgroundPanel>(UINameEnum::BackgroundPanel); }
    /// Through the gate and the hub, so that the bridge is there to play videos and show ads.
    void EnterMenuThroughTheGate() {
        // Starting directly in a family scene would skip the host side, and then no video could be
        // offered. An ASSERT that fails in here ends only this helper; the test goes on.
        Start("Gate");
        Seconds(0.5);
        ASSERT_TRUE(TapWidget("choose"));
        ASSERT_TRUE(TapWidget("agreeBtn"));
        Seconds(1.0);
        ASSERT_TRUE(TapWidget("Cards/kelbBtn"));
        Seconds(2.0);
        ASSERT_TRUE(TapWidget("Page/closeBtn")) << "an unsigned day opens the sign-in first";
        Seconds(0.3);
    }
};

TEST_F(FlowTest, FirstRunWritesTheFamilyDefaultsAndSignInOpensByItself) {
    Start("Kelb_APPStart");
    Seconds(0.3);
    EXPECT_EQ(engine::Scenes::Current(), "StartScene");
    EXPECT_EQ(P::GetInt(keys::Diamond), 50);
    std::string name = P::GetString(keys::UserName);
    EXPECT_EQ(name.rfind("游客", 0), 0u);
    // Counted in bytes: 6 for the two Chinese characters in UTF-8, plus four more.
    EXPECT_EQ(name.size(), std::string("游客").size() + 4);
    // Only the first skin of each kind, 2000 and 3000, is owned at the start; the others are
    // stored as 0.
    EXPECT_EQ(P::GetInt("Wabo_Kelb_Skin_2000"), 1);
    EXPECT_EQ(P::GetInt("Wabo_Kelb_Skin_3000"), 1);
    EXPECT_EQ(P::GetInt("Wabo_Kelb_Skin_2001"), 0);
    EXPECT_EQ(P::GetInt("Wabo_Kelb_Skin_3007"), 0);
    EXPECT_NE(P::GetString(keys::SignDate), "0");
    // The page opens by itself with a delay: not yet after 0.3 s, but there after 0.8 s. A test
    // that closes it or taps on it has to wait that long.
    EXPECT_FALSE(Shows("连续签到可获取更多钻石"));
    Seconds(0.5);
    EXPECT_TRUE(Shows("连续签到可获取更多钻石"));
    ASSERT_TRUE(TapWidget("SignBtn"));
    Seconds(1.0);
    // The 50 diamonds of the first run plus 30 for the first sign-in.
    EXPECT_EQ(P::GetInt(keys::Diamond), 80);
    EXPECT_EQ(P::GetInt(keys::SignDayNum), 1);
    EXPECT_EQ(P::GetInt(keys::IsNeedSign), 1);
    EXPECT_FALSE(Shows("解锁新皮肤")) << "no skin on the first sign-in";
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(FlowTest, AnUnsignedDayOpensTheSignInOncePerEntryNotOnEachReturnFromAGame) {
    Start("Gate");
    Seconds(0.5);
    ASSERT_TRUE(TapWidget("choose"));
    ASSERT_TRUE(TapWidget("agreeBtn"));
    Seconds(1.0);
    // Used for both entries, so the two differ only in what happened before. It checks the scene
    // on either side, which keeps a slow change from looking like a missing page.
    auto enterFromTheHub = [&] {
        ASSERT_EQ(engine::Scenes::Current(), "MainScene");
        ASSERT_TRUE(TapWidget("Cards/kelbBtn"));
        Seconds(2.0);
        ASSERT_EQ(engine::Scenes::Current(), "StartScene");
    };
    enterFromTheHub();
    ASSERT_TRUE(Shows("签到")) << "the first entry of the day offers the sign-in";
    ASSERT_TRUE(TapWidget("Page/closeBtn"));
    Seconds(0.5);
    // A game hands back to the menu: the player said no today, and is not asked again.
    ASSERT_TRUE(TapWidget("startjumpButton"));
    Seconds(0.3);
    // The trial offer does not always come up, so it is skipped only if shown.
    if (Shows("限时试用皮肤")) ASSERT_TRUE(TapWidget("trySkinPanel/Skip"));
    Seconds(2.0);
    ASSERT_EQ(engine::Scenes::Current(), "HelixScene");
    ASSERT_TRUE(TapWidget("StopBtn"));
    Seconds(0.5);
    // An advert may lie over the pause page, where it would take the tap meant for the button
    // below. It is closed if it is there and active.
    engine::SceneObject* advert = engine::FindObject("HostClose");
    if (advert && advert->ActiveInHierarchy()) ASSERT_TRUE(TapWidget("HostClose"));
    ASSERT_TRUE(TapWidget("Content/Main"));
    Seconds(2.0);
    ASSERT_EQ(engine::Scenes::Current(), "StartScene");
    // The mask stands behind any open page, so its absence shows that none opened, whichever it
    // might be.
    EXPECT_FALSE(Menu()->MaskUp()) << "no page opened by itself";
    // Coming into the family again offers it once more.
    ASSERT_TRUE(TapWidget("BtnBack"));
    Seconds(1.5);
    enterFromTheHub();
    EXPECT_TRUE(Menu()->MaskUp());
    // Tab 1 is the sign-in, so the page that opened is the right one.
    EXPECT_EQ(Menu()->CurTab(), 1);
    // Closing the page twice did not count as signing in; the day is still open.
    EXPECT_EQ(P::GetInt(keys::IsNeedSign), 0);
}

TEST_F(FlowTest, ASignInRewardOnAFullPurseKeepsItFull) {
    Start("Kelb_APPStart");
    Seconds(0.3);  // the first run's defaults are written by now
    // Five below the limit, so the reward of 30 would overflow an `int`. Written after the
    // defaults, which would replace it, and before the sign-in adds to it.
    P::SetInt(keys::Diamond, INT_MAX - 5);
    Seconds(0.5);
    ASSERT_TRUE(TapWidget("SignBtn"));
    Seconds(1.0);
    EXPECT_EQ(P::GetInt(keys::Diamond), INT_MAX);
}

TEST_F(FlowTest, TabsSlideTheRightWayAndAClosedTabOpensAgain) {
    Start("Kelb_APPStart");
    // Marks the day as signed before the menu appears; otherwise the sign-in would open by itself
    // and cover the tabs.
    P::SetInt(keys::IsNeedSign, 1);
    Seconds(1.0);
    ASSERT_TRUE(Menu());
    ASSERT_TRUE(TapWidget("signButton/icon"));
    Seconds(0.3);
    ASSERT_TRUE(TapWidget("skinButton/icon"));
    // After one frame the page is still on its way, so its position tells which side it came from.
    // A longer wait would find it at 0 whatever the direction.
    Frames(1);
    // Tab 3 after tab 1 comes in from the right.
    auto* skins = Kelb_UIManager::GetInstance().FindAs<Kelb_UITweenPosPanel>(UINameEnum::SkinPanel);
    ASSERT_TRUE(skins);
    EXPECT_GT(skins->SlidePosition().x, 0.f);
    Seconds(0.3);
    EXPECT_NEAR(skins->SlidePosition().x, 0.f, 1.f);
    EXPECT_EQ(Menu()->CurTab(), 3);
    ASSERT_TRUE(TapWidget("Page/closeBtn"));
    Seconds(0.3);
    EXPECT_FALSE(Menu()->MaskUp());
    // Tab 3 was the last one chosen. The same tap has to open it again, so the menu must not take
    // it for a page already open.
    ASSERT_TRUE(TapWidget("skinButton/icon"));
    Seconds(0.3);
    EXPECT_TRUE(skins->IsShow());
    EXPECT_TRUE(Menu()->MaskUp());
}

TEST_F(FlowTest, SettingsRefuseABlankNameAndStoreSexAvatarAndVolumes) {
    Start("Kelb_APPStart");
    P::SetInt(keys::IsNeedSign, 1);
    Seconds(1.0);
    ASSERT_TRUE(TapWidget("setButton/icon"));
    Seconds(0.3);
    engine::SceneObject* field = engine::FindObject("nameInput");
    ASSERT_TRUE(field);
    auto* input = field->GetComponent<engine::InputField>();
    input->SetText("   ");
    // Read after the blank text was typed but before it is confirmed, to show that the button
    // changes nothing.
    std::string before = P::GetString(keys::UserName);
    ASSERT_TRUE(TapWidget("SureBtn"));
    EXPECT_EQ(P::GetString(keys::UserName), before) << "a blank name is refused";
    input->SetText("小明");
    ASSERT_TRUE(TapWidget("SexSelect/woman"));
    ASSERT_TRUE(TapWidget("SureBtn"));
    EXPECT_EQ(P::GetString(keys::UserName), "小明");
    EXPECT_EQ(P::GetInt(keys::Sex), 1);
    // Choosing the woman changed the avatar along with the sex; no avatar was tapped here.
    EXPECT_EQ(P::GetInt(keys::HeadImgUrl), 1);
    EXPECT_TRUE(P::HasKey(keys::MusicVolume));
}

TEST_F(FlowTest, DestroyAllKeepsResidentPanelsAndRebuildsTheOthers) {
    Start("AppStart");
    Seconds(0.2);
    auto& ui = Kelb_UIManager::GetInstance();
    // `None` stands for no panel, so nothing is built and null comes back.
    EXPECT_EQ(ui.ShowUI(UINameEnum::None, false), nullptr);
    Kelb_UIBase* fade = ui.ShowUI(UINameEnum::CameraMask, true);
    Kelb_UIBase* tips = ui.ShowUI(UINameEnum::TipPanel, false);
    // Hiding keeps the panel, so what removes it below is `DestroyAll` and not this call.
    ui.HideUI(UINameEnum::TipPanel, nullptr);
    ASSERT_TRUE(fade && tips);
    ui.ShowUI(UINameEnum::CameraMask, false);
    EXPECT_TRUE(fade->IsResident()) << "a second show does not change the resident flag";
    ui.DestroyAll();
    // Destroyed objects go at the end of a frame, so the check has to wait for one.
    Frames(1);
    // The very same object must survive, not a new one built in its place; the tip panel, shown
    // without the flag, is gone.
    EXPECT_EQ(ui.Find(UINameEnum::CameraMask), fade);
    EXPECT_EQ(ui.Find(UINameEnum::TipPanel), nullptr);
    EXPECT_NE(ui.ShowUI(UINameEnum::TipPanel, false), nullptr);
}

TEST_F(FlowTest, FromTheHubAVideoAddsTenAndAStartOffersTrialSkins) {
    Start("Gate");
    Seconds(0.5);
    ASSERT_TRUE(TapWidget("choose"));
    ASSERT_TRUE(TapWidget("agreeBtn"));
    Seconds(1.0);
    ASSERT_EQ(engine::Scenes::Current(), "MainScene");
    ASSERT_TRUE(TapWidget("Cards/kelbBtn"));
    Seconds(2.0);
    ASSERT_EQ(engine::Scenes::Current(), "StartScene");
    EXPECT_TRUE(Shows("看视频即可获得双倍奖励")) << "a ready video offers the double sign-in";
    ASSERT_TRUE(TapWidget("Page/closeBtn"));
    Seconds(0.3);
    ASSERT_TRUE(TapWidget("StartPanel/video"));
    Seconds(1.0);
    ASSERT_TRUE(TapWidget("HostFinish"));
    Seconds(0.5);
    // 50 from the first run plus 10 for the video. The sign-in page was closed without a reward,
    // so nothing else is in the sum.
    EXPECT_EQ(P::GetInt(keys::Diamond), 60);
    ASSERT_TRUE(TapWidget("startjumpButton"));
    Seconds(0.3);
    EXPECT_TRUE(Shows("限时试用皮肤"));
    ASSERT_TRUE(TapWidget("trySkinPanel/Skip"));
    Seconds(2.0);
    EXPECT_EQ(engine::Scenes::Current(), "HelixScene");
}

#include "jumpball/shell/GameControl.h"
#include "jumpball/shell/Kelb_AudioManager.h"
#include "jumpball/shell/Kelb_Sdk.h"

// Four sounds at once need four sources. When they have ended, three wait for reuse and the fourth
// is let go, so a burst of sounds does not keep its sources for good.
TEST_F(FlowTest, TheAudioPoolKeepsThreeIdleSources) {
    Start("AppStart");
    Frames(2);
    auto& audio = Kelb_AudioManager::GetInstance();
    audio.SetPath(2, "Kelb/Music/jump");
    for (int i = 0; i < 4; ++i) audio.PlaySound(2);
    EXPECT_EQ(audio.PlayingSources(), 4u);
    // Has to outlast the clip, since a source becomes idle only when its sound has ended.
    Seconds(1.0);
    EXPECT_EQ(audio.PlayingSources(), 0u);
    EXPECT_EQ(audio.IdleSources(), 3u);
    audio.ChangeSoundVolume(0.5f);
    EXPECT_FLOAT_EQ(P::GetFloat("SoundVolume"), 0.5f);
}

TEST_F(FlowTest, ASkinEarnedDuringItsTrialIsKeptWhenTheTrialEnds) {
    Start("AppStart");
    Frames(2);
    // Opens the trial window, and the next line lends the skin by hand, the state a watched video
    // leaves behind.
    Sdk::SetVideoSkinTime("rush_sphere01");
    P::SetInt("Wabo_Kelb_Skin_3001", 1);
    GameControl::GetInstance().CurRushSkin();
    // A score of 1500 earns the skin while it is still on loan. Owned and lent look alike in the
    // skin's own key, so emptying the window is what turns the loan into ownership.
    GameControl::GetInstance().UnLockSkin(1500);
    Frames(2);
    EXPECT_EQ(P::GetString("LimitSkin_rush_sphere01"), "") << "earning the skin ends the trial window";
    // 3700 s is past the hour a trial lasts. With the window already empty there is nothing left
    // to run out, so the skin stays.
    clock->Advance(3700);
    EXPECT_FALSE(Sdk::CheckVideoSkin("rush_sphere01"));
    EXPECT_EQ(P::GetInt("Wabo_Kelb_Skin_3001"), 1);
}

TEST_F(FlowTest, AVideoTrialLendsASkinForAnHourAndTheSkinPageTakesItBackOnce) {
    EnterMenuThroughTheGate();
    ASSERT_TRUE(TapWidget("startrollButton"));
    Seconds(0.3);
    // The offer shows the first four locked runner skins; the third is sphere03.
    ASSERT_TRUE(TapWidget("rushSkinItems/item2"));
    ASSERT_TRUE(TapWidget("trySkinPanel/Try"));
    Seconds(1.0);
    ASSERT_TRUE(TapWidget("HostFinish"));
    Seconds(0.5);
    // The window is stored as the time when it ends, in text form; an empty text means that no
    // trial runs.
    auto deadline = engine::DateTime::Parse(P::GetString("LimitSkin_rush_sphere03"));
    ASSERT_TRUE(deadline) << "the trial window is named after the kind and the skin";
    // One hour from now, with two seconds of play for the time that passed since the video ended.
    EXPECT_NEAR(deadline->TotalSeconds() - engine::Time::Now().TotalSeconds(), 3600.0, 2.0);
    EXPECT_EQ(P::GetInt("Wabo_Kelb_Skin_3003"), 1);
    EXPECT_EQ(P::GetInt(keys::RushSkin), 3003);

    // The clock is moved while the app still runs, and then the app is ended. The next start
    // therefore finds a trial that ran out 100 s before, as after a long break.
    clock->Advance(3700);
    host.reset();
    EnterMenuThroughTheGate();
    ASSERT_TRUE(TapWidget("skinButton/icon"));
    Seconds(0.3);
    EXPECT_EQ(P::GetInt("Wabo_Kelb_Skin_3003"), 0) << "an ended trial locks the skin again";
    EXPECT_EQ(P::GetInt(keys::RushSkin), 3000) << "and the first skin is current again";
    EXPECT_EQ(P::GetString("LimitSkin_rush_sphere03"), "");

    // The cleared window is not reported again: a skin earned since stays owned.
    ASSERT_TRUE(TapWidget("Page/closeBtn"));
    Seconds(0.3);
    // Stands for earning the skin later. If the old window were reported once more, opening the
    // page again would take it away.
    P::SetInt("Wabo_Kelb_Skin_3003", 1);
    ASSERT_TRUE(TapWidget("skinButton/icon"));
    Seconds(0.3);
    EXPECT_EQ(P::GetInt("Wabo_Kelb_Skin_3003"), 1);
}

#include "jumpball/shell/Kelb_EventCenter.h"
#include "jumpball/shell/Kelb_ScreenPanels.h"

TEST_F(FlowTest, TheSceneSwitcherFinishesItsChangeWhenTheNewSceneArrives) {
    Start("StartScene");
    Seconds(0.2);
    auto& map = Kelb_MapControl::GetInstance();
    EXPECT_EQ(map.CurScene(), "StartScene");
    int calls = 0;
    // Only notes the target and the callback. The scene is loaded when the fade reports that the
    // screen is covered, so the player does not see the change.
    map.MapToJump(Kelb_SceneType::HelixScene, [&calls] { ++calls; });
    EXPECT_EQ(map.NextScene(), "HelixScene");
    Seconds(0.2);
    EXPECT_EQ(engine::Scenes::Current(), "StartScene") << "the switch waits for its event";
    // Sent by hand in place of the fade; this is the event the switcher waits for.
    Kelb_EventCenter::Broadcast<>(EGameEvent::RUSH_CAMERA_FADEOUT);
    Frames(2);
    EXPECT_EQ(engine::Scenes::Current(), "HelixScene");
    EXPECT_EQ(map.CurScene(), "HelixScene");
    // The target is cleared once the scene has arrived, so a later load is not mistaken for the
    // end of this change.
    EXPECT_EQ(map.NextScene(), "");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Kelb_UIManager::GetInstance().Find(UINameEnum::BackgroundPanel), nullptr);
    // Loaded past the switcher: it still follows the current scene, but must not run the old
    // callback again.
    engine::Scenes::Load("StartScene");
    Frames(2);
    EXPECT_EQ(map.CurScene(), "StartScene");
    EXPECT_EQ(calls, 1) << "the callback belongs to one change only";
    // The switcher is shared by all tests in the process and would carry its state into the next
    // one.
    Kelb_MapControl::ResetForTests();
}

#include "engine/ui/ScrollView.h"
#include "jumpball/menu/Kelb_SettingPages.h"

TEST_F(FlowTest, TheRankingPageOpensEmptyAndItsListsFillReusedRowsWhenGivenRecords) {
    Start("Kelb_APPStart");
    P::SetInt(keys::IsNeedSign, 1);
    Seconds(1.0);
    ASSERT_TRUE(Menu());
    // Taken after the start, so that only errors from opening the page count.
    int errors = engine::Log::ErrorCount();
    ASSERT_TRUE(TapWidget("rankingButton/icon"));
    Seconds(0.3);
    auto* page = Kelb_UIManager::GetInstance().Find(UINameEnum::RankingsPanel);
    ASSERT_TRUE(page && page->IsShow());
    auto lists = page->Object().GetComponentsInChildren<Kelb_RankInfo>(true);
    ASSERT_EQ(lists.size(), 2u);
    for (Kelb_RankInfo* list : lists) {
        ASSERT_TRUE(list->m_UIWrapContent);
        EXPECT_EQ(list->m_UIWrapContent->Object().ChildCount(), 0u);
        // With the lower bound above the upper one the range is empty, so the wrapping list looks
        // for no record to show.
        EXPECT_GT(list->m_UIWrapContent->minIndex, list->m_UIWrapContent->maxIndex) << "no place to show";
    }
    EXPECT_EQ(lists[0]->ModeText(), "kelb_vusk");
    EXPECT_EQ(lists[1]->ModeText(), "kelb_brud");
    EXPECT_EQ(engine::Log::ErrorCount(), errors);

    // Given records, a list makes its rows once and shows each record by its place.
    std::vector<RankItem> records;
    for (int i = 1; i <= 3; ++i) records.push_back({i, "id", "玩家" + std::to_string(i), 0, "0", std::to_string(100 * i)});
    lists[1]->SetRecordsForTests(records);
    // Called by hand, because the list had already started empty; the records must be in place
    // first.
    lists[1]->OnStart();
    Frames(1);
    engine::SceneObject& grid = lists[1]->m_UIWrapContent->Object();
    ASSERT_EQ(grid.ChildCount(), 3u);
    // Rows are named by their index from 0, so the second row is "1" and shows the record with
    // rank 2.
    EXPECT_EQ(grid.Child(1).Name(), "1");
    // Indices run downwards from 0: three records take 0, -1 and -2, which gives a lower bound of
    // 1 - 3 = -2.
    EXPECT_EQ(lists[1]->m_UIWrapContent->minIndex, -2);
    EXPECT_EQ(lists[1]->m_UIWrapContent->maxIndex, 0);
    EXPECT_EQ(grid.Child(1).Find("Name")->GetComponent<engine::Text>()->text, "玩家2");
}

TEST_F(FlowTest, TheWhiteFadeCoversTheCallbackAndHoldsTouchesOnlyWhileOpaque) {
    Start("Kelb_APPStart");
    P::SetInt(keys::IsNeedSign, 1);
    Seconds(1.0);
    ASSERT_TRUE(Menu());
    auto& ui = Kelb_UIManager::GetInstance();
    int frame = 0, ranAt = -1;
    float alphaThen = 0.f;
    Kelb_ScreenFade* fade = nullptr;
    // The callback reads `fade` by reference, and that is null until `ShowUI` has returned. This
    // works because the callback comes 0.8 s later and not within the call.
    fade = dynamic_cast<Kelb_ScreenFade*>(ui.ShowUI(UINameEnum::CameraMask, true, [&] {
        ranAt = frame;
        alphaThen = fade->Alpha();
    }));
    ASSERT_TRUE(fade);
    int firstBlocked = -1, lastBlocked = -1;
    // 126 frames are 2.1 s at 60 frames a second, just over the length of the fade. `frame` is
    // declared outside the loop because the callback reads it too.
    for (frame = 1; frame <= 126; ++frame) {
        Frames(1);
        if (fade->BlocksTouches()) {
            if (firstBlocked < 0) firstBlocked = frame;
            lastBlocked = frame;
        }
    }
    // 0.8 s times 60 is frame 48.
    EXPECT_NEAR(ranAt, 48, 2) << "the callback runs 0.8 s in";
    EXPECT_FLOAT_EQ(alphaThen, 1.f);
    EXPECT_NEAR(firstBlocked, ranAt, 1) << "touches pass while the white rises";
    // The white lets go between frame 60 and frame 120, that is after the first second and before
    // it has faded out.
    EXPECT_GT(lastBlocked, 60) << "held through the white";
    EXPECT_LT(lastBlocked, 120);
    EXPECT_NEAR(fade->Alpha(), 0.f, 0.01f) << "clear 2 s after the call";

    // A flash blocks at once, so a tap meant for a tab goes nowhere until it clears.
    ui.ShowUI(UINameEnum::CameraMask, true);
    // Checked without a frame in between. A fade with a callback lets touches through at first;
    // this one, without a callback, does not.
    EXPECT_TRUE(fade->BlocksTouches());
    Seconds(0.5);
    // The tap itself succeeds, as the button is there, so only the page can tell whether it got
    // through.
    ASSERT_TRUE(TapWidget("skinButton/icon"));
    Seconds(0.3);
    auto* skins = ui.FindAs<Kelb_UITweenPosPanel>(UINameEnum::SkinPanel);
    // The page may not have been built at all, and then the pointer is null; that counts as not
    // shown.
    EXPECT_FALSE(skins && skins->IsShow());
    EXPECT_TRUE(fade->BlocksTouches());
    // 0.5 + 0.3 + 1.3 s make 2.1 s since the flash began, just past its two seconds.
    Seconds(1.3);
    EXPECT_FALSE(fade->BlocksTouches());
    ASSERT_TRUE(TapWidget("skinButton/icon"));
    Seconds(0.3);
    skins = ui.FindAs<Kelb_UITweenPosPanel>(UINameEnum::SkinPanel);
    EXPECT_TRUE(skins && skins->IsShow());
}

namespace {
/// The screen rectangle of the shown widget whose path ends with `path`.
std::optional<engine::Rect> ShownRect(const std::string& path) {
    // Comparing only the end lets "FuHuoPanel(Clone)/AdPage" match wherever the panel hangs. The
    // length is checked before the subtraction, which would wrap around for a shorter path. A
    // hidden match is passed over, and so is one without a rectangle.
    for (engine::SceneObject* object : engine::AllObjects()) {
        const std::string full = object->Path();
        if (!object->ActiveInHierarchy() || full.size() < path.size() ||
            full.compare(full.size() - path.size(), path.size(), path) != 0)
            continue;
        if (auto* rect = object->GetComponent<engine::RectTransform>()) return rect->ScreenRect();
    }
    return std::nullopt;
}

// The advert is placed by the host and not by the panel, so the two agree only if the panel's
// place was converted correctly. Position and size are both compared, since an advert of the wrong
// size could still share a corner.
void ExpectAdOver(const std::string& placeholder) {
    auto* overlay = pa::host::HostOverlay::Existing();
    ASSERT_TRUE(overlay && overlay->ExpressShown()) << "no express ad over " << placeholder;
    std::optional<engine::Rect> box = ShownRect(placeholder);
    ASSERT_TRUE(box) << placeholder;
    const engine::Rect ad = overlay->express->GetComponent<engine::RectTransform>()->ScreenRect();
    // Thousandths truncate, so the advert may fall short of its placeholder by a few units.
    EXPECT_NEAR(ad.x, box->x, 3.f) << placeholder;
    EXPECT_NEAR(ad.y + ad.height, box->y + box->height, 3.f) << placeholder;
    EXPECT_NEAR(ad.width, box->width, 3.f) << placeholder;
    EXPECT_NEAR(ad.height, box->height, 3.f) << placeholder;
}
}  // namespace

TEST_F(FlowTest, TheReviveAndResultAdsSitOverTheirPlaceholdersInBothGames) {
    EnterMenuThroughTheGate();
    auto& ui = Kelb_UIManager::GetInstance();
    // Both games run in one session, so the second also shows that the first left no advert or
    // panel behind.
    for (const char* start : {"startjumpButton", "startrollButton"}) {
        SCOPED_TRACE(start);
        ASSERT_TRUE(TapWidget(start));
        Seconds(0.3);
        ASSERT_TRUE(TapWidget("trySkinPanel/Skip"));
        Seconds(3.0);
        // Left alone, the helix ball falls behind and the runner's ball meets a barrier.
        if (Shows("点击屏幕开始")) TapWidget("ClickToStartGamePanel(Clone)/bg");
        // The moment of death is not fixed, so this looks once a second for up to 60 s and stops
        // when the offer is there. The ASSERT after it turns a timeout into a failure.
        for (int i = 0; i < 60 && !ui.Find(UINameEnum::FuHuoPanel); ++i) Seconds(1.0);
        ASSERT_TRUE(ui.Find(UINameEnum::FuHuoPanel));
        // It opened by itself, so it takes presses only after a moment.
        Seconds(0.6);
        ExpectAdOver("FuHuoPanel(Clone)/AdPage");
        // Declining takes the revive offer down after the result has opened its own ad.
        ASSERT_TRUE(TapWidget("FuHuoPanel(Clone)/close"));
        Seconds(0.3);
        // Closing the offer must hide only its own advert. If it hid whichever was showing, the
        // result's advert would be gone here.
        ExpectAdOver("RollballScore(Clone)/AdPage");
        // A full-screen advert may open at once or a little later, so it is looked for twice. Left
        // open, it would lie over the return button.
        if (pa::host::HostOverlay::Get().ModalShown()) TapWidget("HostClose");
        Seconds(1.5);
        if (pa::host::HostOverlay::Get().ModalShown()) TapWidget("HostClose");
        ASSERT_TRUE(TapWidget("ReturnButton"));
        Seconds(3.0);
        // The next round of the loop taps a start button, so it needs the menu back.
        ASSERT_EQ(engine::Scenes::Current(), "StartScene");
    }
}
