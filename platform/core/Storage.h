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
    /// --data-dir, else $XDG_DATA_HOME/nightguard, else ~/.local/share/nightguard. Created if missing.
    static void setDataDir(const std::filesystem::path& dir);
    static std::filesystem::path defaultDataDir();
    static const std::filesystem::path& dataDir();
    /// A file name inside the data directory.
    static std::filesystem::path dataPath(std::string_view fileName);

    static bool exists(const std::filesystem::path& file);
    /// The whole file, or nothing when it cannot be read (logged).
    static std::optional<std::string> readText(const std::filesystem::path& file);
    /// Writes to a temporary file in the same folder, flushes and syncs it, and renames it over
    /// `file`. Returns false (logged) on failure, leaving the old file whole.
    static bool writeTextAtomic(const std::filesystem::path& file, std::string_view text);
    /// Renames a damaged file to "<name>.corrupt-<UTC time stamp>" beside it, never deleting it.
    /// Returns the new path, or nothing when the rename failed (logged).
    static std::optional<std::filesystem::path> keepAside(const std::filesystem::path& file);

  private:
    friend struct TestAccess; // tests/support/TestAccess.h
    /// The next write stops after half its bytes, as if the process died there.
    static void interruptNextWrite();
};

} // namespace platform
