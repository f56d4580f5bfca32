// The life cycle every profile store shares: the file's place in the data directory, its creation
// from a seed resource, and whole-file reads and writes, enciphered when the store says so.
//
// A store is a Behaviour that also is a ProfileFile (so `clearFile`, `encrypted`, `fileName`, ...
// are the store's own fields), or holds one. Reads never fail silently and never crash the game:
// a file that cannot be read, deciphered, parsed or understood is kept aside (copied to
// "<name>.corrupt-<time stamp>", never deleted), reported in one log line, and replaced by the
// seed, whose data the read then returns. Writes replace the file atomically.
#pragma once

#include "platform/core/AtomicFile.h"
#include "platform/core/Json.h"
#include "platform/core/Storage.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// A store's two editor-set flags, authored in the configuration under "stores/<store name>".
struct StoreSettings {
    bool clearFile = false; // recreate the file from its seed every time the store is created
    bool encrypted = false; // the file holds the profile cipher's text
};

/// The flags of `storeName` ("CoinManager", "WeaponManager", ...) from the loaded configuration;
/// a missing or bad value is logged and false is used.
StoreSettings storeSettings(std::string_view storeName);

/// Loads assets/config.json when nothing has loaded a configuration yet (tests, tools).
void loadDefaultConfigIfNeeded();

class ProfileFile {
  public:
    /// Tells whether a read's content is what the store can use; false sends the file aside.
    using TextCheck = std::function<bool(std::string_view text)>;
    using JsonCheck = std::function<bool(const platform::Json& tree)>;

    /// `resourceLoadfilePath` is the seed resource ("Files/level"), or "" for a store whose seed
    /// is not a resource (it overrides seedText()).
    ProfileFile(std::string fileName, std::string resourceLoadfilePath, StoreSettings settings);
    virtual ~ProfileFile() = default;

    bool clearFile = false;
    bool encrypted = false;
    std::string resourceLoadfilePath;
    std::string fileName;
    std::string persistentFilePath; // data directory + "/" + fileName, set by resolvePath

    /// Computes persistentFilePath from the data directory and fileName, with the paths and the
    /// buffer every later write reuses. The constructor does it once; a store does it again at
    /// creation, after its editor-set values are in place.
    void resolvePath();
    bool exists() const;

    /// When the file is missing or clearFile is set, writes the seed text unchanged (enciphered
    /// when `encrypted`). True when it wrote the seed just now.
    bool checkAndCreate();

    /// The whole file, deciphered when `encrypted`, parsed. With recovery (see above); nothing
    /// only when even the seed cannot be used.
    std::optional<platform::Json> readJson(const JsonCheck& usable = {});
    /// Pretty-printed (indented) or compact JSON, enciphered when `encrypted`, written atomically.
    /// False (logged) when nothing was written; the old file is then whole. The text is built in
    /// a buffer the store keeps, so a clear write allocates nothing once the buffer is as large
    /// as the file (reads make room for twice what they read).
    bool writeJson(const platform::Json& tree, bool pretty);

    /// The whole file as text, deciphered when `encrypted`, with the same recovery as readJson.
    std::optional<std::string> readText(const TextCheck& usable = {});
    /// Writes `text` as the whole file (enciphered when `encrypted`), atomically.
    bool writeText(std::string_view text);
    /// Writes the seed's text as the file when there is none: it is made again as it was after a
    /// machine failure, so the start does not wait for the disk (see Storage::Durability).
    bool writeSeed(std::string_view text);

    /// The starting text of the file: the seed resource's text, unchanged.
    virtual std::optional<std::string> seedText() const;

    /// Whether the file is still the one this store last read or wrote, as far as the file
    /// system tells (the same file, size and change times), so what the store holds from then is
    /// what the file holds. False before the first read or write, and once anything else has
    /// replaced, edited or removed the file. One stat call; allocates nothing.
    bool unchangedSinceLastUse() const;
    /// Reads of the file so far, recoveries included.
    std::uint64_t fileReads() const { return m_reads; }

  private:
    bool write(std::string_view text, platform::Storage::Durability durability);
    struct Loaded;
    /// What the file system says of the file; `exists` false when it is not there.
    struct Stamp {
        bool exists = false;
        std::uint64_t device = 0, inode = 0, size = 0;
        std::int64_t modified = 0, changed = 0; // nanoseconds
        bool operator==(const Stamp&) const = default;
    };
    Stamp stamp() const;
    /// Notes the file's stamp when the read or write that made it ends, whichever way it ends.
    struct NoteUse {
        ProfileFile& file;
        ~NoteUse() { file.m_lastUse = file.stamp(); }
    };
    Loaded load();
    std::optional<std::string> recover(const Loaded& failed);

    platform::AtomicFile m_target;  // persistentFilePath, with its temporary and folder
    std::optional<Stamp> m_lastUse; // the file as this store last read or wrote it
    std::uint64_t m_reads = 0;
};

} // namespace game
