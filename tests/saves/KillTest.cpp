// A run killed at any moment while it saves: a child process saves the three stores over and
// over and is killed with SIGKILL at a random time, two hundred times. After every kill each
// file loads and holds the last state the child finished or the one it was writing.

#include "SaveStores.h"

#include "engine/core/Log.h"
#include "engine/storage/Files.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

namespace {

using namespace engine;
namespace fs = std::filesystem;

[[noreturn]] void SaveForever(std::vector<pa::test::SaveStore>& stores, int from) {
    for (int value = from;; ++value) {
        for (auto& store : stores) store.save(value);
    }
}

TEST(KillTest, TwoHundredKillsAtRandomMomentsLeaveEveryFileWholeAndNeverOlder) {
    // A kill, unlike a power cut, keeps what reached the kernel, so a folder in memory shows the
    // same and keeps the test quick.
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path folder = base / ("pa-save-kills-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    Files::SetDataDir(folder.string());
    std::vector<pa::test::SaveStore> stores = pa::test::SaveStores(folder.string());

    // Kills fall anywhere in the first four rounds of saves after the child is up: a round is
    // timed here first.
    auto started = std::chrono::steady_clock::now();
    for (int value = 1; value <= 3; ++value) {
        for (auto& store : stores) ASSERT_TRUE(store.save(value));
    }
    const auto round = (std::chrono::steady_clock::now() - started) / 3;
    long window = std::max<long>(200, std::chrono::duration_cast<std::chrono::microseconds>(round * 4).count());

    std::mt19937 random(20261229);
    std::vector<int> last(stores.size(), 3);
    int changed = 0;  // kills after which some file held a newer state: the child was busy
    for (int kill = 1; kill <= 200; ++kill) {
        const int from = *std::max_element(last.begin(), last.end()) + 1;
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            (void)!::write(ready[1], "!", 1);
            SaveForever(stores, from);
        }
        ::close(ready[1]);
        char byte = 0;
        (void)!::read(ready[0], &byte, 1);
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % window));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << kill;

        bool newer = false;
        for (size_t i = 0; i < stores.size(); ++i) {
            ASSERT_TRUE(Files::Exists(stores[i].file)) << stores[i].name << " vanished at kill " << kill;
            std::optional<int> value = stores[i].load();
            ASSERT_TRUE(value) << stores[i].name << " does not load after kill " << kill << ": "
                               << Files::ReadFile(stores[i].file).value_or("(unreadable)");
            ASSERT_GE(*value, last[i]) << stores[i].name << " went back at kill " << kill;
            newer |= *value > last[i];
            last[i] = *value;
        }
        changed += newer;
        // A kill that found nothing new fell before the child got the processor: on a busy
        // machine the next ones wait longer, so the kills keep landing inside the saves.
        if (!newer) window = std::min<long>(window * 2, 200'000);
    }
    // On a busy machine the child may not be scheduled before some kills; most must still land
    // after it saved something.
    EXPECT_GE(changed, 50) << "too few kills fell while the child was saving";

    // Nothing set aside; of the temporaries the kills left, each run clears the ones before it.
    int damaged = 0, temporaries = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        damaged += name.find(".damaged") != std::string::npos;
        temporaries += name.find(".tmp-") != std::string::npos;
    }
    EXPECT_EQ(damaged, 0);
    EXPECT_LE(temporaries, static_cast<int>(stores.size()));
    EXPECT_EQ(Log::ErrorCount(), 0);
    fs::remove_all(folder);
}

}  // namespace
