/*
 * Drives the HUD pieces that show or spend player progress, each built by hand from scene objects
 * and run frame by frame against the live PlayerManager store. The tests write the store's stats
 * directly, step a frame or call onGui, then read the texts, fill scales and active flags that
 * result. Children are found by their position under a parent, so the order in which a test
 * creates them matters. The upgrade tests click a button's behaviour and check the message, the
 * points left and the level.
 */
#include "game/player/ExpBarController.h"
#include "game/player/GetPlayerInfo.h"
#include "game/player/PlayerAbilitiesManager.h"
#include "game/player/PlayerHealthBar.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerStatsHandler.h"
#include "game/player/UpgradePlayerStatsOnClick.h"
#include "platform/ui/UiButton.h"
#include "tests/support/StoresFixture.h"

using Upgrade = game::UpgradePlayerStatsOnClick::StatsUpgrade;
using platform::SceneObject;
using platform::UiText;

namespace {

// The stats are reached through the static PlayerManager::p, so a test changes the same record
// that the HUD behaviours read.
class HudFixture : public screentest::StoresFixture {
  protected:
    game::PlayerStats& stats() { return game::PlayerManager::p->stats; }
    // Sets the record directly instead of calling addXP, so no level-up check runs. The caller
    // must give a prevXP that fits the level, for example 254 for level 3 with the base of 100.
    void setXp(int level, int prevXP, int xp) {
        stats().baseXP = 100;
        stats().level = level;
        stats().prevXP = prevXP;
        stats().XP = xp;
    }
    /// The level HUD's XP bar: child 0 the text, child 1 the track with the fill first.
    game::ExpBarController& xpBar() {
        SceneObject& bar = spawn("XP Bar");
        xpText = &text(bar, "Text");
        fill = &bar.createChild("Track").createChild("Fill");
        return bar.addBehaviour<game::ExpBarController>();
    }
    // Both pointers refer to the bar built last and are replaced by the next xpBar() call.
    UiText* xpText = nullptr;
    SceneObject* fill = nullptr;
};

} // namespace

TEST_F(HudFixture, TheXpBarShowsTheNextLevelsThresholdAndTheStepsShare) {
    struct Case {
        int level, prevXP, xp;
        const char* text;
        float fill;
    };
    // The text shows total XP against the next threshold, while the fill shows the share of the
    // current step. At level 3 the step is 146, so 300 XP reads 300/400 but fills (300 - 254) /
    // 146.
    const Case cases[] = {{1, 0, 60, "60/121", 60.0f / 121.0f}, {3, 254, 300, "300/400", 46.0f / 146.0f}};
    for (const Case& c : cases) {
        setXp(c.level, c.prevXP, c.xp);
        xpBar();
        rt.stepFrame();
        EXPECT_EQ(xpText->text(), c.text);
        EXPECT_FLOAT_EQ(fill->transform().localScale().x, c.fill) << c.text;
        // The text is a child of the bar, so its parent is what must go. The frame after it lets
        // the next case start with its own bar.
        SceneObject::destroy(xpText->object().parent());
        rt.stepFrame();
    }
}

TEST_F(HudFixture, StatsWithNoBaseXPShowAFullBarNotADivisionByZero) {
    // The store refuses such a file, but stats built without one (no readable file, no seed) hold
    // a base of 0: the level's step is then 0 XP.
    setXp(1, 40, 40);
    stats().baseXP = 0;
    // The threshold is prevXP plus a step of 0, so 40 + 0 gives the text 40/40. The share would be
    // 0 / 0, and the bar must show 1 instead.
    game::ExpBarController& bar = xpBar();
    rt.stepFrames(2);
    EXPECT_EQ(xpText->text(), "40/40");
    EXPECT_FLOAT_EQ(fill->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(bar.value, 1.0f);
}

TEST_F(HudFixture, ThePlayerPageAndTheStatsLineShowXpAsTheBarDoes) {
    setXp(3, 254, 300);
    SceneObject& page = spawn("Page");
    auto& info = page.addBehaviour<game::GetPlayerInfo>();
    info.experince = &text(page, "XP");
    SceneObject& line = spawn("Line");
    UiText& lineText = line.addBehaviour<UiText>();
    line.addBehaviour<game::GetPlayerStats>().stats = game::GetPlayerStats::Stats::xp;
    rt.stepFrame();
    info.onGui();
    EXPECT_EQ(info.experince->text(), "300/400") << "not the step's size, 146";
    EXPECT_EQ(lineText.text(), "XP: 300/400");
    // No frame is stepped after this change: onGui alone must read the store again and rewrite the
    // text.
    setXp(1, 0, 60);
    info.onGui();
    EXPECT_EQ(info.experince->text(), "60/121");
}

TEST_F(HudFixture, ALevelUpDuringTheLevelPopsTheSignOnce) {
    // One XP short of the level 1 threshold of 121, so the addXP(1) below is exactly what causes
    // the level-up.
    setXp(1, 0, 120);
    SceneObject& anchor = spawn("Anchor");
    SceneObject& sign = spawn("Level Up");
    sign.setActive(false);
    anchor.addBehaviour<game::PlayerPopupText>().levelUp = &sign;
    xpBar();
    rt.stepFrame();
    EXPECT_FALSE(sign.activeSelf());
    game::PlayerManager::p->addXP(1);
    rt.stepFrame();
    EXPECT_TRUE(sign.activeSelf());
    // Hidden by hand so that a second pop would be visible: the level is still 2 in the next
    // frames, and only a change of level may show the sign.
    sign.setActive(false);
    rt.stepFrames(2);
    EXPECT_FALSE(sign.activeSelf());
}

TEST_F(HudFixture, TheHealthBarAndReadOutFollowTheLevelsCopy) {
    SceneObject& player = spawn("Player");
    player.tag = "Player";
    auto& copy = player.addBehaviour<game::PlayerStatsHandler>();
    // Set before the first frame, so the bar and the read-out start from full health. A later 95
    // then gives a fill of 95 / 100 = 0.95.
    copy.health = 100;
    SceneObject& bar = spawn("Health Bar");
    SceneObject& barFill = bar.createChild("Fill");
    bar.addBehaviour<game::PlayerHealthBar>();
    SceneObject& line = spawn("Health Text");
    UiText& readout = line.addBehaviour<UiText>();
    line.addBehaviour<game::GetPlayerHealthStats>();
    rt.stepFrame();
    copy.health = 95;
    rt.stepFrame();
    EXPECT_FLOAT_EQ(barFill.transform().localScale().x, 0.95f);
    EXPECT_EQ(readout.text(), "Health: 95/100");
    // Below zero the outputs differ: the fill takes the raw share, -5 / 100 = -0.05, the bar
    // switches its object off, and the text stops at 0.
    copy.health = -5;
    rt.stepFrame();
    EXPECT_FLOAT_EQ(barFill.transform().localScale().x, -0.05f);
    EXPECT_FALSE(bar.activeSelf());
    EXPECT_EQ(readout.text(), "Health: 0/100");
}

TEST_F(HudFixture, EveryStatRefusalShowsItsMessageAndTakesNoPoint) {
    popup();
    SceneObject& o = spawn("Upgrade");
    o.addBehaviour<platform::UiButton>();
    auto& button = o.addBehaviour<game::UpgradePlayerStatsOnClick>();
    rt.stepFrame();
    // The member pointers let one loop put each stat at its own cap, whatever cap the seed gives
    // it.
    struct Case {
        Upgrade kind;
        int game::PlayerStats::*level;
        int game::PlayerStats::*cap;
        const char* message;
    };
    const Case cases[] = {
        {Upgrade::health, &game::PlayerStats::healthLevel, &game::PlayerStats::healthMaxLevel,
         "Health max level reached!"},
        {Upgrade::speed, &game::PlayerStats::speedLevel, &game::PlayerStats::speedMaxLevel,
         "Speed max level reached!"},
        {Upgrade::attack, &game::PlayerStats::attackLevel, &game::PlayerStats::attackMaxLevel,
         "Attack max level reached!"},
        {Upgrade::defense, &game::PlayerStats::defenseLevel, &game::PlayerStats::defenseMaxLevel,
         "Defense max level reached!"},
        {Upgrade::headshot, &game::PlayerStats::headshotLevel, &game::PlayerStats::headshotMaxLevel,
         "Headshot max level reached!"},
    };
    for (const Case& c : cases) {
        button.statsUpgrade = c.kind;
        // With no points the click must be refused for that reason. The second click has points
        // but a level at the cap, so the message must change and the 3 points must stay.
        stats().points = 0;
        button.click();
        EXPECT_EQ(shown(), "No upgrade poin available!");
        stats().points = 3;
        stats().*c.level = stats().*c.cap;
        button.click();
        EXPECT_EQ(shown(), c.message);
        EXPECT_EQ(stats().points, 3);
    }
    // Reload is tested apart because its levels are handled as floats, which the table's int
    // member pointers cannot address.
    button.statsUpgrade = Upgrade::reload;
    stats().reloadLevel = stats().reloadMaxLevel = 4.0f;
    button.click();
    EXPECT_EQ(shown(), "Reload max level reached!");
    EXPECT_EQ(stats().points, 3);

    // One below the cap is still allowed: the level goes from 3 to 4 and the points from 3 to 2.
    stats().reloadLevel = 3.0f;
    button.click();
    EXPECT_EQ(stats().points, 2);
    EXPECT_EQ(stats().reloadLevel, 4.0f);
}

TEST_F(HudFixture, AbilityUpgradesRefuseWithoutPointsAtTheCapAndForAnUnknownName) {
    popup();
    // The grenade starts locked in the seed, so it is unlocked before the upgrade is tried.
    game::PlayerAbilitiesManager::pa->unlock(10);
    SceneObject& entry = spawn("grenade");
    text(entry, "Caption");
    text(entry, "Strength");
    text(entry, "Level");
    entry.createChild("Lock");
    SceneObject& holder = entry.createChild("Holder");
    entry.addBehaviour<game::GetPlayerAbilities>().abilityName = "grenade";
    SceneObject& b = holder.createChild("Upgrade");
    b.addBehaviour<platform::UiButton>();
    auto& upgrade = b.addBehaviour<game::UpgradeAbilityOnClick>();
    upgrade.abilityName = "grenade";
    rt.stepFrame();

    stats().points = 0;
    upgrade.click();
    EXPECT_EQ(shown(), "No upgrade poin available!");

    stats().points = 2;
    // Read before the click because the expected strength is built from it. The 25 percent is
    // integer arithmetic, so a damage of 50 would become 50 + 12 = 62.
    const int before = game::PlayerAbilitiesManager::pa->getAbilities("grenade")->damage;
    upgrade.click();
    EXPECT_EQ(stats().points, 1);
    auto* info = entry.getBehaviour<game::GetPlayerAbilities>();
    info->onGui();
    EXPECT_EQ(entry.child(1)->getBehaviour<UiText>()->text(), std::to_string(before + before * 25 / 100))
        << "the entry shows the upgraded strength";

    upgrade.abilityName = "rocket";
    upgrade.click();
    EXPECT_EQ(stats().points, 1) << "no entry, no point taken";

    upgrade.abilityName = "grenade";
    const auto g = game::PlayerAbilitiesManager::pa->getAbilities("grenade");
    // Points are refilled before each click so that only the cap can stop an upgrade. The counter
    // runs by itself and gives one click for each level still missing.
    for (int i = g->level; i < g->maxLevel; ++i) {
        stats().points = 5;
        upgrade.click();
    }
    stats().points = 5;
    upgrade.click();
    EXPECT_EQ(shown(), "Maximum level reached");
    EXPECT_EQ(stats().points, 5);
}

TEST_F(HudFixture, ALockedAbilityNamesTheLevelThatUnlocksIt) {
    SceneObject& entry = spawn("shield");
    UiText& caption = text(entry, "Caption");
    SceneObject& strength = entry.createChild("Strength");
    SceneObject& level = entry.createChild("Level");
    SceneObject& lock = entry.createChild("Lock");
    // Switched off first, so finding it active later proves that the entry turned it on.
    lock.setActive(false);
    SceneObject& upgradeButton = entry.createChild("Holder").createChild("Upgrade");
    entry.addBehaviour<game::GetPlayerAbilities>().abilityName = "shield";
    const auto shield = game::PlayerAbilitiesManager::pa->getAbilities("shield");
    ASSERT_TRUE(shield && shield->locked) << "the seed starts with the shield locked";
    rt.stepFrame();
    EXPECT_EQ(caption.text(), "AVAILABLE\n ON LEVEL\n" + std::to_string(shield->unlockedOnLevel));
    EXPECT_FALSE(strength.activeSelf());
    EXPECT_FALSE(level.activeSelf());
    EXPECT_TRUE(lock.activeSelf());
    EXPECT_FALSE(upgradeButton.activeSelf());
}
