#pragma once

namespace game {

/// Registers the monsters' projectiles (every slot of the enemy-projectile pool), the effects
/// they end in, the hearse "prefabs/hazards/Car" and its sign.
void registerEnemyShotTemplates();

/// The hearse's template path.
inline constexpr const char* kCarTemplate = "prefabs/hazards/Car";

} // namespace game
