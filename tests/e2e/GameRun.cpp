/*
 * Starts a program as a child process with its output going to a temporary file, and reports its
 * exit code and text. The runGame() and runProgram() helpers build a GameProcess and call wait()
 * at once, while other tests keep the object to poll its output or send signals first. m_ended
 * records that the child has been reaped, and waitForOutput(), signal(), wait() and the destructor
 * check it before touching the pid.
 */
#include "tests/e2e/GameRun.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX leaves the declaration of this variable to the program.
extern char** environ;

namespace e2e {

namespace {
// This process's environment with `changes` applied.
std::vector<std::string> environmentWith(const EnvChanges& changes) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    for (const std::string& change : changes) {
        const std::string name = change.substr(0, change.find('='));
        // The "=" keeps a change to DISPLAY from also removing a variable such as DISPLAY_MODE.
        // Old entries go before the new one is added, so a name never appears twice after a
        // change.
        std::erase_if(env, [&](const std::string& e) { return e.starts_with(name + "="); });
        if (change.find('=') != std::string::npos)
            env.push_back(change);
    }
    return env;
}

// The result points into the strings themselves, so they must outlive it and stay unmodified. The
// closing null marks the end of the list for posix_spawn.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (auto& s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Starts the game with stdout and stderr in `outFd`; the pid, or -1.
int spawnProgram(const std::string& program, const std::vector<std::string>& args, const EnvChanges& env,
                 int outFd) {
    std::vector<std::string> argvStrings{program};
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    std::vector<std::string> envStrings = environmentWith(env);
    const std::vector<char*> argv = pointers(argvStrings);
    const std::vector<char*> envp = pointers(envStrings);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    // Both streams share one open file and its offset, so they append to each other instead of
    // overwriting.
    posix_spawn_file_actions_adddup2(&actions, outFd, STDERR_FILENO);
    pid_t pid = 0;
    // argv[0] is used as a path, with no search through PATH. Failure comes back as a nonzero
    // error number, not as -1.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

int exitCodeOf(int status) {
    // A death by signal is mapped as shells do it: SIGKILL (9) becomes 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string readWhole(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

RunResult runGame(const std::vector<std::string>& args) {
    return runGame(args, {});
}

RunResult runGame(const std::vector<std::string>& args, const EnvChanges& env) {
    GameProcess game(args, env);
    return game.wait();
}

RunResult runProgram(const std::string& program, const std::vector<std::string>& args) {
    GameProcess process(program, args, {});
    return process.wait();
}

GameProcess::GameProcess(const std::vector<std::string>& args, const EnvChanges& env)
    : GameProcess(NIGHTGUARD_BINARY, args, env) {}

GameProcess::GameProcess(const std::string& program, const std::vector<std::string>& args,
                         const EnvChanges& env) {
    char outTemplate[] = "/tmp/nightguard-e2e-out-XXXXXX";
    // A file, unlike a pipe, never fills up and blocks the child, and it can be read again from
    // the start. If it cannot be made, m_pid stays -1 and wait() returns exit code -1 with no
    // output.
    const int outFd = ::mkstemp(outTemplate);
    if (outFd < 0)
        return;
    m_outPath = outTemplate;
    m_pid = spawnProgram(program, args, env, outFd);
    ::close(outFd);
}

GameProcess::~GameProcess() {
    // Once the child is reaped its pid may belong to another process, so it must not be killed
    // then. The waitpid after the kill leaves no zombie.
    if (m_pid > 0 && !m_ended) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    if (!m_outPath.empty())
        std::filesystem::remove(m_outPath);
}

std::string GameProcess::output() const {
    return readWhole(m_outPath);
}

bool GameProcess::waitForOutput(const std::string& needle, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (m_pid > 0 && !m_ended && std::chrono::steady_clock::now() < deadline) {
        if (output().find(needle) != std::string::npos)
            return true;
        int status = 0;
        // This call reaps the child if it has ended, so the exit code must be stored now; wait()
        // cannot fetch it again.
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_ended = true;
            m_result.exitCode = exitCodeOf(status);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // One last read catches text written between the previous check and the child's end.
    return output().find(needle) != std::string::npos;
}

void GameProcess::signal(int signalNumber) {
    if (m_pid > 0 && !m_ended)
        ::kill(m_pid, signalNumber);
}

RunResult GameProcess::wait() {
    if (m_pid > 0 && !m_ended) {
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_ended = true;
        m_result.exitCode = exitCodeOf(status);
    }
    // Read after the child has ended, so its own output is complete. Further calls skip the
    // waiting and return the same exit code.
    m_result.output = m_outPath.empty() ? "" : output();
    return m_result;
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nightguard-e2e-XXXXXX").string();
    // mkdtemp fills in the X characters in place. On failure m_path stays empty, and the
    // destructor removes nothing.
    if (::mkdtemp(pattern.data()))
        m_path = pattern;
}

TempDir::~TempDir() {
    // The error_code overload reports failure without throwing a filesystem error out of the
    // destructor.
    std::error_code ec;
    if (!m_path.empty())
        std::filesystem::remove_all(m_path, ec);
}

} // namespace e2e
