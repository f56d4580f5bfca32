// The player's templates: the figure with its gun hand, the weapons of the catalogue, their
// projectiles and traces, and the HUD of a level.
//
// Paths: "prefabs/player"; "prefabs/weapons/<catalogue name>"; the projectile pool's templates,
// pool_templates::kBullets in slot order.
#pragma once

#include "platform/core/Math.h"

#include <string_view>

namespace platform {
class Scene;
class SceneObject;
} // namespace platform

namespace game {

inline constexpr const char* kPlayerTemplate = "prefabs/player";

/// Registers the player, weapon and projectile templates (weapons from the seed catalogue and
/// "weapons.json"; a weapon without a look is logged and gets no template).
void registerPlayerContent();

/// The player standing with its feet at `position`, facing right.
platform::SceneObject& placePlayer(platform::Scene& scene, platform::Vec3 position);
/// The level HUD for the player: move and jump buttons, the weapon switcher, bullets, reload and
/// the health bar, under `canvasRoot`.
void placePlayerHud(platform::SceneObject& canvasRoot);

} // namespace game
