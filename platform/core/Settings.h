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

  private:
    static void save();
    static std::map<std::string, int>& values();

  private:
    friend struct TestAccess; // tests/support/TestAccess.h
    /// Forgets everything in memory; the file is left alone.
    static void reset();
};

} // namespace platform
