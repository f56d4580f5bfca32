// Filters: a two-pole biquad (low-, high- and band-pass) and the reverb and echo of the mix.
#pragma once

#include <cstddef>
#include <vector>

namespace platform::synth {

/// A biquad filter (the audio cookbook's low-, high- and band-pass). The set* calls keep the
/// filter's state, so a cut-off can move while a voice sounds.
class Biquad {
  public:
    static Biquad lowPass(float frequency, float q = kButterworthQ);
    static Biquad highPass(float frequency, float q = kButterworthQ);
    static Biquad bandPass(float frequency, float q);

    void setLowPass(float frequency, float q = kButterworthQ);
    void setHighPass(float frequency, float q = kButterworthQ);
    void setBandPass(float frequency, float q);

    float process(float x) {
        const float y = m_b0 * x + m_z1;
        m_z1 = m_b1 * x - m_a1 * y + m_z2;
        m_z2 = m_b2 * x - m_a2 * y;
        return y;
    }

    static constexpr float kButterworthQ = 0.70710678f;

  private:
    void set(float b0, float b1, float b2, float a0, float a1, float a2);

    float m_b0 = 1.0f, m_b1 = 0.0f, m_b2 = 0.0f, m_a1 = 0.0f, m_a2 = 0.0f;
    float m_z1 = 0.0f, m_z2 = 0.0f;
};

/// A small room: eight damped combs into four all-passes (the classic Schroeder-Moorer layout).
/// Returns only the reverberated signal; the caller mixes it with the dry one. The stereo form
/// reads the same combs with two sign patterns into two all-pass chains of slightly different
/// lengths, so both sides share one tail but never sound alike.
class Reverb {
  public:
    /// `roomSize` and `damping` in [0, 1]: longer tails, and darker tails.
    Reverb(float roomSize, float damping);

    float process(float in);
    void process(float in, float& left, float& right);

  private:
    struct Line {
        std::size_t offset; // into m_memory
        std::size_t length;
        std::size_t index = 0;
        float store = 0.0f; // a comb's damping state
    };

    void addLine(std::vector<Line>& lines, std::size_t length);
    float combs(float in, float& alternating);
    float allPasses(std::vector<Line>& chain, float x);

    std::vector<float> m_memory; // every line's samples, one block after another
    std::vector<Line> m_combs;
    std::vector<Line> m_left;
    std::vector<Line> m_right;
    float m_feedback;
    float m_damping;
};

/// An echo: `seconds` apart, each repeat `feedback` times the last, slightly darker.
class Echo {
  public:
    Echo(float seconds, float feedback);

    float process(float in);

  private:
    std::vector<float> m_buffer;
    std::size_t m_index = 0;
    float m_feedback;
    float m_tone = 0.0f; // one-pole low-pass state inside the loop
};

} // namespace platform::synth
