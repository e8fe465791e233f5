// The cannon game played through taps: the first level, banking leftovers, the countdown and
// leaving a stage while its tests are pending.

#include "cannon/play/Dorv_GameCol.h"
#include "cannon/play/Dorv_GameData.h"
#include "cannon/play/Dorv_Loaders.h"
#include "cannon/play/Dorv_ObjectPool.h"
#include "cannon/play/Fimu_Data.h"
#include "cannon/play/GunCol.h"
#include "cannon/play/TopLineCol.h"
#include "engine/assets/Assets.h"
#include "engine/core/Time.h"
#include "engine/render/Particles.h"
#include "cannon/play/Fimu_CubeCol.h"
#include "engine/physics/Physics.h"
#include "cannon/ui/Dorv_MainPanel.h"
#include "cannon/ui/Dorv_Menus.h"
#include "cannon/ui/Dorv_Panels.h"
#include "engine/motion/Animator.h"
#include "cannon/ui/Dorv_SkinExpiry.h"
#include "engine/ui/Controls.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Graphic.h"
#include "engine/storage/Prefs.h"
#include "shell/LimitTimeMgr.h"
#include "drive/Driver.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <fstream>
#include <fmt/format.h>

namespace {

using namespace engine;
using namespace pa::cannon;

// Runs the whole game through a Driver in a data folder of its own. Tests act through driver
// commands and read the shown texts, but also set the game's static values directly to reach a
// state quickly.
class CannonPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        pa::app::Options options;
        options.scene = "Dorv_MainScence";
        // A fixed seed keeps runs repeatable, which the block layouts and the timed waits below
        // rely on.
        options.seed = 7;
        // Read just once, here, so a derived fixture has to set adsReady before SetUp runs.
        if (adsReady) options.host = {{"ads", "ready"}};
        // The process id keeps test processes running side by side out of each other's folder. The
        // folder is emptied first in case an earlier process with the same id left one behind.
        dir = std::filesystem::temp_directory_path() / ("pa-cannon-play-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        options.dataDir = dir.string();
        driver = std::make_unique<pa::drive::Driver>(options);
        // These are statics and keep the values of the previous test, so they are put back to
        // stage 1-1.
        Dorv_GameData::currentBigLv = 1;
        Dorv_GameData::currentLittleLv = 1;
        // Points the save file into the temporary folder; several tests read GameData9.json back
        // from there.
        Dorv_DataManager::GetInstance().defaultJsonPath = (dir / "GameData9.json").string();
    }
    // The driver goes before its folder, so the game is no longer running when the files are
    // deleted.
    void TearDown() override {
        driver.reset();
        std::filesystem::remove_all(dir);
    }
    // A failed ASSERT in a helper returns from the helper alone: the failure is recorded, but the
    // calling test carries on with its next line.
    void Play(std::initializer_list<std::string> lines) {
        auto result = driver->RunAll(lines);
        ASSERT_TRUE(result.ok) << result.error;
    }
    // Matches a complete text, so "4" is not found inside "40" or "+4".
    bool Shows(const std::string& text) {
        auto texts = driver->ShownTexts();
        return std::ranges::find(texts, text) != texts.end();
    }
    /// Taps the highest standing block, as a player aims; with every block knocked down, waits
    /// while the last ones shrink away and the stage passes.
    void ShootTopBlock() {
        // Blocks that were hit lose the Cube tag, as the glass test below checks, so the list
        // holds those still standing. When it is empty there is nothing to aim at and waiting is
        // the right move.
        auto cubes = FindAllWithTag("Cube");
        if (cubes.empty()) {
            Play({"wait 1.5"});
            return;
        }
        SceneObject* top = *std::ranges::max_element(cubes, {}, [](SceneObject* c) { return c->Position().y; });
        auto at = pa::drive::ScreenPointOf(*top);
        ASSERT_TRUE(at.has_value());
        // Waits for the shot to play out, so the next call chooses among the blocks that remain
        // standing.
        Play({fmt::format("tap {:.0f},{:.0f}", at->x, at->y), "wait 1.5"});
    }
    /// The bridge lives in the gate; a scene opened on its own needs one for adverts.
    void AddBridge() {
        // Looks the component up by its registered name, so this test needs no header of the
        // bridge.
        SceneObject::Create("AndroidManager")->AddComponent(*Components::Find("AndroidManager"));
        Play({"wait 0.1"});
    }
    // Expects the menu to have loaded already, which CannonVideoTest sees to in its SetUp. It
    // leaves the ring counting at 4 or 3; both are accepted, since the wait may end on either side
    // of a tick.
    void RunOutOfBullets() {
        Play({"tap Start", "wait 1", "tap Lv1/Btn", "wait 1"});
        Dorv_GameData::bulletNum = 1;
        Play({"tap 540,1900", "wait 3.5"});
        ASSERT_TRUE(Shows("4") || Shows("3"));
    }
    bool adsReady = false;
    std::filesystem::path dir;
    std::unique_ptr<pa::drive::Driver> driver;
};

/// The same with adverts ready to play.
class CannonVideoTest : public CannonPlayTest {
protected:
    // Set in the constructor because the test framework calls SetUp after construction, and the
    // base SetUp is where the flag is read.
    CannonVideoTest() { adsReady = true; }
    void SetUp() override {
        // The base comes first: Play and AddBridge both need the driver it creates.
        CannonPlayTest::SetUp();
        Play({"wait 1"});
        AddBridge();
    }
};

TEST_F(CannonPlayTest, FirstLevelStartsWithItsLabelThresholdsAndSaveFile) {
    // The first wait lets the scene load; the later ones let the menu and the stage finish opening
    // before the next tap.
    Play({"wait 1", "tap Start", "wait 1", "tap Lv1/Btn", "wait 1"});
    EXPECT_TRUE(Shows("关卡1-1"));
    for (const char* threshold : {"200", "350", "500"}) EXPECT_TRUE(Shows(threshold)) << threshold;
    EXPECT_TRUE(std::filesystem::exists(dir / "GameData9.json"));
    EXPECT_EQ(Dorv_DataManager::GetInstance().GameData.maxPassLv, 1);
}

TEST_F(CannonPlayTest, LeftoverBulletsBecomeDoubleShotsOfTheNextStage) {
    Play({"wait 1", "tap Start", "wait 1", "tap Lv1/Btn", "wait 1"});
    // The loop ends as soon as the stage number moves on, so bullets are left over to bank. Eight
    // tries bound it, and the ASSERT after it stops a run that never passed.
    for (int shot = 0; shot < 8 && Dorv_GameData::currentLittleLv == 1; ++shot) ShootTopBlock();
    ASSERT_EQ(Dorv_GameData::currentLittleLv, 2);
    // Read straight after the pass, before a shot of the next stage can use one up.
    const int banked = Dorv_GameData::DoubleBulletNum;
    EXPECT_GT(banked, 0);
    EXPECT_TRUE(Shows("+" + std::to_string(banked)));
    Play({"wait 2.5"});
    EXPECT_TRUE(Shows("关卡1-2"));
    const int bullets = Dorv_GameData::bulletNum;
    auto at = pa::drive::ScreenPointOf(*FindAllWithTag("Cube").front());
    // The short wait catches both balls while they still carry the Bullet tag.
    Play({fmt::format("tap {:.0f},{:.0f}", at->x, at->y), "wait 0.05"});
    // One tap fires two balls yet costs one bullet and one double shot. With 3 banked, the tap
    // puts 2 balls in the air and leaves 2 banked.
    EXPECT_EQ(FindAllWithTag("Bullet").size(), 2u);
    EXPECT_EQ(Dorv_GameData::bulletNum, bullets - 1);
    EXPECT_EQ(Dorv_GameData::DoubleBulletNum, banked - 1);
}

TEST_F(CannonPlayTest, OutOfBulletsTheRingCountsDownThenTheFailPanelOpens) {
    Play({"wait 1", "tap Start", "wait 1", "tap Lv1/Btn", "wait 1"});
    // Overwrites the stage's supply so a single shot empties it.
    Dorv_GameData::bulletNum = 1;
    Play({"tap 540,1900", "wait 3.2"});
    EXPECT_TRUE(Shows("4"));
    // About 7.4 seconds after the shot the countdown is over. Either the fail panel or the revive
    // offer may follow, so one of the two texts is enough.
    Play({"wait 4.2"});
    EXPECT_TRUE(Shows("挑战失败") || Shows("复活"));
}

TEST_F(CannonPlayTest, BackToTheMenuCancelsThePendingStageTestAndCountdown) {
    Play({"wait 1", "tap Start", "wait 1", "tap Lv1/Btn", "wait 1"});
    Dorv_GameData::bulletNum = 1;
    // Leaves 0.5 seconds after the last shot, while the stage test is still pending. The 6 seconds
    // at the menu are longer than it takes the ring to appear, so a test or countdown that was not
    // cancelled would show itself.
    Play({"tap 540,1900", "wait 0.5", "tap PauseBtn", "wait 0.2", "tap Home", "wait 6"});
    EXPECT_EQ(Dorv_GameData::currentLittleLv, 1);
    EXPECT_FALSE(Shows("4"));
    EXPECT_FALSE(Shows("挑战失败"));
    EXPECT_FALSE(Shows("过关啦"));
    EXPECT_TRUE(Shows("开始游戏"));
}

TEST_F(CannonPlayTest, ThePassPanelStoresTheStarsAsItOpens) {
    Play({"wait 1", "tap Start", "wait 1", "tap Lv1/Btn", "wait 1"});
    // Level 1 just passed with 380 points: two stars.
    Dorv_GameData::currentBigLv = 2;
    Dorv_GameData::currentLittleLv = 1;
    // 380 lies between the thresholds 350 and 500 of the first level, which makes two stars.
    Dorv_GameData::currentLvScore = 380;
    // Activating the panel is the only step taken before the stars are checked, so storing them
    // cannot depend on a button press.
    FindObject("Player")->GetComponent<GunCol>()->passPanel->SetActive(true);
    Play({"wait 0.05"});
    EXPECT_TRUE(Shows("第1关"));
    // The stars go to entry 1, the level just passed, although currentBigLv already says 2.
    EXPECT_EQ(Dorv_DataManager::GetInstance().GameData.starArray[1], 2);
    // The rating prompt opens along with the pass panel and is closed first, so that Next can be
    // tapped.
    Play({"tap PingLunPanel/Card/Body/Content/Close", "tap PassPanel/Card/Body/Content/Next", "wait 1"});
    EXPECT_TRUE(Shows("关卡2-1"));
    // Checked again after moving on: pressing Next must not store the stars a second time with
    // another score.
    EXPECT_EQ(Dorv_DataManager::GetInstance().GameData.starArray[1], 2);
}

TEST_F(CannonPlayTest, TheRatePromptHoldsBothButtonsOnItsCardAndRatingClosesIt) {
    Play({"wait 1", "tap Start", "wait 1", "tap Lv1/Btn", "wait 1"});
    Dorv_GameData::currentBigLv = 2;
    Dorv_GameData::currentLittleLv = 1;
    FindObject("Player")->GetComponent<GunCol>()->passPanel->SetActive(true);
    Play({"wait 0.5"});
    SceneObject* prompt = FindObject("PingLunPanel");
    ASSERT_NE(prompt, nullptr);
    // Takes prompt by value and uses paths relative to it. A wrong path would give a null object
    // here and not a failed expectation, so keep the paths in step with the panel's layout.
    auto rectOf = [prompt](const char* path) { return prompt->Find(path)->GetComponent<RectTransform>()->ScreenRect(); };
    const Rect card = rectOf("Card");
    for (const char* button : {"Card/Body/Content/Go", "Card/Body/Content/Close"}) {
        const Rect rect = rectOf(button);
        // For upright rectangles two opposite corners are enough: if both lie on the card, so does
        // the whole button.
        EXPECT_TRUE(card.Contains(rect.Min()) && card.Contains(rect.Max())) << button;
    }
    // Calling the handler directly and tapping the button are checked apart, because the tap
    // closes the prompt while the handler alone leaves it open.
    prompt->GetComponent<Dorv_PingLunPanelCol>()->QianWangBtnClick();
    EXPECT_TRUE(prompt->ActiveSelf()) << "the go handler itself does nothing";
    Play({"tap PingLunPanel/Card/Body/Content/Go", "wait 0.2"});
    EXPECT_FALSE(prompt->ActiveSelf());
    EXPECT_FALSE(Dorv_DataManager::GetInstance().GameData.isNewPlayer);
    EXPECT_TRUE(Shows("下一关"));
}

TEST_F(CannonPlayTest, TheSettingsKeepTheVolumesSetOnClose) {
    Play({"wait 1", "tap Row/Set/Btn", "wait 0.5"});
    std::string why;
    auto knob = driver->Locate("Music/Slider/HandleArea/Handle", why);
    ASSERT_TRUE(knob.has_value());
    // Drags the knob 600 pixels to the left, enough to reach the low end of the slider, then
    // closes the panel, which is when the value is written.
    Play({fmt::format("press {:.0f},{:.0f}", knob->x, knob->y), fmt::format("move {:.0f},{:.0f} 0.2", knob->x - 600, knob->y),
          "release", "wait 0.2", "tap SetPanel/Card/Body/Band/Close", "wait 0.2"});
    EXPECT_LT(Dorv_DataManager::GetInstance().GameData.musicVolume, 0.05);
    std::ifstream saved(dir / "GameData9.json");
    std::string text((std::istreambuf_iterator<char>(saved)), {});
    // Searches for the beginning of the number, so 0.0 and 0.03 both match, in line with the 0.05
    // limit on the value in memory.
    EXPECT_NE(text.find("\"musicVolume\":0.0"), std::string::npos) << text.substr(0, 80);
}

TEST_F(CannonPlayTest, AnEndedLendTakesBackOnlyWhatProgressHasNotEarned) {
    Play({"wait 1"});
    auto& data = Dorv_DataManager::GetInstance().GameData;
    // Both lends ended an hour ago; 20 stars have since earned the second gun skin.
    for (const char* skin : {"gunSkin2", "gunSkin3"}) {
        LimitTimeMgr::Instance()->SetVideoSkinTime(skin);
        // Replaces the time just set with one long past, so the lend counts as ended without
        // waiting.
        Prefs::SetString(LimitTimeMgr::SkinKey(skin), "2001-01-01 00:00:00");
        data.GunSkinDic.Set(skin, true);
    }
    // 3 and 17 add up to the 20 stars that earn the second skin; the third is not earned by them.
    data.starArray[1] = 3;
    data.starArray[2] = 17;
    data.defaultGunSkin = 2;
    EXPECT_TRUE(SkinExpiry::Run(Dorv_SkinType::GunSkin, true, false));
    EXPECT_TRUE(data.GunSkinDic.Get("gunSkin2"));
    EXPECT_FALSE(data.GunSkinDic.Get("gunSkin3"));
    // The chosen skin falls back to the first one, because a skin that was taken away cannot stay
    // in use.
    EXPECT_EQ(data.defaultGunSkin, 0);
    // The lend record is cleared even for the skin that is kept. It is owned from here on, so a
    // later pass finds nothing to end.
    EXPECT_EQ(Prefs::GetString(LimitTimeMgr::SkinKey("gunSkin2")), "");
    std::ifstream saved(dir / "GameData9.json");
    std::string text((std::istreambuf_iterator<char>(saved)), {});
    // Reads the file and not the memory, which proves that the pass saved its changes.
    EXPECT_NE(text.find("\"gunSkin2\":true,\"gunSkin3\":false"), std::string::npos);
    // Nothing left to end: the pass changes and saves nothing.
    EXPECT_FALSE(SkinExpiry::Run(Dorv_SkinType::GunSkin, true, false));
}

TEST_F(CannonPlayTest, GlassAndBombsScoreOnceWhenTwoBallsHitThemInOneStep) {
    Play({"wait 1", "tap Start", "wait 1", "tap Lv1/Btn", "wait 0.5"});
    // A bare object with the Bullet tag is enough, since the contacts are handed over by hand and
    // no physics is involved.
    auto ball = SceneObject::Create("Bullet");
    ball->SetTag("Bullet");
    for (ColliderType kind : {ColliderType::BoLi, ColliderType::Boom}) {
        auto block = SceneObject::Create(kind == ColliderType::BoLi ? "boli" : "ZhaDan");
        block->SetTag("Cube");
        block->SetPosition({30.f, 30.f, 30.f});
        auto& cube = block->AddComponent<Fimu_CubeCol>();
        cube.colliderType = kind;
        cube.ForceDictance = 3.f;
        // Taken anew for each block, because the first one has already raised the score when the
        // second is tried.
        const int before = Dorv_GameData::currentLvScore;
        Contact hit;
        hit.otherObject = ball.Get();
        cube.OnContactBegin(hit);
        // The same contact a second time stands for another ball in the same physics step. The
        // block lost its tag at the first hit, so the score rises by one cubeScore and not two.
        cube.OnContactBegin(hit);
        EXPECT_EQ(Dorv_GameData::currentLvScore, before + Dorv_GameData::cubeScore) << block->Name();
        EXPECT_FALSE(block->HasTag("Cube"));
    }
}

TEST_F(CannonPlayTest, AJellyKeepsTheBallThatHitsItAndTakesNoPushFromTheCatch) {
    Play({"wait 1", "tap Start", "wait 1", "tap Lv1/Btn", "wait 0.5"});
    SceneObject* made = Assets::LoadTemplate("Dorv/Prefabs/Blocks/Gd");
    ASSERT_NE(made, nullptr);
    Ref<SceneObject> jelly = Instantiate(*made, Vec3{30.f, 30.f, 30.f}, Quat{1.f, 0.f, 0.f, 0.f});
    // Gives the new jelly time to start before its body is used.
    Play({"wait 0.1"});
    auto* body = jelly->GetComponent<RigidBody>();
    ASSERT_NE(body, nullptr);
    // A ball still at speed as the catch begins: whatever the hit itself gave the jelly, the
    // catch adds nothing, so the jelly does not shove what stands on or beside it.
    Ref<SceneObject> ball = SceneObject::Create("Bullet");
    ball->SetTag("Bullet");
    ball->SetPosition({30.f, 31.f, 29.f});
    ball->AddComponent<SphereCollider>().radius = 0.6f;
    auto& ballBody = ball->AddComponent<RigidBody>();
    ballBody.mass = 1.f;
    // A mass of 1 at speed 400 is a lot of momentum, so even a small share passed on to the jelly
    // would exceed the 0.05 allowed below.
    ballBody.SetVelocity({0.f, 0.f, 400.f});
    // Measured right before the catch, so movement the jelly already had is not blamed on it.
    const Vec3 before = body->Velocity();
    Contact hit;
    hit.otherObject = ball.Get();
    hit.points.push_back({{30.f, 31.f, 29.9f}, {0.f, 1.f, 0.f}});
    // Calls the handler directly, which leaves out the push of a real collision and tests the
    // catch alone.
    jelly->GetComponent<Fimu_CubeCol>()->OnContactBegin(hit);
    Play({"wait 0.05"});
    EXPECT_EQ(ball->Parent(), jelly.Get());
    // The caught ball hangs under the jelly and loses its tag, so it no longer counts as a flying
    // bullet.
    EXPECT_FALSE(ball->HasTag("Bullet"));
    EXPECT_LT(std::abs(body->Velocity().z - before.z), 0.05f);
}

TEST_F(CannonPlayTest, AFetchedPromotionPictureShowsItsHiddenMenuButton) {
    Play({"wait 1", "tap Start", "wait 1"});
    SceneObject* menu = FindObject("Canvas")->Find("MainPage/MainPanel");
    ASSERT_NE(menu, nullptr);
    auto* panel = menu->GetComponent<Dorv_MainPanel>();
    ASSERT_TRUE(panel && panel->promoButton_1 && panel->promoButton_2);
    Button* found = panel->promoButton_1.Get();
    Button* missing = panel->promoButton_2.Get();
    // Both buttons must start hidden, otherwise the checks at the end would prove nothing.
    ASSERT_FALSE(found->Object().ActiveSelf());
    ASSERT_FALSE(missing->Object().ActiveSelf());
    panel->StartRoutine(panel->CheckSDKButtonCoroutine(panel->promoButton_1, "Dorv/Prefabs/UI/UIIcon/starLiang"));
    // The first path names a picture the game has and this one does not, so one run covers both
    // outcomes.
    panel->StartRoutine(panel->CheckSDKButtonCoroutine(panel->promoButton_2, "Dorv/no/such/picture"));
    Play({"wait 0.2"});
    EXPECT_TRUE(found->Object().ActiveSelf());
    EXPECT_TRUE(found->GetComponent<Image>()->sprite);
    EXPECT_FALSE(missing->Object().ActiveSelf()) << "a picture that cannot be fetched leaves the button hidden";
}

TEST_F(CannonPlayTest, RealTimeEffectsKeepMovingWhileAPanelStopsThePlay) {
    Play({"wait 1"});
    auto effect = [](bool realTime) {
        SceneObject& object = *SceneObject::Create(realTime ? "Snow" : "Dust");
        // The two effects are alike except for TXTimeCol, so a difference in movement can be put
        // down to that component.
        auto& particles = object.AddComponent<ParticleSystem>();
        particles.rate = 30.f;
        // Longer than the whole test, so the front particle before the second wait is still the
        // front one after it.
        particles.lifetime = 10.f;
        particles.speed = 1.f;
        if (realTime) object.AddComponent<TXTimeCol>();
        return &particles;
    };
    ParticleSystem* snow = effect(true);
    ParticleSystem* dust = effect(false);
    Play({"wait 0.5"});
    // At 30 a second, half a second gives about 15 particles; front() below needs at least one.
    ASSERT_GT(snow->AliveCount(), 0);
    Time::SetTimeScale(0.f);
    const auto snowBefore = snow->Live().front().position;
    const auto dustBefore = dust->Live().front().position;
    // The driver's wait still passes with the time scale at 0, so an effect running on real time
    // moves on while one on game time stands still.
    Play({"wait 0.5"});
    EXPECT_NE(snow->Live().front().position, snowBefore);
    EXPECT_EQ(dust->Live().front().position, dustBefore) << "without it an effect stands still with the game";
    // The time scale is shared by the whole game, so it is set back to 1 before the test ends.
    Time::SetTimeScale(1.f);
}

// Routines the game itself never calls, played through fixtures.

TEST_F(CannonPlayTest, AParkedBallRestsOutOfTheWayAndComesBackWhole) {
    Play({"wait 1"});
    auto& pool = Dorv_ObjectPool::GetInstance();
    Ref<SceneObject> ball = pool.GetObj("Bullet");
    ASSERT_TRUE(ball);
    // Speed and a hidden child are the traces a used ball carries; parking must clear the speed,
    // and the look has to be restorable afterwards.
    ball->GetComponent<RigidBody>()->SetVelocity({0.f, 0.f, 80.f});
    ball->Child(0).SetActive(false);
    pool.RecycleObj(*ball);
    EXPECT_FALSE(ball->ActiveSelf());
    // Parked at a fixed place; the small tolerance allows for float rounding.
    EXPECT_LT(glm::distance(ball->Position(), Vec3{0.f, -0.86f, 46.31f}), 1e-4f);
    EXPECT_EQ(ball->GetComponent<RigidBody>()->Velocity(), Vec3{0.f});
    Ref<SceneObject> again = pool.GetObj("Bullet");
    // Getting the very same object back shows that the pool reuses the parked ball and does not
    // make a new one.
    EXPECT_EQ(again.Get(), ball.Get());
    EXPECT_TRUE(again->ActiveSelf());
    // The ball's look, hidden on the floor, comes back on request.
    again->GetComponent<BulletCol>()->DelatyAc();
    EXPECT_TRUE(again->Child(0).ActiveSelf());
}

TEST_F(CannonPlayTest, TheEntranceTriggerPlaysItsClipAndAnUnknownKindNothing) {
    Play({"wait 1"});
    ASSERT_TRUE(GunCol::animator);
    // 0 plays the entrance clip, after which the animator returns to Idle by itself within the 3
    // seconds waited below.
    GunCol::PaoAnimator(0);
    Play({"wait 0.05"});
    EXPECT_EQ(GunCol::animator->CurrentState(), "ChuChang");
    Play({"wait 3"});
    // Has to be Idle again first, or staying Idle after the unknown kind 2 would mean nothing.
    ASSERT_EQ(GunCol::animator->CurrentState(), "Idle");
    GunCol::PaoAnimator(2);
    Play({"wait 0.05"});
    EXPECT_EQ(GunCol::animator->CurrentState(), "Idle");
}

TEST_F(CannonPlayTest, TheFixedLevelListPlacesOneCellPerLevel) {
    Play({"wait 1"});
    auto* panel = FindObjectOfType<Dorv_LevelPanel>(true);
    ASSERT_TRUE(panel && panel->LvItem);
    auto& data = Dorv_DataManager::GetInstance().GameData;
    // Two very different counts show that the number of cells follows MaxLv and is not fixed.
    for (int levels : {150, 3}) {
        data.MaxLv = levels;
        // A fresh empty grid for each count, so the cells of the first round are not included in
        // the second.
        panel->Grids = SceneObject::Create("FixedGrid");
        panel->LoadLvUI();
        ASSERT_EQ(panel->Grids->ChildCount(), levels);
        for (int i = 0; i < levels; ++i) {
            auto* cell = panel->Grids->Child(i).GetComponent<Dorv_LvItemCol>();
            ASSERT_TRUE(cell);
            // Children count from 0 and levels from 1, so child 0 carries level 1 and child 149
            // level 150.
            EXPECT_EQ(cell->lvShu, i + 1);
        }
    }
    data.MaxLv = 150;
}

TEST_F(CannonPlayTest, TheRankPicturesAndTheLoadersRankWait) {
    Play({"wait 1"});
    EXPECT_TRUE(Dorv_RankPanel::GetImage("man"));
    EXPECT_FALSE(Dorv_RankPanel::GetImage("nobody"));
    // A loader that never starts: its rank wait runs on the play controller for 60 s.
    auto holder = SceneObject::Create("IdleLoader");
    // Deactivated before the component is added, so the loader does not begin its own work and
    // just the wait is tested.
    holder->SetActive(false);
    auto& loader = holder->AddComponent<Dorv_GameLoder>();
    bool done = false;
    // The captures live in the lambda object and not in the coroutine. It therefore stays a named
    // local that outlives the routine; calling a temporary would leave the references dangling at
    // the resume.
    auto waitFor = [&loader, &done]() -> Routine {
        co_await loader.UpdateRankInfoDelay();
        done = true;
    };
    Dorv_GameCol::Instance()->StartRoutine(waitFor());
    Time::SetTimeScale(20.f);
    // At twenty times speed 2.9 seconds are 58 game seconds, short of 60; the further 0.2 seconds
    // bring it to 62 and past the end.
    Play({"wait 2.9"});
    EXPECT_FALSE(done);
    Play({"wait 0.2"});
    Time::SetTimeScale(1.f);
    EXPECT_TRUE(done);
}

TEST_F(CannonPlayTest, TheGameOverPanelOpensAFreshPlayScene) {
    Play({"wait 1", "tap Start", "wait 1", "tap Lv1/Btn", "wait 1"});
    // A Ref turns false when its object is destroyed, which is how the test later tells a new
    // scene from the old one.
    Ref<SceneObject> oldCanvas(FindObject("Canvas"));
    SceneObject* panel = oldCanvas->Find("GamePage/GameOverPanel");
    ASSERT_NE(panel, nullptr);
    panel->SetActive(true);
    Play({"wait 0.2", "tap GameOverPanel/Card/Body/Content/Back", "wait 1"});
    EXPECT_FALSE(oldCanvas);
    EXPECT_EQ(Scenes::Current(), "Dorv_GameScence");
    EXPECT_TRUE(Shows("开始游戏"));
    // The fresh scene opens at the menu, so its play page has to be hidden.
    EXPECT_FALSE(FindObject("Canvas")->Find("GamePage")->ActiveSelf());
}

// The recycling grid: 20 placed cells in 5 columns under a scroll view, scrolled by hand.
class CannonGridTest : public CannonPlayTest {
protected:
    // A row takes Cell + Gap = 110 units. Five columns need 5 * 100 + 4 * 10 = 540, the width
    // given to the scroll view below.
    static constexpr float Cell = 100.f, Gap = 10.f;
    // Puts scroll view, viewport, content and 20 cells together by hand. The cells exist before
    // the recycling grid is added, and their number has to equal minAmount.
    Dorv_InfinityGridLayoutGroup* Build(int amount) {
        Play({"wait 1"});
        auto rect = [](SceneObject& object, Vec2 anchor, Vec2 size) -> RectTransform& {
            auto& r = object.AddComponent<RectTransform>();
            r.anchorMin = r.anchorMax = anchor;
            r.pivot = {0.f, 1.f};
            r.sizeDelta = size;
            return r;
        };
        auto scroll = SceneObject::Create("GridFixture", Ref<SceneObject>(FindObject("Canvas")));
        rect(*scroll, {0.5f, 0.5f}, {540.f, 400.f});
        auto viewport = SceneObject::Create("Viewport", scroll);
        auto& view = rect(*viewport, {0.f, 1.f}, {540.f, 400.f});
        gridObject = SceneObject::Create("Grid", viewport);
        // Four rows of 110 make 440, a little more than the 400 of the viewport.
        auto& content = rect(*gridObject, {0.f, 1.f}, {540.f, 4 * (Cell + Gap)});
        auto& layout = gridObject->AddComponent<GridLayout>();
        layout.cellSize = Vec2{Cell};
        layout.spacing = Vec2{Gap};
        layout.constraint = GridConstraint::FixedColumns;
        layout.constraintCount = 5;
        for (int i = 0; i < 20; ++i) rect(*SceneObject::Create("Cell" + std::to_string(i), gridObject), {0.f, 1.f}, Vec2{Cell});
        auto& scrollView = scroll->AddComponent<ScrollView>();
        scrollView.content = &content;
        scrollView.viewport = &view;
        // With free movement and no inertia the content moves just as far as the test pushes it,
        // even beyond the ends.
        scrollView.movement = ScrollMovement::Unrestricted;
        scrollView.inertia = false;
        auto& grid = gridObject->AddComponent<Dorv_InfinityGridLayoutGroup>();
        grid.minAmount = 20;
        grid.amount = amount;
        // Remembers the data index last given to each cell, so tests see what a cell stands for
        // after it has been recycled. The callback writes into the fixture's map.
        grid.updateChildrenCallback = [this](int index, SceneObject& cell) { shown[&cell] = index; };
        // The grid needs a few frames to set itself up before a test may scroll it or read its
        // size.
        Play({"wait 0.1"});
        return &grid;
    }
    /// Scrolls the content by dy in steps of a quarter cell, or until the first move; returns
    /// how often rows moved.
    int Scroll(Dorv_InfinityGridLayoutGroup& grid, float dy, bool untilMove = false) {
        auto* content = gridObject->GetComponent<RectTransform>();
        int moves = 0;
        const float step = dy > 0.f ? Cell / 4.f : -Cell / 4.f;
        // A step is 25 units. 40 rows of 110 are 4400 units, so 176 steps, more than the 26 row
        // moves possible with 150 items.
        for (float done = 0.f; std::abs(done) < std::abs(dy); done += step) {
            const int before = grid.RealIndex();
            content->SetAnchoredPosition(content->anchoredPosition + Vec2{0.f, step});
            // The layout is applied before the callback, so the grid decides by the new cell
            // positions and not those of the previous step.
            content->ApplyLayout();
            grid.ScrollCallback({});
            // Compares the index before and after, so a step adds at most one to the count.
            moves += grid.RealIndex() != before;
            if (untilMove && moves > 0) break;
        }
        return moves;
    }
    /// The indexes the last row of shown cells holds, in child order.
    std::vector<int> Row(int first) {
        std::vector<int> row;
        for (int i = first; i < first + 5; ++i) {
            SceneObject& cell = gridObject->Child(i);
            // -1 marks a hidden cell. The map keeps the cell's old index, which would otherwise
            // look as if it were still shown.
            row.push_back(cell.ActiveSelf() ? shown[&cell] : -1);
        }
        return row;
    }
    Ref<SceneObject> gridObject;
    std::map<SceneObject*, int> shown;
};

TEST_F(CannonGridTest, ScrollingToTheEndRecyclesOneRowAtATime) {
    auto* grid = Build(150);
    EXPECT_EQ(grid->RealIndex(), 19);
    EXPECT_EQ(Row(0), (std::vector<int>{0, 1, 2, 3, 4}));
    // Kept as the starting point, because the content grows by one row height with every row moved
    // down.
    const float height = gridObject->GetComponent<RectTransform>()->sizeDelta.y;
    // A jump of many rows in one event moves one row only; the later events catch up.
    EXPECT_EQ(Scroll(*grid, 40 * (Cell + Gap)), 26);
    EXPECT_EQ(grid->RealIndex(), 149);
    // 20 cells show the first 20 of 150 items. The other 130 take 130 / 5 = 26 moves, and 19 + 26
    // * 5 = 149 is the last index.
    EXPECT_EQ(Row(15), (std::vector<int>{145, 146, 147, 148, 149}));
    EXPECT_FLOAT_EQ(gridObject->GetComponent<RectTransform>()->sizeDelta.y, height + 26 * (Cell + Gap));
}

TEST_F(CannonGridTest, CellsPastTheDataHideAndComeBackShownAtTheFront) {
    auto* grid = Build(148);
    Scroll(*grid, 40 * (Cell + Gap));
    // 148 items still fill 30 rows of 5, so the index runs to 149 while the two places past the
    // data stay hidden.
    EXPECT_EQ(grid->RealIndex(), 149);
    EXPECT_EQ(Row(15), (std::vector<int>{145, 146, 147, -1, -1}));
    // Stops at the first row that moves back, which takes the index from 149 to 144 and the shown
    // range to 125 to 144.
    ASSERT_EQ(Scroll(*grid, -40 * (Cell + Gap), true), 1);
    EXPECT_EQ(grid->RealIndex(), 144);
    std::vector<int> front = Row(0);
    // Sorted because the order inside the moved row is not what is tested. No -1 among the values
    // means that the two hidden cells are shown again.
    std::ranges::sort(front);
    EXPECT_EQ(front, (std::vector<int>{125, 126, 127, 128, 129}));
}

TEST_F(CannonGridTest, FewItemsHideTheSpareCellsAndNeverMove) {
    auto* grid = Build(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(gridObject->Child(i).ActiveSelf(), i < 7) << i;
    // Seven items need two rows of five, so two of the four rows are taken off: 440 - 220 = 220.
    EXPECT_FLOAT_EQ(gridObject->GetComponent<RectTransform>()->sizeDelta.y, 4 * (Cell + Gap) - 2 * (Cell + Gap));
    EXPECT_EQ(Scroll(*grid, 10 * (Cell + Gap)), 0);
    EXPECT_EQ(Scroll(*grid, -10 * (Cell + Gap)), 0);
    // The index stays at 19, the last of the 20 cells, although only 7 of them are shown.
    EXPECT_EQ(grid->RealIndex(), 19);
}

TEST_F(CannonGridTest, ReopeningReturnsToTheStartAtTheFirstSize) {
    auto* grid = Build(150);
    const auto* content = gridObject->GetComponent<RectTransform>();
    const Vec2 size = content->sizeDelta, at = content->anchoredPosition;
    Scroll(*grid, 6 * (Cell + Gap));
    // Makes sure rows have really moved, so the return to the start below is a real change.
    ASSERT_GT(grid->RealIndex(), 19);
    // Switching the object off and on is what reopening a panel does to its grid; the wait after
    // it gives the grid time to rebuild.
    gridObject->SetActive(false);
    gridObject->SetActive(true);
    Play({"wait 0.1"});
    EXPECT_EQ(grid->RealIndex(), 19);
    EXPECT_EQ(content->sizeDelta, size);
    EXPECT_EQ(content->anchoredPosition, at);
    EXPECT_EQ(Row(0), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(CannonVideoTest, FiveBulletsBoughtDuringTheCountdownEndIt) {
    RunOutOfBullets();
    // HostFinish plays the advert to its end, which is what earns the bullets. The supply was used
    // up, so it goes from 0 to 5.
    Play({"tap AddBallBtn", "wait 0.2", "tap HostFinish", "wait 0.2"});
    EXPECT_EQ(Dorv_GameData::bulletNum, 5);
    // Longer than the 3 or 4 left on the ring, so a countdown that kept running would have opened
    // a panel by now.
    Play({"wait 5"});
    EXPECT_FALSE(Shows("复活"));
    EXPECT_FALSE(Shows("挑战失败"));
}

TEST_F(CannonVideoTest, TheOfferClosesAPauseOpenedDuringTheCountdown) {
    RunOutOfBullets();
    Play({"tap PauseBtn", "wait 0.2", "tap HostClose", "wait 0.2"});
    // The pause panel must really be open under the advert just closed, or its absence later would
    // prove nothing.
    ASSERT_TRUE(Shows("暂停"));
    // The countdown goes on while the game is paused and runs out within this time.
    Play({"wait 3.5"});
    EXPECT_TRUE(Shows("复活"));
    EXPECT_FALSE(Shows("暂停")) << "the pause buttons would restart time behind the offer";
    // The offer took the place of the pause but must keep the game stopped.
    EXPECT_EQ(Time::TimeScale(), 0.f);
}

TEST_F(CannonVideoTest, NothingToLendOnceEveryGunSkinIsOwned) {
    auto& data = Dorv_DataManager::GetInstance().GameData;
    // Marked as owned before the level is opened, because the offers are chosen as it starts.
    for (const auto& skin : Dorv_GameData::gunFile) data.GunSkinDic.Set(skin, true);
    Play({"tap Start", "wait 1", "tap Lv1/Btn", "wait 1"});
    // With no gun skin left to try, the extra bullets are what is offered.
    EXPECT_TRUE(Shows("+5"));
    EXPECT_FALSE(Shows("试用"));
}

TEST_F(CannonPlayTest, LeavingBetweenStagesBuildsNoStageAtTheMenu) {
    Play({"wait 1", "tap Start", "wait 1", "tap Lv1/Btn", "wait 1"});
    for (int shot = 0; shot < 8 && Dorv_GameData::currentLittleLv == 1; ++shot) ShootTopBlock();
    ASSERT_EQ(Dorv_GameData::currentLittleLv, 2);
    // Goes home in the gap between passing a stage and the building of the next. The 3 seconds
    // outlast that gap, so a build still pending would leave blocks at the menu.
    Play({"tap PauseBtn", "wait 0.2", "tap Home", "wait 3"});
    EXPECT_TRUE(FindAllWithTag("Cube").empty());
    EXPECT_TRUE(Shows("开始游戏"));
    EXPECT_FALSE(Shows("关卡1-2"));
}

TEST_F(CannonPlayTest, EachBuiltStageTakesExactlyOnePass) {
    Play({"wait 1", "tap Start", "wait 1", "tap Lv1/Btn", "wait 1"});
    auto* gun = FindObject("Player")->GetComponent<GunCol>();
    gun->NextLv();
    // Two passes reported for the same stage: the second is ignored, so the stage goes from 1 to 2
    // and not to 3.
    gun->NextLv();
    EXPECT_EQ(Dorv_GameData::currentLittleLv, 2);
    // Waits until the next stage stands, since building it is what allows the next pass.
    Play({"wait 2.2"});
    ASSERT_TRUE(Shows("关卡1-2"));
    // A true pass soon after the build still counts: the lock is the stage, not the clock.
    gun->NextLv();
    EXPECT_EQ(Dorv_GameData::currentLittleLv, 3);
}

}  // namespace
