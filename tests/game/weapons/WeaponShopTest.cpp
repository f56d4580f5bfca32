/*
 * Checks the weapon shop's prices, its rows, the upgrade window and the layout of the weapon list.
 * The fixture builds small object trees by hand, and both the shop code and the tests reach into
 * them by child index, so the order in which children are created is part of the contract. Clicks
 * act on the shared weapon store and coin balance, and the tests then read back the balance, the
 * catalogue, the popup text and the visible parts of the row. The rows need a stepped frame before
 * they are clicked.
 */
#include "game/weapons/WeaponShop.h"

#include "game/profile/CoinManager.h"
#include "game/weapons/GetWeaponInfo.h"
#include "game/weapons/UpgradeWindow.h"
#include "game/weapons/WeaponButtons.h"
#include "game/weapons/WeaponList.h"
#include "game/weapons/WeaponManager.h"
#include "platform/engine/Resources.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "tests/support/StoresFixture.h"

using platform::Color;
using platform::SceneObject;
using platform::UiText;

TEST(WeaponShopPrices, UpgradeCostsAndPurchasePrices) {
    // A level's cost is 5 % of the price times level + 1, cut to a whole number: level 0 gives 50,
    // level 1 gives 100. Level 6 is pinned at 349, not 350, and at 524, not 525, below, so
    // switching the arithmetic to rounding would change what players pay.
    const int thousand[] = {50, 100, 150, 200, 250, 300, 349, 400, 450, 500};
    for (int level = 0; level < 10; ++level)
        EXPECT_EQ(game::upgradeCost(level, 1000.0), thousand[level]) << "level " << level;
    const int fifteenHundred[] = {75, 150, 225, 300, 375, 450, 524, 600};
    for (int level = 0; level < 8; ++level)
        EXPECT_EQ(game::upgradeCost(level, 1500.0), fifteenHundred[level]) << "level " << level;
    EXPECT_EQ(game::purchasePrice(99.5), 99);
}

namespace {

class ShopFixture : public screentest::StoresFixture {
  protected:
    // The base set-up goes first, since the container is spawned into the scene it prepares.
    // EquipColorInfo sits on the container, not on a row, because a marker's colour depends on
    // which guns are carried.
    void SetUp() override {
        StoresFixture::SetUp();
        popup();
        container = &spawn("Rows");
        container->addBehaviour<game::EquipColorInfo>();
    }
    game::WeaponManager& store() { return *game::WeaponManager::s; }
    // Returned by reference so that a test can assign the balance as well as read it.
    double& coins() { return game::CoinManager::c->totalCoins; }

    /// A row laid out as the shop's, with its buy and equip buttons.
    game::GetWeaponInfo& row(const char* weapon) {
        // Child order matters here: Name 0, Marker 1, Picture 2, Coin 3, Buy 4, Lock 5, Carry 6,
        // Upgrade 7, Stats 8. Inside Buy, the price is child 1. A child inserted in the middle
        // shifts the numbers used throughout the tests.
        SceneObject& r = container->createChild(weapon);
        text(r, "Name");
        r.createChild("Marker").addBehaviour<platform::UiImage>();
        r.createChild("Picture");
        r.createChild("Coin");
        SceneObject& buy = r.createChild("Buy");
        buy.addBehaviour<platform::UiButton>();
        text(buy, "Text", "BUY");
        text(buy, "Price");
        buy.addBehaviour<game::BuyWeaponOnClick>();
        r.createChild("Lock");
        SceneObject& equip = r.createChild("Carry");
        equip.addBehaviour<platform::UiButton>();
        equip.addBehaviour<game::EquipWeaponOnClick>();
        r.createChild("Upgrade");
        SceneObject& stats = r.createChild("Stats");
        for (const char* name : {"Damage", "Clip", "Rate"})
            text(stats.createChild(name), "Value");
        auto& info = r.addBehaviour<game::GetWeaponInfo>();
        info.weaponName = weapon;
        return info;
    }
    // Goes through the UiButton and passes on its result, so a test can assert that the click was
    // accepted. The child must exist and carry a button, as neither pointer is checked.
    static bool buttonClick(game::GetWeaponInfo& r, std::size_t child) {
        return r.object().child(child)->getBehaviour<platform::UiButton>()->click();
    }
    static Color marker(game::GetWeaponInfo& r) {
        return r.object().child(1)->getBehaviour<platform::UiImage>()->color;
    }
    static void expectColor(Color got, Color want) {
        EXPECT_FLOAT_EQ(got.r, want.r);
        EXPECT_FLOAT_EQ(got.g, want.g);
        EXPECT_FLOAT_EQ(got.b, want.b);
        EXPECT_FLOAT_EQ(got.a, want.a);
    }
    void setPrice(const char* weapon, double price) {
        // The loop takes references because a copy would leave the store's entry as it was.
        // getWeapons() comes after the edit, the same order the upgrade test uses for damageLevel.
        for (auto& e : store().weaponData)
            if (e["name"] == weapon)
                e["price"] = price;
        store().getWeapons();
    }

    SceneObject* container = nullptr;
};

} // namespace

TEST_F(ShopFixture, APriceOf99AndAHalfCosts99) {
    setPrice("Uzi", 99.5);
    // 99 coins would not cover 99.5, so the sale going through and leaving exactly 0 shows that
    // the label, the check and the charge agree on the whole-number price.
    coins() = 99;
    game::GetWeaponInfo& uzi = row("Uzi");
    rt.stepFrame();
    EXPECT_EQ(uzi.object().child(4)->child(1)->getBehaviour<UiText>()->text(), "99");
    ASSERT_TRUE(buttonClick(uzi, 4));
    EXPECT_EQ(coins(), 0.0);
    EXPECT_FALSE(store().getWeapon("Uzi")->locked);
}

TEST_F(ShopFixture, BuyingRefusalsAndAWeaponAlreadyOwned) {
    // The Uzi costs 1000, as the drop from 5000 to 4000 in the marker test shows, so this is one
    // coin short.
    coins() = 999;
    game::GetWeaponInfo& uzi = row("Uzi");
    game::GetWeaponInfo& barreta = row("Barreta");
    rt.stepFrame();
    ASSERT_TRUE(buttonClick(uzi, 4));
    EXPECT_EQ(shown(), "You don't have enough coins to buy this gun!");
    EXPECT_TRUE(store().getWeapon("Uzi")->locked);
    EXPECT_EQ(coins(), 999.0);

    // The row still offers the sale; the catalogue says the gun is owned.
    store().buyWeapon("Uzi");
    ASSERT_TRUE(buttonClick(uzi, 4));
    EXPECT_EQ(coins(), 999.0) << "an owned gun is not sold twice";
    // Even called on an owned gun's (hidden) buy button.
    barreta.object().child(4)->getBehaviour<game::BuyWeaponOnClick>()->click();
    EXPECT_EQ(coins(), 999.0);
}

TEST_F(ShopFixture, EquippingALockedWeaponIsRefused) {
    game::GetWeaponInfo& shotgun = row("Shotgun");
    rt.stepFrame();
    // The carry button is hidden while the gun is for sale; called anyway, it refuses.
    EXPECT_FALSE(shotgun.object().child(6)->activeSelf());
    // Calls the behaviour directly instead of the UiButton, so the refusal has to come from the
    // equip code and not from the button being hidden.
    shotgun.object().child(6)->getBehaviour<game::EquipWeaponOnClick>()->click();
    EXPECT_EQ(shown(), game::kWeaponLocked);
    // A refusal must leave the loadout alone: the shotgun is not marked as carried and the Barreta
    // keeps the first place.
    EXPECT_EQ(store().getWeapon("Shotgun")->equiped, 0);
    EXPECT_EQ(store().getCurrentEquipedWeaponName().front(), "Barreta");
}

TEST_F(ShopFixture, TheMarkersColourThePrimaryRedAndTheSecondaryYellowGreen) {
    coins() = 5000;
    game::GetWeaponInfo& barreta = row("Barreta");
    game::GetWeaponInfo& uzi = row("Uzi");
    game::GetWeaponInfo& shotgun = row("Shotgun");
    rt.stepSeconds(0.2f); // the container's first refresh comes 0.1 s after it starts
    expectColor(marker(barreta), {1.0f, 0.0f, 0.0f, 225.0f / 255.0f});
    EXPECT_FALSE(uzi.object().child(1)->activeSelf());

    // Buying also equips: the Uzi becomes the primary and pushes the Barreta to second. No frame
    // is stepped before the colours are read, so the click itself has to repaint the markers and
    // swap the buttons.
    ASSERT_TRUE(buttonClick(uzi, 4));
    EXPECT_EQ(coins(), 4000.0);
    expectColor(marker(uzi), {1.0f, 0.0f, 0.0f, 225.0f / 255.0f});
    expectColor(marker(barreta), {220.0f / 255.0f, 250.0f / 255.0f, 0.0f, 225.0f / 255.0f});
    // A gun that is not carried gets a fully transparent marker, and the marker object is switched
    // off as well.
    expectColor(marker(shotgun), {1.0f, 1.0f, 1.0f, 0.0f});
    EXPECT_FALSE(shotgun.object().child(1)->activeSelf());
    EXPECT_TRUE(uzi.object().child(6)->activeSelf()) << "bought: the owned group shows";
    EXPECT_FALSE(uzi.object().child(4)->activeSelf());
}

TEST_F(ShopFixture, UpgradesChargeTheirCostAndRefuseAtTheCapFirst) {
    SceneObject& windowObject = spawn("Upgrade Window");
    windowObject.createChild("Backdrop");
    // The panel is child 1 of the window. Its sections start at child 2 with Damage, and within a
    // section Value is 1, Level is 2 and Cost is 3, which are the numbers sectionText() is given.
    SceneObject& panel = windowObject.createChild("Panel");
    panel.createChild("Title");
    text(panel, "Name");
    for (const char* name : {"Damage", "Clip", "Rate"}) {
        SceneObject& section = panel.createChild(name);
        section.createChild("Caption");
        text(section, "Value");
        text(section, "Level");
        text(section, "Cost");
    }
    auto& window = windowObject.addBehaviour<game::UpgradeWindow>();
    SceneObject& damage = spawn("Damage Upgrade");
    damage.addBehaviour<platform::UiButton>();
    auto& upgrade = damage.addBehaviour<game::UpgradeWeaponDamageOnClick>();
    setPrice("Barreta", 1000);
    rt.stepFrame();
    // upgrade() takes no weapon name, so the window has to be showing one before it is called.
    window.show("Barreta");
    const auto sectionText = [&](std::size_t child) {
        return panel.child(2)->child(child)->getBehaviour<UiText>()->text();
    };
    EXPECT_EQ(sectionText(2), "Lvl. 0/5");
    EXPECT_EQ(sectionText(3), "50");

    coins() = 49;
    upgrade.upgrade();
    EXPECT_EQ(shown(), "You don't have enough coins!");
    EXPECT_EQ(store().getWeapon("Barreta")->damageLevel, 0);

    coins() = 50;
    // At level 0 the cost is 1000 * 5 % = 50, which empties the balance. The window's texts change
    // within the same call, and the next cost becomes 1000 * 10 % = 100.
    upgrade.upgrade();
    EXPECT_EQ(coins(), 0.0);
    EXPECT_EQ(store().getWeapon("Barreta")->damage, 25);
    EXPECT_EQ(sectionText(1), "25");
    EXPECT_EQ(sectionText(2), "Lvl. 1/5");
    EXPECT_EQ(sectionText(3), "100");

    // Sets the cap directly instead of paying for the four upgrades left, which would cost 100 +
    // 150 + 200 + 250 coins.
    for (auto& e : store().weaponData)
        if (e["name"] == "Barreta")
            e["damageLevel"] = 5;
    store().getWeapons();
    coins() = 0;
    upgrade.upgrade();
    EXPECT_EQ(shown(), "Maximum upgrade level reached!") << "the cap is checked before the coins";
}

TEST_F(ShopFixture, SevenBoxesFillRowsOfThreeThreeAndOne) {
    game::WeaponList list;
    list.weaponBoxSize = 100.0f;
    list.padding = 15.0f;
    // Index 6 is row 2, column 0, so y is 500 - 2 * 110 = 280. Rows step down by the box size plus
    // 10, not plus the padding, and the first column starts at x = 10.
    const platform::Vec3 seventh = list.boxPosition(6, 500.0f, 0.0f);
    EXPECT_FLOAT_EQ(seventh.x, 10.0f);
    EXPECT_FLOAT_EQ(seventh.y, 500.0f - 2.0f * (100.0f + 10.0f));
    // Index 5 is row 1, column 2: x = 30 + 2 * (100 + 15) = 260 and y = 390. The padding counts
    // only across.
    const platform::Vec3 sixth = list.boxPosition(5, 500.0f, 0.0f);
    EXPECT_FLOAT_EQ(sixth.x, 30.0f + 2.0f * 115.0f);
    EXPECT_FLOAT_EQ(sixth.y, 500.0f - 110.0f);
    EXPECT_FLOAT_EQ(list.boxPosition(2, 500.0f, 0.0f).y, 500.0f) << "three in the first row";
}
