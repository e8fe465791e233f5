// Saved files: atomic writes that keep the old file on failure, damaged files set aside, and
// the typed preferences store.

#include "support/EngineFixture.h"

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <filesystem>
#include <limits>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Runs the file and preferences stores against a real folder on disk and checks both what they
// return and which files are left behind. Most tests follow one path: write or set a value,
// sometimes with a fault armed, then read the file back or reload the preferences and compare. The
// preferences, the data folder, the armed faults and the error count are shared by the whole
// process, so the fixture resets them around its tests. The last test needs a running engine,
// because there the frame end and the quit do the saving.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep parallel runs and neighbouring tests out of each other's
        // folder.
        folder = fs::temp_directory_path() /
                 ("pa-storage-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        Files::SetDataDir(folder.string());
        // Loading after the folder is switched drops values a previous test left in memory. The
        // error count is reset last, so nothing logged during setup counts against the test.
        Prefs::Load();
        Log::ResetErrorCount();
    }
    void TearDown() override {
        // Disarmed here as well, since a failed ASSERT leaves a test early with its fault still
        // armed.
        Files::FailNextOperations(0);
        Log::ResetErrorCount();
        fs::remove_all(folder);
    }
    std::string PrefsFile() const { return (folder / "prefs.json").string(); }
    // Counts every direct entry, links included, so a leftover temporary raises the number. The
    // iterator throws if the folder does not exist.
    int FilesInFolder() const {
        return static_cast<int>(
            std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }
    fs::path folder;
};

TEST_F(StorageTest, PreferencesKeepTheirTypesAndExactKeysAcrossASaveAndLoad) {
    Prefs::SetInt("Coins", 120);
    Prefs::SetFloat("Volume", 0.35f);
    Prefs::SetString("Name", "小明");
    ASSERT_TRUE(Prefs::Save());
    // Without this reload the reads below would be answered from memory and prove nothing about
    // the file.
    Prefs::Load();

    EXPECT_EQ(Prefs::GetInt("Coins"), 120);
    EXPECT_EQ(Prefs::GetFloat("Volume"), 0.35f);
    EXPECT_EQ(Prefs::GetString("Name"), "小明");
    EXPECT_EQ(Prefs::GetFloat("Coins", -1.f), -1.f) << "another type reads as the fallback";
    EXPECT_EQ(Prefs::GetInt("Name", 7), 7);
    EXPECT_FALSE(Prefs::HasKey("coins")) << "keys are case-sensitive";
    EXPECT_EQ(Prefs::GetInt("Coin", 3), 3);

    Prefs::DeleteKey("Coins");
    ASSERT_TRUE(Prefs::Save());
    Prefs::Load();
    EXPECT_FALSE(Prefs::HasKey("Coins"));
    EXPECT_TRUE(Prefs::HasKey("Name"));
}

TEST_F(StorageTest, AFailedWriteLeavesTheOldFileAndNoTemporaryBehind) {
    const std::string file = (folder / "save.json").string();
    ASSERT_TRUE(Files::WriteFileAtomic(file, "old"));
    Files::FailNextOperations(1);
    EXPECT_FALSE(Files::WriteFileAtomic(file, "new"));
    // ReadFile gives an optional, and an empty one never equals a string, so a lost file fails
    // here too.
    EXPECT_EQ(Files::ReadFile(file), "old");
    EXPECT_EQ(FilesInFolder(), 1);
    EXPECT_EQ(Log::ErrorCount(), 1) << "the reason is logged";

    Prefs::SetInt("Level", 4);
    ASSERT_TRUE(Prefs::Save());
    Prefs::SetInt("Level", 5);
    Files::FailNextOperations(1);
    EXPECT_FALSE(Prefs::Save());
    // Memory still holds 5 after the failed save; reloading shows that the disk kept 4.
    Prefs::Load();
    EXPECT_EQ(Prefs::GetInt("Level"), 4);
}

TEST_F(StorageTest, ALinkPlantedAtTheTemporaryNameIsNeverWrittenThrough) {
    // The temporary's name once was the file's name and the process id, easy to guess.
    const fs::path victim = folder / "victim.txt";
    Files::WriteFileAtomic(victim.string(), "mine");
    fs::create_symlink(victim, folder / ("prefs.json.tmp-" + std::to_string(::getpid())));
    Prefs::SetInt("Coins", 5);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(Files::ReadFile(victim.string()), "mine");
    Prefs::Load();
    EXPECT_EQ(Prefs::GetInt("Coins"), 5);
}

TEST_F(StorageTest, AnIntBeyondTheRangeIsHeldAtItsEndNotWrappedRound) {
    // The first two numbers lie one step outside the int range: 2147483648 would wrap to
    // -2147483648. The last is 2^64 - 1, which would wrap to -1.
    Files::WriteFileAtomic(PrefsFile(), R"({"Diamonds": 2147483648, "Debt": -2147483649, "Huge": 1e40,)"
                                        R"( "Vast": 18446744073709551615})");
    Prefs::Load();
    EXPECT_EQ(Prefs::GetInt("Diamonds"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would give a wider type.
    EXPECT_EQ(Prefs::GetInt("Debt"), -2147483647 - 1);
    EXPECT_EQ(Prefs::GetInt("Vast"), 2147483647);
    EXPECT_EQ(Prefs::GetInt("Huge", 3), 3) << "a float is not an int";
    EXPECT_EQ(Prefs::GetFloat("Huge"), std::numeric_limits<float>::max());
}

TEST_F(StorageTest, ADamagedPrefsFileIsSetAsideNeverOverwrittenAndTheStoreStartsEmpty) {
    // The second round finds the first damaged copy already there and must take the next number
    // instead of replacing it.
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(Files::WriteFileAtomic(PrefsFile(), "{\"Coins\": 12,"));
        Prefs::Load();
        EXPECT_FALSE(Prefs::HasKey("Coins"));
        const std::string aside = PrefsFile() + ".damaged-" + std::to_string(round);
        EXPECT_EQ(Files::ReadFile(aside), "{\"Coins\": 12,") << "round " << round;
    }
    EXPECT_FALSE(Files::Exists(PrefsFile()));
    Prefs::SetInt("Coins", 1);
    EXPECT_TRUE(Prefs::Save());
    // The two damaged copies and the newly saved preferences.
    EXPECT_EQ(FilesInFolder(), 3);
    EXPECT_EQ(Log::ErrorCount(), 0) << "a damaged file is a warning, not an error";
}

TEST_F(StorageTest, ASaveSyncedLaterIsInPlaceAtOnceAlsoInAForkedChild) {
    const std::string file = (folder / "save.json").string();
    ASSERT_TRUE(Files::WriteFileAtomic(file, "one", Files::Durability::Soon));
    EXPECT_EQ(Files::ReadFile(file), "one") << "in place before it is synced";
    ASSERT_TRUE(Files::WriteFileAtomic(file, "two", Files::Durability::Soon));
    Files::FinishPendingSyncs();
    EXPECT_EQ(Files::ReadFile(file), "two");
    EXPECT_EQ(FilesInFolder(), 1) << "no temporary left";

    // The parent's syncing thread does not come along into a child, which must not wait for it.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child reports only through its exit status, as expectations failing in its copy of
        // the process would not reach the parent. Leaving by _exit keeps it from running the
        // remaining tests or the exit handlers.
        bool saved = Files::WriteFileAtomic(file, "three", Files::Durability::Soon);
        Files::FinishPendingSyncs();
        ::_exit(saved && Files::ReadFile(file) == "three" ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal has no exit code, so WIFEXITED is checked first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(StorageTest, ASaveSyncedLaterStillReportsAFailedWriteOrRenameAndKeepsTheOldFile) {
    const std::string file = (folder / "save.json").string();
    ASSERT_TRUE(Files::WriteFileAtomic(file, "old", Files::Durability::Soon));
    const struct {
        const char* name;
        Files::Operation step;
        int error;
    } faults[] = {
        {"open", Files::Operation::Open, EACCES},
        {"full disk", Files::Operation::Write, ENOSPC},
        {"close", Files::Operation::Close, EIO},
        {"rename", Files::Operation::Rename, EXDEV},
    };
    for (const auto& fault : faults) {
        // Reset each round, so the count of 1 below belongs to this fault alone.
        Log::ResetErrorCount();
        Files::FailStep(1, fault.error, fault.step);
        EXPECT_FALSE(Files::WriteFileAtomic(file, "new", Files::Durability::Soon)) << fault.name;
        Files::ClearFaults();
        EXPECT_EQ(Log::ErrorCount(), 1) << fault.name << ": the reason is logged at once";
        EXPECT_EQ(Files::ReadFile(file), "old") << fault.name;
        EXPECT_EQ(FilesInFolder(), 1) << fault.name << ": no temporary left";
    }
    // Comes after the loop, so the errors counted above were logged without waiting for the
    // pending syncs.
    Files::FinishPendingSyncs();
}

class PrefsInFramesTest : public pa::test::EngineFixture {};

TEST_F(PrefsInFramesTest,
       AChangeIsOnDiskByTheFrameEndAndAFailingDiskIsTriedAgainOnlyOnChangeOrQuit) {
    StartEngine();
    ExpectErrors();
    const std::string file = Files::DataDir() + "/prefs.json";
    Prefs::SetInt("Coins", 3);
    Frames(1);
    EXPECT_NE(Files::ReadFile(file).value_or("").find("\"Coins\": 3"), std::string::npos);

    // Set far above the 30 frames that follow, so the disk keeps failing throughout.
    Files::FailNextOperations(1000);
    Prefs::SetInt("Coins", 4);
    Frames(30);
    EXPECT_EQ(Log::ErrorCount(), 1) << "one failed write, not one a frame";
    Prefs::SetInt("Coins", 5);
    Frames(1);
    EXPECT_EQ(Log::ErrorCount(), 2) << "a new change tries again";

    // The disk works again before the quit, and 5 is still only in memory, so finding it in the
    // file shows that quitting saved it.
    Files::FailNextOperations(0);
    host.reset();  // quit
    EXPECT_NE(Files::ReadFile(file).value_or("").find("\"Coins\": 5"), std::string::npos);
}

}  // namespace
