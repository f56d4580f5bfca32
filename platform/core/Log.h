// Logging through spdlog: stderr, the data directory's "nightguard.log", and a capture for tests.
#pragma once

#include <filesystem>
#include <spdlog/spdlog.h>
#include <string>
#include <vector>

namespace platform {

class Log {
  public:
    /// Sets up stderr logging; call once at start. `verbose` shows debug lines.
    static void init(bool verbose = false);
    /// Adds the log file in the data directory; safe to call again for another directory.
    static void openFile(const std::filesystem::path& file);
    /// Starts keeping every line in memory (tests read them back with captured()).
    static void startCapture();
    static void stopCapture();
    static std::vector<std::string> captured();
    /// True when a captured line contains `needle`.
    static bool capturedContains(const std::string& needle);
    static void clearCapture();

    static spdlog::logger& logger();
};

namespace log {
template <class... Args> void debug(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    Log::logger().debug(fmt, std::forward<Args>(args)...);
}
template <class... Args> void info(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    Log::logger().info(fmt, std::forward<Args>(args)...);
}
template <class... Args> void warn(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    Log::logger().warn(fmt, std::forward<Args>(args)...);
}
template <class... Args> void error(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    Log::logger().error(fmt, std::forward<Args>(args)...);
}
} // namespace log

} // namespace platform
