/*
 * Draws both kinds of random number from one shared generator with a fixed starting seed, so each
 * draw shifts those that follow, and seeding restarts the sequence.
 */
#include "platform/core/Random.h"

#include <cmath>

namespace platform {

std::mt19937_64& Random::engine() {
    static std::mt19937_64 generator{20261222u};
    return generator;
}

void Random::seed(std::uint64_t value) {
    engine().seed(value);
}

int Random::range(int lo, int hi) {
    if (hi <= lo)
        return lo;
    // The distribution includes both ends, hence hi - 1: range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> dist(lo, hi - 1);
    return dist(engine());
}

float Random::range(float lo, float hi) {
    if (hi < lo)
        std::swap(lo, hi);
    // 24 random bits over 2^24 - 1 reach both ends exactly.
    const auto bits = static_cast<std::uint32_t>(engine()() >> 40);
    const float t = static_cast<float>(bits) / 16777215.0f;
    return lo + (hi - lo) * t;
}

} // namespace platform
