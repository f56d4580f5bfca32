/*
 * Checks that the monster rows, the templates built from them and the enemy and bullet pools agree
 * with one another. The usual path is to register the content, load the rows, build a monster from
 * its kind's template and compare it with its row. Rows are reached through static calls and
 * outlive a single test, so a test that loads rows of its own has to load the shipped ones again
 * before it ends. The remaining tests feed the text parsers good and bad input and follow the
 * kinds named by levels into the pool entries.
 */
#include "game/content/monsters/MonsterRegistry.h"

#include "game/content/Content.h"
#include "game/content/LevelRegistry.h"
#include "game/content/art/Art.h"
#include "game/content/art/Figures.h"
#include "game/content/monsters/MonsterBuilders.h"
#include "game/enemies/EnemyHitController.h"
#include "game/enemies/EnemyStats.h"
#include "game/enemies/FlyingController.h"
#include "game/enemies/RangeAttack.h"
#include "game/pools/PoolTemplates.h"
#include "game/pools/PooledEnemies.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

using namespace game;

TEST(MonsterRegistry, EveryKindHasARowArtATemplateAndStats) {
    platform::TestRuntime rt;
    registerContent();
    ASSERT_TRUE(MonsterRegistry::load());
    EXPECT_FALSE(rt.logged("monsters.json")) << "the shipped file reads without a complaint";
    // The cast needs the kinds to be numbered from 0 without gaps; a gap would turn some k into a
    // value that names no kind.
    for (int k = 0; k < kMonsterKindCount; ++k) {
        const auto kind = static_cast<MonstersName>(k);
        const MonsterRow& row = MonsterRegistry::row(kind);
        SCOPED_TRACE(std::string(monsterName(kind)));
        // The row carries its own kind, so a row filed in another kind's slot shows up here.
        EXPECT_EQ(row.kind, kind);
        EXPECT_FALSE(row.standIn);
        EXPECT_TRUE(art::hasFigure(row.figure));
        EXPECT_GT(row.health, 0);
        EXPECT_GT(row.speed, 0.0f);
        const platform::Template* t = platform::Resources::loadTemplate(MonsterRegistry::templatePath(kind));
        // A null template has to end the test here, because the next line dereferences it.
        ASSERT_NE(t, nullptr);
        auto monster = t->build();
        const auto* stats = monster->getBehaviour<EnemyStats>();
        ASSERT_NE(stats, nullptr);
        EXPECT_EQ(stats->health, row.health);
        EXPECT_EQ(monster->getBehaviour<EnemyHitController>()->isHigheJoint, row.jointed);
        // The order counts as well as the number: a flier's dive switches its attack zone on as
        // child 2.
        EXPECT_GE(monster->childCount(), 4u) << "figure, health bar, attack zone, text anchor";
        EXPECT_NE(monster->find("head"), nullptr);
    }
}

TEST(MonsterRegistry, ABadRowIsLoggedWithFileAndKeyAndItsKindStandsIn) {
    platform::TestRuntime rt;
    art::registerArt();
    // The well-formed Hellfairy row sits between a speed given as a string and an unknown figure,
    // which shows that a bad row spoils neither the one before it nor the one after it.
    const char* text = R"({"monsters": [
        {"kind": "Zombie", "family": "walker", "xp": 5, "health": 60, "speed": "fast", "attackPower": 8,
         "attackRange": 1.3, "attackRate": 1.5, "figure": "zombie", "tint": "#ffffff", "scale": 1.0,
         "boss": false, "jointed": true, "attackTime": 0.5, "slashDelay": 0.3, "slash": "none"},
        {"kind": "Hellfairy", "family": "flier", "xp": 6, "health": 40, "speed": 2.2, "attackPower": 7,
         "attackRange": 1.2, "attackRate": 1.2, "figure": "hellfairy", "tint": "#ff0000", "scale": 0.9,
         "boss": false, "jointed": false, "attackTime": 0.4, "slashDelay": 0.3, "slash": "none"},
        {"kind": "Hellfox", "family": "walker", "xp": 6, "health": 40, "speed": 2.2, "attackPower": 7,
         "attackRange": 1.2, "attackRate": 1.2, "figure": "no such art", "tint": "#ff0000", "scale": 0.9,
         "boss": false, "jointed": false, "attackTime": 0.4, "slashDelay": 0.3, "slash": "none"}
    ]})";
    // The result tells whether the text could be read as a whole: two refused rows out of three
    // still give true.
    EXPECT_TRUE(MonsterRegistry::loadText(text, "assets/monsters.json"));
    // The index in the message counts from 0, so monsters[0] is the Zombie row and monsters[2] the
    // Hellfox row.
    EXPECT_TRUE(rt.logged("assets/monsters.json: monsters[0]: \"speed\""));
    EXPECT_TRUE(rt.logged("assets/monsters.json: monsters[2]: \"figure\""));
    EXPECT_TRUE(MonsterRegistry::row(MonstersName::Zombie).standIn);
    EXPECT_TRUE(MonsterRegistry::row(MonstersName::Hellfox).standIn);
    EXPECT_FALSE(MonsterRegistry::row(MonstersName::Hellfairy).standIn);
    EXPECT_EQ(MonsterRegistry::row(MonstersName::Hellfairy).tint, platform::Color::hex(0xff0000));

    EXPECT_FALSE(MonsterRegistry::loadText("not json", "assets/monsters.json"));
    EXPECT_TRUE(MonsterRegistry::row(MonstersName::Hellfairy).standIn) << "every kind can still spawn";
    ASSERT_TRUE(MonsterRegistry::load()); // the shipped rows for the tests that follow
}

TEST(MonsterRegistry, ColoursAndSlashesReadOnlyInTheirOwnForms) {
    EXPECT_EQ(parseHexColor("#7fa34b"), platform::Color::hex(0x7fa34b));
    // The three refusals are a missing #, five digits instead of six, and a g, which is no hex
    // digit.
    EXPECT_FALSE(parseHexColor("7fa34b"));
    EXPECT_FALSE(parseHexColor("#7fa34"));
    EXPECT_FALSE(parseHexColor("#7fa34g"));
    EXPECT_EQ(parseSlash("sunSlash"), MeleeAttack::AttackParticle::sunSlash);
    // Slash names are case-sensitive, so a capital S in the data gives no value.
    EXPECT_FALSE(parseSlash("SunSlash"));
}

TEST(MonsterRegistry, EveryFamilyHasItsOwnBuilderAndEveryShooterItsProjectile) {
    platform::TestRuntime rt;
    registerContent();
    ASSERT_TRUE(MonsterRegistry::load());
    for (const MonsterRow& row : MonsterRegistry::rows()) {
        SCOPED_TRACE(std::string(monsterName(row.kind)) + " (" + row.family + ")");
        // Starting from true makes the check fail if the builder lookup leaves the flag untouched.
        bool standIn = true;
        familyBuilder(row.family, &standIn);
        EXPECT_FALSE(standIn) << "no kind falls back to the walker";
        auto monster = platform::Resources::loadTemplate(MonsterRegistry::templatePath(row.kind))->build();
        std::vector<RangeAttack*> shots;
        monster->getBehavioursInChildren(shots, true);
        // A monster carries one RangeAttack per shot of its volley, so a bullet row with a volley
        // of 3 needs three of them. Without a bullet the count must be 0, whatever the volley
        // says.
        EXPECT_EQ(shots.size(), row.bullet ? static_cast<std::size_t>(row.volley) : 0u);
        if (row.bullet) {
            EXPECT_TRUE(platform::Resources::hasTemplate(
                pool_templates::kEnemyBullets[static_cast<std::size_t>(RangeAttack::slotOf(*row.bullet))]));
        }
    }
    // The loop above reaches the bullets that some row fires; this one also covers pool paths that
    // no row uses.
    for (std::string_view path : pool_templates::kEnemyBullets)
        EXPECT_TRUE(platform::Resources::hasTemplate(path)) << path;
}

TEST(MonsterRegistry, EveryKindAWaveOrABossNamesHasAnEnemyPoolEntry) {
    platform::TestRuntime rt;
    registerContent();
    const auto entries = PooledEnemies::defaultEntries();
    // The entries are indexed by the kind's number below, so a missing one would shift the kinds
    // after it or read past the end.
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(kMonsterKindCount));
    auto check = [&](MonstersName kind) {
        const auto& entry = entries[static_cast<std::size_t>(kind)];
        EXPECT_EQ(entry.obj, MonsterRegistry::templatePath(kind));
        EXPECT_TRUE(platform::Resources::hasTemplate(entry.obj)) << entry.obj;
    };
    for (const LevelInfo& level : LevelRegistry::get().levels()) {
        SCOPED_TRACE("level " + std::to_string(level.level));
        for (const Waves& wave : level.waves)
            for (MonstersName kind : wave.monsters)
                check(kind);
        check(level.boss);
    }
}

TEST(MonsterRegistry, EveryFliersHoverChangesKeepALift) {
    // A change of hover draws a from [minDistance, maxDistance) and lifts with a - 1: a bound
    // of 1 would leave the flier with no lift at all, sinking to the ground.
    platform::TestRuntime rt;
    registerContent();
    ASSERT_TRUE(MonsterRegistry::load());
    int fliers = 0;
    for (const MonsterRow& row : MonsterRegistry::rows()) {
        auto monster = platform::Resources::loadTemplate(MonsterRegistry::templatePath(row.kind))->build();
        const auto* drift = monster->getBehaviour<RandomFlyingDistance>();
        // Kinds without the drifting hover are passed over; the count kept below shows that some
        // were really checked.
        if (!drift)
            continue;
        ++fliers;
        SCOPED_TRACE(std::string(monsterName(row.kind)));
        // With a lower bound of 2 the weakest lift is 2 - 1 = 1.
        EXPECT_GE(drift->minDistance, 2);
        // The upper bound is excluded from the draw, so equal bounds would leave an empty range.
        EXPECT_GT(drift->maxDistance, drift->minDistance) << "something to draw";
        EXPECT_EQ(drift->fc, monster->getBehaviour<FlyingController>());
    }
    // Without this the test would pass even if no monster drifted at all.
    EXPECT_GT(fliers, 0);
}
