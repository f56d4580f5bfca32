#include "game/GameLayers.h"

#include "platform/physics/PhysicsWorld.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

using game::GameLayers;
using platform::Layers;

TEST(GameLayers, StartUpNamesTheGameLayersWithTheirNumbers) {
    game::registerGameLayers();
    game::registerGameLayers(); // a second registration (tests, a second engine) changes nothing
    struct Case {
        const char* name;
        int layer;
    };
    const Case cases[] = {{"Default", 0}, {"UI", 5},         {"Player", 8}, {"Player Body", 11},
                          {"Ground", 9},  {"Abilities", 10}, {"Enemy", 13}, {"Enemy Shield", 19}};
    for (const auto& c : cases) {
        EXPECT_EQ(Layers::fromName(c.name), c.layer) << c.name;
        EXPECT_EQ(Layers::name(c.layer), c.name);
    }
    // The masks the game's behaviours are authored with.
    static_assert(GameLayers::mask(GameLayers::kPlayer) == 256);
    static_assert(GameLayers::mask(GameLayers::kEnemy, GameLayers::kEnemyShield) == 532480);
}

// Only the player's solid box and the monsters are kept apart; a row added to the matrix changes
// this test on purpose.
TEST(GameLayers, OnlyThePlayersBodyAndTheMonstersPassThroughEachOther) {
    platform::TestRuntime rt;
    platform::PhysicsWorld world;
    game::applyGameCollisionMatrix(world);
    const int layers[] = {GameLayers::kDefault,    GameLayers::kPlayer,    GameLayers::kPlayerBody,
                          GameLayers::kGround,     GameLayers::kAbilities, GameLayers::kEnemy,
                          GameLayers::kEnemyShield};
    for (int a : layers)
        for (int b : layers) {
            const bool apart = (a == GameLayers::kPlayerBody && b == GameLayers::kEnemy) ||
                               (a == GameLayers::kEnemy && b == GameLayers::kPlayerBody);
            EXPECT_EQ(world.layersCollide(a, b), !apart) << a << " and " << b;
        }
}
