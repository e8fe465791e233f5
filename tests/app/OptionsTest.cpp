// The command line takes only values it can use and says at once what is wrong with the others;
// drive opens the window size it is given.

#include "app/Options.h"
#include "drive/Driver.h"
#include "engine/render/Graphics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

struct Parsed {
    std::optional<int> code;
    pa::app::Options options;
};

Parsed ParseLine(std::vector<std::string> words) {
    words.insert(words.begin(), "pocket-arcade");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    Parsed parsed;
    testing::internal::CaptureStderr();
    parsed.code = pa::app::Parse(static_cast<int>(argv.size()), argv.data(), parsed.options, "pocket-arcade");
    testing::internal::GetCapturedStderr();
    return parsed;
}

TEST(OptionsTest, OnlyValuesThatFitAreTaken) {
    const fs::path folder = fs::temp_directory_path() / ("pa-options-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string file = (folder / "a-file").string();
    std::ofstream(file) << "x";
    struct Case {
        std::vector<std::string> words;
        bool refused;
    };
    const Case cases[] = {
        {{"--seed", "-1"}, true},
        {{"--seed", "99999999999999999999"}, true},
        {{"--seed", "12abc"}, true},
        {{"--seed", "18446744073709551615"}, false},
        {{"--width", "100000"}, true},
        {{"--width", "0"}, true},
        {{"--width", "600", "--height", "1248"}, false},
        {{"--data-dir", ""}, true},
        {{"--data-dir", file}, true},
        {{"--data-dir", (folder / "new" / "saves").string()}, false},
    };
    for (const Case& c : cases) {
        Parsed parsed = ParseLine(c.words);
        EXPECT_EQ(parsed.code.has_value(), c.refused) << testing::PrintToString(c.words);
        if (c.refused) EXPECT_EQ(parsed.code, 2) << testing::PrintToString(c.words);
    }
    EXPECT_EQ(ParseLine({"--seed", "18446744073709551615"}).options.seed, 18446744073709551615ull);
    EXPECT_TRUE(fs::is_directory(folder / "new" / "saves")) << "a data folder that is not there yet is made";
    fs::remove_all(folder);
}

TEST(OptionsTest, DriveOpensTheWindowSizeItIsGiven) {
    pa::app::Options options;
    options.scene = "BenchEmpty";
    options.width = 600;
    options.height = 1000;
    options.dataDir = (fs::temp_directory_path() / ("pa-drive-size-" + std::to_string(::getpid()))).string();
    pa::drive::Driver driver(options);
    // 600 x 1000 is wider than the screen's shape: the picture is letterboxed, 480 pixels wide
    // and 60 in from each side, so the window's left edge lies left of the screen.
    EXPECT_NEAR(engine::Graphics::WindowToScreen({0.f, 500.f}).x, -60.f * 1080.f / 480.f, 3.f);
    EXPECT_NEAR(engine::Graphics::WindowToScreen({300.f, 500.f}).x, 540.f, 3.f);
    fs::remove_all(options.dataDir);
}

}  // namespace
