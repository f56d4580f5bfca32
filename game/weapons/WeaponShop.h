// The weapon shop's prices: what an upgrade costs and what a purchase charges.
#pragma once

#include <string_view>

namespace game {

struct Weapon;

/// The cost of the next upgrade of a number at `level` of a weapon priced `price`: a twentieth
/// of the price per level, through one single-precision step (level 6 of 1000 costs 349).
int upgradeCost(int level, double price);
/// What buying charges: the price cut to whole coins (99.5 costs 99).
int purchasePrice(double price);

inline constexpr std::string_view kNotEnoughToBuy = "You don't have enough coins to buy this gun!";
inline constexpr std::string_view kMaxUpgrade = "Maximum upgrade level reached!";
inline constexpr std::string_view kNotEnoughCoins = "You don't have enough coins!";
inline constexpr std::string_view kWeaponLocked = "Buy this gun before you carry it!";

} // namespace game
