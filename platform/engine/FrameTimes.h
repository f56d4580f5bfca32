// CPU time of the frames of a run, kept as a histogram so recording a frame allocates nothing and
// the percentiles cost one walk over the steps at the end. Steps are 1 us up to 10 ms, where a
// frame of a few hundredths of a millisecond must still give a true p99 / p50 ratio, and 0.1 ms
// above, where only long stalls land.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

class FrameTimes {
  public:
    static constexpr double kFineStepMs = 0.001;
    static constexpr double kFineUpToMs = 10.0;
    static constexpr double kCoarseStepMs = 0.1;
    static constexpr int kFineSteps = 10000;  // kFineUpToMs / kFineStepMs
    static constexpr int kCoarseSteps = 9900; // 10 ms to 1 s; longer frames count in the last step
    static constexpr int kSteps = kFineSteps + kCoarseSteps;

    void clear();
    void add(double ms);
    std::uint64_t count() const { return m_count; }
    /// The smallest frame time at or below which `fraction` (0..1) of the frames lie: the top of
    /// the step it falls in, never above the longest frame; 0 without frames.
    double percentile(double fraction) const;
    double maxMs() const { return m_max; }

  private:
    static int stepOf(double ms);
    static double topOf(int step);

    std::array<std::uint32_t, kSteps> m_steps{};
    std::uint64_t m_count = 0;
    double m_max = 0.0;
};

} // namespace platform
