// The abilities' pieces of a level: the grenade and mine templates of the object pool, the
// explosion of the particle pool, and the three ability buttons of the HUD.
#pragma once

#include "platform/core/Math.h"

namespace platform {
class SceneObject;
}

namespace game {

/// Registers "prefabs/abilities/Grenade", "prefabs/abilities/Mine" and the explosion effect.
void registerAbilityTemplates();

/// The grenade, mine and shield buttons side by side, centred on `at`, keyed 1, 2 and 3.
platform::SceneObject& buildAbilityButtons(platform::SceneObject& hud, platform::Vec2 at);

} // namespace game
