#pragma once
// Files on disk. Every saved file goes through WriteFileAtomic: a temporary file beside it,
// synced, then renamed over it, so a crash leaves the old or the new file and never half of one.
// Saves made during play may leave the syncing to a background thread (Durability::Soon).

#include <optional>
#include <string>
#include <string_view>

namespace engine::Files {

/// The folder for saved data: $XDG_DATA_HOME/pocket-arcade (or ~/.local/share/pocket-arcade),
/// unless the app was started with --data-dir. Made on first use.
const std::string& DataDir();
void SetDataDir(std::string folder);

/// How soon a save must survive a power cut. Either way the new contents are in place, whole,
/// when the write returns, so a run that is killed or crashes afterwards finds them.
enum class Durability {
    Now,   ///< Synced before it is renamed into place and the folder synced after: the caller
           ///< waits for the disk, which can take hundreds of milliseconds on a busy one.
    Soon,  ///< Renamed into place at once and synced by a background thread moments later, for
           ///< saves made in the middle of play.
};

/// Writes atomically; on failure logs the reason, leaves the old file and returns false.
bool WriteFileAtomic(const std::string& path, std::string_view contents,
                     Durability durability = Durability::Now);
/// Waits until the background thread has synced every save made with Durability::Soon.
void FinishPendingSyncs();
/// The whole of a regular file; none when it is missing, cannot be read or is not a regular
/// file. Never blocks on a FIFO or a device.
std::optional<std::string> ReadFile(const std::string& path);
bool Exists(const std::string& path);
/// Moves a damaged file aside as "<name>.damaged-<n>" so that it is never overwritten.
std::string SetAside(const std::string& path);

/// A saved file as its store found it at load.
struct SavedFile {
    std::optional<std::string> text;  ///< The contents; none when there is nothing to read.
    /// False when a file is there that could not be read or moved aside: the store plays from
    /// its defaults and must never write over it.
    bool writable = true;
};
/// Reads the save `path` of a store. Missing: no text. A file that is there but cannot be
/// opened or read (permissions, a failing disk) is left as it is and reported with the
/// system's reason; anything other than a regular file (a FIFO, a folder) is reported and set
/// aside. Logs each of these as a warning.
SavedFile ReadSaved(const std::string& path);
/// Sets aside a save whose contents could not be used, logging `why` (which names the file or
/// the member) and where the file went. False when it could not be moved: it stays in place
/// and must never be written over.
bool KeepDamaged(const std::string& path, std::string_view why);
/// Appends one line (made for logs; not atomic).
bool AppendLine(const std::string& path, std::string_view line);
bool MakeFolders(const std::string& folder);

/// For tests: makes the next `count` writing operations (writes, appends, setting aside, making
/// folders) fail, as a full disk would. Reads are not counted.
void FailNextOperations(int count);

/// The steps a read or a save is made of, as the fault seam counts them.
enum class Operation { Open, Read, Write, Sync, Close, Rename, Count };

/// For tests: the `nth` step from now (1 is the next one; any kind when `only` is Count) fails
/// with `error`, once. A failed write first writes half of what it was given, as a disk that
/// fills up mid-write does.
void FailStep(int nth, int error, Operation only = Operation::Count);
/// For tests: every step of this kind fails with `error` until ClearFaults (ENOSPC on Write is
/// a full disk).
void FailEvery(Operation operation, int error);
/// For tests: every folder acts as a read-only one until ClearFaults: files can be read, but
/// creating, renaming and linking them fails with EACCES.
void ActReadOnly();
void ClearFaults();
/// Steps taken since the last ClearFaults, so that a test can fail each of them in turn.
int StepsTaken();

}  // namespace engine::Files
