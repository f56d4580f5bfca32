// The first level won with a game controller alone: the bot's decisions go out through a virtual
// pad (SDL's virtual joystick), so the run plays through the controller path only: the sticks,
// the trigger, the ability buttons' bound actions and the menus' d-pad and A.
#include "tests/e2e/GameRun.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

TEST(ControllerRun, TheBotWinsLevelOneWithAVirtualControllerAndNothingElse) {
    e2e::TempDir dir;
    const auto report = dir.path() / "report.json";
    const auto run = e2e::runGame({"--headless", "--frames", "9000", "--scene", "Level-1",
                                   "--autoplay-device", "controller", "--seed", "3", "--report",
                                   report.string(), "--data-dir", dir.path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("game controller \"Bot Pad\" connected"), std::string::npos) << run.output;
    std::ifstream in(report);
    std::stringstream text;
    text << in.rdbuf();
    const auto r = nlohmann::json::parse(text.str(), nullptr, false);
    ASSERT_FALSE(r.is_discarded());
    ASSERT_EQ(r["state"], "win") << r.dump(2);
    EXPECT_GT(r["counters"]["totalShoot"].get<int>(), 0);
    // Start was pressed, the monsters shot and the level won with the pad; no key, mouse button
    // or finger was ever used.
    EXPECT_GT(r["devices"]["controller"].get<int>(), 0) << r.dump(2);
    EXPECT_EQ(r["devices"]["keyboard"], 0) << r.dump(2);
    EXPECT_EQ(r["devices"]["touch"], 0) << r.dump(2);
}
