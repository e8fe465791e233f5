// Saved files from outside: every file that once upset a loader is read again here, and a save
// the loaders accept, however strange its values, starts games that play.

#include "drive/Driver.h"
#include "fuzz/FuzzLoaders.h"

#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Runs texts through the loaders, which are looked up by name. A name without a loader stops the
// test, so renaming a loader cannot quietly drop its cases.
TEST(LoadedSavesTest, FilesThatOnceUpsetALoaderAreReadSafely) {
    // fuzz-cases/<loader>/<file>, kept from fuzzing runs; each loader also gets a few by hand.
    const fs::path cases = PA_FUZZ_CASES;
    // Numbers here sit just past or far beyond what a type holds: 2147483648 is one more than a
    // 32-bit int can take, 18446744073709551615 is the largest unsigned 64-bit value, and 1e300
    // fits a double but no built-in integer. The YAML alias `*x` stands inside the very list its
    // anchor `&x` names, so following it without a limit would never end.
    const std::vector<std::pair<std::string, std::string>> byHand = {
        {"gamedata", R"({"lv":2147483648,"maxPassLv":-9,"MaxLv":0,"musicVolume":1e308,"sfxVolume":-1})"},
        {"gamedata9", R"({"starArray":[1e20,-5],"scoreArray":"x","maxPassLv":18446744073709551615,"MaxLv":0})"},
        {"json-config", R"({"count":1e300,"speed":-1e300,"on":"yes","name":5,"points":[{"x":9e18}]})"},
        {"xml-config", "<Sample><count>99999999999999</count><points><Point/></points></Sample>"},
        {"yaml", "a: &x [*x]\nb: {c: [1, [2, [3]]]}\n"},
        {"preferences", R"({"HighestLevel": 1e40, "": null})"},
    };
    int files = 0;
    for (const auto& [name, text] : byHand) {
        const pa::fuzz::Loader* loader = pa::fuzz::FindLoader(name);
        ASSERT_NE(loader, nullptr) << name;
        EXPECT_EQ(loader->load(text), "") << name << ": " << text;
        ++files;
    }
    if (fs::is_directory(cases)) {
        for (const auto& folder : fs::directory_iterator(cases)) {
            // The folder's name is the loader's name, so a new case needs only a file in the right
            // folder.
            const pa::fuzz::Loader* loader = pa::fuzz::FindLoader(folder.path().filename().string());
            ASSERT_NE(loader, nullptr) << folder.path();
            for (const auto& file : fs::directory_iterator(folder.path())) {
                std::string bytes = engine::Files::ReadFile(file.path().string()).value_or("");
                EXPECT_EQ(loader->load(bytes), "") << file.path();
                ++files;
            }
        }
    }
    // The six texts above reach this number alone, so the test also passes where there is no
    // folder of kept cases.
    EXPECT_GE(files, 6);
}

TEST(LoadedSavesTest, ASaveWithValuesOutOfEveryRangeStillStartsAndPlaysEachGame) {
    const fs::path data = fs::temp_directory_path() / ("pa-odd-saves-" + std::to_string(::getpid()));
    struct Case {
        const char* scene;
        double seconds;
    };
    // Enough play for each game's start-up to read its records and take a few random taps.
    const Case cases[] = {{"ZarnLogoScene", 4}, {"BrickWorld1", 2}, {"BuildingBlock", 2}, {"Tessarun", 2},
                          {"Dorv_MainScence", 3}, {"Kelb_APPStart", 3}, {"GameLoader", 3}};
    for (const Case& c : cases) {
        // Written afresh for each scene, because a game may save while it runs and the next would
        // then start from repaired values.
        fs::remove_all(data);
        fs::create_directories(data);
        std::ofstream(data / "GameData.json")
            << R"({"musicVolume":1e300,"sfxVolume":-5,"isFirstBlock":false,"maxScore":-100,"isFirstPlay":false,)"
               R"("lv":99999,"maxPassLv":-3,"MaxLv":0,"allLvPass":true,"highestScore_Stack":-1,"isGuidePass":true,)"
               R"("currentSkinID":"Nope","skinUnlockDict":{"Nope":true}})";
        // Both scores are the largest 32-bit int, so a total of 4294967294 would overflow if it
        // were added up in an int. The empty `starArray` leaves no entry for any level.
        std::ofstream(data / "GameData9.json")
            << R"({"musicVolume":7,"sfxVolume":-1,"currentlv":-9,"maxPassLv":2147483647,"MaxLv":-1,"starArray":[],)"
               R"("scoreArray":[2147483647,2147483647],"defaultScence":99,"defaultGunSkin":3,"GunSkinDic":{"gunSkin4":true}})";
        std::ofstream(data / "prefs.json")
            << R"({"HighestLevel": -50, "Setting_Music": 40.0, "Setting_Sfx": -3.0, "IsMusic": 7, "IsSound": -7})";
        pa::app::Options options;
        options.hub = true;
        options.scene = c.scene;
        options.seed = 11;
        options.dataDir = data.string();
        // The driver is made after the three files are written and is destroyed at the end of each
        // pass, before the next pass empties the folder.
        pa::drive::Driver driver(options);
        EXPECT_EQ(driver.StartError(), "") << c.scene;
        // std::to_string writes six decimals, so the first scene gets "monkey 4.000000".
        pa::drive::Result result = driver.RunAll({"wait 1.5", "monkey " + std::to_string(c.seconds)});
        EXPECT_TRUE(result.ok) << c.scene << ": " << result.error;
    }
    fs::remove_all(data);
}

}  // namespace
