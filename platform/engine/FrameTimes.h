// CPU time of the frames of a run, kept as a histogram of 0.01 ms steps so recording a frame
// allocates nothing and the percentiles cost one walk over the steps at the end.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

class FrameTimes {
  public:
    static constexpr double kStepMs = 0.01;
    static constexpr int kSteps = 10000; // up to 100 ms; longer frames count in the last step

    void clear();
    void add(double ms);
    std::uint64_t count() const { return m_count; }
    /// The smallest frame time at or below which `fraction` (0..1) of the frames lie, to a step;
    /// 0 without frames.
    double percentile(double fraction) const;
    double maxMs() const { return m_max; }

  private:
    std::array<std::uint32_t, kSteps> m_steps{};
    std::uint64_t m_count = 0;
    double m_max = 0.0;
};

} // namespace platform
