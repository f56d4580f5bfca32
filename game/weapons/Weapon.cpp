#include "game/weapons/Weapon.h"

namespace game {

// The three "*Upgrade" keys are carried in the record and kept in the file, but the upgrades use
// fixed steps (a quarter more damage, one bullet, a hundredth of a second), so a file without
// them, or with a broken one, is still a sound catalogue.
const std::array<FieldRule<Weapon>, 16> Weapon::kFields = {{
    {"name", &Weapon::name},
    {"locked", &Weapon::locked},
    {"equiped", &Weapon::equiped},
    {"fireRateLevel", &Weapon::fireRateLevel},
    {"fireRateMaxLevel", &Weapon::fireRateMaxLevel},
    {"fireRate", &Weapon::fireRate},
    {"fireRateUpgrade", &Weapon::fireRateUpgrade, false},
    {"damageLevel", &Weapon::damageLevel},
    {"damageMaxLevel", &Weapon::damageMaxLevel},
    {"damage", &Weapon::damage},
    {"damageUpgrade", &Weapon::damageUpgrade, false},
    {"bulletCapacityLevel", &Weapon::bulletCapacityLevel},
    {"bulletCapacityMaxLevel", &Weapon::bulletCapacityMaxLevel},
    {"bulletCapacity", &Weapon::bulletCapacity},
    {"bulletCapacityUpgrade", &Weapon::bulletCapacityUpgrade, false},
    {"price", &Weapon::price, true, FieldBound::nonNegative}, // a negative one would pay the buyer
}};

std::optional<Weapon> Weapon::fromJson(const platform::Json& entry) {
    return readRecord<Weapon>(entry, kFields);
}

} // namespace game
