// The data directory and whole-file text reads and writes. Every write replaces the file
// atomically, so a crash mid-save never leaves half a file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Storage {
  public:
    /// --data-dir, else $XDG_DATA_HOME/nightguard, else ~/.local/share/nightguard. Created if
    /// missing. Temporary files a killed write left behind ("*.tmp") are removed (logged).
    static void setDataDir(const std::filesystem::path& dir);
    static std::filesystem::path defaultDataDir();
    static const std::filesystem::path& dataDir();
    /// A file name inside the data directory.
    static std::filesystem::path dataPath(std::string_view fileName);
    /// Whether files can be written in the data directory: tried when it is set (a file is made
    /// and removed), false after any failed write. When false, `whyNotWritable` says why.
    static bool writable();
    static const std::string& whyNotWritable();

    static bool exists(const std::filesystem::path& file);
    /// The whole file, or nothing when it cannot be read (logged).
    static std::optional<std::string> readText(const std::filesystem::path& file);
    /// Whether a write waits until its bytes are on the disk.
    enum class Durability {
        /// Synced, file and folder: what a crash of the machine must not lose (progress).
        synced,
        /// Left to the system: for text that can be made again as it was (a seed's copy), since
        /// waiting for the disk costs a start tens of milliseconds. A killed process still never
        /// leaves half a file; a machine that fails may leave the file empty or missing.
        unsynced,
    };
    /// Writes to a temporary file in the same folder, flushes and (unless `unsynced`) syncs it,
    /// renames it over `file` and syncs the folder. Returns false (logged) on failure, leaving the
    /// old file whole.
    static bool writeTextAtomic(const std::filesystem::path& file, std::string_view text,
                                Durability durability = Durability::synced);
    /// The same, with the temporary's path (`file` + ".tmp") and the folder's (`file`'s parent,
    /// empty for the working folder) already worked out: allocates nothing unless it fails.
    static bool writeTextAtomic(const std::filesystem::path& file, const std::filesystem::path& temp,
                                const std::filesystem::path& folder, std::string_view text,
                                Durability durability = Durability::synced);
    /// How many times a write waited for the disk (file or folder) since the program started.
    static int syncCount();
    /// Copies a damaged file to "<name>.corrupt-<UTC time stamp>" beside it (synced, as is the
    /// folder), leaving the file itself in place for an atomic replacement. A file that cannot be
    /// read for copying is renamed instead. Never deletes. Returns the kept path, or nothing when
    /// neither worked (logged).
    static std::optional<std::filesystem::path> keepAside(const std::filesystem::path& file);

  private:
    friend struct TestAccess; // tests/support/TestAccess.h
    /// The next write stops after half its bytes, as if the process died there.
    static void interruptNextWrite();
};

} // namespace platform
