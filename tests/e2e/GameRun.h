// Runs the real nightguard program headless, without a shell, and collects what it wrote.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

struct RunResult {
    int exitCode = -1;
    std::string output; // stdout and stderr together
};

/// Runs the game binary with `args` and waits for it to end.
RunResult runGame(const std::vector<std::string>& args);
/// Runs any program (`argv[0]` a path) with `args` and waits for it to end.
RunResult runProgram(const std::string& program, const std::vector<std::string>& args);

/// A fresh empty data directory, removed when the object goes.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }

  private:
    std::filesystem::path m_path;
};

} // namespace e2e
