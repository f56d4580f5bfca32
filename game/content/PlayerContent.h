// The player's templates: the figure with its gun hand, the weapons of the catalogue, their
// projectiles and traces, and the HUD of a level.
//
// Paths: "prefabs/player"; "prefabs/weapons/<catalogue name>"; the projectile pool's templates
// "prefabs/projectiles/<slot>" for kProjectileSlots, in slot order.
#pragma once

#include "platform/core/Math.h"

#include <array>
#include <string_view>

namespace platform {
class Scene;
class SceneObject;
} // namespace platform

namespace game {

inline constexpr const char* kPlayerTemplate = "prefabs/player";
/// The projectile pool's templates in slot order (BULLET_LINE = 0 ... LASER_LINE = 5).
inline constexpr std::array<std::string_view, 6> kProjectileSlots = {
    "prefabs/projectiles/BulletLine",    "prefabs/projectiles/NormalBullet",
    "prefabs/projectiles/TrippleBullet", "prefabs/projectiles/BazookaBullet",
    "prefabs/projectiles/LaserBullet",   "prefabs/projectiles/LaserLine"};

/// Registers the player, weapon and projectile templates (weapons from the seed catalogue and
/// "weapons.json"; a weapon without a look is logged and gets no template).
void registerPlayerContent();

/// The player standing with its feet at `position`, facing right.
platform::SceneObject& placePlayer(platform::Scene& scene, platform::Vec3 position);
/// The level HUD for the player: move and jump buttons, the weapon switcher, bullets, reload and
/// the health bar, under `canvasRoot`.
void placePlayerHud(platform::SceneObject& canvasRoot);

} // namespace game
