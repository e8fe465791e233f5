// The falling-block game: its rules as small tables, the first-play tutorial played through
// drive, and a full layer cleared in a scene fixture.

#include "brick_block/block/BaseRotate.h"
#include "brick_block/block/BlockPanels.h"
#include "brick_block/block/BuildingBlockGameCol.h"
#include "brick_block/block/CubeCol.h"
#include "drive/Driver.h"
#include "puzzle/frame/DataManager.h"

#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace engine;
using pa::brick_block::BaseRotate;
using pa::brick_block::BlockGameOverPanelCol;
using pa::brick_block::BuildingBlockGameCol;
using pa::brick_block::CubeCol;
using WFramework::Managers::DataManager;

// The rules are checked first as static functions fed with plain numbers, without a scene. The
// other tests play the "BuildingBlock" scene through a driver: some steer it with press, move and
// tap lines, others halt the round, build a heap by hand and call the game's own steps on it.
// Score, fall speed and the game-over flag are statics shared by the game and the tests, so a test
// sets the ones it depends on. The usual order is StartPastTheTutorial, HaltRound, PlaceHeapCube,
// then a few frames before the game looks at the heap.
TEST(BlockRulesTest, TheColourCycleSkipsPairZeroUnlessItIsTheOnlyOne) {
    EXPECT_EQ(BuildingBlockGameCol::NextColorIndex(0, 3), 1);
    EXPECT_EQ(BuildingBlockGameCol::NextColorIndex(1, 3), 2);
    EXPECT_EQ(BuildingBlockGameCol::NextColorIndex(2, 3), 1);
    EXPECT_EQ(BuildingBlockGameCol::NextColorIndex(0, 1), 0);
}

// The result counts from 1. In {4, 3, 3, 5} the smallest distance, 3, stands at places 2 and 3,
// and the earlier place wins.
TEST(BlockRulesTest, APieceKeepsTheQuarterTurnNearestTheReferenceAndTiesFavourTheSmallerTurn) {
    EXPECT_EQ(BuildingBlockGameCol::ChooseOrientation({4, 4, 4, 4}), 1);
    EXPECT_EQ(BuildingBlockGameCol::ChooseOrientation({4, 3, 3, 5}), 2);
    EXPECT_EQ(BuildingBlockGameCol::ChooseOrientation({4, 5, 6, 1}), 4);
}

// Each cube adds score / 1000. At 1000, four cubes go 5, 6, 7, 8, 9, and 9 itself is still
// allowed. At 1500 the steps are 6.5, 8, then 9.5, which is past nine and becomes 8; the fourth
// cube repeats that last step and ends at 8 again.
TEST(BlockRulesTest, EachNewCubeRaisesTheFallSpeedByTheScoreAndPastNineItDropsToEight) {
    struct Case {
        int score;
        int cubes;
        float speed;
    };
    for (const Case& c : {Case{0, 4, 5.f}, Case{1000, 4, 9.f}, Case{1000, 3, 8.f},
                          Case{1500, 4, 8.f}, Case{1500, 3, 8.f}}) {
        float speed = 5.f;
        for (int i = 0; i < c.cubes; ++i)
            speed = CubeCol::RaisedSpeed(speed, c.score);
        EXPECT_FLOAT_EQ(speed, c.speed) << "score " << c.score << ", " << c.cubes << " cubes";
    }
    // Halves go to the even neighbour: 2.5 down to 2, but 3.5 up to 4.
    EXPECT_EQ(CubeCol::LandingHeight(2.5f), 2.f);
    EXPECT_EQ(CubeCol::LandingHeight(3.5f), 4.f);
    EXPECT_EQ(CubeCol::LandingHeight(1.7f), 2.f);
}

TEST(BlockRulesTest, TheRankRowShowsAvatarOneOnlyForTheTextOne) {
    // "1x" is in the list because a parser that stops at the first non-digit would read it as 1.
    for (const char* text : {"2", "-1", "x", "", "1x"})
        EXPECT_EQ(BlockGameOverPanelCol::AvatarIndex(text), 0) << text;
    EXPECT_EQ(BlockGameOverPanelCol::AvatarIndex("0"), 0);
    EXPECT_EQ(BlockGameOverPanelCol::AvatarIndex("1"), 1);
}

class BlockPlayTest : public ::testing::Test {
protected:
    static pa::app::Options Options(const std::string& tag) {
        pa::app::Options options;
        options.scene = "BuildingBlock";
        options.seed = 11;
        options.dataDir = (std::filesystem::temp_directory_path() /
                           ("pa-block-" + tag + "-" + std::to_string(::getpid())))
                              .string();
        // Saved data from an earlier run would carry the first-play flag with it, and the tutorial
        // test relies on a fresh save instead of setting that flag itself.
        std::filesystem::remove_all(options.dataDir);
        return options;
    }
    // ASSERT_TRUE returns from this helper only: after a refused command the test is marked as
    // failed but goes on with its next line.
    static void Run(pa::drive::Driver& driver, const std::string& line) {
        auto result = driver.Run(line);
        ASSERT_TRUE(result.ok) << line << ": " << result.error;
    }
    // Part of a shown text is enough, so a caller names just the words it looks for.
    static bool Shows(pa::drive::Driver& driver, const std::string& text) {
        for (const std::string& shown : driver.ShownTexts()) {
            if (shown.find(text) != std::string::npos) return true;
        }
        return false;
    }
    static float BaseTurn() { return FindObject("base")->LocalEuler().y; }
    /// A round of a player who has done the tutorial, its first piece on its way.
    static void StartPastTheTutorial(pa::drive::Driver& driver) {
        // Cleared before the load, so that the new scene starts with the tutorial already done.
        DataManager::Instance()->GameData().isFirstBlock = false;
        Scenes::Load("BuildingBlock");
        driver.Frames(3);
    }
    /// Halts a running round and clears its falling piece, so that a heap can be built by hand.
    static void HaltRound(pa::drive::Driver& driver) {
        // The flag goes up before the cubes are removed and frames run, so the round is already
        // over when its falling piece disappears.
        BuildingBlockGameCol::isGameOver = true;
        for (SceneObject* cube : FindAllWithTag("CubeFly"))
            Destroy(*cube);
        driver.Frames(2);
    }
    /// A landed heap cube at `at`, as a landing leaves it.
    static Ref<SceneObject> PlaceHeapCube(Vec3 at) {
        SceneObject* cubeTemplate = Assets::LoadTemplate("Zarn/Prefabs/BuildingBlock/CubeFly");
        // Parented to the base so that it turns with it. The position is set afterwards and in
        // world space, which lets callers give plain grid coordinates.
        Ref<SceneObject> cube = Instantiate(*cubeTemplate, Ref<SceneObject>(FindObject("base")));
        cube->SetPosition(at);
        // The template is a falling cube. The new tag, the cleared flag and the solid collider
        // together make it a landed one; with the old tag, searches for "CubeFly" would count it
        // as part of the falling piece.
        cube->SetTag("CubeFlood");
        cube->GetComponent<CubeCol>()->childXiaLuo = false;
        cube->GetComponent<Collider>()->SetTrigger(false);
        return cube;
    }
};

TEST_F(BlockPlayTest, TheTutorialPieceHangsUntilOneLeftSwipeAndOneTap) {
    pa::drive::Driver driver(Options("tutorial"));
    Run(driver, "wait 1.2");
    ASSERT_EQ(CubeCol::speed, 0.f) << "the tutorial piece hangs";
    EXPECT_TRUE(Shows(driver, "0"));
    // Taken while the piece hangs, so an exact comparison later shows whether the wrong gestures
    // moved it.
    const float hangingAt = FindAllWithTag("CubeFly").front()->Position().y;

    Run(driver, "tap 540,1200");
    Run(driver, "press 400,1200");
    Run(driver, "move 700,1200 0.1");
    Run(driver, "release");
    Run(driver, "wait 0.3");
    EXPECT_EQ(FindAllWithTag("CubeFly").front()->Position().y, hangingAt)
        << "a tap and a right swipe do nothing";
    EXPECT_NEAR(BaseTurn(), 0.f, 0.01f);

    // The same 300 pixels as the ignored swipe, now to the left: only the direction differs.
    Run(driver, "press 700,1200");
    Run(driver, "move 400,1200 0.1");
    Run(driver, "release");
    Run(driver, "wait 0.3");
    EXPECT_NEAR(BaseTurn(), 90.f, 0.5f);
    EXPECT_TRUE(Shows(driver, "点击屏幕加速下落"));

    Run(driver, "tap 540,1200");
    // Leaves the tapped piece time to land, since the score and the saved flag are read straight
    // after.
    Run(driver, "wait 2.5");
    EXPECT_EQ(BuildingBlockGameCol::score, 3);
    EXPECT_FALSE(DataManager::Instance()->GameData().isFirstBlock);
}

TEST_F(BlockPlayTest, AFullLayerVanishesScoresNineAndTheCubeAboveSettlesAtAWholeHeight) {
    pa::drive::Driver driver(Options("clear"));
    StartPastTheTutorial(driver);
    // Halt the round and build the heap by hand: a full first layer and one cube above it.
    HaltRound(driver);
    // Nine cubes fill the 3 x 3 layer at height 1.
    for (int x = -1; x <= 1; ++x) {
        for (int z = -1; z <= 1; ++z)
            PlaceHeapCube({float(x), 1.f, float(z)});
    }
    Ref<SceneObject> above = PlaceHeapCube({0.f, 2.f, 0.f});
    driver.Frames(2);
    // Zeroed after the heap is built, so the 9 read below comes from the clearing alone.
    BuildingBlockGameCol::score = 0;

    // Called directly because the round is halted and no piece will land to set it off.
    FindObjectOfType<BuildingBlockGameCol>()->DestoryCube();
    Run(driver, "wait 1.5");
    EXPECT_EQ(BuildingBlockGameCol::score, 9);
    ASSERT_TRUE(above);
    EXPECT_EQ(above->Position().y, 1.f)
        << "the cube above fell one layer and stands at a whole height";
    EXPECT_EQ(FindAllWithTag("CubeFlood").size(), 2u) << "the floor and the cube that fell";
}

}  // namespace

namespace {

TEST_F(BlockPlayTest, ASwipeOfTwentyPixelsIsATapAndTwentyOneTurnsTheBase) {
    pa::drive::Driver driver(Options("swipe"));
    StartPastTheTutorial(driver);
    Run(driver, "press 500,1200");
    // Exactly 20 pixels still counts as a tap; the second gesture goes one pixel further and is a
    // swipe.
    Run(driver, "move 520,1200 0.1");
    Run(driver, "release");
    Run(driver, "wait 0.2");
    EXPECT_NEAR(BaseTurn(), 0.f, 0.01f);
    EXPECT_EQ(CubeCol::speed, BaseRotate::TapSpeed) << "the piece drops fast";
    Run(driver, "press 500,1200");
    Run(driver, "move 521,1200 0.1");
    Run(driver, "release");
    Run(driver, "wait 0.3");
    // Euler angles are read here from 0 to 360, so -90 shows as 270.
    EXPECT_NEAR(BaseTurn(), 270.f, 0.5f) << "a swipe to the right turns by -90 degrees";
}

TEST_F(BlockPlayTest, TwoQuickSwipesTurnTheBaseByExactlyTwoQuarters) {
    pa::drive::Driver driver(Options("double"));
    StartPastTheTutorial(driver);
    for (int i = 0; i < 2; ++i) {
        Run(driver, "press 700,1200");
        // A swipe of 0.02 s lets the second begin while the base may still be turning. Quarters
        // added to a half-finished angle would miss 180.
        Run(driver, "move 400,1200 0.02");
        Run(driver, "release");
    }
    Run(driver, "wait 0.5");
    EXPECT_NEAR(BaseTurn(), 180.f, 0.5f);
}

}  // namespace

namespace {

TEST_F(BlockPlayTest, ANewPieceAppearsAboveColumnsGrownToTheLimitAndKeepsFalling) {
    pa::drive::Driver driver(Options("limit"));
    StartPastTheTutorial(driver);
    HaltRound(driver);
    // Eight columns stand at the legal limit of 12; the ninth is empty, so the next piece is a
    // bar for it, turned towards the reference and so above a full column.
    for (int x = -1; x <= 1; ++x) {
        for (int z = -1; z <= 1; ++z) {
            if (x == 1 && z == -1) continue;
            for (int y = 1; y <= 12; ++y)
                PlaceHeapCube({float(x), float(y), float(z)});
        }
    }
    driver.Frames(2);
    // HaltRound left the flag up; it has to be down for the next check to show what RayObjs
    // decides.
    BuildingBlockGameCol::isGameOver = false;
    auto* game = FindObjectOfType<BuildingBlockGameCol>();
    game->RayObjs();
    ASSERT_FALSE(BuildingBlockGameCol::isGameOver) << "a column at 12 is no death";
    game->CreateCubeFly();
    const std::vector<SceneObject*> piece = FindAllWithTag("CubeFly");
    ASSERT_GE(piece.size(), 3u);
    // The highest cubes stand at 12, so 13 is the first free height over a full column.
    for (SceneObject* cube : piece)
        EXPECT_GE(cube->Position().y, 13.f) << cube->Name() << " appears above the heap";

    driver.Frames(3);
    EXPECT_TRUE(BuildingBlockGameCol::isFly) << "the piece falls instead of landing at once";
    // An equal count shows that no cube of the piece has changed to the landed tag within these
    // frames.
    EXPECT_EQ(FindAllWithTag("CubeFly").size(), piece.size());
}

TEST_F(BlockPlayTest, TheReleaseThatConfirmsTheReviveVideoDoesNotTurnTheBase) {
    pa::app::Options options = Options("revive");
    options.host.emplace_back("ads", "ready");
    pa::drive::Driver driver(options);
    // The bridge lives in the gate; this scene opened on its own needs one for the video.
    SceneObject::Create("AndroidManager")->AddComponent(*Components::Find("AndroidManager"));
    StartPastTheTutorial(driver);
    Run(driver, "tap 1000,1200");  // the last press the base saw lies far right
    Run(driver, "wait 0.3");
    HaltRound(driver);
    // Thirteen cubes, one over the limit of 12, so that RayObjs ends the round itself once the
    // flag is lowered.
    for (int y = 1; y <= 13; ++y)
        PlaceHeapCube({0.f, float(y), 0.f});
    driver.Frames(2);
    BuildingBlockGameCol::isGameOver = false;
    FindObjectOfType<BuildingBlockGameCol>()->RayObjs();
    Run(driver, "wait 0.6");
    Run(driver, "tap voideReviveBtn");
    Run(driver, "wait 0.6");
    // Read after the revive button was tapped, so only the tap that finishes the video lies
    // between the two angles.
    const float before = BaseTurn();
    // The base may see this release without its press. Measured from the old press at x = 1000, it
    // could look like a long swipe.
    Run(driver, "tap HostFinish");
    Run(driver, "wait 0.5");
    EXPECT_FALSE(BuildingBlockGameCol::isGameOver) << "the revive went through";
    EXPECT_NEAR(BaseTurn(), before, 0.01f) << "the confirming tap is no swipe";
}

}  // namespace
