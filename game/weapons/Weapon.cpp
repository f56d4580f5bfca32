#include "game/weapons/Weapon.h"

namespace game {

using platform::Json;

const std::array<FieldSpec, 16> Weapon::kFields = {{
    {"name", FieldKind::text},
    {"locked", FieldKind::boolean},
    {"equiped", FieldKind::integer},
    {"fireRateLevel", FieldKind::integer},
    {"fireRateMaxLevel", FieldKind::integer},
    {"fireRate", FieldKind::real32},
    {"fireRateUpgrade", FieldKind::real32},
    {"damageLevel", FieldKind::integer},
    {"damageMaxLevel", FieldKind::integer},
    {"damage", FieldKind::integer},
    {"damageUpgrade", FieldKind::integer},
    {"bulletCapacityLevel", FieldKind::integer},
    {"bulletCapacityMaxLevel", FieldKind::integer},
    {"bulletCapacity", FieldKind::integer},
    {"bulletCapacityUpgrade", FieldKind::integer},
    {"price", FieldKind::real64},
}};

std::optional<Weapon> Weapon::fromJson(const Json& entry) {
    if (!hasValidFields(entry, kFields))
        return std::nullopt;
    const auto i = [&](const char* key) { return *intField(entry, key); };
    const auto f = [&](const char* key) { return *floatField(entry, key); };
    return Weapon{
        std::string(*nameField(entry)),
        *boolField(entry, "locked"),
        i("equiped"),
        i("fireRateLevel"),
        i("fireRateMaxLevel"),
        f("fireRate"),
        f("fireRateUpgrade"),
        i("damageLevel"),
        i("damageMaxLevel"),
        i("damage"),
        i("damageUpgrade"),
        i("bulletCapacityLevel"),
        i("bulletCapacityMaxLevel"),
        i("bulletCapacity"),
        i("bulletCapacityUpgrade"),
        *doubleField(entry, "price"),
    };
}

} // namespace game
