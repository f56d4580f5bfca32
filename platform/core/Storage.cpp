/*
 * Replaces whole files by writing a temporary beside the target, syncing it when asked, and
 * renaming it over the old file, so a reader finds either the old text or the new. The data
 * directory and its writable state are shared by the whole process: setting the directory creates
 * it, clears leftovers and tries a write, and the first use of an unset directory does this with
 * the default. A later failed write directly in that directory marks it unwritable until it is set
 * again. Damaged files are copied aside under a name not yet taken, through a temporary of their
 * own.
 */
#include "platform/core/Storage.h"

#include "platform/core/Log.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {
fs::path g_dataDir;
bool g_interruptNextWrite = false;
bool g_writable = true;
std::string g_whyNotWritable;

void markNotWritable(std::string why) {
    g_writable = false;
    g_whyNotWritable = std::move(why);
}

// Only a failed write in the data directory says that progress cannot be saved.
void noteFailedWrite(const fs::path& file, std::string why) {
    // Only the file's immediate folder is compared, so a failure in a subfolder leaves the state
    // alone. Both paths are normalised as text, without touching the disk.
    if (file.parent_path().lexically_normal() == g_dataDir.lexically_normal())
        markNotWritable(std::move(why));
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // A write may take fewer bytes than asked, so the loop moves on by what was taken: 10
        // bytes with 4 written leaves 6 for the next round. EINTR means a signal came before
        // anything was written, and the same bytes are tried again.
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::atomic<int> g_syncs{0};

int syncFile(int fd) {
    // Counted before the result is known, so syncs that fail are included.
    ++g_syncs;
    return ::fsync(fd);
}

// A rename is durable only once its folder is synced.
void syncDirectory(const fs::path& dir) {
    // An empty path stands for the working folder. Failure to open or sync the folder is not
    // reported: by then the rename has been done.
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    syncFile(fd);
    ::close(fd);
}

// Copies `from` to the new file `to`, synced; false (and no `to`) when it could not.
bool copySynced(const fs::path& from, const fs::path& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    // O_EXCL makes this fail when the target exists, so an existing file is not overwritten. This
    // return also skips the removal below, which is only for a file created here.
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A read of 0 is the end of the file and a success; a negative one is an error.
            ok = n == 0;
            break;
        }
        if (!writeAll(out, buffer, static_cast<std::size_t>(n))) {
            ok = false;
            break;
        }
    }
    ok = ok && syncFile(out) == 0;
    ::close(in);
    ::close(out);
    if (!ok) {
        std::error_code ec;
        fs::remove(to, ec);
    }
    return ok;
}

void removeLeftoverTemporaries(const fs::path& dir) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& file = it->path();
        // Matches the last extension only, so "settings.json.tmp" goes and "settings.json" stays.
        if (file.extension() != ".tmp" || !it->is_regular_file(ec))
            continue;
        std::error_code removed;
        if (fs::remove(file, removed))
            log::warn("removed {}, left by a write that did not finish", file.string());
    }
}
// A folder can exist and still refuse new files (read-only mount, another owner): try one.
void probeWritable(const fs::path& dir) {
    // The .tmp ending lets the leftover sweep remove a probe that a killed process left behind.
    const fs::path probe = dir / ".write-probe.tmp";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        markNotWritable(std::strerror(errno));
        log::error("cannot write in data directory {}: {}", dir.string(), g_whyNotWritable);
        return;
    }
    ::close(fd);
    std::error_code ec;
    fs::remove(probe, ec);
}
} // namespace

fs::path Storage::defaultDataDir() {
    // A variable that is set but empty counts as unset and falls through to the next choice.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return fs::path(xdg) / "nightguard";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "nightguard";
    return fs::current_path() / "nightguard-data";
}

void Storage::setDataDir(const fs::path& dir) {
    g_dataDir = dir;
    std::error_code ec;
    fs::create_directories(dir, ec);
    // The state of the previous directory is cleared before the new one is tried, so an old
    // failure does not carry over.
    g_writable = true;
    g_whyNotWritable.clear();
    if (ec) {
        log::error("cannot create data directory {}: {}", dir.string(), ec.message());
        markNotWritable(ec.message());
        return;
    }
    removeLeftoverTemporaries(dir);
    probeWritable(dir);
}

bool Storage::writable() {
    return g_writable;
}

const std::string& Storage::whyNotWritable() {
    return g_whyNotWritable;
}

const fs::path& Storage::dataDir() {
    // The first use sets up the default directory, so this getter can create folders, remove
    // leftovers and write log lines.
    if (g_dataDir.empty())
        setDataDir(defaultDataDir());
    return g_dataDir;
}

fs::path Storage::dataPath(std::string_view fileName) {
    return dataDir() / fs::path(fileName);
}

bool Storage::exists(const fs::path& file) {
    // The error code form does not throw; a path that cannot be examined, or that is a folder,
    // counts as not existing.
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

std::optional<std::string> Storage::readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        log::warn("cannot read {}: {}", file.string(), std::strerror(errno));
        return std::nullopt;
    }
    std::ostringstream buffer;
    // An empty file sets the fail state on the buffer, not on the input, so it returns an empty
    // string and not nothing.
    buffer << in.rdbuf();
    if (in.bad()) {
        log::warn("error while reading {}", file.string());
        return std::nullopt;
    }
    return std::move(buffer).str();
}

int Storage::syncCount() {
    return g_syncs;
}

bool Storage::writeTextAtomic(const fs::path& file, std::string_view text, Durability durability) {
    return writeTextAtomic(file, file.string() + ".tmp", file.parent_path(), text, durability);
}

bool Storage::writeTextAtomic(const fs::path& file, const fs::path& temp, const fs::path& folder,
                              std::string_view text, Durability durability) {
    const bool synced = durability == Durability::synced;
    std::error_code ec;
    if (!folder.empty())
        fs::create_directories(folder, ec);
    // The temporary must be on the same file system as the target, or the rename would fail. A
    // folder that could not be created shows up here as a failed open.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        const std::string why = std::strerror(errno);
        noteFailedWrite(file, why);
        log::error("cannot write {}: {}", temp.string(), why);
        return false;
    }
    if (g_interruptNextWrite) {
        g_interruptNextWrite = false;
        // Leaves a temporary with half the bytes, such as 5 of 10, and the target untouched. The
        // writable state stays as it was, because a process that died could not have changed it.
        writeAll(fd, text.data(), text.size() / 2);
        ::close(fd);
        return false;
    }
    // The sync comes before the rename; otherwise a machine crash could leave the new name on a
    // file whose bytes had not reached the disk.
    const bool written = writeAll(fd, text.data(), text.size()) && (!synced || syncFile(fd) == 0);
    // Saved at once, because close may change errno before the message is made.
    const int savedErrno = errno;
    ::close(fd);
    if (!written) {
        noteFailedWrite(file, std::strerror(savedErrno));
        log::error("cannot write {}: {}", temp.string(), std::strerror(savedErrno));
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, file, ec);
    if (ec) {
        noteFailedWrite(file, ec.message());
        log::error("cannot replace {}: {}", file.string(), ec.message());
        fs::remove(temp, ec);
        return false;
    }
    if (synced)
        syncDirectory(folder);
    return true;
}

std::optional<fs::path> Storage::keepAside(const fs::path& file) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    fs::path kept = file.string() + ".corrupt-" + stamp;
    // Two failures within one second must not overwrite the first kept file.
    for (int n = 2; exists(kept); ++n)
        kept = file.string() + ".corrupt-" + stamp + "-" + std::to_string(n);
    // Copied under a temporary name first: a kill mid-copy must not leave half a file that reads
    // as the kept original (the leftover is removed at the next start).
    const fs::path partial = kept.string() + ".tmp";
    std::error_code ec;
    bool copied = copySynced(file, partial);
    if (copied) {
        fs::rename(partial, kept, ec);
        copied = !ec;
    }
    // Without a copy the original itself is moved, so after this path nothing is left under the
    // old name. If the move fails too, the file stays where it was.
    if (!copied) {
        fs::remove(partial, ec);
        ec.clear();
        fs::rename(file, kept, ec);
        if (ec) {
            log::error("cannot keep {} aside: {}", file.string(), ec.message());
            return std::nullopt;
        }
    }
    // Makes the new name durable, whether it came from the copy or from the move.
    syncDirectory(kept.parent_path());
    return kept;
}

void Storage::interruptNextWrite() {
    g_interruptNextWrite = true;
}

} // namespace platform
