// A name typed with bytes that are not UTF-8 (a broken keyboard or input method) saves: the
// bad bytes never reach the field, and the preferences file stays valid JSON.

#include "drive/Driver.h"

#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(TypedNameTest, ANameWithInvalidUtf8TypedInTheHoleGameSavesWithoutIt) {
    const fs::path data = fs::temp_directory_path() / ("pa-typed-name-" + std::to_string(::getpid()));
    fs::remove_all(data);
    pa::app::Options options;
    options.scene = "GameLoader";
    options.seed = 3;
    options.dataDir = data.string();
    pa::drive::Driver driver(options);
    pa::drive::Result result = driver.RunAll({"wait 4", "tap Setting_Button", "wait 1", "tap name_Input",
                                              "type Ann\xff\xc3" "e\xed\xa0\x80", "wait 1", "tap sure_Button",
                                              "wait 1"});
    ASSERT_TRUE(result.ok) << result.error;
    const std::string name = engine::Prefs::GetString("Wabo_Pelnu_UserName");
    EXPECT_TRUE(name.ends_with("Anne")) << name;
    const std::optional<std::string> saved = engine::Files::ReadFile(data.string() + "/prefs.json");
    ASSERT_TRUE(saved);
    EXPECT_FALSE(nlohmann::json::parse(*saved, nullptr, false).is_discarded()) << *saved;
    fs::remove_all(data);
}

}  // namespace
