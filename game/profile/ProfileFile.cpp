/*
 * Moves a store's whole file between disk and memory and falls back to the seed when the file
 * cannot be used. Both reads go through load(), which yields clear text or a reason; the reads
 * then judge the content and hand any failure to recover(). All writes end in write(), which
 * enciphers when asked and picks no durability itself. Each read or write finishes by noting the
 * file's stamp, which unchangedSinceLastUse later compares with the disk.
 */
#include "game/profile/ProfileFile.h"

#include "game/profile/EncryptHelper.h"
#include "platform/core/Config.h"
#include "platform/core/Log.h"
#include "platform/core/Storage.h"
#include "platform/engine/Resources.h"

#include <sys/stat.h>

namespace game {

namespace log = platform::log;

StoreSettings storeSettings(std::string_view storeName) {
    loadDefaultConfigIfNeeded();
    const std::string base = "stores/" + std::string(storeName) + "/";
    StoreSettings settings;
    settings.clearFile = platform::Config::getBool(base + "clearFile", false);
    settings.encrypted = platform::Config::getBool(base + "encrypted", false);
    return settings;
}

void loadDefaultConfigIfNeeded() {
    platform::Config::loadIfNeeded(platform::Resources::assetsDir() / "config.json");
}

/// What a read found: the usable clear text, or why there is none.
struct ProfileFile::Loaded {
    std::optional<std::string> text;
    std::string why;
    bool missing = false;           // no file: nothing to keep aside
    bool cipherUnavailable = false; // the file may be fine; this build cannot decipher it
};

// The path is resolved in the body because resolvePath reads the fileName member, which must be
// set by then.
ProfileFile::ProfileFile(std::string fileName, std::string resourceLoadfilePath, StoreSettings settings)
    : clearFile(settings.clearFile), encrypted(settings.encrypted),
      resourceLoadfilePath(std::move(resourceLoadfilePath)), fileName(std::move(fileName)) {
    resolvePath();
}

// A later change to fileName has no effect on reads and writes until this runs again, since they
// use the path held in m_target.
void ProfileFile::resolvePath() {
    m_target.setPath(platform::Storage::dataPath(fileName));
    persistentFilePath = m_target.path().string();
}

bool ProfileFile::exists() const {
    return platform::Storage::exists(m_target.path());
}

std::optional<std::string> ProfileFile::seedText() const {
    if (resourceLoadfilePath.empty()) {
        log::error("profile file {} has no seed resource", fileName);
        return std::nullopt;
    }
    return platform::Resources::loadText(resourceLoadfilePath);
}

// False covers both a file that was already there and a failed creation, so it does not tell the
// caller that a file exists.
bool ProfileFile::checkAndCreate() {
    if (exists() && !clearFile)
        return false;
    const auto seed = seedText();
    if (!seed) {
        log::error("cannot create {}: its seed is missing", persistentFilePath);
        return false;
    }
    // Overwriting an existing file takes the synced write, while a new file takes the cheaper
    // unsynced one, as its content can be made again from the seed.
    return exists() ? writeText(*seed) : writeSeed(*seed);
}

// Any failure of stat gives the empty stamp, not just a missing file. Times are joined into one
// count of nanoseconds: 5 s and 20 ns become 5000000020. The change time is kept as well because
// an edit can put the modification time back.
ProfileFile::Stamp ProfileFile::stamp() const {
    struct ::stat st {};
    if (::stat(persistentFilePath.c_str(), &st) != 0)
        return {};
    constexpr std::int64_t kNano = 1'000'000'000;
    return {.exists = true,
            .device = static_cast<std::uint64_t>(st.st_dev),
            .inode = static_cast<std::uint64_t>(st.st_ino),
            .size = static_cast<std::uint64_t>(st.st_size),
            .modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * kNano + st.st_mtim.tv_nsec,
            .changed = static_cast<std::int64_t>(st.st_ctim.tv_sec) * kNano + st.st_ctim.tv_nsec};
}

bool ProfileFile::unchangedSinceLastUse() const {
    // The `exists` test matters: two stamps of a missing file compare equal, and without it a file
    // that is still missing would count as unchanged.
    return m_lastUse && m_lastUse->exists && *m_lastUse == stamp();
}

ProfileFile::Loaded ProfileFile::load() {
    ++m_reads;
    Loaded loaded;
    // Tested before the file's existence, so with an unusable cipher even a missing file is
    // reported this way and recover() writes nothing.
    if (encrypted && !EncryptHelper::ready()) {
        loaded.cipherUnavailable = true;
        loaded.why = "the cipher settings are unusable";
        return loaded;
    }
    if (!exists()) {
        loaded.missing = true;
        loaded.why = "it is missing";
        return loaded;
    }
    auto raw = platform::Storage::readText(m_target.path());
    if (!raw) {
        loaded.why = "it cannot be read";
        return loaded;
    }
    // Room for the writes to come: an indented rewrite of a compact file is longer than it.
    m_target.reserve(2 * raw->size());
    if (!encrypted) {
        loaded.text = std::move(raw);
        return loaded;
    }
    loaded.text = EncryptHelper::Decrypt(*raw, &loaded.why);
    return loaded;
}

// Keeps the bad file aside, says so in one line, and puts the seed in its place. Returns the seed
// text, which the store then starts from.
std::optional<std::string> ProfileFile::recover(const Loaded& failed) {
    // The seed is fetched before any branch, because every outcome returns it, even when it could
    // not be written to disk.
    auto seed = seedText();
    const char* start = seed ? "starting from its seed" : "and its seed is missing too";
    if (failed.cipherUnavailable) {
        // The file is probably fine: leave it for a build with the right settings, and write nothing.
        log::error(
            "profile file {} cannot be deciphered because {}; the file is left as it is, {} for this run",
            persistentFilePath, failed.why, start);
        return seed;
    }
    if (failed.missing) {
        log::warn("profile file {} is missing; {}", persistentFilePath, start);
        if (seed)
            writeSeed(*seed);
        return seed;
    }
    // Copied aside first, replaced atomically after: a kill between the two leaves the file whole.
    const auto kept = platform::Storage::keepAside(persistentFilePath);
    // Without a copy the file is not overwritten, since it may be the only trace of the player's
    // data.
    if (!kept) {
        log::error("profile file {} cannot be used ({}) nor kept aside; it is left in place, {}",
                   persistentFilePath, failed.why, start);
        return seed;
    }
    // With no seed nothing is written: the unusable file stays in place beside its copy, and the
    // next read fails on it again.
    const bool replaced = seed && writeText(*seed);
    log::error("profile file {} cannot be used ({}); kept it as {}, {}{}", persistentFilePath, failed.why,
               kept->string(), start,
               seed && !replaced ? " (the seed could not be written in its place)" : "");
    return seed;
}

std::optional<std::string> ProfileFile::readText(const TextCheck& usable) {
    // Its destructor runs as the function returns, after any write made by recover(), so the stamp
    // describes the file as the read left it.
    const NoteUse noteUse{*this};
    Loaded loaded = load();
    if (loaded.text) {
        // An empty check accepts any text.
        if (!usable || usable(*loaded.text))
            return std::move(loaded.text);
        loaded.why = "its content is not what the game expects";
    }
    auto seed = recover(loaded);
    // The seed must pass the same check as the file; if it fails, the caller gets nothing and has
    // to choose its own start.
    if (seed && usable && !usable(*seed)) {
        log::error("the seed of {} is not usable either", fileName);
        return std::nullopt;
    }
    return seed;
}

std::optional<platform::Json> ProfileFile::readJson(const JsonCheck& usable) {
    const NoteUse noteUse{*this};
    Loaded loaded = load();
    if (loaded.text) {
        auto tree = platform::parseJson(*loaded.text, &loaded.why);
        if (tree && (!usable || usable(*tree)))
            return tree;
        // Set only when parsing succeeded; otherwise parseJson has already put its own reason in
        // `why`, which the log line should keep.
        if (tree)
            loaded.why = "it does not hold the data the game expects";
    }
    const auto seed = recover(loaded);
    if (!seed)
        return std::nullopt;
    auto tree = platform::parseJson(*seed);
    if (!tree || (usable && !usable(*tree))) {
        log::error("the seed of {} ({}) is not usable either", fileName, resourceLoadfilePath);
        return std::nullopt;
    }
    return tree;
}

bool ProfileFile::writeJson(const platform::Json& tree, bool pretty) {
    // Replacing bad UTF-8 instead of throwing: a save must never take the game down.
    m_target.buildJson(tree, pretty ? 2 : -1);
    return writeText(m_target.text());
}

bool ProfileFile::writeText(std::string_view text) {
    return write(text, platform::Storage::Durability::synced);
}

bool ProfileFile::writeSeed(std::string_view text) {
    return write(text, platform::Storage::Durability::unsynced);
}

// The stamp is noted after failures too, and after a success it keeps the store's own write from
// looking like a change made by something else.
bool ProfileFile::write(std::string_view text, platform::Storage::Durability durability) {
    const NoteUse noteUse{*this};
    if (!encrypted)
        return m_target.write(text, durability);
    const auto cipherText = EncryptHelper::Encrypt(text);
    // A cipher failure ends the save instead of writing clear text, which a later read would try
    // to decipher and then set aside as unusable.
    if (!cipherText) {
        log::error("cannot save {}: the profile cipher is unusable; the file is left as it was",
                   persistentFilePath);
        return false;
    }
    return m_target.write(*cipherText, durability);
}

} // namespace game
