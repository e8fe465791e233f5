// A short taste of the long random-play soak: from the gate and from the hub, with videos ready
// and not, random taps, drags and back presses log no error, and from the hub they reach a game.

#include "drive/Driver.h"

#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

TEST(MonkeyTest, RandomPlayFromTheGateAndTheHubLogsNoErrorAndGetsSomewhere) {
    struct Case {
        const char* scene;
        const char* ads;
        uint64_t seed;
    };
    const Case cases[] = {{"", "ready", 5}, {"MainScene", "none", 6}};
    for (const Case& c : cases) {
        const auto data = std::filesystem::temp_directory_path() /
                          ("pa-monkey-" + std::to_string(::getpid()) + "-" + std::to_string(c.seed));
        std::filesystem::remove_all(data);
        pa::app::Options options;
        options.hub = true;
        options.scene = c.scene;
        options.seed = c.seed;
        options.host = {{"ads", c.ads}};
        options.dataDir = data.string();
        pa::drive::Driver driver(options);
        ASSERT_EQ(driver.StartError(), "");
        std::set<std::string> scenes{engine::Scenes::Current()};
        for (int second = 0; second < 20; ++second) {
            pa::drive::Result result = driver.Run("monkey 1");
            ASSERT_TRUE(result.ok) << "seed " << c.seed << " at " << second << " s in "
                                   << engine::Scenes::Current() << ": " << result.error;
            scenes.insert(engine::Scenes::Current());
        }
        if (std::string(c.scene) == "MainScene") EXPECT_GE(scenes.size(), 2u) << "seed " << c.seed << " never left the hub";
        std::filesystem::remove_all(data);
    }
}

}  // namespace
