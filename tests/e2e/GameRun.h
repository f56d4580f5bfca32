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

/// Environment changes for a run: "NAME=value" sets, "NAME" alone removes.
using EnvChanges = std::vector<std::string>;
RunResult runGame(const std::vector<std::string>& args, const EnvChanges& env);

/// The game running in the background, for tests that act on it while it runs.
class GameProcess {
  public:
    explicit GameProcess(const std::vector<std::string>& args, const EnvChanges& env = {});
    /// Another program (an installed copy), started the same way.
    GameProcess(const std::string& program, const std::vector<std::string>& args, const EnvChanges& env);
    ~GameProcess(); // kills the game if it still runs
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return m_pid > 0; }
    /// Waits until the output so far holds `needle`; false after `seconds` or once the game ended.
    bool waitForOutput(const std::string& needle, double seconds);
    void signal(int signalNumber);
    /// Waits for the end and collects the output.
    RunResult wait();

  private:
    std::string output() const;

    int m_pid = -1;
    std::string m_outPath;
    bool m_ended = false;
    RunResult m_result;
};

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
