// What the autoplay player does between levels, as a player would in the shop and on the
// character page: buy the hardest-hitting gun the wallet reaches and carry it, then spend every
// upgrade point. It goes through the stores' own operations and pays as the shop's buttons do, so the
// profile files end up exactly as after the same clicks.
#pragma once

#include <string>

namespace game {

struct AutoSpending {
    std::string boughtWeapon; // empty when nothing was bought
    int coinsSpent = 0;
    int pointsSpent = 0;
};

/// Buys, among the guns still locked that the wallet can pay, the one with the most damage per
/// second (one hit's damage over the seconds between shots) if it beats the gun carried first,
/// and makes it the primary; then spends every upgrade point on the
/// stats, the least raised first (health, attack, defense, reload, headshot, speed break ties).
/// Does nothing for a store that does not exist.
AutoSpending spendLikeAPlayer();

} // namespace game
