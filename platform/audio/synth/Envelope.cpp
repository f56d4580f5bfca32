/*
 * Turns times in seconds into per-sample steps and factors once, at construction, which keeps each
 * next() cheap. An envelope's next() calls release() when the gate ends and tail() from then on,
 * until the level is zero.
 */
#include "platform/audio/synth/Envelope.h"

#include "platform/audio/synth/Oscillator.h"

#include <algorithm>
#include <cmath>

namespace platform::synth {

namespace {
std::size_t toSamples(float seconds) {
    return static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(kSampleRate) + 0.5f);
}

// The per-sample factor that takes a level to `fraction` of itself in `seconds`.
float fallCoef(float seconds, float fraction) {
    // At least one sample, so a zero time does not divide by zero. A fall to 0.01 over 100 samples
    // gives about 0.955 per sample.
    const float samples = std::max(1.0f, seconds * static_cast<float>(kSampleRate));
    return std::exp(std::log(fraction) / samples);
}
} // namespace

Envelope::Envelope(Adsr shape, float gate)
    : m_attackStep(1.0f / static_cast<float>(std::max<std::size_t>(1, toSamples(shape.attack)))),
      m_decayCoef(fallCoef(shape.decay, 0.01f)), m_sustain(std::clamp(shape.sustain, 0.0f, 1.0f)),
      m_releaseCoef(fallCoef(shape.release, 0.01f)), m_gateSamples(toSamples(gate)),
      m_releaseSamples(std::max<std::size_t>(1, toSamples(shape.release))) {}

void Envelope::release() {
    m_stage = Stage::release;
    // Starts from the level reached, so a gate that ends during the attack causes no jump.
    m_releaseFrom = m_level;
}

float Envelope::tail() {
    if (m_stage == Stage::done)
        return 0.0f;
    // An exponential fall shaped by a linear ramp, so it reaches exactly zero at the end.
    if (m_released >= m_releaseSamples) {
        m_level = 0.0f;
        m_stage = Stage::done;
        return 0.0f;
    }
    m_releaseFrom *= m_releaseCoef;
    // Halfway through, the fall is near 0.1 and the ramp 0.5, leaving about 0.05 of the starting
    // level.
    m_level = m_releaseFrom * (1.0f - static_cast<float>(m_released) / static_cast<float>(m_releaseSamples));
    ++m_released;
    return m_level;
}

Decay::Decay(float seconds) : m_coef(fallCoef(seconds, 0.001f)) {}

Sweep::Sweep(float from, float to, float seconds, bool exponential)
    : m_value(from), m_to(to), m_exponential(exponential && from > 0.0f && to > 0.0f),
      m_left(std::max<std::size_t>(1, toSamples(seconds))) {
    const float n = static_cast<float>(m_left);
    // From 100 to 400 in 2 samples: a ratio of 2, or an increment of 150. A ratio needs both ends
    // above zero; otherwise the sweep is linear.
    m_step = m_exponential ? std::pow(to / from, 1.0f / n) : (to - from) / n;
}

} // namespace platform::synth
