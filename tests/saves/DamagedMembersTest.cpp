// A save with one value the loader cannot use loses that value only: the rest of the progress
// stays, the file as it was found is kept beside it, and the warning names the member. Numbers
// written with a ".0" are read as the whole numbers they are. The repairs every old file gets
// (members added, unknown ones dropped, level counts brought up to date) keep no copy.

#include "cannon/play/Fimu_Data.h"
#include "puzzle/frame/DataManager.h"

#include "engine/core/Log.h"
#include "engine/storage/Files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using namespace engine;
namespace fs = std::filesystem;

// Gives each test a folder of its own and gathers what the log says meanwhile. The sink's lambda
// captures the fixture by `this`, so the sink must not outlive it: SetUp adds it and TearDown
// takes it off again. `warnings` grows until a test or Place clears it.
class DamagedMembersTest : public ::testing::Test {
protected:
    // The folder name carries the process id, so test processes running side by side do not share
    // files. It is emptied first because an earlier process with the same id may have left one
    // behind.
    void SetUp() override {
        folder = fs::temp_directory_path() / ("pa-damaged-members-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        sink = Log::AddSink([this](LogLevel level, std::string_view text) {
            // Everything but Info is kept, errors as well as warnings, so a check that `warnings`
            // is empty rules out both.
            if (level != LogLevel::Info) warnings += std::string(text) + "\n";
        });
    }
    void TearDown() override {
        Log::RemoveSink(sink);
        // The count belongs to Log, not to this fixture; without the reset, errors logged here
        // would still be counted in tests that run later in the same process.
        Log::ResetErrorCount();
        fs::remove_all(folder);
    }
    // Puts one case's save in place and returns its path. The cases of a test share one file name,
    // so copies set aside by the case before must go first, or its ".damaged-1" would be taken for
    // this one's. The stream is a temporary, closed at the end of its statement, so the text is on
    // file before a loader opens it.
    std::string Place(const std::string& name, const std::string& text) {
        const std::string path = (folder / name).string();
        fs::remove(path);
        for (int n = 1; n <= 3; ++n) fs::remove(path + ".damaged-" + std::to_string(n));
        std::ofstream(path) << text;
        warnings.clear();
        return path;
    }
    fs::path folder;
    std::string warnings;
    int sink = 0;
};

/// `starArray` of 151 entries: three stars for the first 39 levels, `middle` at level 20.
std::string Stars(const std::string& middle) {
    // Entry 0 is a filler, so that an index is a level number and the odd value is reported as
    // `starArray[20]`.
    std::string stars = "[0";
    for (int level = 1; level < 151; ++level) stars += level == 20 ? "," + middle : level < 40 ? ",3" : ",0";
    return stars + "]";
}

TEST_F(DamagedMembersTest, TheCannonKeepsEveryStarButTheOneItCannotRead) {
    struct Case {
        const char* what;
        std::string file;
        int stars;           ///< Total after loading.
        int maxPassLv;
        const char* member;  ///< Named in the warning; nullptr when nothing is damaged.
    };
    // Levels 1 to 39 hold three stars, 39 * 3 = 117. An entry of 2.5 or null counts as none,
    // leaving 38 * 3 = 114, while nine stars come down to three and the total stays 117. The level
    // behaves alike: 400 comes down to 150, but a text falls back to 1. The skin case has no
    // `starArray` and so totals 0; the old file's short one gives 3 + 3 = 6.
    const Case cases[] = {
        {"a star count of 2.5", R"({"maxPassLv":40,"starArray":)" + Stars("2.5") + "}", 38 * 3, 40, "starArray[20]"},
        {"a null star count", R"({"maxPassLv":40,"starArray":)" + Stars("null") + "}", 38 * 3, 40, "starArray[20]"},
        {"nine stars", R"({"maxPassLv":40,"starArray":)" + Stars("9") + "}", 39 * 3, 40, "starArray[20]"},
        {"whole numbers written as 40.0", R"({"maxPassLv":40.0,"starArray":)" + Stars("3.0") + "}", 39 * 3, 40, nullptr},
        {"a level beyond the last", R"({"maxPassLv":400,"starArray":)" + Stars("3") + "}", 39 * 3, 150, "maxPassLv"},
        {"a text for a level", R"({"maxPassLv":"40","starArray":)" + Stars("3") + "}", 39 * 3, 1, "maxPassLv"},
        {"a skin flag that is not a bool", R"({"maxPassLv":40,"GunSkinDic":{"gunSkin1":true,"gunSkin2":1}})", 0, 40,
         "GunSkinDic.gunSkin2"},
        {"an old file: short arrays, unknown members, no skins, too many levels",
         R"({"maxPassLv":40,"MaxLv":999,"starArray":[0,3,3],"legacy":7})", 6, 40, nullptr},
    };
    for (const Case& c : cases) {
        const std::string path = Place("GameData9.json", c.file);
        pa::cannon::Dorv_DataManager manager(path);
        manager.LoadByJson();
        EXPECT_EQ(manager.GameData.GetMaxStar(), c.stars) << c.what;
        EXPECT_EQ(manager.GameData.maxPassLv, c.maxPassLv) << c.what;
        const std::optional<std::string> kept = Files::ReadFile(path + ".damaged-1");
        if (c.member) {
            // `kept` is an optional, so a missing copy fails this comparison just as a changed one
            // does.
            EXPECT_EQ(kept, c.file) << c.what << ": the file as found is kept";
            EXPECT_NE(warnings.find(c.member), std::string::npos) << c.what << ": " << warnings;
            EXPECT_NE(warnings.find("GameData9.json.damaged-1"), std::string::npos) << c.what << ": " << warnings;
        } else {
            EXPECT_EQ(kept, std::nullopt) << c.what;
            EXPECT_EQ(warnings, "") << c.what;
        }
        // What is now on disk is the repaired record, and it loads the same again, quietly.
        pa::cannon::Dorv_DataManager again(path);
        // Cleared so that the check below hears only the second load, not the repairs of the
        // first.
        warnings.clear();
        again.LoadByJson();
        EXPECT_EQ(again.GameData.GetMaxStar(), c.stars) << c.what;
        EXPECT_EQ(warnings, "") << c.what;
        EXPECT_FALSE(Files::Exists(path + ".damaged-2")) << c.what;
    }
}

// Here LoadByJson returns the record and saving is left to the caller, whereas the cannon's
// manager writes its repaired file during the load. That is why a damaged file leaves its path
// empty until SaveByJson is called.
TEST_F(DamagedMembersTest, ThePuzzleRecordKeepsItsLevelsAndCopiesAFileWithABadValue) {
    using WFramework::Managers::DataManager;
    struct Case {
        const char* what;
        std::string file;
        int lv, maxPassLv;
        const char* member;
    };
    // A value of the wrong kind falls back to 1 (2.5 for `lv`, a text for `maxPassLv`), while 500
    // is brought down to 80. The other level in each row shows that its neighbour is untouched;
    // the volume and skin rows expect both levels unchanged.
    const Case cases[] = {
        {"levels written as 40.0", R"({"lv":40.0,"maxPassLv":40.0})", 40, 40, nullptr},
        {"a level of 2.5", R"({"lv":2.5,"maxPassLv":40})", 1, 40, "lv"},
        {"a level as text", R"({"lv":12,"maxPassLv":"forty"})", 12, 1, "maxPassLv"},
        {"a level beyond the last", R"({"lv":12,"maxPassLv":500})", 12, 80, "maxPassLv"},
        {"a volume above full", R"({"lv":12,"maxPassLv":40,"musicVolume":3.0})", 12, 40, "musicVolume"},
        {"a skin flag that is a number", R"({"lv":12,"maxPassLv":40,"skinUnlockDict":{"Default":true,"Woven":1}})",
         12, 40, "skinUnlockDict.Woven"},
        {"an old file: an old level count, an unknown member, no skin id",
         R"({"lv":12,"maxPassLv":40,"MaxLv":73,"extra":[1],"skinUnlockDict":{"Default":true}})", 12, 40, nullptr},
    };
    for (const Case& c : cases) {
        const std::string path = Place("GameData.json", c.file);
        ::Data data = DataManager::LoadByJson(path);
        // The count is set before Repair runs, so Repair works on the current number of levels and
        // not on the 73 an old file may carry.
        data.MaxLv = DataManager::BrickLevelCount;
        data.Repair();
        EXPECT_EQ(data.lv, c.lv) << c.what;
        EXPECT_EQ(data.maxPassLv, c.maxPassLv) << c.what;
        const std::optional<std::string> kept = Files::ReadFile(path + ".damaged-1");
        if (c.member) {
            EXPECT_EQ(kept, c.file) << c.what;
            EXPECT_FALSE(Files::Exists(path)) << c.what << ": moved aside before the repaired record is saved";
            EXPECT_NE(warnings.find(c.member), std::string::npos) << c.what << ": " << warnings;
            EXPECT_TRUE(DataManager::SaveByJson(data, path)) << c.what;
        } else {
            EXPECT_EQ(kept, std::nullopt) << c.what;
            EXPECT_EQ(warnings, "") << c.what;
        }
    }
}

TEST_F(DamagedMembersTest, AFifoOrAFolderInPlaceOfASaveIsSetAsideWithoutBlocking) {
    // Opening a FIFO for reading would wait for a writer forever.
    for (const bool fifo : {true, false}) {
        const std::string path = (folder / "GameData9.json").string();
        // The first round leaves a regular file at the path and a FIFO beside it. Both must go,
        // since create_directories cannot make a folder where a file stands; remove_all also takes
        // a folder with contents.
        fs::remove_all(path);
        fs::remove_all(path + ".damaged-1");
        if (fifo) {
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        } else {
            fs::create_directories(path);
        }
        warnings.clear();
        pa::cannon::Dorv_DataManager manager(path);
        manager.LoadByJson();
        EXPECT_NE(warnings.find(fifo ? "is a FIFO" : "is a folder"), std::string::npos) << warnings;
        EXPECT_TRUE(fs::is_regular_file(path)) << "play goes on and saves";
        // The copy must still be a FIFO or a folder: the thing itself was moved, not read and
        // written anew. Asking for its type does not open it, so the check cannot block either.
        EXPECT_EQ(fifo ? fs::is_fifo(path + ".damaged-1") : fs::is_directory(path + ".damaged-1"), true);
    }
}

}  // namespace
