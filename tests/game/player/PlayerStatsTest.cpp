/*
 * Tests the stats record by itself, without a store: the XP threshold arithmetic and the
 * conversion to and from JSON. The JSON tests start from the seed file and change single keys, so
 * a refusal can be traced to that key.
 */
#include "game/player/PlayerStats.h"

#include "platform/engine/Resources.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using platform::Json;

// Sets just the three fields the threshold depends on.
PlayerStats statsAt(int level, int prevXP, int baseXP = 100) {
    PlayerStats s;
    s.level = level;
    s.prevXP = prevXP;
    s.baseXP = baseXP;
    return s;
}

TEST(PlayerStats, ThresholdsForBaseXP100FollowTheSinglePrecisionGrowth) {
    struct Case {
        int level, prevXP, step, threshold;
    };
    // The step is baseXP x 1.1^(level + 1), cut to an integer, and the threshold adds prevXP. At
    // level 5, 100 x 1.1^6 = 177.16 gives 177, and 561 + 177 = 738. Each row's threshold is the
    // prevXP of the next.
    const Case cases[] = {
        {1, 0, 121, 121}, {2, 121, 133, 254}, {3, 254, 146, 400}, {4, 400, 161, 561}, {5, 561, 177, 738}};
    for (const Case& c : cases) {
        const PlayerStats s = statsAt(c.level, c.prevXP);
        EXPECT_EQ(levelStepXP(s), c.step) << "level " << c.level;
        EXPECT_EQ(nextLevelXP(s), c.threshold) << "level " << c.level;
    }
}

TEST(PlayerStats, UnreachableThresholdIsHeldAtTheLargestInteger) {
    // The first case overflows in the growth itself, the second in the sum: the largest int minus
    // 10, plus 121, no longer fits.
    EXPECT_EQ(nextLevelXP(statsAt(100000, 0)), std::numeric_limits<int>::max());
    EXPECT_EQ(nextLevelXP(statsAt(1, std::numeric_limits<int>::max() - 10)), std::numeric_limits<int>::max());
}

Json seedStats() {
    const auto text = platform::Resources::loadText("Files/player-stats");
    // A fatal assertion cannot be used in a function that returns a value, so a missing seed is
    // reported and a null Json returned.
    EXPECT_TRUE(text.has_value());
    return text ? Json::parse(*text) : Json();
}

TEST(PlayerStats, SeedStartsAtLevelOneWithEveryKeyReadable) {
    const Json seed = seedStats();
    ASSERT_EQ(seed.size(), 30u);
    const auto stats = PlayerStats::fromJson(seed);
    ASSERT_TRUE(stats.has_value());
    EXPECT_EQ(stats->level, 1);
    EXPECT_EQ(stats->XP, 0);
    EXPECT_EQ(stats->baseXP, 100);
    EXPECT_GT(stats->maxLevel, 15); // levelling goes on through all fifteen levels
    EXPECT_GT(stats->health, 0);    // the level result divides by it
    EXPECT_GT(stats->reloadSpeed, 0.0f);
}

TEST(PlayerStats, IntegerKeysCutFractionsTowardZeroAndFloatKeysTakeIntegers) {
    Json j = seedStats();
    j["XP"] = 120.9;
    // Negative numbers show the direction of the cut: -2.7 becomes -2, not -3.
    j["points"] = -2.7;
    j["reloadSpeed"] = 6;
    const auto stats = PlayerStats::fromJson(j);
    ASSERT_TRUE(stats.has_value());
    EXPECT_EQ(stats->XP, 120);
    EXPECT_EQ(stats->points, -2);
    EXPECT_EQ(stats->reloadSpeed, 6.0f);
}

TEST(PlayerStats, MissingOrWrongKeysAreRefused) {
    struct Case {
        const char* key;
        Json value;
    };
    // One fault per case: a number as text, a boolean, a number too large for int, a null and an
    // array.
    const Case cases[] = {
        {"level", "3"}, {"health", true}, {"XP", 1e12}, {"reloadUpgrade", nullptr}, {"speed", Json::array()},
    };
    for (const Case& c : cases) {
        Json j = seedStats();
        j[c.key] = c.value;
        EXPECT_FALSE(PlayerStats::fromJson(j).has_value()) << c.key << " = " << c.value.dump();
    }
    Json missing = seedStats();
    missing.erase("headshotMaxLevel");
    EXPECT_FALSE(PlayerStats::fromJson(missing).has_value());
    EXPECT_FALSE(PlayerStats::fromJson(Json::array()).has_value());
}

TEST(PlayerStats, WritesTheThirtyKeysInFileOrderAndReadsThemBack) {
    PlayerStats s = *PlayerStats::fromJson(seedStats());
    s.XP = 500;
    s.reloadSpeed = 5.1f;
    const Json j = s.toJson();
    std::size_t index = 0;
    // The position in the output is compared with kFields, so a swapped pair fails even when all
    // keys are present.
    for (auto it = j.begin(); it != j.end(); ++it, ++index)
        EXPECT_EQ(it.key(), PlayerStats::kFields[index].key);
    EXPECT_EQ(index, 30u);
    EXPECT_TRUE(j["XP"].is_number_integer());
    EXPECT_EQ(j["reloadSpeed"].dump(), "5.1"); // the float's shortest text, not 5.099999904632568
    const auto back = PlayerStats::fromJson(j);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->XP, 500);
    EXPECT_EQ(back->reloadSpeed, 5.1f);
}

} // namespace
} // namespace game
