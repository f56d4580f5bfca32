#include "game/GameLayers.h"

#include "platform/physics/PhysicsWorld.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>
#include <utility>

using game::GameLayers;
using platform::Layers;

TEST(GameLayers, StartUpNamesTheGameLayersWithTheirNumbers) {
    game::registerGameLayers();
    game::registerGameLayers(); // a second registration (tests, a second engine) changes nothing
    struct Case {
        const char* name;
        int layer;
    };
    const Case cases[] = {{"Default", 0},           {"UI", 5},          {"Player", 8},
                          {"Player Body", 11},      {"Ground", 9},      {"Abilities", 10},
                          {"Thrown", 12},           {"Enemy", 13},      {"Enemy Shield", 19},
                          {"Enemy Projectile", 14}, {"Field Edge", 15}, {"Coin", 16}};
    for (const auto& c : cases) {
        EXPECT_EQ(Layers::fromName(c.name), c.layer) << c.name;
        EXPECT_EQ(Layers::name(c.layer), c.name);
    }
    // The masks the game's behaviours are authored with.
    static_assert(GameLayers::mask(GameLayers::kPlayer) == 256);
    static_assert(GameLayers::mask(GameLayers::kEnemy, GameLayers::kEnemyShield) == 532480);
}

// The player's solid box and the monsters pass through each other, so do the player and its own
// grenades and mines, a monster's shot meets only the player and the ground, coins pass through
// one another, and the walls at the field's ends meet only the monsters and the player's box; a
// row added to the matrix changes this test on purpose.
TEST(GameLayers, OnlyThePlayerAndWhatMustNotTouchItPassThroughEachOther) {
    platform::TestRuntime rt;
    platform::PhysicsWorld world;
    game::applyGameCollisionMatrix(world);
    const int layers[] = {GameLayers::kDefault,
                          GameLayers::kPlayer,
                          GameLayers::kPlayerBody,
                          GameLayers::kGround,
                          GameLayers::kAbilities,
                          GameLayers::kThrown,
                          GameLayers::kEnemy,
                          GameLayers::kEnemyShield,
                          GameLayers::kEnemyProjectile,
                          GameLayers::kFieldEdge,
                          GameLayers::kCoin,
                          GameLayers::kUI,
                          3,
                          31};
    const std::pair<int, int> apartPairs[] = {{GameLayers::kPlayerBody, GameLayers::kEnemy},
                                              {GameLayers::kThrown, GameLayers::kPlayer},
                                              {GameLayers::kThrown, GameLayers::kPlayerBody},
                                              {GameLayers::kAbilities, GameLayers::kPlayer},
                                              {GameLayers::kAbilities, GameLayers::kPlayerBody},
                                              {GameLayers::kEnemyProjectile, GameLayers::kEnemy},
                                              {GameLayers::kEnemyProjectile, GameLayers::kEnemyShield},
                                              {GameLayers::kEnemyProjectile, GameLayers::kEnemyProjectile},
                                              {GameLayers::kEnemyProjectile, GameLayers::kDefault},
                                              {GameLayers::kEnemyProjectile, GameLayers::kAbilities},
                                              {GameLayers::kEnemyProjectile, GameLayers::kThrown},
                                              {GameLayers::kEnemyProjectile, GameLayers::kPlayerBody},
                                              {GameLayers::kEnemyProjectile, GameLayers::kCoin},
                                              {GameLayers::kCoin, GameLayers::kCoin}};
    for (int a : layers)
        for (int b : layers) {
            bool apart = false;
            for (auto [x, y] : apartPairs)
                apart = apart || (a == x && b == y) || (a == y && b == x);
            for (auto [edge, other] : {std::pair{a, b}, std::pair{b, a}})
                apart = apart || (edge == GameLayers::kFieldEdge && other != GameLayers::kEnemy &&
                                  other != GameLayers::kPlayerBody);
            EXPECT_EQ(world.layersCollide(a, b), !apart) << a << " and " << b;
        }
}
