// The start of the campaign as scripts/campaign plays it: one process per level, one profile,
// the bot shopping between levels. The later levels run in scripts/campaign only.
#include "tests/e2e/GameRun.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

} // namespace

TEST(CampaignRun, TheBotWinsTheFirstThreeLevelsInOrderCarryingItsProfileAndEndsEachRunItself) {
    e2e::TempDir dir;
    const auto profile = dir.path() / "profile";
    std::filesystem::create_directories(profile);
    constexpr int kCap = 30000; // far beyond a level's length: each run must end itself
    for (int level = 1; level <= 3; ++level) {
        const auto report = dir.path() / ("report-" + std::to_string(level) + ".json");
        const auto run = e2e::runGame({"--headless", "--autoplay", "--seed", "3", "--frames",
                                       std::to_string(kCap), "--scene", "Level-" + std::to_string(level),
                                       "--data-dir", profile.string(), "--report", report.string()});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const auto r = readJson(report);
        ASSERT_FALSE(r.is_discarded()) << level;
        ASSERT_EQ(r["state"], "win") << level << r.dump(2);
        EXPECT_LT(r["frames"].get<int>(), kCap) << level;
        EXPECT_GT(r["counters"]["playerCurrentHealth"].get<int>(), 0) << level;
        // The bot shops only with the coins the earlier levels left in the profile.
        EXPECT_GT(r["wallet"].get<double>(), 0.0) << level;
        if (level >= 2) { // the first win's Uzi is carried first from the second level on
            EXPECT_EQ(r["weapons"][0], "Uzi") << r.dump(2);
        }
    }
    const auto levels = readJson(profile / "level.json");
    ASSERT_TRUE(levels.is_array());
    for (const auto& e : levels)
        if (e["level"] == 4) {
            EXPECT_EQ(e["locked"], false);
        }
}

TEST(CampaignRun, BuildingEveryFramesDrawListChangesNothingThatIsPlayed) {
    // The campaign's --draw-lists measures the whole frame; its levels must play as without it.
    e2e::TempDir dir;
    nlohmann::json reports[2];
    for (int i = 0; i < 2; ++i) {
        const auto data = dir.path() / ("data-" + std::to_string(i));
        const auto report = dir.path() / ("report-" + std::to_string(i) + ".json");
        std::vector<std::string> args{"--headless", "--autoplay",  "--seed",   "3",
                                      "--frames",   "900",         "--scene",  "Level-1",
                                      "--data-dir", data.string(), "--report", report.string()};
        if (i == 1)
            args.insert(args.begin() + 1, "--draw-lists");
        const auto run = e2e::runGame(args);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        reports[i] = readJson(report);
        ASSERT_FALSE(reports[i].is_discarded());
        reports[i].erase("frameCpuMs");
    }
    EXPECT_GT(reports[0]["counters"]["totalShoot"].get<int>(), 0) << "the bot fought";
    EXPECT_EQ(reports[0], reports[1]) << reports[0].dump(2) << "\n" << reports[1].dump(2);
}
