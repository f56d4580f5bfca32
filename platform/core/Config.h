// The loaded configuration: assets/config.json, or the file given with --config. It holds the
// profile stores' flags, the profile cipher's passphrase and salt, advert ids and web addresses,
// so that none of them is a literal in code.
//
// Values are found by a path of keys separated by "/" ("stores/CoinManager/encrypted"). A value
// that is missing or of the wrong type is logged and the caller's default is used.
#pragma once

#include "platform/core/Json.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Config {
  public:
    /// Replaces the loaded configuration with `file`. A file that is missing, unreadable, empty,
    /// not JSON (or nested too deep) or not a JSON object is a failure: false, with `error` saying
    /// which in one line. The program must not go on then: a default configuration would read
    /// enciphered profile files as plain text and keep them aside as damaged.
    static bool load(const std::filesystem::path& file, std::string& error);
    /// load(file, error), with the error logged.
    static bool load(const std::filesystem::path& file);
    /// Loads `file` only when nothing has been loaded yet (tests and tools that skip main).
    static void loadIfNeeded(const std::filesystem::path& file);
    static bool loaded();
    /// The file last given to load ("" before any).
    static const std::filesystem::path& file();

    /// The whole tree (an object; empty when nothing usable was loaded).
    static const Json& tree();
    /// The value at `path`, or nullptr when there is none (not logged).
    static const Json* find(std::string_view path);

    static bool getBool(std::string_view path, bool defaultValue);
    static int getInt(std::string_view path, int defaultValue);
    static double getNumber(std::string_view path, double defaultValue);
    static std::string getString(std::string_view path, std::string_view defaultValue);
    /// A string value, or nothing (logged) when it is missing or not a string: for settings that
    /// have no sensible default.
    static std::optional<std::string> requireString(std::string_view path);

  private:
    friend struct TestAccess; // tests/support/TestAccess.h
    /// Uses `tree` as the configuration, as if loaded from a file.
    static void set(Json tree);
    /// Forgets the configuration, so the next loadIfNeeded reads its file again.
    static void reset();
};

} // namespace platform
