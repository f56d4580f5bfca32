/*
 * Measures the building blocks of the synthesiser: oscillators, noise, envelopes, sweeps, filters,
 * reverb and echo. The objects keep running state and move on by one sample with each call of next
 * or process, so a test makes a fresh object and counts time as seconds * kSampleRate calls. The
 * checks are on properties that can be worked out beforehand, such as pitch, level in dB, timing
 * and the largest step between neighbours, and not on stored waveforms.
 */
#include "platform/audio/synth/Envelope.h"
#include "platform/audio/synth/Filter.h"
#include "platform/audio/synth/Mastering.h"
#include "platform/audio/synth/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace platform::synth;

namespace {
constexpr float kTwoPi = 6.28318530717958647692f;

std::vector<float> tone(Wave wave, float hz, float seconds, float level = 1.0f) {
    Oscillator osc(wave);
    std::vector<float> out(static_cast<std::size_t>(seconds * kSampleRate));
    for (float& s : out)
        s = level * osc.next(hz);
    return out;
}

// Counts one crossing per period. A sample of exactly zero belongs to the upper side, so a wave
// that lands on zero is not counted twice.
int risingZeroCrossings(const std::vector<float>& s) {
    int n = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        n += (s[i - 1] < 0.0f && s[i] >= 0.0f) ? 1 : 0;
    return n;
}

// The level a filter leaves of a steady sine, in dB, measured after it has settled.
float filterGainDb(Biquad filter, float hz) {
    Oscillator osc(Wave::sine);
    float in = 0.0f;
    float out = 0.0f;
    for (int i = 0; i < kSampleRate; ++i) {
        const float x = osc.next(hz);
        // The filter was passed by value, so its state changes in a copy and the table of cases
        // stays as it was.
        const float y = filter.process(x);
        // The first half second is left out, since the filter's response to the sudden start would
        // count as level. Input and output peaks are taken over the same samples.
        if (i > kSampleRate / 2) {
            in = std::max(in, std::fabs(x));
            out = std::max(out, std::fabs(y));
        }
    }
    return toDb(out / in);
}
} // namespace

TEST(Oscillator, EveryWaveKeepsItsPitchAndStaysInRange) {
    for (Wave wave : {Wave::sine, Wave::triangle, Wave::square, Wave::saw}) {
        const std::vector<float> s = tone(wave, 441.0f, 1.0f);
        // One second holds 441 periods; the tolerance of one allows for a crossing that falls
        // right at either end.
        EXPECT_NEAR(risingZeroCrossings(s), 441, 1) << static_cast<int>(wave);
        // The limit lies a little over 1 to leave room for a small overshoot at the edges of the
        // square and the saw.
        EXPECT_LE(peak(s), 1.1f) << static_cast<int>(wave);
        EXPECT_GE(peak(s), 0.95f) << static_cast<int>(wave);
    }
}

TEST(Oscillator, ThePolynomialSineMatchesTheLibrarySine) {
    for (int i = 0; i < 10007; ++i) {
        // Phase is counted in turns from 0 to just under 1, so t = 0.25 stands for a quarter
        // period, where the sine is 1. As 10007 is prime, the steps miss round fractions such as
        // that one.
        const float t = static_cast<float>(i) / 10007.0f;
        ASSERT_NEAR(sineOfPhase(t), std::sin(kTwoPi * t), 4e-6f) << t;
    }
}

TEST(Noise, TheSameSeedGivesTheSameNoiseAndOthersDiffer) {
    Noise a(42), b(42), c(43);
    int differ = 0;
    double sum = 0.0;
    for (int i = 0; i < 10000; ++i) {
        const float x = a.next();
        ASSERT_EQ(x, b.next());
        ASSERT_GE(x, -1.0f);
        ASSERT_LT(x, 1.0f);
        differ += x != c.next() ? 1 : 0;
        sum += x;
    }
    // At most 99 of the 10000 pairs may be equal by chance.
    EXPECT_GT(differ, 9900);
    // For uniform noise the mean of 10000 values strays by about 0.58 / 100 = 0.006, so 0.03 is a
    // wide margin.
    EXPECT_NEAR(sum / 10000.0, 0.0, 0.03);
}

TEST(Envelope, ReachesEachStageOnTimeAndEndsExactlyAtZero) {
    const Adsr shape{.attack = 0.01f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f};
    const float gate = 0.5f;
    Envelope env(shape, gate);
    std::vector<float> level;
    while (!env.done())
        level.push_back(env.next());
    auto at = [&](float seconds) { return level[static_cast<std::size_t>(seconds * kSampleRate)]; };

    EXPECT_NEAR(at(0.0099f), 1.0f, 0.01f);        // top of the attack
    EXPECT_NEAR(at(0.011f + 0.1f), 0.5f, 0.006f); // within 1 % of sustain after the decay
    EXPECT_NEAR(at(0.49f), 0.5f, 1e-3f);          // held until the gate
    // Half-way through the release a straight line would still be at 0.25. The bound of 0.1 asks
    // for a fall that is fast at first.
    EXPECT_LT(at(0.5f + 0.1f), 0.5f * 0.2f);      // falling in the release
    EXPECT_NEAR(static_cast<float>(level.size()) / kSampleRate, Envelope::length(shape, gate), 0.001f);
    EXPECT_EQ(level.back(), 0.0f);
    float biggestStep = 0.0f;
    for (std::size_t i = 1; i < level.size(); ++i)
        biggestStep = std::max(biggestStep, std::fabs(level[i] - level[i - 1]));
    // Rising from 0 to 1 in 0.01 s takes 1 / (0.01 * kSampleRate) per sample, and no other stage
    // may move faster than this attack.
    EXPECT_LE(biggestStep, 1.0f / (0.01f * kSampleRate) + 1e-4f); // never a step: no click
    EXPECT_GE(*std::min_element(level.begin(), level.end()), 0.0f);
}

TEST(Envelope, ANoteReleasedDuringItsAttackFallsFromWhereItWas) {
    // The gate closes after 0.02 s of a 0.1 s attack, so the level has only got to 0.02 / 0.1 =
    // 0.2.
    Envelope env({.attack = 0.1f, .decay = 0.1f, .sustain = 1.0f, .release = 0.05f}, 0.02f);
    float top = 0.0f;
    float previous = 0.0f;
    float biggestStep = 0.0f;
    while (!env.done()) {
        const float v = env.next();
        top = std::max(top, v);
        biggestStep = std::max(biggestStep, std::fabs(v - previous));
        previous = v;
    }
    EXPECT_NEAR(top, 0.2f, 0.01f);
    // Starting the release from the sustain level of 1.0 would show up here as a jump of about
    // 0.8.
    EXPECT_LT(biggestStep, 0.01f);
}

TEST(Decay, FallsSixtyDecibelsInItsTime) {
    Decay fall(0.25f);
    const int samples = static_cast<int>(0.25f * kSampleRate);
    float v = 0.0f;
    // One call more than the count puts the last value a full 0.25 s after the first; -60 dB is a
    // thousandth of full level.
    for (int i = 0; i <= samples; ++i)
        v = fall.next();
    EXPECT_NEAR(toDb(v), -60.0f, 0.1f);
}

TEST(Sweep, ExponentialSweepsPassTheGeometricMiddleAndHoldTheEnd) {
    Sweep up(100.0f, 400.0f, 1.0f);
    std::vector<float> v;
    for (int i = 0; i < 2 * kSampleRate; ++i)
        v.push_back(up.next());
    // Half-way in time the sweep is at sqrt(100 * 400) = 200 Hz, where a straight line would be at
    // 250.
    EXPECT_NEAR(v[kSampleRate / 2], 200.0f, 0.5f);
    // The sweep lasts one second of the two, so the end value has to be held exactly and not
    // overshot.
    EXPECT_EQ(v.back(), 400.0f);
    // The last argument asks for a straight line. An exponential sweep could not start at 0, since
    // no ratio leads from there to 1.
    Sweep line(0.0f, 1.0f, 1.0f, false);
    for (int i = 0; i < kSampleRate / 4; ++i)
        line.next();
    EXPECT_NEAR(line.next(), 0.25f, 1e-3f);
}

TEST(Biquad, PassesAndStopsTheRightBands) {
    struct Case {
        const char* what;
        Biquad filter;
        float hz;
        float expectDb;
        float tolerance;
    };
    // At the cut-off half the power is left, which is -3 dB. A second-order slope falls 40 dB per
    // decade, so the 1000 Hz high-pass leaves 100 Hz at -40 dB. With 4 as its Q, the band-pass an
    // octave off gives 1 / sqrt(1 + 16 * 1.5 * 1.5) = 0.16, or about -16 dB, within the tolerance.
    const Case cases[] = {
        {"low-pass below its cut-off", Biquad::lowPass(1000.0f), 100.0f, 0.0f, 0.2f},
        {"low-pass at its cut-off", Biquad::lowPass(1000.0f), 1000.0f, -3.0f, 0.3f},
        {"low-pass two decades up", Biquad::lowPass(1000.0f), 10000.0f, -41.0f, 3.0f},
        {"high-pass above its cut-off", Biquad::highPass(1000.0f), 10000.0f, 0.0f, 0.2f},
        {"high-pass at its cut-off", Biquad::highPass(1000.0f), 1000.0f, -3.0f, 0.3f},
        {"high-pass a decade down", Biquad::highPass(1000.0f), 100.0f, -40.0f, 1.5f},
        {"band-pass at its centre", Biquad::bandPass(2000.0f, 4.0f), 2000.0f, 0.0f, 0.3f},
        {"band-pass an octave off", Biquad::bandPass(2000.0f, 4.0f), 4000.0f, -15.0f, 3.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(filterGainDb(c.filter, c.hz), c.expectDb, c.tolerance) << c.what;
}

TEST(Reverb, AnImpulseDiesAwayAndTheTwoSidesDiffer) {
    Reverb room(0.7f, 0.5f);
    std::vector<float> left, right;
    for (int i = 0; i < 3 * kSampleRate; ++i) {
        float l = 0.0f, r = 0.0f;
        // Only the first sample carries any input, so what follows is the room's own tail.
        room.process(i == 0 ? 1.0f : 0.0f, l, r);
        left.push_back(l);
        right.push_back(r);
    }
    auto energy = [](const std::vector<float>& s, std::size_t from, std::size_t to) {
        double e = 0.0;
        for (std::size_t i = from; i < to; ++i)
            e += static_cast<double>(s[i]) * s[i];
        return e;
    };
    const double early = energy(left, 0, kSampleRate / 2);
    const double late = energy(left, 5 * kSampleRate / 2, 3 * kSampleRate);
    EXPECT_GT(early, 0.0);
    // The factor applies to energy, so it is 10 * log10(1e-5) = -50 dB.
    EXPECT_LT(late, early * 1e-5); // 50 dB down after two and a half seconds
    double same = 0.0;
    for (std::size_t i = 0; i < left.size(); ++i)
        same += static_cast<double>(left[i]) * right[i];
    // Scaled by the energy of both sides, the sum of products is close to 1 for identical sides
    // and close to 0 for unrelated ones.
    EXPECT_LT(std::fabs(same) / std::sqrt(early * energy(right, 0, kSampleRate / 2)), 0.5);
}

TEST(Echo, RepeatsAfterItsDelayEachTimeQuieter) {
    Echo echo(0.1f, 0.5f);
    std::vector<float> out;
    for (int i = 0; i < kSampleRate / 2; ++i)
        out.push_back(echo.process(i == 0 ? 1.0f : 0.0f));
    const std::size_t d = kSampleRate / 10;
    // The output holds only the delayed sound: the impulse goes in at sample 0 and first comes
    // out, at full level, at sample d.
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[d], 1.0f);
    float second = 0.0f;
    // The second repeat is looked for in a few samples around 2 * d, as it need not be a single
    // sharp sample. It has to stay below 0.5, the second argument given to Echo.
    for (std::size_t i = 2 * d - 5; i < 2 * d + 5; ++i)
        second = std::max(second, std::fabs(out[i]));
    EXPECT_GT(second, 0.05f);
    EXPECT_LT(second, 0.5f);
}
