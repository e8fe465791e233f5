// The app over a copy of its assets with one file broken, as a bad install or a failing disk
// leaves them: a file that only one object needs costs that object, logged, and play goes on;
// one without which nothing can be played stops the app with a message that names it.

#include "drive/Driver.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

using namespace engine;
namespace fs = std::filesystem;

class DamagedAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("pa-damaged-assets-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(Assets::Root(), root / "assets", fs::copy_options::recursive);
        original = Assets::Root();
        Assets::SetRoot((root / "assets").string());
        sink = Log::AddSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) errors.emplace_back(text);
        });
    }
    void TearDown() override {
        Log::RemoveSink(sink);
        Assets::SetRoot(original);
        fs::remove_all(root);
        Log::ResetErrorCount();
    }
    void Break(const std::string& file, const std::string& text) {
        std::ofstream(root / "assets" / file, std::ios::trunc) << text;
    }
    pa::app::Options Start(const std::string& scene) {
        pa::app::Options options;
        options.hub = true;
        options.scene = scene;
        options.seed = 5;
        options.dataDir = (root / "data").string();
        return options;
    }
    /// Errors logged that contain `text`.
    int Logged(const std::string& text) const {
        return static_cast<int>(std::ranges::count_if(errors, [&](const std::string& e) { return e.find(text) != std::string::npos; }));
    }

    fs::path root;
    std::string original;
    std::vector<std::string> errors;
    int sink = 0;
};

TEST_F(DamagedAssetsTest, AnEmptyCardPictureCostsTheHubOnlyThatPicture) {
    Break("shell/sprites/card_hole.svg", "");
    pa::drive::Driver driver(Start("MainScene"));
    driver.ExpectErrors(true);
    EXPECT_EQ(driver.Run("wait 2").ok, true);
    EXPECT_EQ(Scenes::Current(), "MainScene");
    EXPECT_FALSE(driver.Host().QuitRequested());
    EXPECT_EQ(Logged("card_hole.svg\" is an empty file"), 1);
    // The other cards still open their games.
    EXPECT_TRUE(driver.Run("monkey 3").ok);
}

TEST_F(DamagedAssetsTest, ABrokenSkinListLeavesTheJumpingBallMenuPlayable) {
    Break("Kelb/DataConfig/BrudSkinConfig.yaml", "m_SkinNameList: [ {name: ");
    pa::drive::Driver driver(Start("Kelb_APPStart"));
    driver.ExpectErrors(true);
    pa::drive::Result result = driver.RunAll({"wait 4", "monkey 6"});
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(Logged("BrudSkinConfig.yaml:2"), 1);
    EXPECT_FALSE(driver.Host().QuitRequested());
}

// The hole game keeps what it read for the whole process, so each case is a test of its own.
TEST_F(DamagedAssetsTest, ABrokenHomeWindowStopsTheHoleGameWithTheWindowNamed) {
    Break("pelnu/UIPrefabs/CoverView/CoverView.yaml", "object: {name: [\n");
    pa::drive::Driver driver(Start("GameLoader"));
    EXPECT_TRUE(driver.Host().QuitRequested());
    EXPECT_NE(Application::QuitError().find("CoverNewView"), std::string::npos) << Application::QuitError();
}

TEST_F(DamagedAssetsTest, ABrokenTableStopsTheHoleGameWithTheFileNamed) {
    Break("pelnu/JsonConfig/PlayerHole.json", "[{\"id\":\n");
    pa::drive::Driver driver(Start("GameLoader"));
    EXPECT_TRUE(driver.Host().QuitRequested());
    EXPECT_NE(Application::QuitError().find("PlayerHole.json:2"), std::string::npos) << Application::QuitError();
}

}  // namespace
