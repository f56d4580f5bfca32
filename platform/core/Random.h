// One seeded generator for the whole game, so a headless run with --seed repeats exactly.
#pragma once

#include <cstdint>
#include <random>

namespace platform {

class Random {
  public:
    static void seed(std::uint64_t value);
    /// A whole number from `lo` up to, not including, `hi`; `lo` when the range is empty.
    static int range(int lo, int hi);
    /// A decimal between `lo` and `hi`, both included.
    static float range(float lo, float hi);
    /// A decimal in [0, 1].
    static float value() { return range(0.0f, 1.0f); }

  private:
    static std::mt19937_64& engine();
};

} // namespace platform
