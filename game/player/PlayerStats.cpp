/*
 * Maps the stats record to and from JSON and computes the XP a level costs. Reading, writing and
 * rewriting in place all go through the one kFields table, so a stat missing from it is neither
 * loaded nor saved. The XP functions only read the record; the caller applies the level-up.
 */
#include "game/player/PlayerStats.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

using platform::Json;

// The array size must match the list: an extra entry does not compile, and a missing one leaves a
// default rule at the end.
const std::array<FieldRule<PlayerStats>, 30> PlayerStats::kFields = {{
    {"XP", &PlayerStats::XP},
    {"prevXP", &PlayerStats::prevXP},
    {"baseXP", &PlayerStats::baseXP, true, FieldBound::positive}, // the XP bar divides by its step
    {"level", &PlayerStats::level},
    {"maxLevel", &PlayerStats::maxLevel},
    {"points", &PlayerStats::points},
    {"health", &PlayerStats::health},
    {"healthLevel", &PlayerStats::healthLevel},
    {"healthMaxLevel", &PlayerStats::healthMaxLevel},
    {"healthUpgrade", &PlayerStats::healthUpgrade},
    {"speed", &PlayerStats::speed},
    {"speedLevel", &PlayerStats::speedLevel},
    {"speedMaxLevel", &PlayerStats::speedMaxLevel},
    {"speedUpgrade", &PlayerStats::speedUpgrade},
    {"attack", &PlayerStats::attack},
    {"attackLevel", &PlayerStats::attackLevel},
    {"attackMaxLevel", &PlayerStats::attackMaxLevel},
    {"attackUpgrade", &PlayerStats::attackUpgrade},
    {"defense", &PlayerStats::defense},
    {"defenseLevel", &PlayerStats::defenseLevel},
    {"defenseMaxLevel", &PlayerStats::defenseMaxLevel},
    {"defenseUpgrade", &PlayerStats::defenseUpgrade},
    {"headshot", &PlayerStats::headshot},
    {"headshotLevel", &PlayerStats::headshotLevel},
    {"headshotMaxLevel", &PlayerStats::headshotMaxLevel},
    {"headshotUpgrade", &PlayerStats::headshotUpgrade},
    {"reloadSpeed", &PlayerStats::reloadSpeed},
    {"reloadLevel", &PlayerStats::reloadLevel},
    {"reloadMaxLevel", &PlayerStats::reloadMaxLevel},
    {"reloadUpgrade", &PlayerStats::reloadUpgrade},
}};

std::optional<PlayerStats> PlayerStats::fromJson(const Json& object) {
    return readRecord<PlayerStats>(object, kFields);
}

Json PlayerStats::toJson() const {
    return writeRecord<PlayerStats>(*this, kFields);
}

void PlayerStats::writeInto(Json& object) const {
    writeRecordInto<PlayerStats>(object, *this, kFields);
}

int levelStepXP(const PlayerStats& stats) {
    // Single precision on purpose: 100 x 1.1f^2 is 121.000005, whose integer part is 121.
    constexpr float kGrowth = 1.1f;
    // Level is widened before the +1 so the largest int cannot overflow. Level 2 with baseXP 100
    // gives 1.1^3 x 100, about 133.1, cut to 133.
    const float step = std::pow(kGrowth, static_cast<float>(static_cast<std::int64_t>(stats.level) + 1)) *
                       static_cast<float>(stats.baseXP);
    constexpr float kLimit = 2147483648.0f; // 2^31: past it the step cannot be reached anyway
    // Written as a negated comparison so that NaN lands here too; converting NaN or an
    // out-of-range float to int is undefined.
    if (!(step < kLimit))
        return std::numeric_limits<int>::max();
    if (step <= -kLimit)
        return std::numeric_limits<int>::min();
    return static_cast<int>(step);
}

// Thresholds are running totals: the step is added to the previous threshold, and the sum
// saturates instead of wrapping.
int nextLevelXP(const PlayerStats& stats) {
    return saturatingAdd(stats.prevXP, levelStepXP(stats));
}

} // namespace game
