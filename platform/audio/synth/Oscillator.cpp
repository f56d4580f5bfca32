/*
 * Wraps the start phase into one cycle: -0.25 and 1.75 both become 0.75.
 */
#include "platform/audio/synth/Oscillator.h"

#include <cmath>

namespace platform::synth {

Oscillator::Oscillator(Wave wave, float phase, float pulseWidth)
    : m_wave(wave), m_phase(phase - std::floor(phase)), m_pulseWidth(pulseWidth) {}

} // namespace platform::synth
