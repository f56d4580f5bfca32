#include "tests/e2e/GameRun.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

using e2e::runGame;

namespace {
std::filesystem::path writeScript(const e2e::TempDir& dir, const std::string& text) {
    const auto file = dir.path() / "script.txt";
    std::ofstream(file) << text;
    return file;
}
} // namespace

TEST(PlayScriptRun, ABadLineStopsTheProgramBeforeTheFirstFrameNamingTheLine) {
    e2e::TempDir dir;
    const auto script = writeScript(dir, "# warm up\n1 state play\n\n30 key down NoSuchKey\n");
    const auto run = runGame({"--headless", "--frames", "30", "--play-script", script.string(), "--data-dir",
                              dir.path().string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find(script.string() + ":4: \"NoSuchKey\" is not a key name"), std::string::npos)
        << run.output;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "nightguard.log")); // nothing ran
}

TEST(PlayScriptRun, AScriptedLevelRunReportsItsRunningWave) {
    e2e::TempDir dir;
    const auto script = writeScript(dir, "1 state play\n30 key down Space\n31 key up Space\n"
                                         "40 touch down 0 900 300\n41 touch up 0 900 300\n");
    const auto report = dir.path() / "report.json";
    const auto run =
        runGame({"--headless", "--frames", "600", "--scene", "Level-1", "--play-script", script.string(),
                 "--report", report.string(), "--data-dir", dir.path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(report);
    std::stringstream text;
    text << in.rdbuf();
    const auto r = nlohmann::json::parse(text.str(), nullptr, false);
    ASSERT_FALSE(r.is_discarded()) << text.str();
    EXPECT_EQ(r["scene"], "Level-1");
    EXPECT_EQ(r["frames"], 600);
    EXPECT_NEAR(r["gameTime"].get<double>(), 10.0, 0.01);
    EXPECT_EQ(r["state"], "play");
    // Level 1 spawns its first wave of four 1.5 s apart after the 3 s banner: all four by 10 s.
    EXPECT_EQ(r["counters"]["totalEnemies"], 4);
    EXPECT_EQ(r["counters"]["availableEnemies"], 4);
    EXPECT_EQ(r["wave"]["currentWave"], 0);
    EXPECT_EQ(r["wave"]["totalWaves"], 3);
    EXPECT_TRUE(r["result"].is_null());
}

TEST(PlayScriptRun, AQuitEndsTheRunAndAMenuReportHasNoLevelFields) {
    e2e::TempDir dir;
    const auto script = writeScript(dir, "20 quit\n");
    const auto report = dir.path() / "report.json";
    const auto run = runGame({"--headless", "--frames", "600", "--play-script", script.string(), "--report",
                              report.string(), "--data-dir", dir.path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(report);
    const auto r = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(r.is_discarded());
    // Script frames count from the hand-over to "Menu"; the start-up's frames come before them.
    EXPECT_GT(r["frames"], 20);
    EXPECT_LT(r["frames"], 600);
    for (const char* field : {"state", "counters", "wave", "result"})
        EXPECT_TRUE(r[field].is_null()) << field;
    EXPECT_TRUE(r["wallet"].is_number());
    EXPECT_TRUE(r["player"]["level"].is_number());
}

TEST(PlayScriptRun, AClickByPathPressesTheStartPanelsPlayButton) {
    e2e::TempDir dir;
    const auto script = writeScript(dir, "2 click Canvas/Panels/Start Panel/Play\n");
    const auto report = dir.path() / "report.json";
    const auto run =
        runGame({"--headless", "--frames", "60", "--scene", "Level-2", "--play-script", script.string(),
                 "--report", report.string(), "--data-dir", dir.path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(report);
    const auto r = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(r.is_discarded());
    EXPECT_EQ(r["state"], "play");
    EXPECT_EQ(r["wave"]["totalWaves"], 3);
}

TEST(PlayScriptRun, ARunThatEndsBeforeItsLastFrameStillWritesItsScreenshot) {
    e2e::TempDir dir;
    const auto script = writeScript(dir, "20 quit\n");
    const auto shot = dir.path() / "shot.png";
    const auto run = runGame({"--headless", "--frames", "600", "--play-script", script.string(),
                              "--screenshot", shot.string(), "--data-dir", dir.path().string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(shot));
}
