#include "platform/core/Math.h"

#include <cmath>
#include <gtest/gtest.h>

using platform::Vec2;

// A blast centred on a shape asks for the direction from a point to itself.
TEST(Vec2, NormalisingAZeroOrVanishingVectorGivesZeroNotNaN) {
    struct Case {
        Vec2 v, want;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}}, {{1e-8f, -1e-8f}, {0, 0}}, {{3, 4}, {0.6f, 0.8f}}, {{0, -2}, {0, -1}}};
    for (const Case& c : cases) {
        const Vec2 n = c.v.normalized();
        EXPECT_FALSE(std::isnan(n.x) || std::isnan(n.y));
        EXPECT_FLOAT_EQ(n.x, c.want.x);
        EXPECT_FLOAT_EQ(n.y, c.want.y);
    }
}
