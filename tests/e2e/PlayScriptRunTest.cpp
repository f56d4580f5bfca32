/*
 * Runs the game with a play script through runGame and judges it by its exit code, its printed
 * output, the JSON report and the files it leaves behind. Each test has its own temporary
 * directory for the script, the report and the data, so runs share nothing unless a test passes
 * the same data folder twice on purpose. A script line is a frame number followed by a command.
 * Tests that read the report check the exit code first, so a failed run shows its own output
 * instead of a puzzling parse error.
 */
#include "tests/e2e/GameRun.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

using e2e::runGame;

namespace {
// The file name is fixed, so a second call with the same directory replaces the first script. The
// temporary stream closes at the end of its statement, which puts the text on disk before the game
// opens the file.
std::filesystem::path writeScript(const e2e::TempDir& dir, const std::string& text) {
    const auto file = dir.path() / "script.txt";
    std::ofstream(file) << text;
    return file;
}
} // namespace

TEST(PlayScriptRun, ABadLineStopsTheProgramBeforeTheFirstFrameNamingTheLine) {
    e2e::TempDir dir;
    // The comment and the blank line count towards the line number: the comment is 1, the state
    // command 2, the blank 3, and the bad key therefore 4.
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
    // The false turns exceptions off, so broken text gives a discarded value and the next check
    // can print what was actually written.
    const auto r = nlohmann::json::parse(text.str(), nullptr, false);
    ASSERT_FALSE(r.is_discarded()) << text.str();
    EXPECT_EQ(r["scene"], "Level-1");
    EXPECT_EQ(r["frames"], 600);
    // Headless game time moves by a fixed step, not by the wall clock: 600 frames at 1/60 s each
    // make 10.0 s.
    EXPECT_NEAR(r["gameTime"].get<double>(), 10.0, 0.01);
    EXPECT_EQ(r["state"], "play");
    // Level 1 spawns its first wave of four 1.5 s apart after the 3 s banner: all four by 10 s.
    EXPECT_EQ(r["counters"]["totalEnemies"], 4);
    // With the first enemy at about 3 s, the fourth comes at about 3 + 3 * 1.5 = 7.5 s, which
    // leaves some 2.5 s to spare before the run ends.
    EXPECT_EQ(r["counters"]["availableEnemies"], 4);
    // Waves count from 0, so 0 of 3 is the first one.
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
    // Fewer frames than asked for shows that the script's quit ended the run, not the frame limit.
    EXPECT_LT(r["frames"], 600);
    // On a const json, operator[] needs the key to be present, so these checks count on the report
    // writing the fields as null and not leaving them out.
    for (const char* field : {"state", "counters", "wave", "result"})
        EXPECT_TRUE(r[field].is_null()) << field;
    EXPECT_TRUE(r["wallet"].is_number());
    EXPECT_TRUE(r["player"]["level"].is_number());
}

TEST(PlayScriptRun, AClickByPathPressesTheStartPanelsPlayButton) {
    e2e::TempDir dir;
    // Object names may hold spaces, as "Start Panel" does, so the path is all the text after the
    // word click.
    const auto script = writeScript(dir, "2 click Canvas/Panels/Start Panel/Play\n");
    const auto report = dir.path() / "report.json";
    const auto run =
        runGame({"--headless", "--frames", "60", "--scene", "Level-2", "--play-script", script.string(),
                 "--report", report.string(), "--data-dir", dir.path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(report);
    const auto r = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(r.is_discarded());
    // This script has no state command, so the level can only have reached "play" through the
    // click.
    EXPECT_EQ(r["state"], "play");
    EXPECT_EQ(r["wave"]["totalWaves"], 3);
}

TEST(PlayScriptRun, ARunThatEndsBeforeItsLastFrameStillWritesItsScreenshot) {
    e2e::TempDir dir;
    // The quit comes long before frame 600, so a picture tied to the last requested frame would
    // not be taken; it has to be written on the way out.
    const auto script = writeScript(dir, "20 quit\n");
    const auto shot = dir.path() / "shot.png";
    const auto run = runGame({"--headless", "--frames", "600", "--play-script", script.string(),
                              "--screenshot", shot.string(), "--data-dir", dir.path().string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(shot));
}

namespace {
// A file that can't be opened reads as empty input, so it too ends as a discarded value and not as
// an exception.
nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}
// Gives the first match, or null when there is none. The pointer leads into the list, which must
// outlive it unchanged. Asking contains first keeps operator[] away from entries without the key.
const nlohmann::json* entry(const nlohmann::json& list, const char* key, const nlohmann::json& value) {
    for (const auto& e : list)
        if (e.contains(key) && e[key] == value)
            return &e;
    return nullptr;
}
/// From the title to level `level` through the buttons a player presses: the title's Play, the
/// level's box, then Next past the weapons and Play past the hero.
std::string throughTheMenus(int level) {
    // Each click needs the page that the click before it opened, so order and spacing both matter.
    // The last two lines share a path because the weapon page's Next and the hero page's Play are
    // both found at Canvas/Play.
    return "30 click Canvas/Main Menu/Play\n120 click Canvas/Level List/Grid/Level Box " +
           std::to_string(level) + "/Button\n160 click Canvas/Play\n200 click Canvas/Play\n";
}
} // namespace

TEST(PlayScriptRun, AFreshInstallGoesFromTheMenuThroughLevelOneWonToLevelTwo) {
    e2e::TempDir dir;
    // Both runs get this one folder, so the second starts from what the first saved.
    const auto profile = dir.path() / "profile";
    const auto first = dir.path() / "first.json";
    {
        const auto script = writeScript(dir, throughTheMenus(1));
        // The seed is fixed so the bot's fight can be repeated. The 9000 frames are only a
        // ceiling, 150 s at 60 a second.
        const auto run =
            runGame({"--headless", "--autoplay", "--seed", "3", "--frames", "9000", "--play-script",
                     script.string(), "--report", first.string(), "--data-dir", profile.string()});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("loading scene \"Menu\""), std::string::npos) << run.output;
    }
    const auto r = readJson(first);
    ASSERT_FALSE(r.is_discarded());
    ASSERT_EQ(r["scene"], "Level-1");
    ASSERT_EQ(r["state"], "win") << r.dump(2);
    EXPECT_LT(r["frames"].get<int>(), 9000) << "the run ends itself after the win";
    // The files hold the win: the coins, the score, the next level open and the first win's gun.
    const auto coins = readJson(profile / "coin.dat");
    ASSERT_TRUE(coins.is_number());
    EXPECT_GE(coins.get<double>(), r["result"]["bonus"].get<double>());
    EXPECT_GT(r["result"]["bonus"].get<int>(), 0);
    const auto levels = readJson(profile / "level.json");
    const auto* one = entry(levels, "level", 1);
    const auto* two = entry(levels, "level", 2);
    const auto* three = entry(levels, "level", 3);
    // entry gives null for a missing level, so this must come before the pointers are followed.
    ASSERT_TRUE(one && two && three);
    EXPECT_EQ((*one)["score"], r["result"]["score"]);
    EXPECT_EQ((*two)["locked"], false);
    // Level 3 staying locked shows that a win opens just the next level, not the whole list.
    EXPECT_EQ((*three)["locked"], true);
    const auto weapons = readJson(profile / "weapon.json");
    const auto* uzi = entry(weapons, "name", "Uzi");
    ASSERT_TRUE(uzi);
    EXPECT_EQ((*uzi)["locked"], false);

    // The next start: the second level's box is open now, and the level starts with the Uzi first.
    const auto second = dir.path() / "second.json";
    const auto script = writeScript(dir, throughTheMenus(2));
    // The last menu click is at script frame 200, so 700 frames leave the bot less than 500, about
    // 8 s, in the level: enough to start it, and the report still says "play".
    const auto run = runGame({"--headless", "--autoplay", "--seed", "3", "--frames", "700", "--play-script",
                              script.string(), "--report", second.string(), "--data-dir", profile.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto r2 = readJson(second);
    ASSERT_FALSE(r2.is_discarded());
    EXPECT_EQ(r2["scene"], "Level-2");
    EXPECT_EQ(r2["state"], "play") << "the bot has started the level";
    ASSERT_TRUE(r2["weapons"].is_array());
    EXPECT_EQ(r2["weapons"][0], "Uzi");
}
