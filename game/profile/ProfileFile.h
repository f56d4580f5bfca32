// The life cycle every profile store shares: the file's place in the data directory, its creation
// from a seed resource, and whole-file reads and writes, enciphered when the store says so.
//
// A store is a Behaviour that also is a ProfileFile (so `clearFile`, `encrypted`, `fileName`, ...
// are the store's own fields), or holds one. Reads never fail silently and never crash the game:
// a file that cannot be read, deciphered, parsed or understood is kept aside (copied to
// "<name>.corrupt-<time stamp>", never deleted), reported in one log line, and replaced by the
// seed, whose data the read then returns. Writes replace the file atomically.
#pragma once

#include "platform/core/Json.h"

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
    std::string persistentFilePath; // data directory + "/" + fileName

    /// Computes persistentFilePath from the data directory and fileName. The constructor does it
    /// once; a store does it again at creation, after its editor-set values are in place.
    void resolvePath();
    bool exists() const;

    /// When the file is missing or clearFile is set, writes the seed text unchanged (enciphered
    /// when `encrypted`). True when it wrote the seed just now.
    bool checkAndCreate();

    /// The whole file, deciphered when `encrypted`, parsed. With recovery (see above); nothing
    /// only when even the seed cannot be used.
    std::optional<platform::Json> readJson(const JsonCheck& usable = {});
    /// Pretty-printed (indented) or compact JSON, enciphered when `encrypted`, written atomically.
    /// False (logged) when nothing was written; the old file is then whole.
    bool writeJson(const platform::Json& tree, bool pretty);

    /// The whole file as text, deciphered when `encrypted`, with the same recovery as readJson.
    std::optional<std::string> readText(const TextCheck& usable = {});
    /// Writes `text` as the whole file (enciphered when `encrypted`), atomically.
    bool writeText(std::string_view text);

    /// The starting text of the file: the seed resource's text, unchanged.
    virtual std::optional<std::string> seedText() const;

  private:
    struct Loaded;
    Loaded load() const;
    std::optional<std::string> recover(const Loaded& failed);
};

} // namespace game
