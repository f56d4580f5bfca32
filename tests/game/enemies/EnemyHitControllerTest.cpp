/*
 * Follows a hit from the damage sum to its results: health lost, death, rewards, the limp fall,
 * and the reuse of the same object. Two tests call static functions with no scene; the rest use
 * the fixture, as a rule through strike, and read the outcome from the enemy's stats, the game
 * state, the store and the pools. A dead enemy is made inactive, not destroyed, so tests go on
 * using its reference, and setActive(true) plays the part of the pool handing it out again.
 */
#include "EnemyFixture.h"
#include "game/presentation/Animator.h"
#include "platform/core/Random.h"
#include "platform/physics/HingeJoint.h"
#include "platform/render/SpriteRenderer.h"

#include <cmath>

using namespace enemytest;

// Both bonuses are percentages of the base damage, each cut on its own and then added. 20 with 10
// and 50 gives 20 + 2 + 10 = 32, where compounding would give 33. For 1 with 99 and 99 each part
// is cut to 0; cutting their sum of 1.98 instead would give 2.
TEST(EnemyDamage, TheAttackAndHeadshotBonusesAreCutTowardZero) {
    struct Case {
        int damage, attack, headshot;
        bool head;
        int expected;
        const char* why;
    };
    const Case cases[] = {
        {20, 10, 50, true, 32, "the worked example, on the head"},
        {20, 10, 50, false, 22, "the worked example, on the body"},
        {1, 99, 99, false, 1, "1 damage stays 1: 0.99 is cut to 0"},
        {1, 99, 99, true, 1, "and on the head too"},
        {3, 50, 0, false, 4, "1.5 is cut to 1"},
        {10, 0, 200, true, 30, "a headshot of 200 percent triples"},
        {7, 100, 0, false, 14, "a bonus of 100 percent doubles"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EnemyHitController::damageFor(c.damage, c.attack, c.headshot, c.head), c.expected) << c.why;
}

TEST(EnemyDamage, CoinsPerDeathAreTwoToFiveWithTheDrawnOdds) {
    // Seeding makes the draws repeat, so the result does not change from run to run. With 32000
    // deaths the expected spread of a share is below 0.003, well inside the 0.01 allowed.
    platform::Random::seed(7);
    int counts[6] = {};
    constexpr int kDeaths = 32000;
    for (int i = 0; i < kDeaths; ++i) {
        const int coins = EnemyHitController::drawCoinCount();
        // These two must stop the test before the count is used as an index into the six counters.
        // Places 0 and 1 stay empty.
        ASSERT_GE(coins, 2);
        ASSERT_LE(coins, 5);
        ++counts[coins];
    }
    // 1/4, 3/8, 9/32, 3/32.
    EXPECT_NEAR(counts[2] / double(kDeaths), 0.25, 0.01);
    // In 32nds the odds are 8, 12, 9 and 3, which add up to 32.
    EXPECT_NEAR(counts[3] / double(kDeaths), 0.375, 0.01);
    EXPECT_NEAR(counts[4] / double(kDeaths), 0.28125, 0.01);
    EXPECT_NEAR(counts[5] / double(kDeaths), 0.09375, 0.01);
}

TEST_F(EnemyTest, AHundredDamageKillsAHundredHealthAndNinetyNineLeavesTheBarAtOnePercent) {
    addLevel();
    // Neither monster is jointed, so the death is complete as soon as strike returns, with no step
    // in between.
    SceneObject& dies = monster(-4, false);
    SceneObject& lives = monster(4, false);
    rt.stepFrame();
    // Compared as a difference, so the test does not depend on the XP the store starts with.
    const int xpBefore = player->stats.XP;
    strike(dies, 100);
    EXPECT_FALSE(dies.activeSelf()) << "health 0 counts as dead: smoke, and back to the pool";
    EXPECT_EQ(gc->availableEnemies, 9);
    EXPECT_EQ(player->stats.XP, xpBefore + 5);
    const std::size_t coins = spawned(objects->objs[PooledObjects::COIN]);
    EXPECT_GE(coins, 2u);
    EXPECT_LE(coins, 5u);
    EXPECT_EQ(spawned(particles->particles[PooledParticles::SMOKE]), 2u)
        << "one from the death, one from destroy";
    EXPECT_EQ(spawned(texts->poolUI[PooledUI::XP_TEXT]), 1u);

    strike(lives, 99);
    EXPECT_TRUE(lives.activeSelf());
    EXPECT_EQ(statsOf(lives).health, 1);
    // The bar picks up the new health in a step, not in the hit itself. 1 of 100 is a fill of
    // 0.01.
    rt.stepFrame();
    const auto* bar = lives.child(EnemyHitController::kHealthBarChild)->getBehaviour<EnemyHealthBar>();
    EXPECT_FLOAT_EQ(bar->value, 0.01f);
    EXPECT_FLOAT_EQ(bar->fillBar->transform().localScale().x, 0.01f);
    // The killing hit counts as a hit like the other one.
    EXPECT_EQ(gc->totalHit, 2);
    EXPECT_EQ(gc->availableEnemies, 9);
}

TEST_F(EnemyTest, OnlyAKillingHeadshotCountsShowsItsMessage) {
    addLevel();
    player->stats.headshot = 50;
    SceneObject& m = monster(0, false);
    rt.stepFrame();
    // The bonus of 50 percent adds 10, so 30 comes off and 70 is left. The hit counts, but neither
    // the headshot total nor the message may change while the enemy lives.
    strike(m, 20, true); // 20 + 10
    EXPECT_EQ(statsOf(m).health, 70);
    EXPECT_EQ(gc->totalHeadshot, 0);
    EXPECT_EQ(spawned(objects->objs[PooledObjects::HEADSHOT_MSG]), 0u);
    // 90 against the 70 left. Without the bonus 60 would not kill, so the death also proves that
    // the bonus was applied.
    strike(m, 60, true); // 60 + 30 kills
    EXPECT_FALSE(m.activeSelf());
    EXPECT_EQ(gc->totalHeadshot, 1);
    EXPECT_EQ(spawned(objects->objs[PooledObjects::HEADSHOT_MSG]), 1u);
    EXPECT_EQ(gc->totalHit, 2);
}

TEST_F(EnemyTest, AnEnemyOutsideTheViewTakesNoDamage) {
    addLevel();
    const float right = platform::Camera::main()->viewRight();
    // Half a unit beyond the edge, half a unit inside it, and exactly on it. The last one makes
    // the view check a strict comparison: with "or equal" it would lose 30 as well.
    SceneObject& outside = monster(right + 0.5f, false);
    SceneObject& inside = monster(right - 0.5f, false);
    SceneObject& onEdge = monster(right, false);
    rt.stepFrame();
    for (SceneObject* m : {&outside, &inside, &onEdge})
        strike(*m, 30);
    EXPECT_EQ(statsOf(outside).health, 100);
    EXPECT_EQ(statsOf(onEdge).health, 100) << "the edge itself is outside";
    EXPECT_EQ(statsOf(inside).health, 70);
    // Refused hits are not counted either.
    EXPECT_EQ(gc->totalHit, 1);
}

TEST_F(EnemyTest, SeveralHitsInOneStepPayOnce) {
    addLevel();
    // Jointed, so it stays active after dying and the later hits still find it. That is the case
    // the guard has to handle.
    SceneObject& m = monster(0, true);
    rt.stepFrame();
    const int xpBefore = player->stats.XP;
    // The first hit kills, and the other three must return before they count or pay. Without that,
    // the enemies left would drop to 6 and XP would rise by 20.
    for (int i = 0; i < 4; ++i)
        strike(m, 100); // one projectile reporting every shape it crossed
    EXPECT_EQ(gc->availableEnemies, 9);
    EXPECT_EQ(gc->totalHit, 1);
    EXPECT_EQ(player->stats.XP, xpBefore + 5);
    // Five is the most one death pays; four deaths would leave at least eight coins.
    EXPECT_LE(spawned(objects->objs[PooledObjects::COIN]), 5u);
    EXPECT_EQ(spawned(particles->particles[PooledParticles::BLOOD_SPLATTER2]), 1u);
}

TEST_F(EnemyTest, ALimpEnemyIgnoresHitsFadesOutAndVanishesAfterThreeSeconds) {
    addLevel();
    SceneObject& m = monster(0, true);
    rt.stepFrame();
    strike(m, 100, false, 5);
    EXPECT_TRUE(m.activeSelf());
    // AI and animator must be off, or they would go on moving the limbs that physics now drives.
    EXPECT_FALSE(m.getBehaviour<EnemyAI>()->enabled());
    EXPECT_FALSE(m.getBehaviour<game::Animator>()->enabled());
    std::vector<platform::HingeJoint*> hinges;
    m.getBehavioursInChildren(hinges);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(hinges.empty());
    for (auto* h : hinges)
        EXPECT_TRUE(h->enabled());
    std::vector<platform::Body*> limbs;
    // Limbs are kinematic in life and follow the animation. Now they have to be dynamic for
    // gravity and the push to move them.
    m.child(EnemyHitController::kFigureChild)->getBehavioursInChildren(limbs);
    for (auto* b : limbs)
        EXPECT_FALSE(b->isKinematic());

    auto* sprite = m.child(0)->getBehaviourInChildren<platform::SpriteRenderer>();
    // -1 means not faded yet. If the fade never ends it stays -1 and fails the lower limit below.
    float fadedAt = -1.0f;
    const float diedAt = platform::Time::time;
    // The 5 s cap ends the loop even if the monster never vanishes; the checks after it then fail.
    while (m.activeSelf() && platform::Time::time - diedAt < 5.0f) {
        // A strike in each step must neither count nor put off the end.
        strike(m, 100);
        rt.stepFrame();
        if (fadedAt < 0.0f && sprite->material && sprite->material->color.a == 0.0f)
            fadedAt = platform::Time::time - diedAt;
    }
    EXPECT_EQ(gc->totalHit, 1) << "the limp phase takes no hits";
    EXPECT_EQ(gc->availableEnemies, 9);
    EXPECT_GT(fadedAt, 0.2f) << "the fall shows before the figure is gone";
    EXPECT_LT(fadedAt, 3.0f) << "the fade ends within the limp phase";
    EXPECT_FALSE(m.activeSelf());
    // The tolerance is two and a half steps of 0.02 s.
    EXPECT_NEAR(platform::Time::time - diedAt, 3.0f, 0.05f);
    // One puff, where a plain monster makes two: the limp death shows none when it begins.
    EXPECT_EQ(spawned(particles->particles[PooledParticles::SMOKE]), 1u);
    // The limbs fell, pushed and under gravity, without a NaN anywhere.
    for (auto* b : limbs)
        EXPECT_TRUE(std::isfinite(b->transform().position().x) && std::isfinite(b->transform().position().y));
}

TEST_F(EnemyTest, AReusedJointedEnemyStandsUpWholeWithFullHealthAndAFullBar) {
    addLevel();
    SceneObject& m = monster(0, true);
    SceneObject& head = *m.find("head");
    const Vec3 headPose = head.transform().localPosition(); // as authored, before any animation
    rt.stepFrame();
    strike(m, 150, false, 8);
    // Just over the three seconds of the limp phase, so the monster is already back in the pool.
    rt.stepSeconds(3.2f);
    ASSERT_FALSE(m.activeSelf());
    // Makes sure the pose really changed; otherwise finding it restored later would prove nothing.
    EXPECT_NE(head.transform().localPosition(), headPose) << "the head fell";

    // The checks that follow run without a step, so the reset has to happen during activation and
    // not in a later update.
    m.setActive(true); // as the pool hands it out again
    EXPECT_FALSE(hitOf(m).isDie);
    EXPECT_EQ(statsOf(m).health, 100);
    EXPECT_EQ(head.transform().localPosition(), headPose);
    EXPECT_TRUE(m.getBehaviour<EnemyAI>()->enabled());
    std::vector<platform::Body*> limbs;
    m.child(0)->getBehavioursInChildren(limbs);
    for (auto* b : limbs)
        EXPECT_TRUE(b->isKinematic());
    std::vector<platform::HingeJoint*> hinges;
    m.getBehavioursInChildren(hinges);
    for (auto* h : hinges)
        EXPECT_FALSE(h->enabled());
    std::vector<platform::SpriteRenderer*> sprites;
    m.child(0)->getBehavioursInChildren(sprites);
    for (auto* s : sprites)
        EXPECT_EQ(s->material, &platform::Material::defaultMaterial());
    SceneObject* bar = m.child(EnemyHitController::kHealthBarChild);
    ASSERT_TRUE(bar->activeSelf());
    rt.stepFrame();
    EXPECT_FLOAT_EQ(bar->getBehaviour<EnemyHealthBar>()->maxHealth, 100.0f);
    EXPECT_FLOAT_EQ(bar->getBehaviour<EnemyHealthBar>()->value, 1.0f);
    strike(m, 40);
    EXPECT_EQ(statsOf(m).health, 60);

    // 100000 of 100 would be a fill of 1000; it is held at 1.
    statsOf(m).health = 100000; // above the bar's full: the fill stays inside its frame
    rt.stepFrame();
    EXPECT_FLOAT_EQ(bar->child(EnemyHealthBar::kFillChild)->transform().localScale().x, 1.0f);
}

TEST_F(EnemyTest, ABlastCentredOnTheStruckShapePushesNothingAndMakesNoNaN) {
    addLevel();
    SceneObject& m = monster(0, true);
    rt.stepFrame();
    SceneObject& torso = *m.find("torso");
    const Vec3 at = torso.transform().position();
    // Both points are the same, so the direction is the zero vector. Normalising it would divide
    // by zero, and the NaN would spread through the joints to the whole figure.
    hitOf(m).getHitPos(torso.getBehaviour<platform::Body>(), at, at);
    hitOf(m).hit(500, 10, false);
    rt.stepFrames(10);
    const Vec3 p = torso.transform().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    // Only x is held near its start, because the torso may fall. The joints can still shift it a
    // little within the ten steps.
    EXPECT_NEAR(p.x, at.x, 0.5f) << "no sideways push without a direction";
}

TEST_F(EnemyTest, AHitWithoutTheLevelsSingletonsLogsOnceAndStillCosts) {
    // No addLevel here, so game state, store and pools are all absent. With no store to give a
    // bonus, the plain 30 comes off.
    SceneObject& m = monster(0, false);
    rt.stepFrame();
    strike(m, 30);
    EXPECT_EQ(statsOf(m).health, 70);
    // Taken after the first hit, so the second must add no line. The fixture clears the record of
    // reports before each test, which lets the first hit log at all.
    const auto lines = rt.logLines().size();
    EXPECT_TRUE(rt.logged("game state holder") || rt.logged("the particle pool"));
    strike(m, 30);
    EXPECT_EQ(rt.logLines().size(), lines) << "each missing piece is reported once";
    // Two hits of 30 left 40, so 50 kills.
    strike(m, 50);
    EXPECT_FALSE(m.activeSelf()) << "the death goes on without pools, store or rewards";
}

TEST_F(EnemyTest, ADyingMonsterStartsNoStrikeAndAReusedOneForgetsItsAttack) {
    addLevel();
    SceneObject& m = monster(0, true);
    rt.stepFrame();
    auto* ai = m.getBehaviour<EnemyAI>();
    ai->isAttacking = true; // the AI decided to strike in this step...
    strike(m, 100);         // ...and a bullet killed it first
    // Five steps in which the attack flag left by the AI could still have opened the attack zone.
    rt.stepFrames(5);
    EXPECT_FALSE(m.child(EnemyHitController::kAttackZoneChild)->activeSelf());
    EXPECT_FALSE(m.getBehaviour<MeleeAttack>()->isAttacking);
    ai->isAttacking = true; // an attack cut short, as the flag may be left
    // With the five steps above this makes 3.2 s, past the limp phase, so the activation below is
    // a real reuse.
    rt.stepSeconds(3.1f);
    m.setActive(true);
    // Both flags must be cleared on activation. A leftover one would have the reused monster
    // attacking before it had found a target.
    EXPECT_FALSE(ai->isAttacking);
    EXPECT_FALSE(m.getBehaviour<MeleeAttack>()->isAttacking);
}

TEST_F(EnemyTest, AMonsterThatFallsOutOfTheFieldIsCountedOffOnceAndPaysNothing) {
    // Past the end of the ground a monster falls for ever, where no shot reaches it: the wave
    // would wait for it without end.
    addLevel();
    MonsterRow row;
    row.figure = "soiling";
    row.health = 100;
    row.xp = 5;
    // A hopper is moved by physics, so it falls when nothing is under it, while the walker beside
    // it stays where it was placed.
    row.jump = 5.0f;
    auto built = buildHopper(row);
    built->transform().setPosition({2, 0, 0});
    SceneObject& falling = SceneObject::spawn(std::move(built)); // no ground under it
    SceneObject& standing = monster(-2, false, 100, 5);          // placed, so it stays at y = 0
    const int xpBefore = player->stats.XP;
    rt.stepFrame();
    EXPECT_TRUE(falling.activeSelf());
    // 300 steps of 0.02 s are 6 s. Under gravity of 10 a free fall covers about 180 units in that
    // time.
    ASSERT_TRUE(rt.stepUntil([&] { return !falling.activeSelf(); }, 300)) << "it fell for 6 s";
    EXPECT_LT(falling.transform().position().y, EnemyHitController::kLostBelowY);
    // One step at 100 units per second is 2 units, so the margin allows for the step that crosses
    // the line, even at high speed.
    EXPECT_GT(falling.transform().position().y, EnemyHitController::kLostBelowY - 2.0f)
        << "counted off as it crossed the line, not later";
    EXPECT_TRUE(hitOf(falling).isDie);
    // It has to leave the count like a death, or the wave would not end. It gives no XP, coins or
    // text, because the player did not kill it.
    EXPECT_EQ(gc->availableEnemies, 9);
    EXPECT_EQ(player->stats.XP, xpBefore);
    EXPECT_EQ(spawned(objects->objs[PooledObjects::COIN]), 0u);
    EXPECT_EQ(spawned(texts->poolUI[PooledUI::XP_TEXT]), 0u);
    // Another 1.2 s, in which a check that ignored the earlier loss would take the count below 9.
    rt.stepFrames(60);
    EXPECT_EQ(gc->availableEnemies, 9) << "once";
    EXPECT_TRUE(standing.activeSelf());
    EXPECT_FALSE(hitOf(standing).isDie);

    // Taken from the pool again, it plays as a fresh monster.
    falling.transform().setPosition({2, 0, 0});
    falling.setActive(true);
    EXPECT_FALSE(hitOf(falling).isDie);
    EXPECT_EQ(statsOf(falling).health, 100);
}
