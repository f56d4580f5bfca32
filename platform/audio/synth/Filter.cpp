/*
 * Shapes sound one sample at a time with state kept between calls, so samples must arrive in order
 * and each signal needs its own object. The biquad setters share angle() for the frequency terms
 * and set() for scaling. Reverb and echo run on ring buffers: a cell is read before it is
 * overwritten, so it holds what was stored one full buffer length ago.
 */
#include "platform/audio/synth/Filter.h"

#include "platform/audio/synth/Oscillator.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform::synth {

namespace {
struct Angle {
    float cosW;
    float alpha;
};

Angle angle(float frequency, float q) {
    // Kept inside the audible band and below Nyquist, where the formulas stay stable.
    const float f = std::clamp(frequency, 10.0f, 0.45f * static_cast<float>(kSampleRate));
    const float w = 2.0f * 3.14159265f * f / static_cast<float>(kSampleRate);
    // The floor on q keeps the division finite when q is zero or negative.
    return {std::cos(w), std::sin(w) / (2.0f * std::max(q, 0.05f))};
}

// Comb and all-pass lengths in samples at 44.1 kHz, mutually prime so their echoes never line up.
constexpr std::array<int, 8> kCombLengths = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllPassLengths = {556, 441, 341, 225};
constexpr float kAllPassFeedback = 0.5f;
constexpr float kInputGain = 0.015f; // keeps eight summed combs near unity
// Added to each all-pass length on the right, so 556 becomes 579.
constexpr int kStereoSpread = 23;
} // namespace

Biquad Biquad::lowPass(float frequency, float q) {
    Biquad b;
    b.setLowPass(frequency, q);
    return b;
}

Biquad Biquad::highPass(float frequency, float q) {
    Biquad b;
    b.setHighPass(frequency, q);
    return b;
}

Biquad Biquad::bandPass(float frequency, float q) {
    Biquad b;
    b.setBandPass(frequency, q);
    return b;
}

void Biquad::setLowPass(float frequency, float q) {
    const Angle a = angle(frequency, q);
    // With this k the gain at zero frequency is 1: both coefficient sums come to 2 - 2 cosW.
    const float k = (1.0f - a.cosW) * 0.5f;
    set(k, 2.0f * k, k, 1.0f + a.alpha, -2.0f * a.cosW, 1.0f - a.alpha);
}

void Biquad::setHighPass(float frequency, float q) {
    const Angle a = angle(frequency, q);
    // The mirror case: the gain is 1 at half the sample rate.
    const float k = (1.0f + a.cosW) * 0.5f;
    set(k, -2.0f * k, k, 1.0f + a.alpha, -2.0f * a.cosW, 1.0f - a.alpha);
}

void Biquad::setBandPass(float frequency, float q) {
    // Unity gain at the centre frequency.
    const Angle a = angle(frequency, q);
    set(a.alpha, 0.0f, -a.alpha, 1.0f + a.alpha, -2.0f * a.cosW, 1.0f - a.alpha);
}

void Biquad::set(float b0, float b1, float b2, float a0, float a1, float a2) {
    // process() assumes a leading coefficient of 1. The setters pass 1 + alpha, which is above 1,
    // so the division never meets zero.
    m_b0 = b0 / a0;
    m_b1 = b1 / a0;
    m_b2 = b2 / a0;
    m_a1 = a1 / a0;
    m_a2 = a2 / a0;
}

// Feedback runs from 0.7 to 0.98; staying below 1 is what makes the tail die away.
Reverb::Reverb(float roomSize, float damping)
    : m_feedback(0.7f + 0.28f * std::clamp(roomSize, 0.0f, 1.0f)),
      m_damping(0.4f * std::clamp(damping, 0.0f, 1.0f)) {
    for (int length : kCombLengths)
        addLine(m_combs, static_cast<std::size_t>(length));
    for (int length : kAllPassLengths)
        addLine(m_left, static_cast<std::size_t>(length));
    for (int length : kAllPassLengths)
        addLine(m_right, static_cast<std::size_t>(length + kStereoSpread));
    m_memory.assign(m_memory.size(), 0.0f);
}

void Reverb::addLine(std::vector<Line>& lines, std::size_t length) {
    // An offset stays valid when the resize below moves the memory; a pointer would not.
    lines.push_back({.offset = m_memory.size(), .length = length});
    m_memory.resize(m_memory.size() + length);
}

float Reverb::combs(float in, float& alternating) {
    const float x = in * kInputGain;
    float sum = 0.0f;
    float sign = 1.0f;
    alternating = 0.0f;
    for (Line& comb : m_combs) {
        float& cell = m_memory[comb.offset + comb.index];
        const float delayed = cell;
        // A low-pass inside the loop, so high frequencies fade faster with each trip round the
        // comb.
        comb.store = delayed * (1.0f - m_damping) + comb.store * m_damping;
        cell = x + comb.store * m_feedback;
        sum += delayed;
        // Every second comb is subtracted, which gives the right side a different mix of the same
        // echoes.
        alternating += sign * delayed;
        sign = -sign;
        if (++comb.index == comb.length)
            comb.index = 0;
    }
    return sum;
}

float Reverb::allPasses(std::vector<Line>& chain, float x) {
    for (Line& pass : chain) {
        float& cell = m_memory[pass.offset + pass.index];
        const float delayed = cell;
        cell = x + delayed * kAllPassFeedback;
        // Needs the incoming x, so the cell must be written before x is replaced.
        x = delayed - x;
        if (++pass.index == pass.length)
            pass.index = 0;
    }
    return x;
}

float Reverb::process(float in) {
    float unused = 0.0f;
    return allPasses(m_left, combs(in, unused));
}

void Reverb::process(float in, float& left, float& right) {
    float alternating = 0.0f;
    // One call feeds both sides; a second would advance the combs twice for one sample.
    const float sum = combs(in, alternating);
    left = allPasses(m_left, sum);
    right = allPasses(m_right, alternating);
}

// At least one cell, so the index always has a place to wrap to. The 0.95 cap makes the repeats
// die away.
Echo::Echo(float seconds, float feedback)
    : m_buffer(std::max<std::size_t>(1, static_cast<std::size_t>(seconds * static_cast<float>(kSampleRate))),
               0.0f),
      m_feedback(std::clamp(feedback, 0.0f, 0.95f)) {}

float Echo::process(float in) {
    float& cell = m_buffer[m_index];
    const float delayed = cell;
    // Moves 35 % of the way to the delayed sample. Only the feedback is softened, so the first
    // repeat comes out as it went in.
    m_tone += (delayed - m_tone) * 0.35f;
    cell = in + m_tone * m_feedback;
    if (++m_index == m_buffer.size())
        m_index = 0;
    return delayed;
}

} // namespace platform::synth
