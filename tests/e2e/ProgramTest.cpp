/*
 * Checks the command line from outside: options that print and exit with 0, arguments refused with
 * 2, and short headless runs. Each run hands back its exit code and output, and the tests search
 * that output for fixed texts. Runs that name a scene or a frame count to play get a temporary
 * data directory, so they start without a profile.
 */
#include "tests/e2e/GameRun.h"

#include <gtest/gtest.h>

using e2e::runGame;

TEST(Program, HelpListsTheOptionsAndVersionPrintsIt) {
    const auto help = runGame({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option :
         {"--data-dir", "--config", "--scene", "--headless", "--frames", "--seed", "--screenshot",
          "--fullscreen", "--show-fps", "--verbose", "--play-script", "--report", "--help", "--version"})
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    const auto version = runGame({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // The trailing space demands the name as a word of its own without tying the test to a version
    // number.
    EXPECT_NE(version.output.find("nightguard "), std::string::npos);
}

TEST(Program, BadArgumentsPrintAMessageAndTheUsageAndExitTwo) {
    // An unknown option, a value that is no number, and an option whose value is missing.
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"--nope"}, {"--frames", "many"}, {"--frames"}}) {
        const auto run = runGame(args);
        EXPECT_EQ(run.exitCode, 2) << args[0];
        EXPECT_NE(run.output.find("usage: nightguard"), std::string::npos);
    }
}

TEST(Program, HeadlessRunOfSomeFramesExitsCleanlyAndLogsToTheDataDirectory) {
    e2e::TempDir dir;
    const auto run = runGame({"--headless", "--frames", "30", "--data-dir", dir.path().string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "nightguard.log"));
}

TEST(Program, UnknownStartSceneExitsTwoAndListsTheScenes) {
    e2e::TempDir dir;
    const auto run =
        runGame({"--headless", "--frames", "5", "--scene", "Nowhere", "--data-dir", dir.path().string()});
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("unknown scene \"Nowhere\""), std::string::npos) << run.output;
    for (const char* name : {"\"Menu\"", "\"Level-Menu\"", "\"Weapon Menu\"", "\"Level-15\"", "\"Sandbox\""})
        EXPECT_NE(run.output.find(name), std::string::npos) << name << " in " << run.output;
    // The name is refused before even the startup scene loads.
    EXPECT_EQ(run.output.find("loading scene"), std::string::npos) << "nothing runs: " << run.output;
}

TEST(Program, AChosenSceneStillComesAfterTheStartupScene) {
    e2e::TempDir dir;
    const auto run = runGame(
        {"--headless", "--frames", "40", "--scene", "Weapon Menu", "--data-dir", dir.path().string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const auto startup = run.output.find("loading scene \"Startup\"");
    const auto chosen = run.output.find("loading scene \"Weapon Menu\"");
    ASSERT_NE(startup, std::string::npos) << run.output;
    ASSERT_NE(chosen, std::string::npos) << run.output;
    // find gives the offset of the first match, so the smaller offset was printed earlier.
    EXPECT_LT(startup, chosen);
    // The opening quote is part of the search, so "Weapon Menu" does not match here.
    EXPECT_EQ(run.output.find("loading scene \"Menu\""), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "weapon.json")); // the stores ran
}
