// The game's physics layers: their numbers, their names and which of them collide. Game code
// names layers through this header only; the engine knows layers by number.
#pragma once

#include "platform/physics/Layers.h"

namespace platform {
class PhysicsWorld;
} // namespace platform

namespace game {

struct GameLayers {
    static constexpr int kDefault = platform::Layers::kDefault;
    static constexpr int kUI = platform::Layers::kUI;
    static constexpr int kPlayer = 8;
    /// The player's solid box, which stands on the ground and meets no enemy shape: monsters
    /// neither push the player nor are pushed by it. Its limbs stay on kPlayer for attacks.
    static constexpr int kPlayerBody = 11;
    static constexpr int kGround = 9;
    /// Where a mine moves once it has touched the ground.
    static constexpr int kAbilities = 10;
    /// A grenade in flight and a mine still falling: they meet the ground and the monsters,
    /// never the player who threw them.
    static constexpr int kThrown = 12;
    static constexpr int kEnemy = 13;
    static constexpr int kEnemyShield = 19;
    /// The monsters' projectiles: they meet the player and the ground, and pass through monsters,
    /// pick-ups, abilities and one another.
    static constexpr int kEnemyProjectile = 14;
    /// The walls at the ends of the field: they keep the monsters and the player's box on the
    /// ground and meet nothing else (shots, grenades, coins and rays pass as before).
    static constexpr int kFieldEdge = 15;
    /// Dropped coins: they land on the ground, the chest and whatever else a pick-up meets, but
    /// pass through one another.
    static constexpr int kCoin = 16;

    template <class... L> static constexpr platform::LayerMask mask(L... layers) {
        return platform::Layers::mask(layers...);
    }
};

/// Gives the game's layers their names ("Player", "Player Body", "Ground", "Abilities", "Thrown",
/// "Enemy", "Enemy Shield", "Enemy Projectile", "Field Edge", "Coin").
/// Called once at start-up, before any scene looks a layer up by name; calling it again is harmless.
void registerGameLayers();

/// Sets the game's collision matrix on `world`: the pairs of layers that never touch. Every
/// other pair collides.
void applyGameCollisionMatrix(platform::PhysicsWorld& world);

} // namespace game
