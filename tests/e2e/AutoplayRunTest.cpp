// Whole runs of the first level: a bot that plays it to the end (and uses its abilities once they
// are unlocked), and a player who never moves.
#include "platform/engine/Resources.h"
#include "tests/e2e/GameRun.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

const nlohmann::json* entry(const nlohmann::json& list, const char* key, const nlohmann::json& value) {
    for (const auto& e : list)
        if (e.contains(key) && e[key] == value)
            return &e;
    return nullptr;
}

} // namespace

TEST(AutoplayRun, TheBotWinsLevelOneAndTheProfileShowsTheWin) {
    e2e::TempDir dir;
    const auto report = dir.path() / "report.json";
    const auto run =
        e2e::runGame({"--headless", "--frames", "14000", "--scene", "Level-1", "--autoplay", "--seed", "3",
                      "--report", report.string(), "--data-dir", dir.path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto r = readJson(report);
    ASSERT_FALSE(r.is_discarded());
    ASSERT_EQ(r["state"], "win") << r.dump(2);
    const int bonus = r["result"]["bonus"].get<int>();
    EXPECT_GT(bonus, 0);
    EXPECT_GT(r["counters"]["totalShoot"].get<int>(), 0);
    // Every frame's CPU time was counted: the percentiles are in order and the longest is real.
    const auto& ms = r["frameCpuMs"];
    EXPECT_GT(ms["p50"].get<double>(), 0.0) << r.dump(2);
    EXPECT_LE(ms["p50"].get<double>(), ms["p99"].get<double>());
    EXPECT_LE(ms["p99"].get<double>(), ms["max"].get<double>());
    // A fresh profile has every ability locked: its buttons never fire.
    EXPECT_EQ(r["abilities"], nlohmann::json({{"grenade", 0}, {"mine", 0}, {"shield", 0}}));

    // The wallet file holds the bare total: the bonus plus the coins picked up.
    const auto coins = readJson(dir.path() / "coin.dat");
    ASSERT_FALSE(coins.is_discarded());
    EXPECT_GE(coins.get<double>(), bonus);
    const auto levels = readJson(dir.path() / "level.json");
    ASSERT_FALSE(levels.is_discarded());
    const auto* one = entry(levels, "level", 1);
    const auto* two = entry(levels, "level", 2);
    ASSERT_TRUE(one && two);
    EXPECT_EQ((*one)["score"], r["result"]["score"]);
    EXPECT_EQ((*two)["locked"], false);
    const auto weapons = readJson(dir.path() / "weapon.json");
    ASSERT_FALSE(weapons.is_discarded());
    const auto* uzi = entry(weapons, "name", "Uzi");
    ASSERT_TRUE(uzi);
    EXPECT_EQ((*uzi)["locked"], false);
}

TEST(AutoplayRun, APlayerWhoNeverMovesNorFiresLosesAndIsPaidNothing) {
    e2e::TempDir dir;
    std::ofstream(dir.path() / "script.txt") << "20 state play\n";
    const auto report = dir.path() / "report.json";
    const auto run = e2e::runGame({"--headless", "--frames", "4800", "--scene", "Level-1", "--play-script",
                                   (dir.path() / "script.txt").string(), "--report", report.string(),
                                   "--data-dir", dir.path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto r = readJson(report);
    ASSERT_FALSE(r.is_discarded());
    EXPECT_EQ(r["state"], "gameover") << r.dump(2);
    EXPECT_LE(r["counters"]["playerCurrentHealth"].get<int>(), 0);
    EXPECT_EQ(r["counters"]["totalShoot"], 0);
    EXPECT_TRUE(r["result"].is_null());
    EXPECT_EQ(r["wallet"], 0.0);
    const auto levels = readJson(dir.path() / "level.json");
    const auto* two = entry(levels, "level", 2);
    ASSERT_TRUE(two);
    EXPECT_EQ((*two)["locked"], true);
}

TEST(AutoplayRun, WithItsAbilitiesUnlockedTheBotUsesThemInLevelOne) {
    e2e::TempDir dir;
    // The seed profile with every ability unlocked, as a player of a higher level has it.
    auto abilities = readJson(platform::Resources::assetsDir() / "Files" / "player-abilities.json");
    ASSERT_TRUE(abilities.is_array());
    for (auto& a : abilities)
        a["locked"] = false;
    std::ofstream(dir.path() / "player-abilites.json") << abilities.dump(2);
    const auto report = dir.path() / "report.json";
    // The whole level, about a minute of play: the mine charges in 12 s, the grenade in 8 s, but
    // the bot keeps them for a good moment, and in the first half minute there may be none.
    const auto run =
        e2e::runGame({"--headless", "--frames", "4200", "--scene", "Level-1", "--autoplay", "--seed", "3",
                      "--report", report.string(), "--data-dir", dir.path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto r = readJson(report);
    ASSERT_FALSE(r.is_discarded());
    ASSERT_TRUE(r["abilities"].is_object()) << r.dump(2);
    int uses = 0;
    for (const char* name : {"grenade", "mine", "shield"})
        uses += r["abilities"][name].get<int>();
    EXPECT_GE(uses, 1) << r.dump(2);
}
