#pragma once
// Files on disk. Every saved file goes through WriteFileAtomic: a temporary file beside it,
// synced, then renamed over it, so a crash leaves the old or the new file and never half of one.

#include <optional>
#include <string>
#include <string_view>

namespace engine::Files {

/// The folder for saved data: $XDG_DATA_HOME/pocket-arcade (or ~/.local/share/pocket-arcade),
/// unless the app was started with --data-dir. Made on first use.
const std::string& DataDir();
void SetDataDir(std::string folder);

/// Writes atomically; on failure logs the reason, leaves the old file and returns false.
bool WriteFileAtomic(const std::string& path, std::string_view contents);
std::optional<std::string> ReadFile(const std::string& path);
bool Exists(const std::string& path);
/// Moves a damaged file aside as "<name>.damaged-<n>" so that it is never overwritten.
std::string SetAside(const std::string& path);
/// Appends one line (made for logs; not atomic).
bool AppendLine(const std::string& path, std::string_view line);
bool MakeFolders(const std::string& folder);

/// For tests: makes the next `count` writing operations (writes, appends, setting aside, making
/// folders) fail, as a full disk would. Reads are not counted.
void FailNextOperations(int count);

}  // namespace engine::Files
