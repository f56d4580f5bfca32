/*
 * Checks the mastering functions on generated signals: the loudness meter, the limiter, the chains
 * for short effects and for loops, and the folding of a loop's tail. Signals are float vectors
 * with interleaved channels, changed in place, so a test that compares before with after copies
 * the input first. Most results are judged by loudnessDb and peak, so if the loudness tests fail,
 * the figures of the later tests mean little.
 */
#include "platform/audio/synth/Mastering.h"

#include "platform/audio/synth/Oscillator.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace platform::synth;

namespace {
// Each value is pushed once per channel, so a stereo result is interleaved and its two sides start
// out identical.
std::vector<float> sine(float hz, float seconds, float level, int channels = 1) {
    Oscillator osc(Wave::sine);
    std::vector<float> out;
    for (int i = 0; i < static_cast<int>(seconds * kSampleRate); ++i) {
        const float s = level * osc.next(hz);
        for (int c = 0; c < channels; ++c)
            out.push_back(s);
    }
    return out;
}

std::vector<float> noiseBurst(float seconds, float decaySeconds, std::uint32_t seed) {
    Noise noise(seed);
    std::vector<float> out;
    // The factor per sample that takes the envelope down to 1/e, about 0.37, after decaySeconds.
    const float k = std::exp(-1.0f / (decaySeconds * kSampleRate));
    float env = 1.0f;
    for (int i = 0; i < static_cast<int>(seconds * kSampleRate); ++i, env *= k)
        out.push_back(env * noise.next());
    return out;
}
} // namespace

TEST(Loudness, DoublingTheLevelAddsSixDecibels) {
    const float quiet = loudnessDb(sine(1000.0f, 0.5f, 0.25f), 1);
    const float loud = loudnessDb(sine(1000.0f, 0.5f, 0.5f), 1);
    // Twice the amplitude is 20 * log10(0.5 / 0.25) = 6.02 dB. The difference cancels whatever
    // reference level the meter uses.
    EXPECT_NEAR(loud - quiet, 6.02f, 0.05f);
}

TEST(Loudness, AShortTickReadsQuieterThanTheSameToneHeld) {
    // The ear integrates over about a tenth of a second: 10 ms of a tone is 10 dB below 100 ms.
    const float tick = loudnessDb(sine(1000.0f, 0.01f, 0.5f), 1);
    const float held = loudnessDb(sine(1000.0f, 1.0f, 0.5f), 1);
    // 10 * log10(100 ms / 10 ms) = 10 dB. A plain average over each whole clip would give no gap,
    // and one over a full second would give 20 dB.
    EXPECT_NEAR(held - tick, 10.0f, 0.7f);
}

TEST(Loudness, BassBelowSixtyHertzCountsLessThanPresence) {
    // Both tones have the same amplitude, so an unweighted meter would read them as equal. The 6
    // dB margin asks the weighting to halve 40 Hz, at least, against 3 kHz.
    EXPECT_LT(loudnessDb(sine(40.0f, 0.5f, 0.5f), 1) + 6.0f, loudnessDb(sine(3000.0f, 0.5f, 0.5f), 1));
}

TEST(Limiter, NothingPassesTheCeilingAndQuietPartsFarFromPeaksAreUntouched) {
    std::vector<float> s = sine(200.0f, 1.0f, 0.3f);
    // These 200 samples now swing up to 0.3 * 6 = 1.8, while the rest stays at 0.3, well under the
    // ceiling of 0.8.
    for (std::size_t i = 1000; i < 1200; ++i)
        s[i] *= 6.0f; // a burst far over full scale
    const std::vector<float> before = s;
    limit(s, 1, 0.8f);
    EXPECT_LE(peak(s), 0.8f); // exactly: float rounding must not creep over
    for (std::size_t i = 30000; i < s.size(); ++i)
        ASSERT_NEAR(s[i], before[i], 1e-4f) << i;
    // The gain may start to fall shortly before a peak, so the last 100 samples ahead of the burst
    // are not held to be unchanged.
    for (std::size_t i = 0; i < 900; ++i)
        ASSERT_NEAR(s[i], before[i], 1e-6f) << i; // 1.5 ms ahead at most
}

TEST(Limiter, StereoSidesAreLoweredTogether) {
    std::vector<float> s = sine(300.0f, 0.2f, 0.5f, 2);
    for (std::size_t f = 2000; f < 2100; ++f)
        s[f * 2] *= 4.0f; // a peak on the left only
    const std::vector<float> before = s;
    limit(s, 2, 0.9f);
    EXPECT_LE(peak(s), 0.9f);
    for (std::size_t f = 2000; f < 2100; ++f) {
        // Near a zero crossing the division would blow up rounding errors. Past this check the
        // left sample, four times the right one, is at least 0.2.
        if (std::fabs(before[f * 2 + 1]) < 0.05f)
            continue;
        const float leftGain = s[f * 2] / before[f * 2];
        const float rightGain = s[f * 2 + 1] / before[f * 2 + 1];
        ASSERT_NEAR(leftGain, rightGain, 1e-4f) << f; // the image does not lean
        // The right side peaks at 0.5 and would need no limiting of its own, so a gain below 0.9
        // shows that it follows the left, which reaches up to 2.0.
        ASSERT_LT(rightGain, 0.9f) << f;
    }
}

TEST(MasterEffect, ClipsOfEveryShapeComeOutAtOneLoudnessUnderTheCeiling) {
    struct Case {
        const char* what;
        std::vector<float> samples;
    };
    std::vector<float> spiky = noiseBurst(0.4f, 0.05f, 3);
    spiky[10] = 1.0f; // one huge sample, as a gunshot's crack
    Case cases[] = {
        {"a quiet held tone", sine(440.0f, 0.8f, 0.02f)},
        {"a hot tone", sine(440.0f, 0.8f, 3.0f)},
        {"a noise burst", noiseBurst(0.5f, 0.1f, 1)},
        {"a spiky burst", spiky},
    };
    const float ceiling = -1.1f;
    for (Case& c : cases) {
        // The clips come in with peaks from 0.02 to 3.0, and the loudness has to be right after
        // limiting, not just after a first gain.
        masterEffect(c.samples, 1, -15.0f, ceiling);
        EXPECT_NEAR(loudnessDb(c.samples, 1), -15.0f, 0.15f) << c.what;
        EXPECT_LE(peak(c.samples), fromDb(ceiling)) << c.what;
        EXPECT_EQ(c.samples.back(), 0.0f) << c.what; // no step at the end
    }
}

TEST(MasterEffect, AClipTooSharpToReachTheLoudnessStopsAtTheCeiling) {
    // 30 ms of noise that fades by 1/e every 5 ms holds too little energy to read -15 dB with its
    // peak under the ceiling.
    std::vector<float> tick = noiseBurst(0.03f, 0.005f, 2);
    masterEffect(tick, 1, -15.0f, -1.1f);
    EXPECT_LT(loudnessDb(tick, 1), -15.0f);
    // The peak lands on the ceiling, so the clip was raised as far as it could go.
    EXPECT_NEAR(toDb(peak(tick)), -1.1f, 0.01f);
}

TEST(MasterEffect, RemovesDirectCurrent) {
    std::vector<float> s = sine(300.0f, 1.0f, 0.2f);
    for (float& x : s)
        x += 0.3f;
    masterEffect(s, 1, -15.0f, -1.1f);
    double mean = 0.0;
    // The second half holds 150 whole periods of 300 Hz, so the tone averages to zero and only an
    // offset would remain. The first half is left out to let the removal settle.
    for (std::size_t i = s.size() / 2; i < s.size(); ++i)
        mean += s[i];
    EXPECT_NEAR(mean / static_cast<double>(s.size() / 2), 0.0, 0.005);
}

TEST(FoldLoop, WhatRingsPastTheEndSoundsAtTheStart) {
    // A note that starts near the loop's end and rings on past it.
    const std::size_t loop = 10000;
    std::vector<float> s(loop + 3000, 0.0f);
    Oscillator osc(Wave::sine);
    for (std::size_t i = loop - 500; i < s.size(); ++i)
        s[i] = 0.5f * osc.next(220.0f);
    std::vector<float> lead(s.begin(), s.begin() + 5);
    const std::vector<float> tail(s.begin() + loop, s.end());
    foldLoop(s, 1, loop);
    ASSERT_EQ(s.size(), loop);
    // The start of the loop was silent, so folding gives 0 + tail[i] and the comparison can be
    // exact.
    for (std::size_t i = 0; i < tail.size(); ++i)
        ASSERT_EQ(s[i], tail[i]) << i;
    // So the seam steps like any two neighbours of the note.
    EXPECT_LT(std::fabs(s[0] - s[loop - 1]), 0.5f * 2.0f * 3.1416f * 220.0f / kSampleRate + 1e-4f);
}

TEST(FoldLoop, StereoFramesFoldFrameByFrame) {
    std::vector<float> s = {1, 2, 3, 4, 5, 6, 10, 20, 30, 40};
    // The length counts frames, not samples: three stereo frames keep six samples. The two frames
    // past them are added on, 1 + 10, 2 + 20, 3 + 30 and 4 + 40, while 5 and 6 have nothing to
    // add.
    foldLoop(s, 2, 3);
    EXPECT_EQ(s, (std::vector<float>{11, 22, 33, 44, 5, 6}));
}

TEST(MasterLoop, OneGainForTheWholeLoopAndNoPeakOverTheCeiling) {
    struct Case {
        const char* what;
        float level;
        float crest; // a lone peak this many times the level
    };
    for (const Case& c :
         {Case{"quiet", 0.01f, 1.0f}, Case{"loud", 0.9f, 1.0f}, Case{"peaky", 0.05f, 15.0f}}) {
        std::vector<float> s = sine(330.0f, 2.0f, c.level, 2);
        s[1000] *= c.crest;
        const std::vector<float> before = s;
        masterLoop(s, 2, -23.0f, -1.1f);
        EXPECT_LE(toDb(peak(s)), -1.1f + 1e-3f) << c.what;
        // One sample away from the raised one gives the gain, which must then explain the others.
        // The odd step of 97 visits both channels, and a limiter bending the level anywhere would
        // break the match.
        const float gain = s[4001] / before[4001];
        for (std::size_t i = 0; i < s.size(); i += 97)
            ASSERT_NEAR(s[i], before[i] * gain, 1e-5f) << c.what;
        // With the lone peak the ceiling may stop the gain before the loudness is reached, so only
        // the even loops must hit -23 dB.
        if (c.crest == 1.0f) {
            EXPECT_NEAR(integratedLoudnessDb(s, 2), -23.0f, 0.05f) << c.what;
        }
    }
}
