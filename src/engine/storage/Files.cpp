#include "engine/storage/Files.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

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
        ssize_t written = ::write(fd, at, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        at += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

bool SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool synced = ::fsync(fd) == 0;
    int saved = errno;
    ::close(fd);
    errno = saved;
    return synced;
}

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

bool WriteFileAtomic(const std::string& path, std::string_view contents) {
    const std::string folder = ParentFolder(path);
    std::error_code ignored;
    fs::create_directories(folder, ignored);

    // Beside the target, so that the rename stays on one file system.
    const std::string temporary = path + ".tmp-" + std::to_string(::getpid());
    auto fail = [&](const std::string& step, int error) {
        ::unlink(temporary.c_str());
        Log::Error("could not save " + path + " (" + step + "): " + Reason(error) +
                   "; the previous file is kept");
        return false;
    };

    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
    if (::fsync(fd) != 0) {
        int error = errno;
        ::close(fd);
        return fail("sync", error);
    }
    if (::close(fd) != 0) return fail("close", errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail("rename", errno);
    // The rename itself is only durable once the folder is synced.
    if (!SyncFolder(folder)) {
        Log::Warning("saved " + path + " but could not sync its folder: " + Reason(errno));
    }
    return true;
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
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
        if (::link(path.c_str(), aside.c_str()) == 0) {
            ::unlink(path.c_str());
            return aside;
        }
        if (errno == EEXIST) continue;
        if (errno == EPERM || errno == EXDEV || errno == ENOTSUP) {
            // File systems without hard links: check, then rename.
            if (Exists(aside)) continue;
            if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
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
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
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

}  // namespace engine::Files
