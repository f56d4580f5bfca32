/*
 * Feeds known frame lengths to a FrameTimes and checks the count, the exact maximum and the
 * percentiles, which read as the upper edge of the step a frame fell in.
 */
#include "platform/engine/FrameTimes.h"

#include <gtest/gtest.h>

using platform::FrameTimes;

TEST(FrameTimes, PercentilesComeFromTheStepTheFrameFellInAndTheMaxIsExact) {
    FrameTimes t;
    EXPECT_EQ(t.percentile(0.5), 0.0) << "no frames";
    for (int i = 0; i < 97; ++i)
        t.add(2.0054);
    t.add(5.0051);
    t.add(12.34);
    t.add(40.005);
    EXPECT_EQ(t.count(), 100u);
    EXPECT_NEAR(t.percentile(0.5), 2.006, 1e-9);
    EXPECT_NEAR(t.percentile(0.97), 2.006, 1e-9);
    // Of 100 frames the 98th is the one of 5.0051 ms, which reads as the top of its step, 5.006.
    EXPECT_NEAR(t.percentile(0.98), 5.006, 1e-9);
    EXPECT_NEAR(t.percentile(0.99), 12.4, 1e-9) << "above 10 ms the steps are 0.1 ms";
    EXPECT_DOUBLE_EQ(t.percentile(1.0), 40.005) << "never above the longest frame";
    EXPECT_DOUBLE_EQ(t.maxMs(), 40.005);
}

TEST(FrameTimes, FramesOfHundredthsOfAMillisecondKeepTheirRatio) {
    // A light level's frames: rounding these up to 0.01 ms would read 0.04 and 0.08, a ratio of 2.
    FrameTimes t;
    for (int i = 0; i < 990; ++i)
        t.add(0.0352);
    for (int i = 0; i < 9; ++i)
        t.add(0.0755);
    t.add(0.5);
    EXPECT_NEAR(t.percentile(0.5), 0.036, 1e-9);
    // 990 of the 1000 frames are short, so the 99th percentile is still the last of them; 0.995
    // falls among the nine longer ones.
    EXPECT_NEAR(t.percentile(0.99), 0.036, 1e-9);
    EXPECT_NEAR(t.percentile(0.995), 0.076, 1e-9);
    EXPECT_NEAR(t.percentile(0.995) / t.percentile(0.5), 2.11, 0.01);
}

TEST(FrameTimes, AFrameBeyondTheLastStepStillReportsItsLengthAndClearStartsOver) {
    FrameTimes t;
    t.add(1.0);
    t.add(250.0);
    EXPECT_DOUBLE_EQ(t.percentile(1.0), 250.0);
    EXPECT_DOUBLE_EQ(t.maxMs(), 250.0);
    t.add(1500.0); // past the last step
    t.add(1600.0);
    // Rank 3 of the 4 frames is the one of 1500 ms, but it shares the last step with the 1600 ms
    // one.
    EXPECT_DOUBLE_EQ(t.percentile(0.75), 1600.0) << "the last step reads the longest frame";
    t.clear();
    EXPECT_EQ(t.count(), 0u);
    EXPECT_EQ(t.maxMs(), 0.0);
    t.add(-3.0); // a clock that stepped back counts as 0
    EXPECT_EQ(t.percentile(0.5), 0.0);
}
