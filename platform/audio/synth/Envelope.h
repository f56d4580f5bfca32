// Envelopes and sweeps: how loud a voice is, and where its pitch or cut-off goes, over time.
// Each one is stepped once per sample with next().
#pragma once

#include <cstddef>

namespace platform::synth {

/// An attack-decay-sustain-release shape, times in seconds, sustain as a level in [0, 1].
struct Adsr {
    float attack = 0.005f;
    float decay = 0.1f; // time to come within 1 % of the sustain level
    float sustain = 1.0f;
    float release = 0.1f; // time from the release of the note to silence
};

/// One note's ADSR: held for `gate` seconds from its start, then released. The release ends at
/// exactly zero, so a note never stops with a step.
class Envelope {
  public:
    Envelope(Adsr shape, float gate);

    float next() {
        if (m_stage == Stage::attack) {
            m_level += m_attackStep;
            if (m_level >= 1.0f) {
                m_level = 1.0f;
                m_stage = Stage::decay;
            }
        } else if (m_stage == Stage::decay) {
            m_level = m_sustain + (m_level - m_sustain) * m_decayCoef;
        } else {
            return tail();
        }
        if (++m_sample >= m_gateSamples)
            release();
        return m_level;
    }
    bool done() const { return m_stage == Stage::done; }
    /// Gate plus release: how long the note sounds.
    static float length(const Adsr& shape, float gate) { return gate + shape.release; }

  private:
    enum class Stage { attack, decay, release, done };

    void release();
    float tail();

    Stage m_stage = Stage::attack;
    float m_level = 0.0f;
    float m_attackStep;
    float m_decayCoef;
    float m_sustain;
    float m_releaseCoef;
    std::size_t m_gateSamples;
    std::size_t m_releaseSamples;
    std::size_t m_sample = 0;   // samples since the note started, up to the gate
    std::size_t m_released = 0; // samples since the release started
    float m_releaseFrom = 0.0f;
};

/// A percussive exponential fall from 1: `seconds` is the time to fall by 60 dB.
class Decay {
  public:
    explicit Decay(float seconds);
    float next() {
        const float out = m_level;
        m_level *= m_coef;
        return out;
    }

  private:
    float m_level = 1.0f;
    float m_coef;
};

/// A value going from `from` to `to` over `seconds`, then holding `to`. Exponential sweeps (the
/// default, for pitches and cut-offs) move by equal ratios, so they sound even to the ear.
class Sweep {
  public:
    Sweep(float from, float to, float seconds, bool exponential = true);
    float next() {
        if (m_left == 0)
            return m_to;
        const float out = m_value;
        m_value = m_exponential ? m_value * m_step : m_value + m_step;
        if (--m_left == 0)
            m_value = m_to;
        return out;
    }

  private:
    float m_value;
    float m_to;
    float m_step; // ratio or increment per sample
    bool m_exponential;
    std::size_t m_left;
};

} // namespace platform::synth
