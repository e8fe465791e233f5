// The app as drive plays it: same seed and inputs give the same run, and drive's commands act
// only as a finger would.

#include "drive/Driver.h"

#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/core/FramePacer.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace engine;

pa::app::Options DemoOptions() {
    pa::app::Options options;
    options.scene = "EngineDemo";
    options.seed = 42;
    options.dataDir = (std::filesystem::temp_directory_path() / ("pa-drive-" + std::to_string(::getpid()))).string();
    return options;
}

std::vector<Vec3> BlockPositions() {
    std::vector<Vec3> positions;
    for (SceneObject* object : AllObjects()) {
        if (object->Name() == "Block") positions.push_back(object->Position());
    }
    return positions;
}

std::vector<Vec3> PlayOnce() {
    pa::drive::Driver driver(DemoOptions());
    auto result = driver.RunAll({"wait 0.5", "tap 560,900", "wait 1", "tap 420,1100", "wait 2"});
    EXPECT_TRUE(result.ok) << result.error;
    return BlockPositions();
}

TEST(DriveTest, TheSameSeedAndInputsGiveTheSameRunTwice) {
    std::vector<Vec3> first = PlayOnce();
    std::vector<Vec3> second = PlayOnce();
    ASSERT_EQ(first.size(), 150u);
    ASSERT_EQ(first.size(), second.size());
    int moved = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i], second[i]) << "block " << i;
        if (first[i].y < 9.f && std::abs(first[i].x) > 3.f) ++moved;
    }
    EXPECT_GT(moved, 0) << "the balls knocked blocks off the tower";
}

/// A tap the window loop gathered: where, and the frame it reached.
struct GatheredTap {
    Vec2 point;
    uint64_t frame = 0;
};

/// The demo on a host that draws every frame offscreen, as a window does, and always draws the
/// last frame's picture beside the next frame's physics step.
std::unique_ptr<EngineHost> DrawingHost() {
    const pa::app::Options options = DemoOptions();
    pa::app::Prepare(options);
    EngineOptions engine;
    engine.headless = true;
    engine.drawFrames = true;
    engine.audio = false;
    engine.seed = options.seed;
    engine.dataDir = options.dataDir;
    engine.startScene = options.scene;
    engine.clock = std::make_shared<VirtualClock>();
    engine.drawBesidePhysicsMs = 0.0;  // however light the tower's steps
    auto host = std::make_unique<EngineHost>(engine);
    host->Step(1.0 / 60.0);  // the first frame a driver runs
    return host;
}

/// Plays the demo's two taps through the window loop's pacing on an uneven, slow machine:
/// draws of 9 to 51 ms, and one stall of five seconds. Returns the frame each tap reached.
/// `drawn`: every turn draws, beside the physics as in a window.
std::vector<GatheredTap> PlayPaced(std::vector<Vec3>& blocks, bool drawn = false) {
    std::unique_ptr<pa::drive::Driver> driver;
    std::unique_ptr<EngineHost> drawing;
    if (drawn) {
        drawing = DrawingHost();
    } else {
        driver = std::make_unique<pa::drive::Driver>(DemoOptions());
    }
    EngineHost& host = drawn ? *drawing : driver->Host();
    double drawMs = 0.0;
    FramePacer pacer;
    pacer.Restart(0.0);
    const double draws[] = {0.016, 0.035, 0.051, 0.009, 0.024, 0.017, 0.042};
    const Vec2 taps[] = {{560.f, 900.f}, {420.f, 1100.f}};
    std::vector<GatheredTap> gathered;
    double wall = 0.0;
    for (int turn = 0; Time::FrameCount() < 220; ++turn) {
        const uint64_t before = Time::FrameCount();
        // A tap lands between draws, at about 0.5 s and 1.5 s of play.
        for (size_t i = 0; i < std::size(taps); ++i) {
            if (gathered.size() == i && Time::GameTime() >= 0.5 + double(i)) {
                Input::InjectPointerDown(0, taps[i]);
                Input::InjectPointerUp(0, taps[i]);
                gathered.push_back({taps[i], before});
            }
        }
        wall += turn == 60 ? 5.0 : draws[turn % std::size(draws)];
        const int ran = host.StepDueFrames(pacer, wall);
        drawMs += host.LastTiming().drawMs;
        EXPECT_LE(ran, FramePacer::MaxStepsPerDraw);
        EXPECT_EQ(Time::FrameCount() - before, uint64_t(ran));
        if (turn == 60) EXPECT_EQ(ran, FramePacer::MaxStepsPerDraw) << "the stall ran the cap";
        if (turn == 61) EXPECT_LE(ran, 3) << "the stall's remainder was let go";
    }
    blocks = BlockPositions();
    EXPECT_EQ(drawMs > 0.0, drawn) << "drawn runs draw";
    return gathered;
}

TEST(DriveTest, PacedFramesKeepTheRunWhateverTheDrawTimesAndAStallAdvancesAtMostTheCap) {
    std::vector<Vec3> paced, pacedAgain, pacedDrawn;
    const std::vector<GatheredTap> taps = PlayPaced(paced);
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_EQ(PlayPaced(pacedAgain).size(), 2u);
    EXPECT_EQ(paced, pacedAgain) << "the same seed and inputs give the same run twice";
    EXPECT_EQ(PlayPaced(pacedDrawn, /*drawn=*/true).size(), 2u);
    EXPECT_EQ(pacedDrawn, paced) << "drawing beside the simulation changes nothing in it";

    // The same taps on the same frames, one frame at a time as drive runs: the same run.
    pa::drive::Driver driver(DemoOptions());
    size_t next = 0;
    while (Time::FrameCount() < 220) {
        if (next < taps.size() && Time::FrameCount() == taps[next].frame) {
            Input::InjectPointerDown(0, taps[next].point);
            Input::InjectPointerUp(0, taps[next].point);
            ++next;
        }
        driver.Frames(1);
    }
    EXPECT_EQ(BlockPositions(), paced) << "grouping frames into draws changes nothing";
}

TEST(FramePacerTest, OwesWholeStepsByTheWallClockAndDropsWhatLiesBeyondTheCap) {
    struct Case {
        double wall;  ///< Seconds since the restart.
        int steps;
    };
    FramePacer pacer;
    pacer.Restart(100.0);
    const Case cases[] = {
        {0.010, 0}, {0.017, 1}, {0.020, 0}, {0.034, 1},
        {0.120, 4},                              // five owed: the cap, and the rest let go
        {0.130, 0}, {0.137, 1}, {0.170, 2},
        {9.000, 4},                              // a stall: the cap alone
        {9.010, 0}, {9.0167, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(pacer.StepsDue(100.0 + c.wall), c.steps) << "at " << c.wall;
    EXPECT_NEAR(pacer.SecondsToNextStep(109.0167), FramePacer::Step, 1e-3);
}

TEST(DriveTest, TappingACoveredWidgetTapsWhatCoversIt) {
    pa::drive::Driver driver(DemoOptions());
    ASSERT_TRUE(driver.Run("tap Widgets").ok);
    SceneObject* dialog = FindObject("Dialog");
    ASSERT_NE(dialog, nullptr) << "the round button opened the dialog";
    // The round button now lies under the dialog's backdrop: tapping its place hits the backdrop.
    auto result = driver.Run("tap 984,2104");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_NE(FindObject("Dialog"), nullptr) << "the covered button did not close the dialog";
    EXPECT_FALSE(driver.Run("tap NoSuchThing").ok);
    EXPECT_FALSE(driver.Run("frobnicate").ok);
}

TEST(DriveTest, EveryCommandOfTheTableRunsAndABadOneSaysWhy) {
    pa::drive::Driver driver(DemoOptions());
    EXPECT_TRUE(driver.StartError().empty()) << driver.StartError();
    std::string shot = (std::filesystem::temp_directory_path() / ("pa-drive-shot-" + std::to_string(::getpid()) + ".png")).string();
    struct Case {
        std::string line;
        bool ok;
        std::string says;  ///< Found in the output, or in the error when the command fails.
    };
    const Case cases[] = {
        {"scene", true, "EngineDemo"},
        {"texts", true, "点击场景发射小球"},
        {"buttons", true, "Widgets at "},
        {"tree UI", true, "Widgets @"},
        {"until 点击场景 1", true, ""},
        {"until 点击场景发射小球 0.5", true, ""},
        {"until no such words 0.2", false, "\"no such words\""},
        {"wait 0.1", true, ""},
        {"wait soon", false, "not \"soon\""},
        {"press 500,900", true, ""},
        {"move 600,1000 0.1", true, ""},
        {"release", true, ""},
        {"move 600,1000", false, "press first"},
        {"key escape", true, ""},
        {"key nope", false, "unknown key"},
        {"type hello", true, ""},
        {"clock +86400", true, ""},
        {"clock 5", false, "+SECONDS"},
        {"shot " + shot, true, ""},
        {"monkey 1", true, ""},
        {"tap? NoSuchThing", true, ""},
        {"tap Widgets", true, ""},
    };
    for (const Case& test : cases) {
        pa::drive::Result result = driver.Run(test.line);
        EXPECT_EQ(result.ok, test.ok) << test.line << ": " << result.error;
        const std::string& said = test.ok ? result.output : result.error;
        EXPECT_NE(said.find(test.says), std::string::npos) << test.line << " said: " << said;
    }
    EXPECT_TRUE(std::filesystem::file_size(shot) > 0);
    std::filesystem::remove(shot);
}

}  // namespace
