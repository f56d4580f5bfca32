/*
 * Checks the free functions that read single JSON values strictly, repair a damaged entry from a
 * seed, round amounts and add with limits. None of these tests needs a runtime or a file: values
 * go in and results are compared.
 */
#include "game/profile/FieldRule.h"

#include <gtest/gtest.h>
#include <limits>

namespace game {
namespace {

using platform::Json;

TEST(FieldRule, IntegerReadingCutsTowardZeroAndRefusesWhatDoesNotFit) {
    struct Case {
        Json value;
        std::optional<int> expected;
    };
    // A number with a fraction is cut, but one beyond int is refused, not clamped; 2147483648 is
    // the first such value. Booleans, text and null are not converted.
    const Case cases[] = {
        {7, 7},
        {-7.9, -7},
        {7.9, 7},
        {2147483647, std::numeric_limits<int>::max()},
        {2147483648LL, std::nullopt},
        {3e9, std::nullopt},
        {18446744073709551615ULL, std::nullopt},
        {true, std::nullopt},
        {"5", std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(jsonInt(c.value), c.expected) << c.value.dump();
}

TEST(FieldRule, BooleansAreOnlyTrueOrFalse) {
    EXPECT_EQ(jsonBool(Json(false)), false);
    EXPECT_EQ(jsonBool(Json(1)), std::nullopt);
    EXPECT_EQ(jsonBool(Json("true")), std::nullopt);
}

TEST(FieldRule, RealsTakeIntegersButNotNumbersBeyondAFloat) {
    EXPECT_EQ(jsonFloat(Json(4)), 4.0f);
    EXPECT_EQ(jsonFloat(Json(1e300)), std::nullopt);
    EXPECT_EQ(jsonDouble(Json(1e300)), 1e300);
    EXPECT_EQ(jsonDouble(Json("4")), std::nullopt);
}

TEST(FieldRule, RoundingToCentsSendsExactHalvesToTheEvenDigit) {
    struct Case {
        double value, expected;
    };
    // 0.125 and 0.375 are exact in binary, so they are true halves: 12.5 goes to the even 12 and
    // 37.5 to the even 38.
    const Case cases[] = {{7.8125, 7.81}, {0.125, 0.12}, {0.375, 0.38}, {6.25, 6.25}, {4.999, 5.0}};
    for (const Case& c : cases)
        EXPECT_EQ(roundToCents(c.value), c.expected) << c.value;
}

TEST(FieldRule, RepairTakesOnlyTheBrokenKeysFromTheSeed) {
    const FieldChecks fields = {
        {"a", FieldKind::integer}, {"b", FieldKind::boolean}, {"c", FieldKind::real32}};
    // The valid a keeps 9 although the seed has 1; b holds a number instead of a boolean, c is
    // absent, and extra falls under no rule and stays.
    Json entry = {{"a", 9}, {"b", 0}, {"extra", "kept"}};
    const Json seed = {{"a", 1}, {"b", true}, {"c", 2.5}};
    std::vector<std::string> replaced;
    EXPECT_TRUE(repairFields(entry, seed, fields, replaced));
    EXPECT_EQ(entry, (Json{{"a", 9}, {"b", true}, {"extra", "kept"}, {"c", 2.5}}));
    EXPECT_EQ(joinKeys(replaced), "b, c");
}

TEST(FieldRule, RepairReportsAKeyTheSeedCannotSupply) {
    const FieldChecks fields = {{"a", FieldKind::integer}};
    Json entry = {{"a", "x"}};
    std::vector<std::string> replaced;
    // False tells the caller that the entry is still broken; the bad value stays and nothing is
    // listed as replaced.
    EXPECT_FALSE(repairFields(entry, Json::object(), fields, replaced));
    EXPECT_TRUE(replaced.empty());
    EXPECT_EQ(entry["a"], "x");
}

TEST(FieldRule, AddingIsHeldAtTheIntegerLimits) {
    // Plain int addition would overflow here, which is undefined behaviour in C++.
    EXPECT_EQ(saturatingAdd(std::numeric_limits<int>::max(), 1), std::numeric_limits<int>::max());
    EXPECT_EQ(saturatingAdd(std::numeric_limits<int>::min(), -1), std::numeric_limits<int>::min());
    EXPECT_EQ(saturatingAdd(120, 1), 121);
}

} // namespace
} // namespace game
