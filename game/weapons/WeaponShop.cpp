#include "game/weapons/WeaponShop.h"

namespace game {

int upgradeCost(int level, double price) {
    // (L + 1) x 0.1 rounded to a float on purpose: level 6 lands a hair under 0.7 and costs a coin less.
    const float m = static_cast<float>(level + 1) * 0.1f;
    return static_cast<int>(price * 0.5 * static_cast<double>(m));
}

int purchasePrice(double price) {
    return static_cast<int>(price);
}

} // namespace game
