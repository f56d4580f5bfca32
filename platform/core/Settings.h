// The settings store: integers by key ("Sound", "Music", "Rate", ...), kept in "settings.json"
// in the data directory and written through on every change.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Settings {
  public:
    /// Reads the store from the data directory; a damaged file is logged and set aside.
    static void load();
    static int getInt(std::string_view key, int defaultValue = 0);
    static void setInt(std::string_view key, int value);
    static bool hasKey(std::string_view key);
    static void deleteKey(std::string_view key);
    /// Grows with every change (a load, a set, a delete), so readers that keep copies of settings
    /// read in a frame know when to read them again.
    static unsigned revision() { return s_revision; }

  private:
    /// Sorted by key, with room for many more keys than the game has: a first change of a
    /// setting during play (a first win) adds its key without allocating.
    using Values = std::vector<std::pair<std::string, int>>;

    static void save();
    static Values& values();
    /// Where `key` is or would go in values().
    static Values::iterator place(std::string_view key);

  private:
    inline static unsigned s_revision = 0;
    friend struct TestAccess; // tests/support/TestAccess.h
    /// Forgets everything in memory; the file is left alone.
    static void reset();
};

} // namespace platform
