// The player's progression record, one to one with "player-stats.json".
#pragma once

#include "game/profile/FieldRule.h"
#include "platform/core/Json.h"

#include <array>
#include <optional>

namespace game {

/// Every number of the player's character between levels. Brace-initialise it with all thirty
/// values in field order; each field is also the JSON key of the same name.
struct PlayerStats {
    int XP = 0;     // all XP collected so far; never reset at a level-up
    int prevXP = 0; // the XP threshold crossed last
    int baseXP = 0;
    int level = 0;
    int maxLevel = 0; // at or above it no more XP is taken
    int points = 0;   // unspent upgrade points
    int health = 0;   // full health at the start of each level
    int healthLevel = 0;
    int healthMaxLevel = 0;
    int healthUpgrade = 0;
    int speed = 0; // world units per second
    int speedLevel = 0;
    int speedMaxLevel = 0;
    int speedUpgrade = 0;
    int attack = 0; // damage bonus, percent
    int attackLevel = 0;
    int attackMaxLevel = 0;
    int attackUpgrade = 0;
    int defense = 0; // a hit loses defense / 2 percent
    int defenseLevel = 0;
    int defenseMaxLevel = 0;
    int defenseUpgrade = 0;
    int headshot = 0; // extra headshot damage, percent
    int headshotLevel = 0;
    int headshotMaxLevel = 0;
    int headshotUpgrade = 0;
    float reloadSpeed = 0.0f; // a reload lasts 10 / reloadSpeed seconds
    float reloadLevel = 0.0f; // whole numbers held as floats
    float reloadMaxLevel = 0.0f;
    float reloadUpgrade = 0.0f;

    /// The thirty keys in file order, each with the member it fills.
    static const std::array<FieldRule<PlayerStats>, 30> kFields;

    /// The record of a stats object; nothing when a key is missing or of the wrong kind.
    static std::optional<PlayerStats> fromJson(const platform::Json& object);
    /// The thirty keys in file order.
    platform::Json toJson() const;
    /// Makes `object` what toJson() returns, changing its values in place when it already holds
    /// the thirty keys in file order (see writeRecordInto).
    void writeInto(platform::Json& object) const;
};

/// The XP the current level's step needs: the integer part of baseXP x 1.1^(level + 1), computed
/// in single precision. The player page shows it.
int levelStepXP(const PlayerStats& stats);
/// The XP at which the next level is reached: prevXP + levelStepXP. The XP bar shows it.
int nextLevelXP(const PlayerStats& stats);

} // namespace game
