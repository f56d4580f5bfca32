/*
 * Plays out the attacks and movements of monsters that shoot, dive, explode, hop or drive, by
 * stepping a small scene and reading back positions, health and pool lists. A test sets up the
 * level, pools, ground and player it needs, spawns a monster or projectile, then steps just short
 * of and just past the moment something is due. Pooled objects are imitated by switching an object
 * off and on again, which must restart its timers and launches. Health, counters and pools are
 * shared through the fixture, so the level and the pools have to exist before a monster that uses
 * them acts.
 */
#include "EnemyFixture.h"
#include "game/GameLayers.h"
#include "game/enemies/Bouncing.h"
#include "game/enemies/CarController.h"
#include "game/enemies/ConstantJump.h"
#include "game/enemies/EnemyProjectiles.h"
#include "game/enemies/FlyingAttack.h"
#include "game/enemies/FlyingController.h"
#include "game/enemies/IconSign.h"
#include "game/enemies/RangeAttack.h"
#include "game/enemies/SuicideAttack.h"
#include "game/player/HitPlayerOnTrigger.h"
#include "game/player/PlayerHitController.h"
#include "game/player/PlayerStatsHandler.h"
#include "game/pools/PooledEnemyBullets.h"

#include <cmath>

using namespace enemytest;

namespace {

// Adds to the enemy fixture a shot pool, a ground, a player with health and monsters built from a
// row. The shot pool is optional: shots stays null until addShotPool has run, so a test that reads
// it must call that first.
class RangedTest : public EnemyTest {
  protected:
    void addShotPool() {
        shots = &addPool<PooledEnemyBullets>("Pooled Enemy Bullets", &PooledEnemyBullets::bullets, 9);
    }

    void addGround() {
        SceneObject& g = spawn("Ground");
        g.layer = GameLayers::kGround;
        // The box is 2 high and centred at y = -1, so its top lies at y = 0 and its underside at y
        // = -2. It reaches from x = -40 to x = 40.
        g.transform().setPosition({0, -1.0f, 0});
        g.addBehaviour<platform::Body>(platform::BodyType::staticBody);
        g.addBehaviour<platform::BoxShape>(Vec2{80.0f, 2.0f});
    }

    /// A player that can be hurt: two limbs on the player's layer, 100 health, no defense.
    SceneObject& hurtablePlayer(float x) {
        SceneObject& p = spawn("Player");
        p.tag = "Player";
        p.transform().setPosition({x, 0, 0});
        p.addBehaviour<platform::Body>(platform::BodyType::kinematic);
        for (const char* limb : {"torso", "legFront"}) {
            // Both limbs get the same place and size, so whatever touches one touches the other.
            // That is what lets a test tell one hit from two.
            SceneObject& l = p.createChild(limb);
            l.layer = GameLayers::kPlayer;
            l.transform().setLocalPosition({0, 1.0f, 0});
            l.addBehaviour<platform::BoxShape>(Vec2{0.8f, 1.2f}).setTrigger(true);
        }
        auto& stats = p.addBehaviour<PlayerStatsHandler>();
        auto& hit = p.addBehaviour<PlayerHitController>();
        // The hit controller is given its stats before the first frame, so it has them from its
        // start.
        hit.statsH = &stats;
        // The first frame comes before the numbers are written, so nothing the behaviours set up
        // in it can replace the test's health and defense.
        rt.stepFrame();
        stats.health = 100;
        stats.defendPower = 0;
        return p;
    }

    SceneObject& built(MonsterBuilder build, MonsterRow row, float x) {
        auto m = build(row);
        // The position is set while the monster is still outside the scene, so its behaviours
        // start at x and not at the origin. Spawning then takes ownership, and the caller keeps
        // only a reference.
        m->transform().setPosition({x, 0, 0});
        return SceneObject::spawn(std::move(m));
    }

    static MonsterRow archerRow() {
        MonsterRow row;
        row.figure = "zombie";
        row.attackRange = 6.0f;
        row.attackRate = 2.0f;
        row.attackPower = 9;
        row.bullet = RangeAttack::BulletType::arrow;
        row.windUp = 0.5f;
        return row;
    }

    PooledEnemyBullets* shots = nullptr;
};

} // namespace

// With d the straight-line distance between the points and h the height to gain, the expected
// speeds fit v² = g·d² / (2·cos²(angle)·(d·tan(angle) - h)). Level ground: 10·100 / (2·0.5·10) =
// 100, so v = 10 and both parts are 7.07. From 2 units up: d² = 36 + 4 = 40 and h = -2, so v² =
// 9.81·40 / 8.32 = 47.1, v = 6.87 and both parts are 4.85.
TEST(EnemyBulletThrow, TheLaunchSpeedOfTheWorkedThrows) {
    struct Case {
        Vec3 from, to;
        float angle, g;
        float vx, vy;
        const char* why;
    };
    const Case cases[] = {
        {{0, 0, 0}, {10, 0, 0}, 45, 10, 7.0710678f, 7.0710678f, "level ground at 45 degrees"},
        {{10, 0, 0}, {0, 0, 0}, 45, 10, -7.0710678f, 7.0710678f, "thrown to the left"},
        {{0, 2, 0}, {6, 0, 0}, 45, 9.81f, 4.8547737f, 4.8547734f, "from 2 units up"},
        {{0, 0, 0}, {4, 0, 0}, 60, 10, 3.3980886f, 5.8856617f, "steep"},
    };
    for (const Case& c : cases) {
        const auto v = EnemyBulletThrowController::throwVelocity(c.from, c.to, c.angle, c.g);
        ASSERT_TRUE(v) << c.why;
        EXPECT_NEAR(v->x, c.vx, 2e-4f) << c.why;
        EXPECT_NEAR(v->y, c.vy, 2e-4f) << c.why;
    }
    // A line at 30 degrees rises only 0.58 over 1 unit across, and gravity bends the path down
    // from there, so it cannot reach a height of 10. The result is empty, not a NaN speed.
    EXPECT_FALSE(EnemyBulletThrowController::throwVelocity({0, 0, 0}, {1, 10, 0}, 30, 10))
        << "a target too high for the angle has no launch speed";
    EXPECT_FALSE(EnemyBulletThrowController::throwVelocity({2, 0, 0}, {2, 0, 0}, 45, 10))
        << "no distance, no throw";
}

TEST_F(RangedTest, ALobAt45DegreesLandsOnATargetAtTheSameHeight) {
    SceneObject& player = spawn("Player");
    player.tag = "Player";
    player.transform().setPosition({8, 0, 0});
    auto o = std::make_unique<SceneObject>("Lob");
    o->addBehaviour<platform::Body>().setFixedRotation(true);
    o->addBehaviour<EnemyBulletThrowController>();
    // Spawned switched off and then switched on, as a pool does it, so the throw is aimed on
    // activation, with the player already in place.
    o->setActive(false);
    SceneObject& lob = SceneObject::spawn(std::move(o));
    lob.setActive(true);
    float bestGap = 100.0f;
    // The loop ends once the lob sinks below the ground line; the limit of 200 frames keeps a lob
    // that never comes down from hanging the test.
    for (int i = 0; i < 200 && lob.transform().position().y >= -0.01f; ++i) {
        rt.stepFrame();
        // The start is low as well, so only low points beyond x = 4, halfway to the target, count
        // as the landing. At 45 degrees a height of 0.15 is still about 0.15 short of the target,
        // which the limit of 0.3 allows for.
        if (lob.transform().position().y <= 0.15f && lob.transform().position().x > 4)
            bestGap = std::min(bestGap, std::fabs(lob.transform().position().x - 8.0f));
    }
    EXPECT_LT(bestGap, 0.3f) << "it comes down on the target";
}

TEST_F(RangedTest, AnArcherKeepsItsRangeAndFiresOneArrowPerAttackAfterItsWindUp) {
    addLevel();
    addShotPool();
    target(0.0f);
    SceneObject& archer = built(buildRangedWalker, archerRow(), 9.0f);
    archer.getBehaviour<EnemyStats>()->speed = 2.0f;
    auto& list = shots->bullets[PooledEnemyBullets::ARROW].list;
    // It walks in until the ray reaches the player, 6 units.
    const auto* ai = archer.getBehaviour<EnemyAI>();
    // The walk is bounded, so an archer that never attacks fails the assertion below and does not
    // loop for ever.
    for (int i = 0; i < 200 && !ai->isAttacking; ++i)
        rt.stepFrame();
    ASSERT_TRUE(ai->isAttacking);
    const float stoodAt = archer.transform().position().x;
    // The range is measured by the ray and not from centre to centre, so the archer stands a
    // little more than 6 from the player at x = 0.
    EXPECT_GT(stoodAt, 6.0f) << "it stops at its range, not at the player";
    EXPECT_LT(stoodAt, 8.0f);
    rt.stepSeconds(0.4f);
    EXPECT_EQ(list.size(), 0u) << "still winding up";
    rt.stepSeconds(0.2f);
    EXPECT_EQ(list.size(), 1u) << "one arrow, half a second after the attack started";
    // This brings the time since the attack was seen to 0.4 + 0.2 + 1.2 = 1.8 seconds; the row's
    // attackRate is 2.
    rt.stepSeconds(1.2f);
    EXPECT_EQ(list.size(), 1u) << "one shot per attack";
    EXPECT_NEAR(archer.transform().position().x, stoodAt, 1e-4f) << "it holds its range";
    EXPECT_TRUE(shots->bullets[PooledEnemyBullets::BLACK_STAR].list.empty());
}

TEST_F(RangedTest, AShooterKilledInItsWindUpFiresNeitherThenNorOnReuse) {
    addLevel();
    addShotPool();
    target(0.0f);
    // At 5 units the player is already within the range of 6, so the wind-up begins without a
    // walk.
    SceneObject& archer = built(buildRangedWalker, archerRow(), 5.0f);
    rt.stepSeconds(0.2f);
    ASSERT_TRUE(archer.getBehaviour<EnemyAI>()->isAttacking);
    // The blow lands 0.2 seconds into a wind-up of 0.5, with the arrow still to come.
    strike(archer, 500);
    EXPECT_FALSE(archer.activeSelf());
    archer.setActive(true); // the pool hands it out again, far out of range
    archer.transform().setPosition({30.0f, 0, 0});
    // One second is well past the 0.3 left of the old wind-up, so a shot carried over from the
    // first life would have left by now.
    rt.stepSeconds(1.0f);
    EXPECT_TRUE(shots->bullets[PooledEnemyBullets::ARROW].list.empty());
    for (const auto* shot : {archer.getBehaviour<RangeAttack>()}) {
        EXPECT_FALSE(shot->isAttacking);
        // A delay left over from the first life would make the next attack fire early.
        EXPECT_FLOAT_EQ(shot->secondsDelay, 0.0f);
    }
}

TEST_F(RangedTest, ADiveTurnsGravityOffPullsTowardTheTargetAndGivesItBack) {
    auto o = std::make_unique<SceneObject>("Flier");
    auto& body = o->addBehaviour<platform::Body>();
    // The mass is fixed at 1 so that the speed checked below follows from the force alone and not
    // from the shapes on the body.
    body.setUseAutoMass(false);
    body.setMass(1.0f);
    for (const char* c : {"figure", "bar", "zone", "anchor"})
        o->createChild(c);
    // The dive finds the attack zone by its index, 2. It starts switched off so that the dive
    // turning it on can be seen.
    o->child(2)->setActive(false);
    auto& ai = o->addBehaviour<EnemyAI>(); // no player: the AI leaves the attack to the test
    auto& dive = o->addBehaviour<FlyingAttack>();
    dive.attackingDelay = 0.1f;
    dive.attackingReturnTime = 1.0f;
    o->transform().setPosition({0, 3, 0});
    SceneObject& flier = SceneObject::spawn(std::move(o));
    rt.stepFrame();
    // The target point is written before the attack flag, because the dive aims at it once the
    // flag is up.
    ai.targetAttackPos = {3, 1, 0}; // 3 ahead, 2 below
    ai.isAttacking = true;
    // 0.2 seconds is past the delay of 0.1 and well inside the return time of 1.0, so the dive is
    // caught in flight.
    rt.stepSeconds(0.2f);
    ASSERT_TRUE(dive.isAttacking);
    EXPECT_TRUE(flier.child(2)->activeSelf()) << "the attack zone goes on";
    EXPECT_FLOAT_EQ(body.gravityScale(), 0.0f);
    const Vec2 v = body.velocity();
    EXPECT_GT(v.x, 0.0f);
    // 3 ahead and a little under 2 below: it sank a few centimetres in its wind-up.
    EXPECT_NEAR(v.y / v.x, -2.0f / 3.0f, 0.05f) << "straight at the target point";
    // 3 units ahead at 50 N per unit make 150 N; on 1 kg for a physics step of 0.02 seconds that
    // adds 150 · 0.02 = 3 units per second.
    EXPECT_NEAR(v.x, 3.0f, 0.05f) << "50 N per unit for one step on 1 kg";
    // 1.2 seconds in all, just past the delay and return time of 0.1 + 1.0. The dive must lower
    // the AI's flag together with its own, or the AI would still count as attacking.
    rt.stepSeconds(1.0f);
    EXPECT_FALSE(dive.isAttacking);
    EXPECT_FALSE(ai.isAttacking);
    EXPECT_FLOAT_EQ(body.gravityScale(), 1.0f);
}

TEST_F(RangedTest, AFliersHoverHeightIsItsOwnOrOneLessNeverMore) {
    addGround();
    MonsterRow row;
    row.figure = "hellfairy";
    row.hover = 3.0f;
    SceneObject& flier = built(buildFlier, row, 0.0f);
    auto* fly = flier.getBehaviour<FlyingController>();
    bool sawOwn = false;
    bool sawLess = false;
    // Switching the flier off and on draws its height again. Forty draws make it very unlikely
    // that one of the two heights never turns up by chance.
    for (int i = 0; i < 40; ++i) {
        flier.setActive(false);
        flier.setActive(true);
        EXPECT_TRUE(fly->_distance == 3.0f || fly->_distance == 2.0f) << fly->_distance;
        sawOwn |= fly->_distance == 3.0f;
        sawLess |= fly->_distance == 2.0f;
    }
    EXPECT_TRUE(sawOwn && sawLess);
    rt.stepSeconds(3.0f);
    EXPECT_GT(flier.transform().position().y, 1.0f) << "it stays up";
    // The bounds are wide because the flier moves about its height, which may be 2 or 3 above the
    // ground at y = 0.
    EXPECT_LT(flier.transform().position().y, 5.0f);
}

TEST_F(RangedTest, AFlierKnockedBelowTheGroundClimbsBackToItsHoverHeight) {
    addGround();
    MonsterRow row;
    row.figure = "hellfairy";
    row.hover = 3.0f;
    SceneObject& flier = built(buildFlier, row, 0.0f);
    rt.stepSeconds(1.0f);
    // A hard push sent it through the floor: no ground under it any more.
    flier.transform().setPosition({0.0f, -12.0f, 0.0f});
    // At y = -12 it is 10 units under the slab's underside, so looking down finds no ground. The
    // downward speed has to be overcome as well, not just the missing height.
    flier.getBehaviour<platform::Body>()->setVelocity({0.0f, -20.0f});
    rt.stepSeconds(4.0f);
    EXPECT_GT(flier.transform().position().y, 1.0f) << "back up over the ground";
    EXPECT_LT(flier.transform().position().y, 5.0f);
}

TEST_F(RangedTest, AFlierCarriedPastTheGroundsEndKeepsItsHeight) {
    addGround(); // 80 wide: it ends at x = 40
    MonsterRow row;
    row.figure = "hellfairy";
    row.hover = 3.0f;
    SceneObject& flier = built(buildFlier, row, 0.0f);
    rt.stepSeconds(1.0f);
    // 6 units past the slab's end, where there is again nothing below to measure a height from.
    flier.transform().setPosition({46.0f, 2.0f, 0.0f});
    rt.stepSeconds(3.0f);
    EXPECT_GT(flier.transform().position().y, 0.5f) << "no fall off the edge of the world";
    EXPECT_LT(flier.transform().position().y, 5.0f);
}

TEST_F(RangedTest, ABlastHurtsThePlayerOnceCountsTheMonsterOffOnceAndPaysNothing) {
    addLevel();
    SceneObject& player = hurtablePlayer(0.0f);
    auto* playerStats = player.getBehaviour<PlayerStatsHandler>();
    MonsterRow row;
    row.figure = "furbeast";
    row.attackPower = 20;
    row.attackRange = 1.0f;
    row.windUp = 0.2f;
    row.blast = 2.0f;
    row.xp = 7;
    SceneObject& runner = built(buildRunner, row, 1.2f);
    // The local player is the scene object and hides the fixture's member of the same name; this->
    // reaches the member, whose stats hold the XP.
    const int xpBefore = this->player->stats.XP;
    const auto* fuse = runner.getBehaviour<SuicideAttack>();
    for (int i = 0; i < 50 && !fuse->isAttacking; ++i)
        rt.stepFrame();
    // The flag goes up with the blast itself, after the wind-up, so the damage can be read without
    // another step. One hit leaves 100 - 20 = 80; one per limb would leave 60.
    ASSERT_TRUE(fuse->isAttacking);
    EXPECT_EQ(playerStats->health, 80) << "both limbs lie in the blast: one hit";
    EXPECT_EQ(gc->availableEnemies, 9);
    EXPECT_TRUE(runner.activeSelf()) << "it lingers a tenth of a second";
    // The runner is still active here, so the blow reaches a monster that has already been counted
    // off. Its death must not run a second time, or the counter would drop again and XP and a coin
    // would be paid.
    strike(runner, 500); // a shot in that tenth
    EXPECT_EQ(gc->availableEnemies, 9) << "not counted off twice";
    EXPECT_EQ(this->player->stats.XP, xpBefore) << "a blown-up monster pays nothing";
    EXPECT_TRUE(objects->objs[PooledObjects::COIN].list.empty());
    rt.stepSeconds(0.15f);
    EXPECT_FALSE(runner.activeSelf());
    EXPECT_EQ(particles->particles[PooledParticles::EXPLOSION].list.size(), 1u);
}

TEST_F(RangedTest, ARunnerShotDeadInItsFuseDoesNotGoOff) {
    addLevel();
    SceneObject& player = hurtablePlayer(0.0f);
    MonsterRow row;
    row.figure = "furbeast";
    row.attackPower = 20;
    row.windUp = 0.3f;
    SceneObject& runner = built(buildRunner, row, 1.2f);
    // 0.1 seconds is inside the fuse of 0.3; the half second after the blow goes past the moment
    // it would have gone off.
    rt.stepSeconds(0.1f);
    strike(runner, 500);
    rt.stepSeconds(0.5f);
    EXPECT_EQ(player.getBehaviour<PlayerStatsHandler>()->health, 100);
    EXPECT_TRUE(particles->particles[PooledParticles::EXPLOSION].list.empty());
}

TEST_F(RangedTest, AStuckArrowGoesHomeToItsPoolFiveSecondsLater) {
    addLevel();
    SceneObject& limb = spawn("torso");
    platform::Resources::registerTemplate("test/stuck", [] {
        auto o = std::make_unique<SceneObject>("Sticky Arrow");
        o->addBehaviour<StickyArrow>();
        return o;
    });
    // The pool entry is pointed at the small test template before the first spawn, so the arrow is
    // built from it.
    particles->particles[PooledParticles::STICKY_ARROW].obj = "test/stuck";
    SceneObject* arrow = particles->spawn(PooledParticles::STICKY_ARROW, &limb, {0, 1, 0}, {});
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->parent(), &limb);
    // 4.9 and then 5.1 seconds put a narrow bracket around the 5 second lifetime.
    rt.stepSeconds(4.9f);
    EXPECT_TRUE(arrow->activeSelf());
    rt.stepSeconds(0.2f);
    EXPECT_FALSE(arrow->activeSelf());
    // An arrow left under the limb would go wherever the limb goes, and be lost to the pool if the
    // limb were destroyed.
    EXPECT_EQ(arrow->parent(), &particles->object()) << "back under the pool, not the limb";
}

TEST_F(RangedTest, AShotOverlappingTwoLimbsHurtsOnce) {
    addLevel();
    SceneObject& player = hurtablePlayer(0.0f);
    auto o = std::make_unique<SceneObject>("Shot");
    o->layer = GameLayers::kEnemyProjectile;
    // Without gravity the shot hangs inside both limbs, so they are touched together. One hit
    // leaves 100 - 15 = 85, two would leave 70.
    o->addBehaviour<platform::Body>().setGravityScale(0.0f);
    o->addBehaviour<platform::CircleShape>(0.3f).setTrigger(true);
    o->addBehaviour<HitPlayerOnTrigger>().damage = 15;
    o->transform().setPosition({0, 1, 0}); // inside both limbs
    SceneObject::spawn(std::move(o));
    rt.stepSeconds(0.1f);
    EXPECT_EQ(player.getBehaviour<PlayerStatsHandler>()->health, 85);
}

TEST_F(RangedTest, ProjectilesHandThemselvesBackAfterTenSecondsEvenTheStraightOnes) {
    SceneObject& player = spawn("Player");
    player.tag = "Player";
    player.transform().setPosition({5, 0, 0});
    auto o = std::make_unique<SceneObject>("Dust");
    // At a speed of 0.5 the trip takes 1 / 0.5 = 2 seconds whatever the distance. The shot then
    // stays at its goal until its lifetime ends.
    o->addBehaviour<GoToTarget>().speed = 0.5f;
    o->setActive(false);
    SceneObject& dust = SceneObject::spawn(std::move(o));
    dust.setActive(true);
    rt.stepSeconds(2.0f);
    EXPECT_NEAR(dust.transform().position().x, 5.0f, 0.05f) << "at the player after 1 / speed seconds";
    // The checks fall at 2.0 + 7.9 = 9.9 seconds and then at 10.1, on either side of the 10 second
    // limit.
    rt.stepSeconds(7.9f);
    EXPECT_TRUE(dust.activeSelf());
    rt.stepSeconds(0.2f);
    EXPECT_FALSE(dust.activeSelf());
    dust.setActive(true); // reused: a full 10 s again
    rt.stepSeconds(9.8f);
    EXPECT_TRUE(dust.activeSelf());
}

TEST_F(RangedTest, AnAimedShotSpawnedOnThePlayerStaysPutInsteadOfFlyingOffAsNaN) {
    SceneObject& player = spawn("Player");
    player.tag = "Player";
    auto o = std::make_unique<SceneObject>("Burst");
    o->addBehaviour<platform::Body>().setGravityScale(0.0f);
    // Shot and player both stand at the origin, so the aim has length 0. Dividing by that length
    // would give NaN, which would then spread into the position.
    o->addBehaviour<EnemyBulletShoot>();
    o->setActive(false);
    SceneObject& burst = SceneObject::spawn(std::move(o));
    burst.setActive(true);
    rt.stepSeconds(0.1f);
    const Vec3 at = burst.transform().position();
    EXPECT_FALSE(std::isnan(at.x) || std::isnan(at.y));
    EXPECT_NEAR(at.x, 0.0f, 1e-4f);
}

TEST_F(RangedTest, ABouncerIsLaunchedAgainEachTimeItIsReused) {
    SceneObject& player = spawn("Player");
    player.tag = "Player";
    player.transform().setPosition({-10, 0, 0});
    auto o = std::make_unique<SceneObject>("Duck");
    o->addBehaviour<platform::Body>().setGravityScale(0.0f);
    auto& b = o->addBehaviour<Bouncing>();
    b.velocityX = 4.0f;
    b.velocityY = 6.0f;
    SceneObject& duck = SceneObject::spawn(std::move(o));
    rt.stepFrame();
    auto* body = duck.getBehaviour<platform::Body>();
    EXPECT_LT(body->velocity().x, 0.0f) << "toward the player on the left";
    duck.setActive(false);
    // The old speed is cleared and the player moved to the other side, so the speed read
    // afterwards can only come from a new launch aimed at the new place.
    body->setVelocity({});
    player.transform().setPosition({10, 0, 0});
    duck.setActive(true);
    rt.stepFrame();
    EXPECT_GE(body->velocity().x, 3.0f) << "launched again, now to the right";
    EXPECT_GE(body->velocity().y, 3.0f);
    EXPECT_TRUE(duck.transform().isTurned()) << "facing its way";
}

TEST_F(RangedTest, AHopperStandsStillWhileGameTimeIsStoppedInsteadOfPuffingSmokeEveryFrame) {
    // The time scale is static and would slow or stop later tests. The destructor puts it back
    // even when a failed assertion leaves the test early.
    struct TimeScaleBack {
        ~TimeScaleBack() { platform::Time::timeScale = 1.0f; }
    } timeScaleBack;
    addLevel();
    addGround();
    auto o = std::make_unique<SceneObject>("Hopper");
    o->addBehaviour<platform::Body>().setFixedRotation(true);
    // A circle of radius 0.3 centred 0.3 up has its lowest point at the object's origin, so the
    // hopper starts out resting on the ground's top at y = 0.
    o->addBehaviour<platform::CircleShape>(0.3f, Vec2{0, 0.3f});
    auto& hop = o->addBehaviour<ConstantJump>();
    hop.jumpForce = 4.0f;
    hop.distance = 0.2f;
    SceneObject::spawn(std::move(o));
    rt.stepFrames(3);
    const PoolEntry& smoke = particles->particles[PooledParticles::JUMP_SMOKE];
    ASSERT_GE(spawned(smoke), 1u) << "a take-off from the ground";
    // Paused in the frame of a take-off, still on the ground: no physics step lifts it, so every
    // frame would be another take-off.
    std::size_t before = spawned(smoke);
    // Stepping stops on the very frame the smoke count rises, so time can be frozen while the
    // hopper is still on the ground.
    ASSERT_TRUE(rt.stepUntil([&] { return spawned(smoke) > before; }, 200)) << "a second hop";
    before = spawned(smoke);
    platform::Time::timeScale = 0.0f;
    rt.stepFrames(30);
    EXPECT_EQ(spawned(smoke), before);
    platform::Time::timeScale = 1.0f;
    rt.stepFrames(60);
    EXPECT_GT(spawned(smoke), before) << "hops again once time runs";
}

TEST_F(RangedTest, TheCarWaitsForPlayCrossesWithOneSignAndSwitchesOffOnceAcross) {
    addLevel();
    gc->state = GameController::State::pause;
    SceneObject& player = spawn("Player");
    player.tag = "Player";
    platform::Resources::registerTemplate("test/sign", [] {
        auto o = std::make_unique<SceneObject>("Sign");
        o->addBehaviour<IconSign>();
        return o;
    });
    signs->signs[PooledSignIcons::CAR_ICON].obj = "test/sign";
    auto o = std::make_unique<SceneObject>("Car");
    auto& car = o->addBehaviour<CarController>();
    car.delay = 1.0f;
    car.speed = 10.0f;
    o->transform().setPosition({-25, 0, 0});
    SceneObject& hearse = SceneObject::spawn(std::move(o));
    rt.stepSeconds(2.0f);
    EXPECT_FLOAT_EQ(hearse.transform().position().x, -25.0f) << "nothing happens out of play";
    // The delay must be untouched after 2 seconds of pause, or the car would set off as soon as
    // play begins.
    EXPECT_FLOAT_EQ(car.delay, 1.0f);
    gc->state = GameController::State::play;
    // One second goes to the delay and half a second to driving at 10, so the car is near -25 + 5
    // = -20, still off screen.
    rt.stepSeconds(1.5f);
    EXPECT_LT(hearse.transform().position().x, -18.0f) << "half a second of driving after its delay";
    EXPECT_GT(hearse.transform().position().x, -25.0f);
    auto& signList = signs->signs[PooledSignIcons::CAR_ICON].list;
    ASSERT_EQ(signList.size(), 1u);
    EXPECT_TRUE(signList[0]->activeSelf()) << "its sign shows while it is off screen";
    // Another second brings it to about -10, which is inside the view.
    rt.stepSeconds(1.0f);
    EXPECT_TRUE(hearse.activeSelf());
    EXPECT_FALSE(signList[0]->activeSelf()) << "in view, no sign";
    // Three more seconds would take it to about 20, beyond the far side, where it has to switch
    // itself off and not ask for a second sign.
    rt.stepSeconds(3.0f);
    EXPECT_FALSE(hearse.activeSelf()) << "across the view and out: it switches off";
    EXPECT_EQ(signList.size(), 1u) << "no sign for the far side";
    EXPECT_FALSE(signList[0]->activeInHierarchy());
}
