/*
 * Maps the JSON keys of an ability entry to struct members, and builds a snapshot by handing that
 * table to readRecord.
 */
#include "game/player/PlayerAbilities.h"

namespace game {

// The abilities store builds its required-field checks from this table too, so a changed row
// affects both reading and checking.
const std::array<FieldRule<PlayerAbilities>, 9> PlayerAbilities::kFields = {{
    {"name", &PlayerAbilities::name},
    {"level", &PlayerAbilities::level},
    {"type", &PlayerAbilities::type},
    {"maxLevel", &PlayerAbilities::maxLevel},
    {"damage", &PlayerAbilities::damage},
    {"timer", &PlayerAbilities::timer},
    {"reloadTime", &PlayerAbilities::reloadTime},
    {"unlockedOnLevel", &PlayerAbilities::unlockedOnLevel},
    {"locked", &PlayerAbilities::locked},
}};

std::optional<PlayerAbilities> PlayerAbilities::fromJson(const platform::Json& entry) {
    return readRecord<PlayerAbilities>(entry, kFields);
}

} // namespace game
