// The settings store: integers by key ("Sound", "Music", "Rate", ...), kept in "settings.json"
// in the data directory and written through on every change.
#pragma once

#include <map>
#include <string>

namespace platform {

class Settings {
  public:
    /// Reads the store from the data directory; a damaged file is logged and set aside.
    static void load();
    static int getInt(const std::string& key, int defaultValue = 0);
    static void setInt(const std::string& key, int value);
    static bool hasKey(const std::string& key);
    static void deleteKey(const std::string& key);
    /// Grows with every change (a load, a set, a delete), so readers that keep copies of settings
    /// read in a frame know when to read them again.
    static unsigned revision() { return s_revision; }

  private:
    static void save();
    static std::map<std::string, int>& values();

  private:
    inline static unsigned s_revision = 0;
    friend struct TestAccess; // tests/support/TestAccess.h
    /// Forgets everything in memory; the file is left alone.
    static void reset();
};

} // namespace platform
