// Oscillators and noise: the sources every synthesized clip starts from. next() runs once per
// sample of every voice, so it is inline and free of library calls.
#pragma once

#include <cstdint>
#include <random>

namespace platform::synth {

/// Samples per second of every synthesized clip and of the mixer.
inline constexpr int kSampleRate = 44100;

enum class Wave { sine, triangle, square, saw };

/// sin(2 pi t) for a phase t in [0, 1), within 4e-6 (a polynomial: no library call per sample).
inline float sineOfPhase(float t) {
    float x = t < 0.5f ? t : t - 1.0f; // [-0.5, 0.5)
    if (x > 0.25f)
        x = 0.5f - x; // sine is symmetric about its peaks
    else if (x < -0.25f)
        x = -0.5f - x;
    const float y = 6.28318530717958647692f * x;
    const float y2 = y * y;
    return y * (1.0f + y2 * (-1.0f / 6.0f +
                             y2 * (1.0f / 120.0f + y2 * (-1.0f / 5040.0f + y2 * (1.0f / 362880.0f)))));
}

/// A periodic wave whose frequency may change every sample (sweeps, vibrato). Square and saw are
/// band-limited (polyBLEP), so high notes and fast sweeps do not alias into a hiss.
class Oscillator {
  public:
    explicit Oscillator(Wave wave, float phase = 0.0f, float pulseWidth = 0.5f);

    /// The next sample, in [-1, 1], at `frequency` Hz.
    float next(float frequency) {
        const float f = frequency < 0.0f ? -frequency : frequency;
        float dt = f * (1.0f / static_cast<float>(kSampleRate));
        if (dt > 0.5f)
            dt = 0.5f;
        const float t = m_phase;
        float out = 0.0f;
        switch (m_wave) {
        case Wave::sine:
            out = sineOfPhase(t);
            break;
        case Wave::triangle:
            out = t < 0.5f ? 4.0f * t - 1.0f : 3.0f - 4.0f * t;
            break;
        case Wave::saw:
            out = 2.0f * t - 1.0f - polyBlep(t, dt);
            break;
        case Wave::square: {
            float falling = t - m_pulseWidth;
            if (falling < 0.0f)
                falling += 1.0f;
            out = (t < m_pulseWidth ? 1.0f : -1.0f) + polyBlep(t, dt) - polyBlep(falling, dt);
            break;
        }
        }
        m_phase += dt;
        if (m_phase >= 1.0f)
            m_phase -= 1.0f;
        return out;
    }

  private:
    // The residual that rounds off a step at phase 0 over one sample on each side.
    static float polyBlep(float t, float dt) {
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0f;
        }
        if (t > 1.0f - dt) {
            t = (t - 1.0f) / dt;
            return t * t + t + t + 1.0f;
        }
        return 0.0f;
    }

    Wave m_wave;
    float m_phase;      // in cycles, [0, 1)
    float m_pulseWidth; // share of the cycle a square spends high
};

/// White noise from a seeded generator: the same seed gives the same clip on every machine
/// (the engine's raw output is scaled by hand, because library distributions differ).
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : m_engine(seed) {}

    /// The next sample, uniform in [-1, 1).
    float next() { return static_cast<float>(m_engine() >> 8) * (2.0f / 16777216.0f) - 1.0f; }
    /// A decimal in [lo, hi): the random variation of a recipe.
    float uniform(float lo, float hi) { return lo + (hi - lo) * (next() * 0.5f + 0.5f); }

  private:
    std::mt19937 m_engine;
};

} // namespace platform::synth
