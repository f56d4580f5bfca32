/*
 * Sorts each frame time into a numbered step and counts it there; a percentile is then read by
 * adding up the counts from the shortest step. The exact longest time is kept beside them to cap
 * the answer.
 */
#include "platform/engine/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace platform {

void FrameTimes::clear() {
    m_steps.fill(0);
    m_count = 0;
    m_max = 0.0;
}

int FrameTimes::stepOf(double ms) {
    if (ms < kFineUpToMs)
        return static_cast<int>(ms / kFineStepMs);
    // Capped while still a double, because casting a huge value to int is undefined. For 12.35 ms
    // this gives 23.5, so step 10023.
    const double coarse = std::min((ms - kFineUpToMs) / kCoarseStepMs, static_cast<double>(kCoarseSteps - 1));
    return kFineSteps + static_cast<int>(coarse);
}

double FrameTimes::topOf(int step) {
    if (step < kFineSteps)
        return static_cast<double>(step + 1) * kFineStepMs;
    return kFineUpToMs + static_cast<double>(step - kFineSteps + 1) * kCoarseStepMs;
}

void FrameTimes::add(double ms) {
    ms = std::max(0.0, ms);
    ++m_steps[static_cast<std::size_t>(std::clamp(stepOf(ms), 0, kSteps - 1))];
    ++m_count;
    m_max = std::max(m_max, ms);
}

double FrameTimes::percentile(double fraction) const {
    if (m_count == 0)
        return 0.0;
    const auto wanted =
        static_cast<std::uint64_t>(std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(m_count)));
    std::uint64_t seen = 0;
    for (int i = 0; i < kSteps; ++i) {
        seen += m_steps[static_cast<std::size_t>(i)];
        // Fraction 0 still wants one frame, or the walk would stop at an empty first step.
        if (seen >= std::max<std::uint64_t>(wanted, 1))
            return i == kSteps - 1 ? m_max : std::min(topOf(i), m_max);
    }
    return m_max;
}

} // namespace platform
