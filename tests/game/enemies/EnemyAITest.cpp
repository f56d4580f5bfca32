/*
 * Steps enemies through game time and checks what they decide: when they strike, where they stop
 * walking, and what is shown when they are off screen. All tests but the one for the sign call
 * addLevel first, then place a player and monsters, step the runtime, and read the flags on
 * EnemyAI or count what the pools spawned. The sign test needs no level, as it hands IconSign a
 * bare object to follow and moves that object about by hand.
 */
#include "EnemyFixture.h"
#include "game/enemies/IconSign.h"

using namespace enemytest;

namespace {

/// Counts the starts of attacks (the rising edges of isAttacking) seen in late steps.
class AttackCounter : public platform::Behaviour {
  public:
    // Set by the test after the behaviour is added; while it is null nothing is counted.
    EnemyAI* ai = nullptr;
    int starts = 0;
    void lateUpdate() override {
        // An attack held over ten steps adds one, since m_was is already true from the second step
        // on. A flag that drops and rises again between two late steps would not count as a new
        // start.
        if (ai && ai->isAttacking && !m_was)
            ++starts;
        m_was = ai && ai->isAttacking;
    }

  private:
    bool m_was = false;
};

} // namespace

TEST_F(EnemyTest, AttacksStartAtMostOncePerSecondOfGameTimeAndAPauseStretchesThat) {
    addLevel();
    target(0.0f);
    SceneObject& m = monster(1.4f, false);
    auto& counter = spawn("Counter").addBehaviour<AttackCounter>();
    counter.ai = m.getBehaviour<EnemyAI>();
    rt.stepFrame();
    ASSERT_FLOAT_EQ(counter.ai->attackRate, 1.0f);
    rt.stepSeconds(3.0f);
    EXPECT_EQ(counter.starts, 3) << "one at once, then one per second";
    // Two seconds are stepped while game time stands still. A cooldown running on real time would
    // be over by then and the count would pass 3.
    platform::Time::timeScale = 0.0f;
    rt.stepSeconds(2.0f);
    EXPECT_EQ(counter.starts, 3) << "no attack while time stands still";
    // The scale is global and has to be back at 1 for the next second to pass in game time, which
    // lets the fourth attack come.
    platform::Time::timeScale = 1.0f;
    rt.stepSeconds(1.05f);
    EXPECT_EQ(counter.starts, 4);
    EXPECT_NEAR(m.transform().position().x, 1.4f, 1e-4f) << "in range it stands";
}

TEST_F(EnemyTest, AnEnemyOffScreenWalksOnAndShowsOneSignInsteadOfAttacking) {
    addLevel();
    const float right = platform::Camera::main()->viewRight();
    target(right + 0.3f); // the range ray reaches the player; the enemy is out of the view
    SceneObject& m = monster(right + 2.2f, false);
    // At speed 1 it covers at most 0.5 in the half second, so it gets no nearer than right + 1.7
    // and stays out of view throughout.
    m.getBehaviour<EnemyStats>()->speed = 1.0f;
    rt.stepSeconds(0.5f);
    auto* ai = m.getBehaviour<EnemyAI>();
    EXPECT_TRUE(ai->isTargetInRange()) << "the ray does find the player";
    EXPECT_FALSE(ai->isAttacking);
    EXPECT_TRUE(ai->showEnemyIcon);
    // The half second is 25 steps, so a sign asked for in each step would show up here as about
    // 25.
    EXPECT_EQ(spawned(signs->signs[PooledSignIcons::ENEMY_ICON]), 1u) << "one sign per stretch off screen";
    EXPECT_LT(m.transform().position().x, right + 2.2f) << "it keeps walking toward the player";
}

TEST_F(EnemyTest, AnEnemyStopsOneUnitShortOfThePlayerEvenWithoutARay) {
    addLevel();
    SceneObject& player = spawn("Player");
    player.tag = "Player"; // no shape: the range ray finds nothing
    player.transform().setPosition({0, 0, 0});
    SceneObject& m = monster(6.0f, false);
    // Four seconds at speed 3 would carry it 12 units, well past a player 6 away, so only the
    // stopping rule can hold it.
    m.getBehaviour<EnemyStats>()->speed = 3.0f;
    rt.stepSeconds(4.0f);
    auto* ai = m.getBehaviour<EnemyAI>();
    // The distance is taken from the ray's origin, not the monster's centre. One step moves it
    // 0.06, so it halts with a gap between about 0.94 and 1, which explains the lower limit of
    // 0.9.
    const float gap = std::fabs(0.0f - ai->raycastFrom->transform().position().x);
    EXPECT_LE(gap, 1.0f);
    EXPECT_GT(gap, 0.9f);
    EXPECT_FALSE(ai->isAttacking);
    EXPECT_TRUE(m.transform().isTurned() == false) << "facing left, toward the player";
}

TEST_F(EnemyTest, TheSignSitsOnTheNearEdgeMirroredOnTheRightAndGoesWhenItsEnemyDoes) {
    const float left = platform::Camera::main()->viewLeft();
    const float right = platform::Camera::main()->viewRight();
    SceneObject& followed = spawn("Enemy");
    SceneObject& signObject = spawn("Sign");
    auto& sign = signObject.addBehaviour<IconSign>();
    sign.receiveTarget(&followed);

    followed.transform().setPosition({left - 3.0f, 2.0f, 0});
    rt.stepFrame();
    EXPECT_NEAR(signObject.transform().position().x, left, 1e-4f);
    EXPECT_FLOAT_EQ(signObject.transform().position().y, 2.0f);
    EXPECT_EQ(signObject.transform().localScale(), (Vec3{1, 1, 1}));

    followed.transform().setPosition({right + 3.0f, 1.0f, 0});
    rt.stepFrame();
    EXPECT_NEAR(signObject.transform().position().x, right, 1e-4f);
    EXPECT_EQ(signObject.transform().localScale(), (Vec3{-1, 1, 1})) << "mirrored, pointing right";

    followed.transform().setPosition({0.0f, 1.0f, 0});
    rt.stepFrame();
    EXPECT_FALSE(signObject.activeSelf()) << "in view: back to the pool";

    // The sign is woken by hand and the enemy put out of view again, where a sign would stay up.
    // Only the enemy being inactive can then explain why it goes.
    signObject.setActive(true);
    followed.transform().setPosition({left - 1.0f, 1.0f, 0});
    followed.setActive(false);
    rt.stepFrame();
    EXPECT_FALSE(signObject.activeSelf()) << "its enemy went back to the pool";
}

TEST_F(EnemyTest, ASlashShowsAtItsDelayAndDarkslashShowsNothing) {
    addLevel();
    target(0.0f);
    SceneObject& sun = monster(1.4f, false);
    auto* melee = sun.getBehaviour<MeleeAttack>();
    melee->attackParticle = MeleeAttack::AttackParticle::sunSlash;
    melee->particleDelay = 0.2f;
    SceneObject& dark = monster(-1.4f, false);
    dark.getBehaviour<MeleeAttack>()->attackParticle = MeleeAttack::AttackParticle::darkslash;
    // The delay of 0.2 s is looked at from both sides, at 0.1 s and at 0.3 s. Both monsters strike
    // in that time, so a single sun slash also shows that the dark one did not borrow that slot.
    rt.stepSeconds(0.1f);
    EXPECT_EQ(spawned(particles->particles[PooledParticles::SUN_SLASH]), 0u);
    rt.stepSeconds(0.2f);
    EXPECT_EQ(spawned(particles->particles[PooledParticles::SUN_SLASH]), 1u);
    for (int slot : {PooledParticles::DEATH_SLASH, PooledParticles::FROST_SLASH})
        EXPECT_EQ(spawned(particles->particles[static_cast<std::size_t>(slot)]), 0u);
    // -1 means no effect, so it must be tested for before the result is used as an index.
    EXPECT_EQ(MeleeAttack::effectSlot(MeleeAttack::AttackParticle::darkslash), -1);
    EXPECT_TRUE(dark.child(EnemyHitController::kAttackZoneChild)->activeSelf())
        << "the strike itself went on";
}
