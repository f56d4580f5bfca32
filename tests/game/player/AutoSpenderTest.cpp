#include "game/player/AutoSpender.h"

#include "game/player/PlayerManager.h"
#include "game/profile/CoinManager.h"
#include "game/weapons/WeaponManager.h"
#include "tests/support/StoresFixture.h"

namespace {

class AutoSpenderTest : public screentest::StoresFixture {
  protected:
    double& coins() { return game::CoinManager::c->totalCoins; }
    game::PlayerStats& stats() { return game::PlayerManager::p->stats; }
    std::vector<std::string> carried() { return game::WeaponManager::s->getCurrentEquipedWeaponName(); }
};

} // namespace

TEST_F(AutoSpenderTest, BuysTheHardestHittingGunTheWalletReachesAndCarriesItFirst) {
    struct Case {
        double wallet;
        const char* bought; // "" when nothing is bought
        double left;
        const char* primary;
    };
    // The seed catalogue, price and damage per second: Barreta 0 and 50, Uzi 1000 and 120,
    // Shotgun 2500 and 37.5, PindadS22 4000 and 140, MP45 6000 and 208.
    const Case cases[] = {
        {999, "", 999, "Barreta"},  // nothing within reach
        {2600, "Uzi", 1600, "Uzi"}, // the dearer Shotgun hits softer
        {6000, "MP45", 0, "MP45"},  // exactly the price
    };
    for (const Case& c : cases) {
        SetUp();
        coins() = c.wallet;
        const game::AutoSpending spent = game::spendLikeAPlayer();
        EXPECT_EQ(spent.boughtWeapon, c.bought) << c.wallet;
        EXPECT_EQ(coins(), c.left) << c.wallet;
        ASSERT_FALSE(carried().empty());
        EXPECT_EQ(carried().front(), c.primary) << c.wallet;
    }
}

TEST_F(AutoSpenderTest, NeverBuysAGunThatHitsSofterThanTheOneCarried) {
    coins() = 6000;
    ASSERT_EQ(game::spendLikeAPlayer().boughtWeapon, "MP45");
    coins() = 5000; // the Uzi, the Shotgun and the PindadS22 are all within reach, all softer
    EXPECT_EQ(game::spendLikeAPlayer().boughtWeapon, "");
    EXPECT_EQ(coins(), 5000);
    EXPECT_EQ(carried().front(), "MP45");
}

TEST_F(AutoSpenderTest, SpendsEveryPointOnTheLeastRaisedStatsAndSkipsCappedOnes) {
    stats().points = 3;
    stats().healthLevel = stats().healthMaxLevel; // health is at its cap
    const int health = stats().health;
    EXPECT_EQ(game::spendLikeAPlayer().pointsSpent, 3);
    EXPECT_EQ(stats().points, 0);
    EXPECT_EQ(stats().health, health);
    // Ties go in order: attack, defense, reload.
    EXPECT_EQ(stats().attackLevel, 1);
    EXPECT_EQ(stats().defenseLevel, 1);
    EXPECT_EQ(stats().reloadLevel, 1.0f);
    EXPECT_EQ(stats().headshotLevel, 0);
    EXPECT_EQ(stats().speedLevel, 0);
    EXPECT_EQ(stats().attack, 5); // the seed's step
}
