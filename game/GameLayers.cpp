#include "game/GameLayers.h"

#include "platform/physics/PhysicsWorld.h"

#include <array>
#include <string_view>
#include <utility>

namespace game {

namespace {
struct NamedLayer {
    int layer;
    std::string_view name;
};
constexpr NamedLayer kNames[] = {
    {GameLayers::kPlayer, "Player"},
    {GameLayers::kPlayerBody, "Player Body"},
    {GameLayers::kGround, "Ground"},
    {GameLayers::kAbilities, "Abilities"},
    {GameLayers::kThrown, "Thrown"},
    {GameLayers::kEnemy, "Enemy"},
    {GameLayers::kEnemyShield, "Enemy Shield"},
    {GameLayers::kEnemyProjectile, "Enemy Projectile"},
    {GameLayers::kFieldEdge, "Field Edge"},
    {GameLayers::kCoin, "Coin"},
};

// Pairs of layers kept apart; every other pair meets. A room that needs two layers to pass
// through each other adds its row here, not a call of its own.
constexpr std::array<std::pair<int, int>, 14> kApart{{
    // Walking monsters are placed, not pushed: a solid player box between them would be shoved
    // across the field, and a fallen monster's limbs would be kicked about by the player.
    {GameLayers::kPlayerBody, GameLayers::kEnemy},
    // A monster's shot is used up by the first thing it touches: only the player and the ground.
    {GameLayers::kEnemyProjectile, GameLayers::kEnemy},
    {GameLayers::kEnemyProjectile, GameLayers::kEnemyShield},
    {GameLayers::kEnemyProjectile, GameLayers::kEnemyProjectile},
    {GameLayers::kEnemyProjectile, GameLayers::kDefault},
    {GameLayers::kEnemyProjectile, GameLayers::kCoin},
    {GameLayers::kEnemyProjectile, GameLayers::kAbilities},
    {GameLayers::kEnemyProjectile, GameLayers::kThrown},
    {GameLayers::kEnemyProjectile, GameLayers::kPlayerBody},
    // Grenades and mines leave the player's hand and lie at its feet: touching the player would
    // bounce them off the thrower or set a mine off under the one who laid it.
    {GameLayers::kThrown, GameLayers::kPlayer},
    {GameLayers::kThrown, GameLayers::kPlayerBody},
    {GameLayers::kAbilities, GameLayers::kPlayer},
    {GameLayers::kAbilities, GameLayers::kPlayerBody},
    // A kill's coins come out in one spot: heaped on one another they would jostle, and keep the
    // physics awake, for the whole 15 s they lie there.
    {GameLayers::kCoin, GameLayers::kCoin},
}};
} // namespace

void registerGameLayers() {
    for (const NamedLayer& n : kNames)
        platform::Layers::setName(n.layer, n.name);
}

void applyGameCollisionMatrix(platform::PhysicsWorld& world) {
    for (const auto& [a, b] : kApart)
        world.setLayerCollision(a, b, false);
    for (int layer = 0; layer < platform::Layers::kCount; ++layer)
        if (layer != GameLayers::kEnemy && layer != GameLayers::kPlayerBody)
            world.setLayerCollision(GameLayers::kFieldEdge, layer, false);
}

} // namespace game
