// The stacking game and the menu played as a player would, through the app's driver.

#include "drive/Driver.h"

#include "puzzle/frame/DataManager.h"
#include "puzzle/menu/SignInPanelCol.h"
#include "puzzle/menu/SkinPage.h"
#include "puzzle/stacking/StackController.h"
#include "puzzle/stacking/StackGameController.h"

#include "shell/LimitTimeMgr.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

using namespace engine;
using Tessarun::Managers::StackGameController;
using WFramework::Managers::DataManager;

// Gives each test its own app driver and data folder. Tests act through script lines given to the
// driver and then read the result from the game's live objects or the save file.
class PuzzlePlay : public ::testing::Test {
protected:
    // Process id and counter together keep the folder apart from other test processes and from
    // other tests in this one. It is only removed here, so a test that wants a save file in place
    // before the start creates the folder itself.
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() / ("pa-puzzle-" + std::to_string(::getpid()) + "-" +
                                                          std::to_string(++s_counter));
        std::filesystem::remove_all(m_dir);
    }
    // The app is shut down before its folder is removed, so nothing is still using the files.
    // Taking an error code keeps a failed removal from throwing.
    void TearDown() override {
        driver.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    // May be called again within a test. The old app is destroyed before the new one is built, and
    // the data folder is kept, so the second start finds what the first one saved.
    void Start(const std::string& scene, bool adsReady = false) {
        driver.reset();
        pa::app::Options options;
        options.scene = scene;
        options.hub = scene == "MainScene";
        // A fixed seed makes random draws repeat from run to run.
        options.seed = 5;
        options.dataDir = m_dir.string();
        // Without this no advert is ready, and a miss ends the round directly instead of offering
        // a revive.
        if (adsReady) options.host = {{"ads", "ready"}};
        driver = std::make_unique<pa::drive::Driver>(options);
    }
    /// The bridge lives in the gate; a scene opened on its own needs one for adverts and toasts.
    void AddBridge() {
        SceneObject::Create("AndroidManager")->AddComponent(*Components::Find("AndroidManager"));
        Play({"wait 0.1"});
    }
    // Runs script lines and reports the first problem as a failure. The assertion leaves only this
    // helper, so the calling test carries on after a failed line.
    void Play(const std::vector<std::string>& lines) {
        auto result = driver->RunAll(lines);
        ASSERT_TRUE(result.ok) << result.error;
    }
    // Matches any part of a shown text, so a short search such as "8" is also found inside a
    // longer number.
    bool ShowsText(const std::string& text) const {
        auto texts = driver->ShownTexts();
        return std::ranges::any_of(texts, [&](const std::string& t) { return t.find(text) != std::string::npos; });
    }
    const std::filesystem::path& SaveDir() const { return m_dir; }
    std::string SaveFile() const { return Files::ReadFile((m_dir / "GameData.json").string()).value_or(""); }
    // Needs a running scene that holds the stacking game. The reference belongs to that scene, so
    // it should not be kept across another Start.
    static StackGameController& Game() { return *StackGameController::Instance(); }

    /// Puts the moving slab at `along` on its sliding axis, then taps once.
    void PlaceAt(float along) {
        auto* slab = Game().CurrentStack();
        ASSERT_NE(slab, nullptr);
        Vec3 p = slab->Object().Position();
        // The other coordinate comes from the centre of the slab below, so the cut depends on the
        // sliding axis alone. The rectangle lies flat: its y is the world's z.
        Vec2 c = Game().LastStackRect().Center();
        slab->Object().SetPosition(Game().MovesAlongZ() ? Vec3{c.x, p.y, along} : Vec3{along, p.y, c.y});
        Play({"tap 540,900"});
    }
    /// The round's first slab is on its way (2 s after the reset).
    void WaitForFirstSlab() { Play({"wait 2.1"}); }

    std::unique_ptr<pa::drive::Driver> driver;

private:
    std::filesystem::path m_dir;
    static inline int s_counter = 0;
};

TEST_F(PuzzlePlay, ASliceKeepsTheOverlapDropsTheStripAndTurnsTheNextSlab) {
    Start("Tessarun");
    // The first slab appears after 2 s, so the tap at 2.9 s catches it 0.9 s into its slide.
    Play({"wait 2.9", "tap 540,900", "wait 0.1"});
    auto& game = Game();
    // Frozen 0.9 s into a 1.6 s pass: x = 0.5, so 2.5 of the 3 stays.
    EXPECT_NEAR(game.LastStackRect().width, 2.5f, 0.1f);
    // The rectangle's height is the extent along z, which a cut along x leaves whole.
    EXPECT_FLOAT_EQ(game.LastStackRect().height, 3.f);
    EXPECT_EQ(game.GetCurrentScore(), 1);
    EXPECT_TRUE(ShowsText("+1"));
    EXPECT_TRUE(game.MovesAlongZ());
    // Placing the first slab also marks the guide as passed, and this is already in the file
    // without an explicit save.
    EXPECT_NE(SaveFile().find("\"isGuidePass\":true"), std::string::npos);
    SceneObject* fragment = FindObject("FragmentStack_1");
    ASSERT_NE(fragment, nullptr);
    // The falling piece is exactly what the slab lost: 3 - 2.5 leaves a strip 0.5 wide.
    EXPECT_NEAR(fragment->LocalScale().x, 0.5f, 0.1f);
    Play({"wait 0.5"});
    EXPECT_LT(fragment->Position().y, -0.1f) << "the strip tips off and falls";
}

// An offset of 0.5 or 0.6 is a slice worth 1, while 0.05 and 0.1 are close enough to count as
// perfect. Perfects in a row pay 2 and then 4, and the slice after them pays 1 again, so the
// totals run 1, 3, 7, 8.
TEST_F(PuzzlePlay, SliceAndPerfectsScoreOneThreeSevenEightThenAMissEndsTheRound) {
    Start("Tessarun");
    WaitForFirstSlab();
    std::vector<int> scores;
    PlaceAt(0.5f);
    scores.push_back(Game().GetCurrentScore());
    // The sliding axis changes with each slab, so the offsets are taken in turn from the centre's
    // y, which is z in the world, and its x.
    PlaceAt(Game().LastStackRect().Center().y + 0.05f);
    scores.push_back(Game().GetCurrentScore());
    PlaceAt(Game().LastStackRect().Center().x - 0.1f);
    scores.push_back(Game().GetCurrentScore());
    PlaceAt(Game().LastStackRect().Center().y + 0.6f);
    scores.push_back(Game().GetCurrentScore());
    EXPECT_EQ(scores, (std::vector<int>{1, 3, 7, 8}));
    // A slab that only touches the edge below is a miss; no advert is ready, so the round ends.
    float edge = Game().LastStackRect().x - Game().LastStackRect().width;
    PlaceAt(Game().MovesAlongZ() ? Game().LastStackRect().y - Game().LastStackRect().height : edge);
    Play({"wait 1.6"});
    EXPECT_TRUE(ShowsText("本局结束"));
    EXPECT_TRUE(ShowsText("8"));
    EXPECT_TRUE(ShowsText("我")) << "the player's own row heads the panel's rank rows";
    // The wait of 3.4 s ends just before the new slab is due and the 0.2 s that follows ends just
    // after, so the two size checks pin the delay between 3.4 and 3.6 s.
    Play({"tap restartButton", "wait 3.4"});
    EXPECT_EQ(Game().Stacks().size(), 1u) << "only the base until 3.5 s after the restart";
    Play({"wait 0.2"});
    EXPECT_EQ(Game().StackFloors(), 0);
    EXPECT_EQ(Game().Stacks().size(), 2u) << "the base and a new moving slab, 3.5 s after restart";
    EXPECT_NE(SaveFile().find("\"highestScore_Stack\":0"), std::string::npos);
}

TEST_F(PuzzlePlay, ThePausePressPlacesNothingAndPauseWorksOnlyInARunningRound) {
    Start("Tessarun");
    WaitForFirstSlab();
    Play({"tap pauseButton", "wait 0.5"});
    // The first slab was sliding when the button was tapped, so a press that also reached the game
    // would have placed it and made this 1.
    EXPECT_EQ(Game().StackFloors(), 0);
    EXPECT_TRUE(ShowsText("暂停"));
    // The position is compared exactly after a full second, so even a slow drift during the pause
    // would fail.
    Vec3 frozen = Game().CurrentStack()->Object().Position();
    Play({"wait 1"});
    EXPECT_EQ(Game().CurrentStack()->Object().Position(), frozen);
    Play({"tap continueButton", "wait 0.3"});
    EXPECT_NE(Game().CurrentStack()->Object().Position(), frozen);
    // A press that slides off the pause button and lets go leaves taps working.
    Play({"press pauseButton", "move 540,900", "release", "wait 0.1"});
    // If the abandoned press still counted as belonging to the button, this tap would be swallowed
    // and the floor count would stay at 0.
    PlaceAt(0.f);
    EXPECT_EQ(Game().StackFloors(), 1);
}

TEST_F(PuzzlePlay, ARefusedDiamondReviveKeepsTheOfferAndAVideoRevivesTheRound) {
    Start("Tessarun", true);
    AddBridge();
    WaitForFirstSlab();
    PlaceAt(0.5f);
    PlaceAt(Game().LastStackRect().Center().x + 3.f);
    Play({"wait 0.2"});
    ASSERT_TRUE(Game().IsReviveOffered());
    EXPECT_FALSE(FindObject("btnDiamondRevive")) << "no diamonds, no diamond button";
    // The player has no diamonds, so payment is refused and the call returns false. The panel must
    // stay open, or the video offer would be lost with it.
    EXPECT_FALSE(Game().Revive()) << "a refused payment keeps the offer";
    EXPECT_TRUE(FindObject("ReviveUI"));
    // The simulated host's video ends when HostFinish is tapped, and the revive follows from that.
    Play({"tap btnVideoRevive", "wait 0.2", "tap HostFinish", "wait 0.5"});
    EXPECT_FALSE(FindObject("ReviveUI"));
    // The first slab had been cut to about 2.5 wide, so an exact 3 shows that the revive restored
    // the full size.
    EXPECT_FLOAT_EQ(Game().LastStackRect().width, 3.f) << "the top regrows to 3 x 3";
    EXPECT_EQ(Game().ReviveTimesLeft(), 1);
}

TEST_F(PuzzlePlay, AnEndedLendIsTakenBackAndSavedBeforeItsWindowCloses) {
    Start("ZarnMainScence");
    Play({"wait 0.2"});
    auto* data = DataManager::Instance();
    data->GameData().skinUnlockDict.Set("Woven", true);
    data->GameData().currentSkinID = "Woven";
    LimitTimeMgr::Instance()->SetVideoSkinTime("Woven");
    // 3700 s is an hour and 100 s, which puts the clock past the end of the lend without any play
    // time going by.
    driver->Clock().ShiftCalendar(3700);
    SkinPageCol::TakeBackEndedLends();
    // Taking the skin back undoes three things: the choice returns to Default, the unlock goes
    // back to false, and the stored lend time is cleared.
    EXPECT_NE(SaveFile().find("\"currentSkinID\":\"Default\""), std::string::npos);
    EXPECT_NE(SaveFile().find("\"Woven\":false"), std::string::npos);
    EXPECT_EQ(Prefs::GetString("LimitSkin_Woven"), "");
}

TEST_F(PuzzlePlay, OneLendVideoAtATimeForTheWholeSkinPage) {
    Start("ZarnMainScence", true);
    AddBridge();
    // With a fresh data folder the sign-in panel opens over the menu, so it has to be closed
    // before the tabs can be tapped.
    Play({"wait 0.3", "tap btnSignInClose", "tap btnSkin", "wait 0.1", "tap skinItem_Woven/btnMask", "wait 0.1"});
    auto* woven = FindObject("skinItem_Woven")->GetComponent<SkinItemBtnClick>();
    auto* soccer = FindObject("skinItem_Soccer")->GetComponent<SkinItemBtnClick>();
    // Both requests are made directly on the cells with no time passing between them, so the
    // second arrives while the first is still pending.
    woven->GetLimitSkinByVideo();
    soccer->GetLimitSkinByVideo();  // another cell while the first video plays: no second request
    Play({"wait 0.2", "tap HostFinish", "wait 0.3"});
    auto& record = DataManager::Instance()->GameData();
    EXPECT_TRUE(record.IsSkinUnlocked("Woven"));
    EXPECT_FALSE(record.IsSkinUnlocked("Soccer"));
    // The finished video both unlocks the lent skin and puts it on.
    EXPECT_EQ(record.currentSkinID, "Woven");
    EXPECT_FALSE(FindObject("HostFinish")) << "one video only";
}

TEST_F(PuzzlePlay, SettingsNeedANameAndSaveTheVolumes) {
    Start("ZarnMainScence");
    AddBridge();
    Play({"wait 0.3", "tap btnSignInClose", "tap btnSet", "wait 0.2", "tap btnSure", "wait 0.1"});
    // The toast says that the nickname must not be empty. It is shown through the bridge added
    // above.
    EXPECT_TRUE(ShowsText("昵称不能为空"));
    Play({"tap inputName", "type 小明", "tap btnWoman", "press sldMusic", "move 100,0", "release"});
    auto* slider = FindObject("sldMusic")->GetComponent<Slider>();
    // A drag need not end on the exact edge, so the value is set to zero directly; the search
    // below needs precisely "0.0".
    slider->SetValue(0.f);
    Play({"wait 0.1", "tap btnSure", "wait 0.1"});
    EXPECT_NE(SaveFile().find("\"musicVolume\":0.0"), std::string::npos) << SaveFile();
    auto profile = DataManager::Instance()->UserInfo();
    ASSERT_TRUE(profile) << "the first confirm makes a profile";
    EXPECT_EQ(profile->userName, "小明");
    // The tapped picture button is stored as the text "1" in the profile's picture field.
    EXPECT_EQ(profile->headImgUrl, "1");
}

TEST_F(PuzzlePlay, TheSignInPanelOpensOncePerDayAndAdvancesTheRun) {
    Start("ZarnMainScence");
    Play({"wait 0.3"});
    EXPECT_TRUE(FindObject("SignInPanel"));
    // The wait covers the time the panel takes to close by itself after signing.
    Play({"tap btnSginInDay", "wait 2.2"});
    EXPECT_FALSE(FindObject("SignInPanel"));
    EXPECT_EQ(Prefs::GetInt("Wabo_Zarn_SignDays"), 1);
    // The first day pays 10 and the second 20, which gives the 30 expected at the end. The
    // similarly named key checked next is not where the reward goes.
    EXPECT_EQ(Prefs::GetInt("Wabo_Zarn_DiaMondNum"), 10);
    EXPECT_EQ(Prefs::GetInt("Wabo_Zarn_Diamond"), 0);
    // The same day: no panel. The next day: it opens with day 2 to sign.
    Start("ZarnMainScence");
    Play({"wait 0.3"});
    EXPECT_FALSE(FindObject("SignInPanel"));
    // Moves the date on without restarting the app. The menu scene is then loaded again, since
    // that is when the panel's opening is decided.
    driver->Clock().ShiftCalendar(24 * 3600);
    Play({"wait 0.1"});
    Scenes::Load("ZarnMainScence");
    Play({"wait 0.3"});
    EXPECT_TRUE(FindObject("SignInPanel"));
    Play({"tap btnSginInDay", "wait 2.2"});
    EXPECT_EQ(Prefs::GetInt("Wabo_Zarn_SignDays"), 2);
    EXPECT_EQ(Prefs::GetInt("Wabo_Zarn_DiaMondNum"), 30);
}

TEST_F(PuzzlePlay, TheBackKeyAsksForTheExitDialogInTheCollectionOpenedOnItsOwn) {
    Start("ZarnBoot");
    // The sign-in panel is closed first so that the key press reaches the menu itself.
    Play({"wait 0.5", "tap btnSignInClose", "key escape", "wait 0.3"});
    EXPECT_TRUE(ShowsText("退出游戏")) << "the developer boot brings the platform bridge along";
    Play({"tap HostClose", "wait 0.3"});
    EXPECT_FALSE(ShowsText("退出游戏"));
    EXPECT_TRUE(FindObject("gamePage")) << "declining keeps the menu";
}

TEST_F(PuzzlePlay, EachTabShowsOnlyItsPageAndTheRankKeepsSixRows) {
    Start("ZarnMainScence");
    Play({"wait 0.3", "tap btnSignInClose"});
    for (const char* tab : {"btnRank", "btnSkin", "btnGame", "btnRank", "btnHelp", "btnRank"}) {
        Play({std::string("tap ") + tab, "wait 0.1"});
        // Counts the pages that can be found, relying on hidden ones not being found. The settings
        // page is counted too, although no tab here opens it.
        int shown = 0;
        for (const char* page : {"gamePage", "rankPage", "skinPage", "helpPage", "setPage"}) shown += FindObject(page) ? 1 : 0;
        EXPECT_EQ(shown, 1) << tab;
    }
    SceneObject* list = FindObject("rankList");
    ASSERT_NE(list, nullptr);
    // The rank page was opened three times above, so rows added on each visit without clearing the
    // old ones would show here as more than six.
    EXPECT_EQ(list->ChildCount(), 6);
}

TEST_F(PuzzlePlay, TheArrowsAndASwipeTurnTheGamesPagesAndTheSecondPageOpensTheBlockGame) {
    Start("ZarnMainScence");
    // The menu starts on the first page, where there is nothing to the left. The arrows show only
    // the directions that can still be turned to, and 1.5 s lets the page finish moving.
    Play({"wait 0.3", "tap btnSignInClose", "tap toRight", "wait 1.5"});
    EXPECT_TRUE(FindObject("toLeft"));
    EXPECT_FALSE(FindObject("toRight"));
    Play({"tap toLeft", "wait 1.5"});
    EXPECT_FALSE(FindObject("toLeft"));
    // A short swipe turns the page it points to; a nudge does not.
    Play({"press 700,1200", "move 460,1200 0.2", "release", "wait 1.5"});
    EXPECT_TRUE(FindObject("toLeft"));
    // This moves 40 to the right, towards the first page, against 240 to the left in the swipe
    // before it. It is too short to turn, so the second page must stay.
    Play({"press 500,1200", "move 540,1200 0.2", "release", "wait 1.5"});
    EXPECT_TRUE(FindObject("toLeft"));
    Play({"tap btnBlock", "wait 0.5"});
    EXPECT_EQ(Scenes::Current(), "BuildingBlock");
}

}  // namespace

#include "puzzle/frame/CameraController.h"
#include "puzzle/frame/GlobalManager.h"
#include "puzzle/menu/MainPanelCol.h"
#include "puzzle/stacking/StackMainUI.h"

namespace {

TEST_F(PuzzlePlay, TheFramesUncalledPartsWorkWhenCalled) {
    Start("Tessarun");
    Play({"wait 0.2"});
    auto* global = WFramework::Managers::GlobalManager::Instance();
    global->InitializeUI();
    EXPECT_TRUE(global->stackMainUI) << "the screen made from its template";
    global->SetPlayerHighestScore(30);
    // A lower score after a higher one must not replace the stored best, so 30 remains.
    global->SetPlayerHighestScore(10);
    EXPECT_EQ(Prefs::GetInt("playerHighestScore"), 30);
    global->SetPlayerIniScore(5);
    EXPECT_EQ(global->PlayerIniHighScr(), 5);
    // A stored value of 2 reads as music switched off.
    Prefs::SetInt("IsMusic", 2);
    EXPECT_FALSE(global->IsMusicPlay());

    auto* camera = WFramework::Managers::CameraController::Instance();
    camera->InitializeCamera();
    EXPECT_EQ(camera->mainCam->Object().LocalPosition(), (Vec3{8.f, 9.5f, 8.f}));
}

TEST_F(PuzzlePlay, APromotionButtonShowsAtOnceAndTakesItsPictureWhenItArrives) {
    Start("ZarnMainScence");
    Play({"wait 0.5"});
    auto* menu = FindObjectOfType<MainPanelCol>();
    ASSERT_TRUE(menu);
    Ref<SceneObject> holder = SceneObject::Create("promo");
    auto& button = holder->AddComponent<Button>();
    auto& image = holder->AddComponent<Image>();
    // The button starts hidden, so finding it active later proves that the routine switched it on.
    holder->SetActive(false);
    const auto before = image.sprite;
    // The routine runs up to its first wait inside this call. That is why the button is already
    // visible, with its old picture, before any frame has been played.
    menu->StartRoutine(menu->CheckSDKButtonCoroutine(&button, "res://Zarn/Icons/logo"));
    EXPECT_TRUE(holder->ActiveSelf()) << "shown before the picture arrives";
    EXPECT_EQ(image.sprite, before);
    Play({"wait 0.1"});
    EXPECT_NE(image.sprite, before) << "the fetched picture is on the button";
}

}  // namespace

namespace {

TEST_F(PuzzlePlay, AfterATallTowerTheGameOverViewShowsTheBaseAboveTheBanner) {
    Start("Tessarun");
    WaitForFirstSlab();
    for (int floor = 0; floor < 35; ++floor)
        PlaceAt(0.f);
    ASSERT_EQ(Game().StackFloors(), 35);
    // The slab's near side lies at 3.5 - 1.5 = 2, while the tower ends at 1.5, so they do not
    // overlap.
    PlaceAt(3.5f);  // clear of the tower: a miss, and with no advert ready the round ends
    Play({"wait 3"});
    auto* camera = WFramework::Managers::CameraController::Instance()->mainCam.Get();
    ASSERT_TRUE(camera);
    // The point the zoom-out watches lies a little below the foot of the base.
    EXPECT_GT(camera->WorldToScreenPoint({0.f, -4.f, 0.f}).y, 200.f)
        << "the foot of the base stands above the banner";
    // Screen height grows upwards. Zooming out raises the base towards the middle, so this upper
    // limit and the lower one above hold the zoom between too little and too much.
    const float baseBottom = camera->WorldToScreenPoint({0.f, -1.75f, 0.f}).y;
    EXPECT_LT(baseBottom, 600.f) << "and the view pulled back no further than it needs";
}

}  // namespace

namespace {

TEST_F(PuzzlePlay, AnUnknownSavedSkinIsMarkedAndSavedAsDefault) {
    // The save must be in place before the app starts, and the folder does not exist yet at this
    // point.
    std::filesystem::create_directories(SaveDir());
    {
        // The inner block closes the stream, so the whole text is written before the start reads
        // it.
        std::ofstream file(SaveDir() / "GameData.json");
        file << R"({"currentSkinID":"Galaxy"})";
    }
    Start("ZarnMainScence");
    Play({"wait 0.3", "tap btnSignInClose", "tap btnSkin", "wait 0.2"});
    SceneObject* marker = FindObject("imgChoose");
    SceneObject* plain = FindObject("skinItem_Default");
    ASSERT_TRUE(marker && plain);
    // The marker is a child of the chosen skin's cell, so its parent tells which skin the page
    // treats as worn.
    EXPECT_TRUE(marker->IsChildOf(*plain)) << "the check mark stands on the plain skin's cell";
    // The unknown name is replaced in the file as well as on screen, so the next start no longer
    // meets it.
    EXPECT_NE(SaveFile().find("\"currentSkinID\":\"Default\""), std::string::npos);
}

}  // namespace

namespace {

/// How bright a slab is drawn: its tint and the light it gives off, summed over the channels.
float Brightness(const Tessarun::Modules::StackController& slab) {
    engine::MeshRenderer* renderer = slab.stackMr.Get();
    // A slab built from several meshes keeps its renderers in a list, and the first one stands for
    // the whole slab.
    if (auto* multi = dynamic_cast<const Tessarun::Modules::MultiMeshStackController*>(&slab))
        renderer = multi->stackMRs.empty() ? nullptr : multi->stackMRs[0].Get();
    // No renderer or material counts as black. The sliding slab must beat the frozen one by a
    // margin, so a missing material fails the test instead of crashing it.
    if (!renderer || !renderer->material) return 0.f;
    const Material& m = *renderer->material;
    // Tint and emission are added together, so a skin may brighten its sliding slab by either one.
    return m.color.r + m.color.g + m.color.b + m.emission.r + m.emission.g + m.emission.b;
}

TEST_F(PuzzlePlay, TheSlidingSlabIsDrawnBrighterThanTheTowerInEverySkinUntilItFreezes) {
    // Plain, picture on one mesh, picture on six faces, and colours on several meshes.
    for (const char* skin : {"Default", "Woven", "Soccer", "Retro"}) {
        SCOPED_TRACE(skin);
        std::filesystem::create_directories(SaveDir());
        {
            std::ofstream file(SaveDir() / "GameData.json");
            // All four skins are unlocked and the guide is marked as passed, so the chosen skin
            // can be worn from the start. The raw string is split so that the skin's name can be
            // put in the middle.
            file << R"({"isGuidePass":true,"currentSkinID":")" << skin
                 << R"(","skinUnlockDict":{"Default":true,"Woven":true,"Soccer":true,"Retro":true}})";
        }
        Start("Tessarun");
        // Stops here if another skin was put on instead, since the comparisons below would then
        // say nothing about the one named in the trace.
        ASSERT_EQ(Game().CurrentSkin().skinID, skin);
        WaitForFirstSlab();
        auto* first = Game().CurrentStack();
        ASSERT_NE(first, nullptr);
        // Read before the tap, because placing the slab changes the look of this same object.
        const float sliding = Brightness(*first);
        PlaceAt(0.f);
        const float frozen = Brightness(*first);
        EXPECT_LT(frozen + 0.05f, sliding) << "the slab takes the tower's look when it freezes";
        auto* next = Game().CurrentStack();
        ASSERT_TRUE(next && next != first);
        // The margin of 0.05 on the summed channels keeps a rounding difference from passing as a
        // visible one.
        EXPECT_GT(Brightness(*next), frozen + 0.05f) << "the next sliding slab stands out again";
    }
}

}  // namespace
