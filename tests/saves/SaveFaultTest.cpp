// The three saved stores (preferences, the puzzle record, the cannon record) on a disk that
// fails: whichever step of a save goes wrong, the file holds the old or the new state, the
// failure is logged and the save says so.

#include "SaveStores.h"

#include "engine/core/Log.h"
#include "engine/storage/Files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <tuple>

namespace {

using namespace engine;
using pa::test::SaveStore;
namespace fs = std::filesystem;

class SaveFaultTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("pa-save-faults-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        Files::SetDataDir(folder.string());
        store = pa::test::SaveStores(folder.string())[static_cast<size_t>(GetParam())];
        Log::ResetErrorCount();
    }
    void TearDown() override {
        Files::ClearFaults();
        Log::ResetErrorCount();
        fs::remove_all(folder);
    }
    /// Files in the folder other than the store's own: temporaries left behind, set-aside copies.
    int Strays() const {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(folder)) count += entry.path() != store.file;
        return count;
    }
    fs::path folder;
    SaveStore store;
};

TEST_P(SaveFaultTest, FailingEachStepOfASaveInTurnLeavesTheOldOrTheNewState) {
    ASSERT_TRUE(store.save(1));
    Files::ClearFaults();
    ASSERT_TRUE(store.save(2));
    const int steps = Files::StepsTaken();
    ASSERT_GE(steps, 5) << "open, write, sync, close and rename at least";

    int kept = 2;
    int refused = 0;
    for (int step = 1; step <= steps; ++step) {
        const int next = kept + 1;
        Files::ClearFaults();
        Log::ResetErrorCount();
        Files::FailStep(step, EIO);
        const bool saved = store.save(next);
        const int errors = Log::ErrorCount();
        Files::ClearFaults();

        const std::optional<int> read = store.load();
        ASSERT_TRUE(read) << store.name << ": step " << step << " left a file that does not load";
        if (saved) {
            EXPECT_EQ(*read, next) << store.name << ": step " << step << " said saved";
            kept = next;
        } else {
            EXPECT_EQ(*read, kept) << store.name << ": step " << step << " said not saved";
            EXPECT_GE(errors, 1) << store.name << ": step " << step << " failed without a word";
            ++refused;
        }
        EXPECT_EQ(Strays(), 0) << store.name << ": step " << step << " left a file behind";
    }
    EXPECT_GE(refused, 5) << "every step up to the rename fails the save";
}

TEST_P(SaveFaultTest, AFullDiskAndAReadOnlyFolderKeepTheOldFileAndSaySo) {
    ASSERT_TRUE(store.save(7));
    struct Case {
        const char* what;
        void (*fault)();
        const char* says;
    };
    const Case cases[] = {
        {"full disk", [] { Files::FailEvery(Files::Operation::Write, ENOSPC); }, "No space left"},
        {"read-only folder", [] { Files::ActReadOnly(); }, "Permission denied"},
    };
    for (const Case& c : cases) {
        std::string logged;
        int sink = Log::AddSink([&](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) logged += std::string(text) + "\n";
        });
        c.fault();
        EXPECT_FALSE(store.save(8)) << store.name << ", " << c.what;
        Files::ClearFaults();
        Log::RemoveSink(sink);
        EXPECT_NE(logged.find(c.says), std::string::npos) << store.name << ", " << c.what << ": " << logged;
        EXPECT_EQ(store.load(), 7) << store.name << ", " << c.what;
        EXPECT_EQ(Strays(), 0) << store.name << ", " << c.what;
    }
}

TEST_P(SaveFaultTest, ADamagedFileThatCannotBeMovedAsideIsNeverSavedOver) {
    // An unreadable file and a read-only folder: the store plays from its defaults and keeps
    // its hands off the file, so that nothing more is lost.
    Files::WriteFileAtomic(store.file, "{\"damaged");
    Files::ActReadOnly();
    std::optional<int> read = store.load();
    EXPECT_EQ(read, std::nullopt) << store.name << " loaded the defaults";
    EXPECT_FALSE(store.save(3));
    Files::ClearFaults();
    EXPECT_EQ(Files::ReadFile(store.file), "{\"damaged") << store.name;

    // Once the folder can be written again the file is moved aside and play goes on.
    EXPECT_EQ(store.load(), std::nullopt);
    EXPECT_TRUE(store.save(4));
    EXPECT_EQ(Files::ReadFile(store.file + ".damaged-1"), "{\"damaged") << store.name;
    EXPECT_EQ(store.load(), 4);
}

TEST_P(SaveFaultTest, AFileThatIsThereButCannotBeReadIsKeptNotReplacedByTheDefaults) {
    // A read that fails (a failing disk, no permission) says what the system said and does not
    // call the file damaged: it stays as it is, is never saved over, and reads again later.
    ASSERT_TRUE(store.save(5));
    const std::string saved = *Files::ReadFile(store.file);
    for (auto [operation, error, says] : {std::tuple{Files::Operation::Read, EIO, "Input/output error"},
                                          std::tuple{Files::Operation::Open, EACCES, "Permission denied"}}) {
        std::string logged;
        int sink = Log::AddSink([&](LogLevel, std::string_view text) { logged += std::string(text) + "\n"; });
        Files::FailEvery(operation, error);
        EXPECT_EQ(store.load(), std::nullopt) << store.name;
        Files::ClearFaults();
        EXPECT_FALSE(store.save(6)) << store.name;
        Log::RemoveSink(sink);
        EXPECT_NE(logged.find(says), std::string::npos) << store.name << ": " << logged;
        EXPECT_EQ(logged.find("damaged"), std::string::npos) << store.name << ": " << logged;
        EXPECT_EQ(Files::ReadFile(store.file), saved) << store.name;
        EXPECT_FALSE(Files::Exists(store.file + ".damaged-1")) << store.name;
        EXPECT_EQ(store.load(), 5) << store.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, SaveFaultTest, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(pa::test::StoreNames[info.param]);
                         });

}  // namespace
