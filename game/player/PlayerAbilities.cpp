#include "game/player/PlayerAbilities.h"

namespace game {

const std::array<FieldSpec, 9> PlayerAbilities::kFields = {{
    {"name", FieldKind::text},
    {"level", FieldKind::integer},
    {"type", FieldKind::integer},
    {"maxLevel", FieldKind::integer},
    {"damage", FieldKind::integer},
    {"timer", FieldKind::real32},
    {"reloadTime", FieldKind::real32},
    {"unlockedOnLevel", FieldKind::integer},
    {"locked", FieldKind::boolean},
}};

std::optional<PlayerAbilities> PlayerAbilities::fromJson(const platform::Json& entry) {
    if (!hasValidFields(entry, kFields))
        return std::nullopt;
    return PlayerAbilities{
        std::string(*nameField(entry)),   *intField(entry, "level"),           *intField(entry, "type"),
        *intField(entry, "maxLevel"),     *intField(entry, "damage"),          *floatField(entry, "timer"),
        *floatField(entry, "reloadTime"), *intField(entry, "unlockedOnLevel"), *boolField(entry, "locked"),
    };
}

} // namespace game
