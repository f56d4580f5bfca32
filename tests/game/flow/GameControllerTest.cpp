/*
 * Checks how a finished level is turned into accuracy, score and coins, and what a win writes to
 * the profile. The first tests call the pure calculations with worked numbers. The later ones load
 * a scene with the profile stores and a controller, write the level's counters by hand in place of
 * a fight and call win(). From there accuracy feeds the score, the score and the level number feed
 * the bonus, and the results go to the coin, level and weapon stores, which the tests reach
 * through static pointers.
 */
#include "game/flow/GameController.h"

#include "game/content/StartupScene.h"
#include "game/player/PlayerManager.h"
#include "game/profile/CoinManager.h"
#include "game/profile/LevelManager.h"
#include "game/profile/ProfileFile.h"
#include "game/weapons/WeaponManager.h"
#include "platform/core/Settings.h"
#include "platform/core/Storage.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

using game::GameController;

TEST(LevelResult, AccuracyFromHitsAndShots) {
    struct Case {
        int hits, shots, accuracy;
    };
    // The share is cut to a whole number, not rounded: 50 · 100 / 80 = 62.5 gives 62.
    const Case cases[] = {
        {50, 80, 62},   // the worked example
        {0, 0, 0},      // no counted shot, no hit
        {4, 0, 100},    // hits from abilities only
        {130, 100, 100} // spread shots and blasts: capped
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameController::computeAccuracy(c.hits, c.shots), c.accuracy) << c.hits << "/" << c.shots;
}

TEST(LevelResult, ScoreAndBonusInSinglePrecision) {
    // 73 of 100 health, accuracy 62, 3 headshot kills of 20: 1.5 + (36.5 + 24.8) = 62.8 -> 62.
    EXPECT_EQ(GameController::computeScore(62, 73, 100, 3, 20), 62);
    // Perfect: full health, 100 % accuracy, every kill a headshot.
    EXPECT_EQ(GameController::computeScore(100, 250, 250, 40, 40), 100);
    // No headshot kill gives no headshot term even when nothing was counted.
    EXPECT_EQ(GameController::computeScore(50, 100, 100, 0, 0), 70);

    struct Case {
        int score, level, bonus;
    };
    // The bonus is score · level · 10, cut to a whole number in float arithmetic. 13 · 7 · 10 is
    // 910 on paper, but the float result falls just below and becomes 909; 53 on level 3 gives
    // 1589 in the same way. Integer or rounded arithmetic would break these two cases.
    const Case cases[] = {{62, 2, 1240}, {13, 7, 909}, {53, 3, 1589}, {100, 15, 15000}, {0, 4, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(GameController::computeBonus(c.score, c.level), c.bonus) << c.score << " on " << c.level;
}

TEST(LevelResult, ImpossibleCountersDoNotDivideByZero) {
    // With a full health of 0 only accuracy is left: 0.4 · 80 = 32.
    EXPECT_EQ(GameController::computeScore(80, 50, 0, 0, 0), 32);    // no health share
    // 50 for health and 32 for accuracy; 3 headshots out of 0 kills add nothing.
    EXPECT_EQ(GameController::computeScore(80, 100, 100, 3, 0), 82); // no headshot share
}

namespace {

// Builds a scene with the profile stores and a game controller for a win. The runtime is a member,
// so a test starts with a new one.
class WinFixture : public testing::Test {
  protected:
    void SetUp() override {
        game::loadDefaultConfigIfNeeded();
        platform::SceneManager::registerScene("Win Test", [](platform::Scene& scene) {
            game::addProfileStores(scene);
            scene.createRoot("GameController").addBehaviour<GameController>();
        });
        ASSERT_TRUE(rt.loadScene("Win Test"));
        // One frame lets the stores and the controller start before a test writes to them.
        rt.stepFrame();
    }

    // Stands in for a fought level by writing the counters that win() reads. The 3 headshots of 20
    // enemies are worth 1.5 points; a test that wants another share changes them on the returned
    // controller before it calls win().
    GameController& playLevel(int level, int hits, int shots, int health) {
        game::LevelManager::s->selectedLevel = level;
        GameController& gc = *GameController::s;
        gc.totalHit = hits;
        gc.totalShoot = shots;
        gc.playerCurrentHealth = health;
        gc.totalEnemies = 20;
        gc.totalHeadshot = 3;
        return gc;
    }

    // value() throws if the store knows no Uzi, so a missing weapon fails the test and does not
    // pass as unlocked.
    bool uziLocked() const { return game::WeaponManager::s->getWeapon("Uzi").value().locked; }

    platform::TestRuntime rt;
};

} // namespace

TEST_F(WinFixture, WinPaysTheBonusStoresTheScoreAndUnlocksTheNextLevel) {
    // The score needs a full health to measure against: 73 of 100 left gives 36.5 points.
    game::PlayerManager::p->stats.health = 100;
    game::CoinManager::c->totalCoins = 500;
    GameController& gc = playLevel(2, 50, 80, 73);
    game::LevelManager::s->unlockLevel(2);
    gc.win();

    EXPECT_EQ(gc.state, GameController::State::win);
    EXPECT_EQ(gc.accuracy, 62);
    EXPECT_EQ(gc.score, 62);
    EXPECT_EQ(gc.bonusLevelCoin, 1240);
    // 500 coins in hand plus the bonus of 1240.
    EXPECT_DOUBLE_EQ(game::CoinManager::c->totalCoins, 1740.0);
    // Reads the file as well as the store, because a total changed only in memory would be lost at
    // the next start.
    EXPECT_EQ(platform::Storage::readText(platform::Storage::dataPath("coin.dat")).value_or(""), "1740");
    EXPECT_EQ(game::LevelManager::s->getLevel(2).score, 62);
    EXPECT_FALSE(game::LevelManager::s->getLevel(3).locked);
}

TEST_F(WinFixture, FirstWinOfLevelOneGrantsUziOnce) {
    ASSERT_TRUE(uziLocked());
    playLevel(1, 10, 10, 50).win();
    EXPECT_FALSE(uziLocked());
    EXPECT_EQ(platform::Settings::getInt("unlockUzi"), 1);
    // The front of the equipped list is the primary weapon, so the grant equips the gun as well as
    // unlocking it.
    EXPECT_EQ(game::WeaponManager::s->getCurrentEquipedWeaponName().front(), "Uzi");

    // The player equips another gun; a second win of level 1 must not hand Uzi back as primary.
    game::WeaponManager::s->equipWeapon("Barreta");
    playLevel(1, 10, 10, 50).win();
    EXPECT_EQ(game::WeaponManager::s->getCurrentEquipedWeaponName().front(), "Barreta");
}

TEST_F(WinFixture, WinningTheLastLevelStoresItsScoreAndUnlocksNothing) {
    game::LevelManager::s->unlockLevel(15);
    // Full health, 100 hits from 100 shots and, with the next line, nothing but headshots give 50
    // + 40 + 10 = 100 points.
    GameController& gc = playLevel(15, 100, 100, game::PlayerManager::p->stats.health);
    gc.totalHeadshot = gc.totalEnemies;
    // Level 15 has no successor, so the step that opens the next level must do nothing and the
    // score still has to be stored.
    gc.win();
    EXPECT_EQ(gc.score, 100);
    EXPECT_EQ(gc.bonusLevelCoin, 15000);
    EXPECT_EQ(game::LevelManager::s->getLevel(15).score, 100);
}
