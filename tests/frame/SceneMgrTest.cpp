// The scene service changes scenes at once or in the background, and tells a background load's
// caller how it goes.

#include "frame/Register.h"
#include "frame/SceneMgr.h"

#include "support/EngineFixture.h"

#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

using OsrinFramework::Scene::SceneMgr;

class SceneMgrTest : public pa::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Marker is listed in this scene, so finding it later proves that the contents were loaded
        // and not just the name changed.
        WriteAsset("scenes/Next.yaml", "objects:\n  - name: Marker\n");
        pa::frame::Register();
        StartEngine();
    }
    SceneMgr scenes;
};

TEST_F(SceneMgrTest, ABackgroundLoadReportsProgressThenSucceedsOnceWithItsName) {
    int updates = 0;
    std::vector<std::string> done;
    scenes.LoadSceneAsync(
        "Next", [&done](const std::string& name, void*) { done.push_back(name); },
        [&updates](const std::string&, const engine::SceneLoad&, void*) { ++updates; });
    // A whole second of frames gives the load time to finish. How many progress calls that brings
    // is left open, so one is enough below.
    Seconds(1);
    EXPECT_EQ(engine::Scenes::Current(), "Next");
    EXPECT_GE(updates, 1);
    EXPECT_EQ(done, (std::vector<std::string>{"Next"}));
    EXPECT_NE(engine::FindObject("Marker"), nullptr);
}

TEST_F(SceneMgrTest, AnImmediateLoadTakesEffectAtTheFramesEnd) {
    scenes.LoadSceneSync("Next");
    // The old scene is still current after the call, so code that follows it in the same frame
    // still runs there.
    EXPECT_EQ(engine::Scenes::Current(), "Empty");
    Frames(1);
    EXPECT_EQ(engine::Scenes::Current(), "Next");
}

}  // namespace
