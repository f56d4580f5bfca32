#include "game/content/LevelRegistry.h"

#include "game/GameLayers.h"
#include "game/content/Content.h"
#include "game/content/EnemyShotTemplates.h"
#include "game/content/LevelScene.h"
#include "game/flow/PopupWindow.h"
#include "game/player/HitPlayerOnTrigger.h"
#include "game/rewards/RewardsVideoButtons.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Body.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using game::LevelInfo;
using game::LevelRegistry;

TEST(LevelRegistry, EveryLevelHasAPlaceABossAndWavesOfKnownKinds) {
    platform::TestRuntime rt;
    const LevelRegistry& registry = LevelRegistry::get();
    // With the count equal to kLevelCount and each number from 1 to kLevelCount found below, there
    // is no room for a duplicate or stray level number.
    ASSERT_EQ(registry.levels().size(), static_cast<std::size_t>(game::kLevelCount));
    for (int level = 1; level <= game::kLevelCount; ++level) {
        const LevelInfo* info = registry.find(level);
        ASSERT_NE(info, nullptr) << level;
        EXPECT_TRUE(LevelRegistry::isKnownPlace(info->place)) << level;
        EXPECT_GE(info->totalBos, 1) << level;
        EXPECT_TRUE(info->bosAtFinal) << level;
        EXPECT_FALSE(info->waves.empty()) << level;
        for (const game::Waves& w : info->waves) {
            EXPECT_GT(w.totalMonsterSpawned, 0) << level;
            EXPECT_FALSE(w.monsters.empty()) << level;
            // The kind is used as an index-like number, so it has to stay below kMonsterKindCount;
            // a value equal to the count already fails.
            for (game::MonstersName kind : w.monsters)
                EXPECT_LT(static_cast<int>(kind), game::kMonsterKindCount);
        }
    }
    // The designed first night: three waves of 4, 5 and 6, its giant, no chest.
    const LevelInfo& first = *registry.find(1);
    // Stops the test if the count differs, because waves[0] and waves[2] are read next.
    ASSERT_EQ(first.waves.size(), 3u);
    EXPECT_EQ(first.waves[0].totalMonsterSpawned, 4);
    EXPECT_EQ(first.waves[2].totalMonsterSpawned, 6);
    EXPECT_EQ(first.boss, game::MonstersName::GiantZombie);
    EXPECT_FALSE(first.ready);
    EXPECT_EQ(registry.find(15)->boss, game::MonstersName::Nightmare);
    EXPECT_TRUE(registry.find(6)->car);
}

TEST(LevelRegistry, ABadEntryIsLoggedWithFileAndKeyAndSkipped) {
    platform::TestRuntime rt;
    // A complete valid entry serves as the base: each case spoils one value of a copy, so the
    // rejection can be traced to that value alone.
    const std::string good = R"({"level": 1, "place": "swamp", "music": "level", "spawnDelay": 1,
        "waves": [{"totalMonsterSpawned": 2, "monsters": ["Zombie"]}], "boss": "GiantZombie",
        "totalBos": 1, "bosAtFinal": true, "ready": true, "car": false})";
    struct Case {
        std::string from, to, logged;
    };
    // The index in levels[1] is the zero-based place in the array, not the level number: the good
    // entry sits at 0 and the spoiled one after it at 1.
    const Case cases[] = {
        {"\"Zombie\"]", "\"Zombi\"]", "levels[1].waves[0].monsters[0] is not a monster kind"},
        {"\"swamp\"", "\"moon\"", "levels[1].place is not a known place"},
        {"\"totalBos\": 1", "\"totalBos\": \"one\"", "levels[1].totalBos"},
        {"\"GiantZombie\"", "7", "levels[1].boss"},
        {"\"ready\": true", "\"ready\": 1", "levels[1].ready is not true or false"},
        {"[\"Zombie\"]", "[]", "levels[1].waves[0].monsters names no kind"},
    };
    for (const Case& c : cases) {
        std::string bad = good;
        // Each `from` text must occur in the base entry, since replace throws when find returns
        // npos. For the second case "swamp" becomes "moon", and the expected line is "levels.json:
        // levels[1].place is not a known place".
        bad.replace(bad.find(c.from), c.from.size(), c.to);
        // The 10 is the length of the searched text, quotes and space included. Renumbering to 2
        // keeps the two entries from sharing a number, so find(1) and find(2) tell which one
        // survived.
        bad.replace(bad.find("\"level\": 1"), 10, "\"level\": 2");
        // A new registry for each case keeps entries of the previous load out of the count.
        LevelRegistry r;
        r.load("{\"levels\": [" + good + "," + bad + "]}", "levels.json");
        EXPECT_EQ(r.levels().size(), 1u) << c.to;
        EXPECT_NE(r.find(1), nullptr);
        EXPECT_EQ(r.find(2), nullptr) << c.to;
        // The runtime that holds the log outlives the loop, so each case needs a message of its
        // own; otherwise a line from an earlier case could satisfy it.
        EXPECT_TRUE(rt.logged("levels.json: " + c.logged)) << c.logged;
    }
    // Text that does not parse at all leaves the registry empty, and load still returns normally.
    LevelRegistry broken;
    broken.load("not json", "levels.json");
    EXPECT_TRUE(broken.levels().empty());
}

TEST(LevelScene, ALevelHasItsSpawnerWithTwoEdgeSpawnPointsAndItsPieces) {
    platform::TestRuntime rt;
    game::registerLevelStandIns();
    // The builder gets its level number here, so the scene name need not follow the game's own
    // level names.
    platform::SceneManager::registerScene("Level Test",
                                          [](platform::Scene& s) { game::buildLevelScene(s, 3); });
    ASSERT_TRUE(rt.loadScene("Level Test"));
    using platform::SceneObject;
    SceneObject* spawner = SceneObject::findByName("WavesController");
    ASSERT_NE(spawner, nullptr);
    // The spawn points are found by child position, 1 and 2, and lie mirrored about x = 0;
    // reordering the spawner's children breaks this lookup.
    EXPECT_FLOAT_EQ(spawner->child(1)->transform().position().x, -game::kSpawnPointX);
    EXPECT_FLOAT_EQ(spawner->child(2)->transform().position().x, game::kSpawnPointX);
    for (const char* piece : {"GameController", "Pooled Objects", "Pooled Bullets", "Pooled Enemies",
                              "Pooled Enemy Bullets", "Pooled Particles", "Pooled Sign Icons",
                              "RewardsController", "Popup Window", "Pooled UI", "Start Panel", "Coins"})
        EXPECT_NE(SceneObject::findByName(piece), nullptr) << piece;
}

TEST(LevelScene, EveryChestLevelHasAPopupThatShowsTheChestsWindowWithAPlayButton) {
    // A chest holds the level in `rewards` until a button of that window plays on.
    platform::TestRuntime rt;
    game::registerLevelStandIns();
    // Counts the levels really examined, so the test cannot pass by skipping them all.
    int chestLevels = 0;
    for (const LevelInfo& info : LevelRegistry::get().levels()) {
        if (!info.ready)
            continue;
        ++chestLevels;
        // The number is copied so that the builder captures a plain int and not a reference into
        // the loop.
        const int level = info.level;
        // The same name is registered again for each level, so each load has to use the newest
        // builder.
        platform::SceneManager::registerScene(
            "Chest Level Test", [level](platform::Scene& s) { game::buildLevelScene(s, level); });
        ASSERT_TRUE(rt.loadScene("Chest Level Test"));
        // Read after each load, because the popup belongs to the scene just built.
        const game::PopupWindow* popup = game::PopupWindow::s.get();
        ASSERT_NE(popup, nullptr) << "level " << level;
        EXPECT_TRUE(popup->canShow(game::PopupWindow::kRewardsVideo)) << "level " << level;
        // kRewardsVideo is both the window's id for canShow and its child index, so the order of
        // the popup's children must match the constants.
        const platform::SceneObject* window = popup->object().child(game::PopupWindow::kRewardsVideo);
        ASSERT_NE(window, nullptr) << "level " << level;
        EXPECT_NE(window->getBehaviourInChildren<game::PlayRewardsVideoOnClick>(true), nullptr)
            << "level " << level;
    }
    EXPECT_GT(chestLevels, 0);
}

TEST(Car, ItsBumperMeetsOnlyThePlayerSoOnlyThePlayerUsesItUp) {
    // A trigger attacker is used up by any trigger it crosses: a car that met a coin or a
    // monster's attack zone on its way would pass through the player harmlessly. The player's hit
    // shapes are triggers, so the bumper reaches the player through trigger contacts whatever its
    // own shape; what keeps it for the player is that its layer meets nothing else it can touch.
    platform::TestRuntime rt;
    game::registerContent();
    platform::PhysicsWorld world;
    // The matrix must be applied before the world is asked about any pair of layers.
    game::applyGameCollisionMatrix(world);
    const platform::Template* car = platform::Resources::loadTemplate(game::kCarTemplate);
    ASSERT_NE(car, nullptr);
    auto tree = car->build();
    std::vector<game::HitPlayerOnTrigger*> hurts;
    tree->getBehavioursInChildren(hurts, true);
    // Exactly one hurting part is required, so checking the layer of hurts[0] covers the whole
    // car. The pointers belong to the tree, which must stay alive while they are used.
    ASSERT_EQ(hurts.size(), 1u);
    const int bumper = hurts[0]->object().layer;
    using L = game::GameLayers;
    for (int other : {L::kPlayerBody, L::kAbilities, L::kThrown, L::kEnemy, L::kEnemyShield,
                      L::kEnemyProjectile, L::kDefault})
        EXPECT_FALSE(world.layersCollide(bumper, other)) << "layer " << other;
    // The needed contact is checked too, since a bumper that met nothing would pass the loop above
    // and never hit the player.
    EXPECT_TRUE(world.layersCollide(bumper, L::kPlayer));
    // The ground is the one other layer it meets: a kinematic car never touches static ground.
    const auto* body = tree->getBehaviour<platform::Body>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->type(), platform::BodyType::kinematic);
}
