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

}  // namespace
