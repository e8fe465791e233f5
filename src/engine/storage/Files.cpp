#include "engine/storage/Files.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace engine::Files {
namespace {

namespace fs = std::filesystem;

constexpr const char* AppFolder = "pocket-arcade";

std::string& DataDirSetting() {
    static std::string folder;
    return folder;
}

int& FailuresLeft() {
    static int count = 0;
    return count;
}

/// Consumes one injected failure; true when this operation must fail.
bool InjectedFailure() {
    if (FailuresLeft() <= 0) return false;
    --FailuresLeft();
    return true;
}

struct FaultPlan {
    int steps = 0;       ///< Taken since the last ClearFaults.
    int failAt = 0;      ///< The step number that fails; 0 for none.
    int failError = 0;
    Operation failOnly = Operation::Count;
    int every[static_cast<int>(Operation::Count)] = {};  ///< An error for every step of a kind.
    bool readOnly = false;
};

FaultPlan& Plan() {
    static FaultPlan plan;
    return plan;
}

/// Counts one step and says whether the fault seam fails it; errno is set when it does.
bool Fails(Operation operation, bool changesFolder = false) {
    FaultPlan& plan = Plan();
    if (plan.readOnly && changesFolder) {
        errno = EACCES;
        return true;
    }
    if (int error = plan.every[static_cast<int>(operation)]) {
        errno = error;
        return true;
    }
    if (plan.failOnly != Operation::Count && plan.failOnly != operation) return false;
    ++plan.steps;
    if (plan.failAt != 0 && plan.steps == plan.failAt) {
        plan.failAt = 0;
        errno = plan.failError;
        return true;
    }
    return false;
}

// The system calls every read and save goes through, each one a step of the fault seam.

int OpenFile(const char* path, int flags, mode_t mode = 0) {
    if (Fails(Operation::Open, (flags & O_CREAT) != 0)) return -1;
    return ::open(path, flags, mode);
}

ssize_t WriteSome(int fd, const char* data, size_t size) {
    if (Fails(Operation::Write)) {
        int error = errno;
        if (size > 1) (void)!::write(fd, data, size / 2);
        errno = error;
        return -1;
    }
    return ::write(fd, data, size);
}

ssize_t ReadSome(int fd, char* data, size_t size) {
    if (Fails(Operation::Read)) return -1;
    return ::read(fd, data, size);
}

int SyncFile(int fd) {
    if (Fails(Operation::Sync)) return -1;
    return ::fsync(fd);
}

int CloseFile(int fd) {
    if (Fails(Operation::Close)) {
        int saved = errno;
        ::close(fd);
        errno = saved;
        return -1;
    }
    return ::close(fd);
}

int RenameFile(const char* from, const char* to) {
    if (Fails(Operation::Rename, true)) return -1;
    return ::rename(from, to);
}

int LinkFile(const char* from, const char* to) {
    if (Fails(Operation::Rename, true)) return -1;
    return ::link(from, to);
}

std::string Reason(int error) {
    return std::strerror(error);
}

std::string ParentFolder(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

bool WriteAll(int fd, std::string_view contents) {
    const char* at = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        ssize_t written = WriteSome(fd, at, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        at += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

/// A new temporary file beside `path` (so that the rename stays on one file system), open for
/// writing. Its name cannot be guessed and it is made only if nothing is there yet, not even a
/// link, so nothing planted at the name is ever written through. -1 with errno on failure.
int CreateTemporary(const std::string& path, std::string& temporary) {
    constexpr int Tries = 8;
    static std::random_device entropy;
    for (int attempt = 0; attempt < Tries; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, "%08x%08x", entropy(), entropy());
        temporary = path + ".tmp-" + std::to_string(::getpid()) + "-" + suffix;
        int fd = OpenFile(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0644);
        if (fd >= 0 || errno != EEXIST) {
            if (fd < 0) temporary.clear();  // not ours: never removed
            return fd;
        }
    }
    temporary.clear();
    errno = EEXIST;
    return -1;
}

bool SyncFolder(const std::string& folder) {
    int fd = OpenFile(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool synced = SyncFile(fd) == 0;
    int saved = errno;
    ::close(fd);
    errno = saved;
    return synced;
}

/// Temporaries of this file that a killed run left behind: once a run, before its first save of
/// the file, so that they do not pile up.
void RemoveLeftTemporaries(const std::string& path) {
    static std::set<std::string> swept;
    static pid_t sweeper = 0;
    if (sweeper != ::getpid()) {  // a forked child is a run of its own
        sweeper = ::getpid();
        swept.clear();
    }
    if (!swept.insert(path).second) return;
    const std::string prefix = fs::path(path).filename().string() + ".tmp-";
    const std::string own = prefix + std::to_string(::getpid()) + "-";
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(ParentFolder(path), error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && !name.starts_with(own)) fs::remove(entry.path(), error);
    }
}

/// Syncs files saved with Durability::Soon, and their folders, off the main thread. The files
/// are already in place: this only makes them survive a power cut.
class BackgroundSyncer {
public:
    /// This process's syncer; a forked child starts one of its own, since the parent's thread
    /// did not come along. Never destroyed: its thread may still be syncing at exit.
    static BackgroundSyncer& Get() {
        static BackgroundSyncer* syncer = nullptr;
        static pid_t owner = 0;
        if (!syncer || owner != ::getpid()) {
            owner = ::getpid();
            syncer = new BackgroundSyncer;
        }
        return *syncer;
    }

    void Add(const std::string& path) {
        std::lock_guard lock(m_mutex);
        if (std::find(m_queue.begin(), m_queue.end(), path) == m_queue.end())
            m_queue.push_back(path);
        if (!m_started) {
            m_started = true;
            std::thread([this] { Run(); }).detach();
        }
        m_wake.notify_one();
    }

    void Finish() {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return m_queue.empty() && !m_busy; });
        if (int error = m_lastError.exchange(0)) {
            Log::Warning("a save is in place but could not be synced: " + Reason(error));
        }
    }

private:
    void Run() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return !m_queue.empty(); });
            std::vector<std::string> paths;
            paths.swap(m_queue);
            m_busy = true;
            lock.unlock();
            for (const std::string& path : paths) {
                if (!SyncPath(path, 0) || !SyncPath(ParentFolder(path), O_DIRECTORY))
                    m_lastError = errno;
            }
            lock.lock();
            m_busy = false;
            m_idle.notify_all();
        }
    }

    /// Not through the fault seam: its plan belongs to the main thread.
    static bool SyncPath(const std::string& path, int flags) {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | flags);
        if (fd < 0) return errno == ENOENT;  // replaced or removed since: nothing left to sync
        bool synced = ::fsync(fd) == 0;
        int saved = errno;
        ::close(fd);
        errno = saved;
        return synced;
    }

    std::mutex m_mutex;
    std::condition_variable m_wake, m_idle;
    std::vector<std::string> m_queue;
    bool m_started = false;
    bool m_busy = false;
    std::atomic<int> m_lastError{0};
};

bool CreateFolders(const std::string& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        Log::Error("cannot make folder " + folder + ": " + error.message());
        return false;
    }
    return true;
}

}  // namespace

const std::string& DataDir() {
    std::string& folder = DataDirSetting();
    if (folder.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        if (xdg && xdg[0] == '/') {
            folder = (fs::path(xdg) / AppFolder).string();
        } else {
            folder = (fs::path(home && home[0] ? home : ".") / ".local/share" / AppFolder).string();
        }
        CreateFolders(folder);
    }
    return folder;
}

void SetDataDir(std::string folder) {
    DataDirSetting() = std::move(folder);
    if (!DataDirSetting().empty()) CreateFolders(DataDirSetting());
}

namespace {
bool WriteAtomic(const std::string& path, std::string_view contents, Durability durability) {
    const std::string folder = ParentFolder(path);
    std::error_code ignored;
    fs::create_directories(folder, ignored);

    RemoveLeftTemporaries(path);
    std::string temporary;
    auto fail = [&](const std::string& step, int error) {
        if (!temporary.empty()) ::unlink(temporary.c_str());
        Log::Error("could not save " + path + " (" + step + "): " + Reason(error) +
                   "; the previous file is kept");
        return false;
    };

    int fd = CreateTemporary(path, temporary);
    if (fd < 0) return fail("create", errno);
    if (InjectedFailure()) {
        ::close(fd);
        return fail("write", ENOSPC);
    }
    if (!WriteAll(fd, contents)) {
        int error = errno;
        ::close(fd);
        return fail("write", error);
    }
    if (durability == Durability::Now && SyncFile(fd) != 0) {
        int error = errno;
        ::close(fd);
        return fail("sync", error);
    }
    if (CloseFile(fd) != 0) return fail("close", errno);
    if (RenameFile(temporary.c_str(), path.c_str()) != 0) return fail("rename", errno);
    if (durability == Durability::Soon) {
        BackgroundSyncer::Get().Add(path);
        return true;
    }
    // The rename itself is only durable once the folder is synced.
    if (!SyncFolder(folder)) {
        Log::Warning("saved " + path + " but could not sync its folder: " + Reason(errno));
    }
    return true;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, std::string_view contents, Durability durability) {
    // Saves run at a frame's end and at quit: whatever goes wrong is reported, never thrown.
    try {
        return WriteAtomic(path, contents, durability);
    } catch (const std::exception& error) {
        Log::Error("could not save " + path + ": " + error.what() + "; the previous file is kept");
        return false;
    }
}

void FinishPendingSyncs() {
    BackgroundSyncer::Get().Finish();
}

namespace {

/// What reading a file found.
struct Reading {
    enum class Kind { Read, Missing, Unreadable, NotAFile } kind = Kind::Missing;
    std::string text;
    std::string reason;  ///< For Unreadable and NotAFile.
};

std::string KindOfFile(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

Reading Read(const std::string& path) {
    Reading reading;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return reading;
        reading.kind = Reading::Kind::Unreadable;
        reading.reason = Reason(errno);
        return reading;
    }
    // Not blocking: a FIFO in a file's place would otherwise hold the open until a writer came.
    int fd = OpenFile(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        reading.kind = errno == ENOENT ? Reading::Kind::Missing : Reading::Kind::Unreadable;
        reading.reason = Reason(errno);
        return reading;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        reading.kind = Reading::Kind::NotAFile;
        reading.reason = KindOfFile(info.st_mode);
        ::close(fd);
        return reading;
    }
    char buffer[16384];
    for (;;) {
        ssize_t got = ReadSome(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            reading.kind = Reading::Kind::Unreadable;
            reading.reason = Reason(errno);
            reading.text.clear();
            ::close(fd);
            return reading;
        }
        if (got == 0) break;
        reading.text.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    reading.kind = Reading::Kind::Read;
    return reading;
}

std::string FileName(const std::string& path) {
    return fs::path(path).filename().string();
}

}  // namespace

std::optional<std::string> ReadFile(const std::string& path) {
    Reading reading = Read(path);
    if (reading.kind != Reading::Kind::Read) return std::nullopt;
    return std::move(reading.text);
}

SavedFile ReadSaved(const std::string& path) {
    Reading reading = Read(path);
    SavedFile saved;
    switch (reading.kind) {
        case Reading::Kind::Read:
            saved.text = std::move(reading.text);
            break;
        case Reading::Kind::Missing:
            break;
        case Reading::Kind::Unreadable:
            // Not damaged: it may read again once the system lets it (permissions, a disk that
            // came back), so it stays exactly as it is.
            saved.writable = false;
            Log::Warning(FileName(path) + " could not be read: " + reading.reason +
                         "; playing from the defaults without saving over it");
            break;
        case Reading::Kind::NotAFile:
            saved.writable = KeepDamaged(path, FileName(path) + " is " + reading.reason +
                                                   ", not a saved file; starting from the defaults");
            break;
    }
    return saved;
}

bool KeepDamaged(const std::string& path, std::string_view why) {
    std::string aside = SetAside(path);
    if (aside.empty()) {
        Log::Warning(std::string(why) + "; it stays where it is and is not saved over");
        return false;
    }
    Log::Warning(std::string(why) + "; the file as found is kept as " + FileName(aside));
    return true;
}

bool Exists(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error);
}

std::string SetAside(const std::string& path) {
    if (InjectedFailure()) {
        Log::Error("could not set aside " + path + ": " + Reason(ENOSPC));
        return {};
    }
    for (int n = 1;; ++n) {
        std::string aside = path + ".damaged-" + std::to_string(n);
        // link() refuses an existing name, so an earlier damaged file is never replaced.
        if (LinkFile(path.c_str(), aside.c_str()) == 0) {
            ::unlink(path.c_str());
            return aside;
        }
        if (errno == EEXIST) continue;
        if (errno == EPERM || errno == EXDEV || errno == ENOTSUP) {
            // File systems without hard links: check, then rename.
            if (Exists(aside)) continue;
            if (RenameFile(path.c_str(), aside.c_str()) == 0) return aside;
        }
        Log::Error("could not set aside " + path + ": " + Reason(errno));
        return {};
    }
}

bool AppendLine(const std::string& path, std::string_view line) {
    if (InjectedFailure()) {
        Log::Error("could not append to " + path + ": " + Reason(ENOSPC));
        return false;
    }
    std::error_code ignored;
    fs::create_directories(ParentFolder(path), ignored);
    int fd = OpenFile(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("could not append to " + path + ": " + Reason(errno));
        return false;
    }
    std::string whole(line);
    whole += '\n';
    bool written = WriteAll(fd, whole);
    int error = errno;
    ::close(fd);
    if (!written) Log::Error("could not append to " + path + ": " + Reason(error));
    return written;
}

bool MakeFolders(const std::string& folder) {
    if (InjectedFailure()) {
        Log::Error("cannot make folder " + folder + ": " + Reason(ENOSPC));
        return false;
    }
    return CreateFolders(folder);
}

void FailNextOperations(int count) {
    FailuresLeft() = count;
}

void FailStep(int nth, int error, Operation only) {
    FaultPlan& plan = Plan();
    plan.failAt = plan.steps + nth;
    plan.failError = error;
    plan.failOnly = only;
    if (only != Operation::Count) {
        // Counting one kind only: number from its own next step.
        plan.steps = 0;
        plan.failAt = nth;
    }
}

void FailEvery(Operation operation, int error) {
    Plan().every[static_cast<int>(operation)] = error;
}

void ActReadOnly() {
    Plan().readOnly = true;
}

void ClearFaults() {
    Plan() = FaultPlan{};
    FailuresLeft() = 0;
}

int StepsTaken() {
    return Plan().steps;
}

}  // namespace engine::Files
