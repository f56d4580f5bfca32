/*
 * Strikes and slows a placed player and checks what follows for health, level state, limbs and
 * speed. Defense first reduces a blow, the rest comes off health, and at zero the player dies,
 * input is switched off and the level ends. The fixture exposes health and defense, so each test
 * sets both before a blow when the exact result matters. Slow-downs run on game time and need
 * stepped frames to expire.
 */
#include "game/player/PlayerHitController.h"
#include "game/player/PlayerInputController.h"
#include "game/player/PlayerStatsHandler.h"
#include "platform/engine/Time.h"
#include "tests/game/weapons/PlayTestSupport.h"

using game::GameController;
using game::PlayerHitController;
using namespace platform;

TEST(PlayerDefense, WorkedValuesAndNoHealingAboveTwoHundred) {
    // Defense takes off damage x 0.5 x defense / 100, cut to a whole number: 10 against 20 loses 1
    // and leaves 9, and 37 against 200 loses all 37. At 300 the cut would be 30 from a blow of 20,
    // so the result is held at 0.
    struct Case {
        int damage, defense, taken;
    } cases[] = {
        {20, 10, 19},                                          // 20 x 0.5 x 10 / 100 = 1
        {5, 10, 5},                                            // 0.25 is cut to 0
        {20, 0, 20},  {10, 20, 9}, {37, 200, 0}, {20, 300, 0}, // a hand-edited defense never heals
        {-5, 0, 0},                                            // nor does a negative blow
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayerHitController::damageTaken(c.damage, c.defense), c.taken)
            << c.damage << "/" << c.defense;
}

namespace {

class PlayerHit : public playtest::PlayFixture {
  protected:
    PlayerHit() {
        ground();
        player = &game::placePlayer(rt.engine().activeScene(), {0, 0, 0});
        rt.stepFrames(2);
        hitC = player->getBehaviour<PlayerHitController>();
        stats = player->getBehaviour<game::PlayerStatsHandler>();
        input = player->getBehaviour<game::PlayerInputController>();
    }
    SceneObject* player = nullptr;
    PlayerHitController* hitC = nullptr;
    game::PlayerStatsHandler* stats = nullptr;
    game::PlayerInputController* input = nullptr;
};

} // namespace

TEST_F(PlayerHit, AHitToZeroKillsAndEndsTheLevel) {
    stats->health = 10;
    // With no defense the full 10 lands and brings health to exactly zero, which already counts as
    // dead.
    stats->defendPower = 0;
    hitC->hit("legFront", 10);
    EXPECT_TRUE(hitC->isDie);
    EXPECT_EQ(gc->state, GameController::State::gameover);
    EXPECT_EQ(gc->playerCurrentHealth, 0);
    EXPECT_FALSE(input->isActiveAndEnabled());
    rt.stepSeconds(1.0f); // the figure falls apart at its joints
    EXPECT_NE(player->child(0)->find("head")->getBehaviour<Body>(), nullptr);
}

TEST_F(PlayerHit, DefenseTwentyLeavesOneHealth) {
    stats->health = 10;
    stats->defendPower = 20;
    hitC->hit("torso", 10);
    EXPECT_EQ(stats->health, 1);
    EXPECT_FALSE(hitC->isDie);
    EXPECT_EQ(gc->state, GameController::State::play);
}

TEST_F(PlayerHit, ADecidedLevelKeepsItsStateAndTheShieldIgnoresHits) {
    // A blow of 50 would kill at health 5, so an unchanged state and health show that it was
    // ignored altogether.
    gc->state = GameController::State::win;
    stats->health = 5;
    hitC->hit("torso", 50);
    EXPECT_EQ(gc->state, GameController::State::win);
    EXPECT_EQ(stats->health, 5);
    gc->state = GameController::State::play;
    hitC->isShielded = true;
    hitC->hit("torso", 50);
    EXPECT_EQ(stats->health, 5);
}

TEST_F(PlayerHit, AKillingBlowThrowsTheStruckLimbWithTheReducedDamage) {
    stats->health = 1;
    stats->defendPower = 20;
    // The struck limb's speed on both axes equals the damage after defense, 30 - 3 = 27.
    hitC->hit("head", 30); // 30 reduced to 27
    Body* head = player->child(0)->find("head")->getBehaviour<Body>();
    ASSERT_NE(head, nullptr);
    EXPECT_FLOAT_EQ(head->velocity().x, 27.0f);
    EXPECT_FLOAT_EQ(head->velocity().y, 27.0f);
}

TEST_F(PlayerHit, SlowDownsRestartWithoutCompounding) {
    // Read before the first slow, so later checks compare with the unslowed speed.
    const float full = stats->speed;
    hitC->slowPlayer(3.0f);
    EXPECT_FLOAT_EQ(input->speed, full * 0.5f);
    rt.stepSeconds(1.0f);
    // Restarts the 3 seconds at second 1, so the slow ends at second 4, not 3. It still holds at
    // 3.9 and is gone at 4.1.
    hitC->slowPlayer(3.0f);
    EXPECT_FLOAT_EQ(input->speed, full * 0.5f); // half of the full speed, not a quarter
    rt.stepSeconds(2.9f);
    EXPECT_FLOAT_EQ(input->speed, full * 0.5f);
    rt.stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(input->speed, full);
    hitC->slowPlayer(0.0f);
    EXPECT_FLOAT_EQ(input->speed, full); // a slow of 0 s restores at once
}
