// The record of one entry of the weapon catalogue, "weapon.json".
#pragma once

#include "game/profile/FieldRule.h"
#include "platform/core/Json.h"

#include <array>
#include <optional>
#include <string>

namespace game {

/// One catalogue entry. Brace-initialise it with the sixteen values in field order, or copy
/// another; each field holds the JSON key of the same name.
struct Weapon {
    std::string name; // also names the object template "prefabs/weapons/<name>"
    bool locked = true;
    int equiped = 0; // 0: not carried, 1: primary, 2: secondary
    int fireRateLevel = 0;
    int fireRateMaxLevel = 0;
    float fireRate = 0.0f; // seconds between two shots
    float fireRateUpgrade = 0.0f;
    int damageLevel = 0;
    int damageMaxLevel = 0;
    int damage = 0; // of one hit, before the player's bonuses
    int damageUpgrade = 0;
    int bulletCapacityLevel = 0;
    int bulletCapacityMaxLevel = 0;
    int bulletCapacity = 0; // bullets per magazine
    int bulletCapacityUpgrade = 0;
    double price = 0.0; // coins; the base of every upgrade cost

    /// The sixteen keys of an entry, each with the member it fills; the three upgrade steps are
    /// optional, since no upgrade reads them.
    static const std::array<FieldRule<Weapon>, 16> kFields;

    /// The record of an entry; nothing when a required key is missing or of the wrong kind.
    static std::optional<Weapon> fromJson(const platform::Json& entry);
};

} // namespace game
