// Failures the program must report as failures: on stderr, and by its exit code where the run
// could not do what it was asked.
#include "tests/e2e/GameRun.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using e2e::runGame;

namespace {

bool contains(const std::string& text, const std::string& needle) {
    return text.find(needle) != std::string::npos;
}

// The parent folder of the first path does not exist, so the write must fail. The second run
// differs only in its path and shows that the exit code follows the write, not the option.
TEST(Failures, AScreenshotThatCannotBeWrittenExitsNonZero) {
    e2e::TempDir dir;
    const auto unwritable = dir.path() / "no-such-folder" / "shot.png";
    const auto run = runGame({"--headless", "--frames", "2", "--data-dir", dir.path().string(),
                              "--screenshot", unwritable.string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(contains(run.output, "screenshot " + unwritable.string() + " was not written")) << run.output;

    const auto written = dir.path() / "shot.png";
    const auto ok = runGame(
        {"--headless", "--frames", "2", "--data-dir", dir.path().string(), "--screenshot", written.string()});
    EXPECT_EQ(ok.exitCode, 0) << ok.output;
    EXPECT_TRUE(std::filesystem::exists(written));
}

// The report's parent is a regular file, so the path cannot be opened even if the program tries to
// create missing folders first.
TEST(Failures, AReportThatCannotBeWrittenExitsNonZero) {
    e2e::TempDir dir;
    std::ofstream(dir.path() / "plain-file") << "x";
    const auto unwritable = dir.path() / "plain-file" / "report.json";
    const auto run = runGame(
        {"--headless", "--frames", "2", "--data-dir", dir.path().string(), "--report", unwritable.string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(contains(run.output, "report " + unwritable.string() + " was not written")) << run.output;
}

// The first two environments select SDL drivers that show no window, and the third removes the
// driver choice and both display variables, since a bare name means removal. All must end with
// exit code 1 and a hint at --headless.
TEST(Failures, AWindowedStartWithoutADisplayFailsAndPointsToHeadless) {
    const std::vector<e2e::EnvChanges> environments = {
        {"SDL_VIDEODRIVER=offscreen"},
        {"SDL_VIDEODRIVER=dummy"},
        {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"},
    };
    for (const auto& env : environments) {
        SCOPED_TRACE(env[0] + (env.size() > 1 ? " and no display" : ""));
        e2e::TempDir dir;
        const auto run = runGame({"--frames", "3", "--data-dir", dir.path().string()}, env);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_TRUE(contains(run.output, "--headless")) << run.output;
        // SDL could start on the offscreen or dummy driver without any error, so the exit code
        // alone is not enough: the closing message of a normal run must be absent too.
        EXPECT_FALSE(contains(run.output, "run ended")) << "it must not run invisibly: " << run.output;
    }
}

// Unlike a requested screenshot or report, saved progress is not essential to the run: the message
// is printed, but the exit code stays 0.
TEST(Failures, AnUnwritableDataDirectoryIsSaidOnStderrAndTheRunGoesOn) {
    e2e::TempDir dir;
    // A folder below a plain file can never be made, whoever runs the test.
    std::ofstream(dir.path() / "plain-file") << "x";
    const auto dataDir = dir.path() / "plain-file" / "data";
    const auto run = runGame({"--headless", "--frames", "30", "--data-dir", dataDir.string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(contains(run.output, "nightguard: cannot write in the data directory " + dataDir.string()))
        << run.output;
    EXPECT_TRUE(contains(run.output, "progress cannot be saved")) << run.output;

    // The counterpart with a writable directory: the warning must not appear there, or finding it
    // above would prove nothing.
    e2e::TempDir fine;
    const auto healthy = runGame({"--headless", "--frames", "5", "--data-dir", fine.path().string()});
    EXPECT_FALSE(contains(healthy.output, "progress cannot be saved")) << healthy.output;
}

TEST(Failures, InterruptingAHeadlessRunEndsItLikeClosingTheWindow) {
    for (const int signalNumber : {SIGINT, SIGTERM}) {
        const std::string name = signalNumber == SIGINT ? "SIGINT" : "SIGTERM";
        SCOPED_TRACE(name);
        e2e::TempDir dir;
        // No --frames is given, so the test relies on the signal to end the run. If an assertion
        // below fails first, the destructor kills the process.
        e2e::GameProcess game({"--headless", "--data-dir", dir.path().string()});
        ASSERT_TRUE(game.started());
        // The signal must not arrive while the program is still starting. Under the default action
        // it would simply die, and exitCodeOf() would give 130 for SIGINT (128 + 2) or 143 for
        // SIGTERM (128 + 15) instead of 0.
        ASSERT_TRUE(game.waitForOutput("loading scene \"Menu\"", 60.0));
        game.signal(signalNumber);
        const auto run = game.wait();
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(contains(run.output, name + " received; ending the run")) << run.output;
        EXPECT_TRUE(contains(run.output, "run ended after")) << run.output;
        // An interrupted run must still leave its profile file behind, with no .tmp file beside
        // it.
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "weapon.json"));
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    }
}

TEST(Failures, TheFrameCountReadsInTheSingularForOneFrame) {
    struct Case {
        const char* frames;
        const char* said;
    };
    // The newline belongs to the expected text: without it, "1 frame" would also match "1 frames"
    // and the singular would go untested.
    for (const Case& c : {Case{"1", "run ended after 1 frame\n"}, Case{"2", "run ended after 2 frames\n"}}) {
        e2e::TempDir dir;
        const auto run = runGame({"--headless", "--frames", c.frames, "--data-dir", dir.path().string()});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(contains(run.output, c.said)) << run.output;
    }
}

// Bad option values give exit code 2, apart from the 1 of a run that failed. The two limits are
// the largest signed 32-bit and unsigned 64-bit numbers, and both values lie beyond them. 0 and -5
// fall below the minimum and get the other message.
TEST(Failures, ANumberTooLargeForItsOptionSaysSo) {
    struct Case {
        const char* option;
        const char* value;
        const char* said;
    };
    const Case cases[] = {
        {"--frames", "99999999999", "--frames 99999999999 is too large; the largest is 2147483647"},
        {"--seed", "99999999999999999999999", "is too large; the largest is 18446744073709551615"},
        {"--frames", "0", "--frames needs a whole number of at least 1, not \"0\""},
        {"--frames", "-5", "--frames needs a whole number of at least 1, not \"-5\""},
    };
    for (const Case& c : cases) {
        const auto run = runGame({c.option, c.value});
        EXPECT_EQ(run.exitCode, 2) << c.value;
        EXPECT_TRUE(contains(run.output, c.said)) << run.output;
    }
}

} // namespace
