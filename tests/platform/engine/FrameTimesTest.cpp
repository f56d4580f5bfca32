#include "platform/engine/FrameTimes.h"

#include <gtest/gtest.h>

using platform::FrameTimes;

TEST(FrameTimes, PercentilesComeFromTheStepTheFrameFellInAndTheMaxIsExact) {
    FrameTimes t;
    EXPECT_EQ(t.percentile(0.5), 0.0) << "no frames";
    for (int i = 0; i < 98; ++i)
        t.add(2.005);
    t.add(5.005);
    t.add(40.005);
    EXPECT_EQ(t.count(), 100u);
    EXPECT_NEAR(t.percentile(0.5), 2.01, 1e-9);
    EXPECT_NEAR(t.percentile(0.98), 2.01, 1e-9);
    EXPECT_NEAR(t.percentile(0.99), 5.01, 1e-9);
    EXPECT_DOUBLE_EQ(t.percentile(1.0), 40.005) << "never above the longest frame";
    EXPECT_DOUBLE_EQ(t.maxMs(), 40.005);
}

TEST(FrameTimes, AFrameBeyondTheLastStepStillReportsItsLengthAndClearStartsOver) {
    FrameTimes t;
    t.add(1.0);
    t.add(250.0);
    EXPECT_DOUBLE_EQ(t.percentile(1.0), 250.0);
    EXPECT_DOUBLE_EQ(t.maxMs(), 250.0);
    t.clear();
    EXPECT_EQ(t.count(), 0u);
    EXPECT_EQ(t.maxMs(), 0.0);
    t.add(-3.0); // a clock that stepped back counts as 0
    EXPECT_EQ(t.percentile(0.5), 0.0);
}
