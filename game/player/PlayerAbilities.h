// The snapshot of one entry of "player-abilites.json".
#pragma once

#include "game/profile/FieldRule.h"
#include "platform/core/Json.h"

#include <array>
#include <optional>
#include <string>

namespace game {

/// One ability as the file held it when it was read; changing it changes nothing in the file.
/// Brace-initialise it with the nine values in field order.
struct PlayerAbilities {
    std::string name; // "grenade", "mine", "shield"
    int level = 0;
    int type = 0; // 0: its strength is its damage; anything else: its timer
    int maxLevel = 0;
    int damage = 0;          // of one explosion
    float timer = 0.0f;      // seconds the shield stays up
    float reloadTime = 0.0f; // cool-down steps of the ability button
    int unlockedOnLevel = 0; // player level that unlocks it
    bool locked = true;

    /// The nine keys of an entry, each with the member it fills.
    static const std::array<FieldRule<PlayerAbilities>, 9> kFields;

    /// The snapshot of an entry; nothing when a key is missing or of the wrong kind.
    static std::optional<PlayerAbilities> fromJson(const platform::Json& entry);
};

} // namespace game
