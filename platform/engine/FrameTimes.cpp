#include "platform/engine/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace platform {

void FrameTimes::clear() {
    m_steps.fill(0);
    m_count = 0;
    m_max = 0.0;
}

void FrameTimes::add(double ms) {
    ms = std::max(0.0, ms);
    const auto step = static_cast<int>(std::min(ms / kStepMs, static_cast<double>(kSteps - 1)));
    ++m_steps[static_cast<std::size_t>(step)];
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
        if (seen >= std::max<std::uint64_t>(wanted, 1))
            return i == kSteps - 1 ? m_max : std::min(static_cast<double>(i + 1) * kStepMs, m_max);
    }
    return m_max;
}

} // namespace platform
