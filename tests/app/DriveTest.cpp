// The app as drive plays it: same seed and inputs give the same run, and drive's commands act
// only as a finger would.

#include "drive/Driver.h"

#include "engine/core/SceneObject.h"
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
