/*
 * Runs the weapon store against real catalogue files and checks both its records and the JSON it
 * writes back. startWith ends the running store, puts a start file in place and brings up a new
 * store, so one test can play several runs of the game. barretaWith and catalogue derive such
 * files from the seed asset. A change reaches the records at once but the file only through a
 * delayed save, so tests call settle() before reading the file unless an early write is what they
 * check.
 */
#include "game/weapons/WeaponManager.h"

#include "game/profile/EncryptHelper.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "tests/game/profile/ProfileTestSupport.h"

#include <gtest/gtest.h>
#include <set>

namespace game {
namespace {

using platform::Json;
using profiletest::keptAside;
using profiletest::readFile;
using profiletest::writeFile;

std::string seedText() {
    return readFile(platform::Resources::assetsDir() / "Files/weapon.json");
}
Json seedTree() {
    return Json::parse(seedText());
}

/// The seed catalogue with Barreta's entry changed: `values` are set on it.
Json barretaWith(const Json& values) {
    // Index 0 is Barreta, which the test of the seed below checks. Keys not in `values` keep the
    // seed's numbers.
    Json tree = seedTree();
    for (auto it = values.begin(); it != values.end(); ++it)
        tree[0][it.key()] = it.value();
    return tree;
}

/// A catalogue of the seed's weapons with the carried slots given by name.
Json catalogue(std::initializer_list<std::pair<const char*, int>> carried) {
    Json tree = seedTree();
    for (Json& e : tree) {
        // Cleared for each weapon first, so a name not listed is not carried and an empty list
        // leaves both slots open.
        e["equiped"] = 0;
        for (const auto& [name, slot] : carried)
            if (e["name"] == name)
                e["equiped"] = slot;
    }
    return tree;
}

class WeaponCatalogue : public profiletest::ProfileTest {
  protected:
    void TearDown() override {
        // The scale is global and one test sets it to 0; putting it back here works even when that
        // test stops early.
        platform::Time::timeScale = 1.0f;
        ProfileTest::TearDown();
    }

    /// A new run of the game whose catalogue file holds `tree` (the seed when null).
    WeaponManager& startWith(const Json& tree = nullptr, StoreSettings settings = {}) {
        endStore(WeaponManager::s); // before the file is replaced: it writes a pending save
        // With a null tree nothing is written, so a file left by an earlier run or by the test
        // itself is what the store finds. The seed comes in when there is no file, or when the
        // first setting asks for a fresh start.
        if (!tree.is_null())
            writeFile(file(), tree.dump(4));
        return *restartStore(WeaponManager::s, settings);
    }
    std::filesystem::path file() const { return dataFile("weapon.json"); }
    Json fileTree() const { return Json::parse(readFile(file())); }
    /// The file's entry named `name` (null when there is none).
    Json fileEntry(std::string_view name) const {
        for (const Json& e : fileTree())
            if (e["name"] == name)
                return e;
        return nullptr;
    }
    int equipedOf(const WeaponManager& w, std::string_view name) const { return w.getWeapon(name)->equiped; }
    // Twice the 0.1 s a save waits after the last change, so a pending save is in the file
    // afterwards.
    void settle() { rt.stepSeconds(0.2f); }
    std::size_t pendingCalls() { return rt.engine().scheduler().invokeCount(); }
};

TEST_F(WeaponCatalogue, SeedIsTheShopInOrderOfPriceWithBarretaInHand) {
    const Json seed = seedTree();
    ASSERT_GE(seed.size(), 8u); // one gun per shot sound, and every projectile kind
    std::set<std::string> names;
    double lastPrice = -1;
    for (const Json& e : seed) {
        const auto w = Weapon::fromJson(e);
        ASSERT_TRUE(w.has_value()) << e.dump();
        EXPECT_TRUE(names.insert(w->name).second) << "duplicate " << w->name;
        EXPECT_GT(w->price, lastPrice) << w->name;
        lastPrice = w->price;
        EXPECT_EQ(w->locked, w->name != "Barreta") << w->name;
        EXPECT_EQ(w->equiped, w->name == "Barreta" ? 1 : 0) << w->name;
        // Each level takes 0.01 s off, so the rate at the last level must still be above zero:
        // 0.15 with five levels would end at 0.10.
        EXPECT_GT(w->fireRate - 0.01f * static_cast<float>(w->fireRateMaxLevel), 0.0f) << w->name;
        EXPECT_GT(w->damage, 0) << w->name;
        EXPECT_GT(w->bulletCapacity, 0) << w->name;
        EXPECT_TRUE(e["fireRate"].is_number_float()) << w->name;
    }
    EXPECT_EQ(seed[0]["name"], "Barreta");
    EXPECT_TRUE(names.contains("Uzi"));
}

TEST_F(WeaponCatalogue, FirstStartCopiesTheSeedAndBuildsARecordPerEntry) {
    WeaponManager& w = startWith();
    EXPECT_EQ(readFile(file()), seedText());
    ASSERT_EQ(w.weapons.size(), seedTree().size());
    EXPECT_EQ(w.weapons[0].name, "Barreta");
    EXPECT_EQ(w.persistentFilePath, file().string());
}

// Slot 1 is the primary, 2 the secondary and 0 not carried. Equipping either of two carried
// weapons exchanges their slots, so naming the primary hands over to the secondary. Another weapon
// takes slot 1, moves the old primary to 2 and the old secondary to 0.
TEST_F(WeaponCatalogue, EquippingFollowsTheCarriedSlots) {
    struct Case {
        const char* what;
        Json start;
        const char* equip;
        std::vector<std::pair<const char*, int>> expected;
    };
    const Case cases[] = {
        {"the primary with a secondary swaps them",
         catalogue({{"Barreta", 1}, {"Uzi", 2}}),
         "Barreta",
         {{"Barreta", 2}, {"Uzi", 1}}},
        {"the primary alone changes nothing",
         catalogue({{"Barreta", 1}}),
         "Barreta",
         {{"Barreta", 1}, {"Uzi", 0}}},
        {"the secondary swaps them",
         catalogue({{"Barreta", 1}, {"Uzi", 2}}),
         "Uzi",
         {{"Barreta", 2}, {"Uzi", 1}}},
        {"another weapon becomes primary and drops the secondary",
         catalogue({{"Barreta", 1}, {"Uzi", 2}}),
         "Shotgun",
         {{"Shotgun", 1}, {"Barreta", 2}, {"Uzi", 0}}},
    };
    for (const Case& c : cases) {
        WeaponManager& w = startWith(c.start);
        w.equipWeapon(c.equip);
        settle();
        for (const auto& [name, slot] : c.expected) {
            EXPECT_EQ(equipedOf(w, name), slot) << c.what << ": " << name;
            EXPECT_EQ(fileEntry(name)["equiped"], slot) << c.what << ": " << name;
        }
    }
}

// Buying unlocks the weapon and fills the slots as equipping a new one does: AK47 takes 1, Barreta
// goes from 1 to 2 and Uzi from 2 to 0. The lock is checked before settle() because the record
// does not wait for the save.
TEST_F(WeaponCatalogue, ABoughtWeaponIsUnlockedAndTakesTheHand) {
    struct Case {
        Json start;
        std::vector<std::pair<const char*, int>> expected;
    };
    const Case cases[] = {
        {catalogue({{"Barreta", 1}, {"Uzi", 2}}), {{"AK47", 1}, {"Barreta", 2}, {"Uzi", 0}}},
        {catalogue({{"Barreta", 1}}), {{"AK47", 1}, {"Barreta", 2}}},
    };
    for (const Case& c : cases) {
        WeaponManager& w = startWith(c.start);
        w.buyWeapon("AK47");
        EXPECT_FALSE(w.getWeapon("AK47")->locked);
        settle();
        EXPECT_EQ(fileEntry("AK47")["locked"], false);
        for (const auto& [name, slot] : c.expected)
            EXPECT_EQ(fileEntry(name)["equiped"], slot) << name;
    }
}

TEST_F(WeaponCatalogue, DamageRisesByAQuarterCutToAnInteger) {
    struct Case {
        int damage, expected;
    };
    // Times 1.25 with the fraction dropped: 3.75 gives 3, 12.5 gives 12 and 31.25 gives 31, while
    // 100 comes out whole at 125.
    for (const Case& c : {Case{3, 3}, Case{10, 12}, Case{25, 31}, Case{100, 125}}) {
        WeaponManager& w = startWith(barretaWith({{"damage", c.damage}}));
        w.upgradeDamage("Barreta");
        EXPECT_EQ(w.getWeapon("Barreta")->damage, c.expected) << c.damage;
        EXPECT_EQ(w.getWeapon("Barreta")->damageLevel, 1) << c.damage;
        settle();
        EXPECT_EQ(fileEntry("Barreta")["damage"], c.expected) << c.damage;
    }
}

TEST_F(WeaponCatalogue, FireRateStepsDownByAHundredthWrittenAsAReal) {
    struct Case {
        double fireRate;
        const char* written;
    };
    // The written text is compared, not the number, so a binary remainder such as 0.13999999 would
    // fail. 1.01 shows that a whole result keeps its decimal point.
    for (const Case& c : {Case{0.15, "0.14"}, Case{0.10, "0.09"}, Case{1.01, "1.0"}}) {
        WeaponManager& w = startWith(barretaWith({{"fireRate", c.fireRate}}));
        w.upgradeFireRate("Barreta");
        settle();
        const Json e = fileEntry("Barreta");
        EXPECT_EQ(e["fireRate"].dump(), c.written) << c.fireRate;
        EXPECT_EQ(e["fireRateLevel"], 1);
        EXPECT_EQ(w.getWeapon("Barreta")->fireRate, std::stof(c.written));
    }
}

// 12.8 is cut to 12 on loading and the step counts from there, giving 13. Comparing the text tells
// 13 from 13.0 and 13.8.
TEST_F(WeaponCatalogue, CapacityGainsOneBulletAndIntegerKeysCutFractions) {
    WeaponManager& w = startWith(barretaWith({{"bulletCapacity", 12.8}}));
    EXPECT_EQ(w.getWeapon("Barreta")->bulletCapacity, 12);
    w.upgradeBulletCapacity("Barreta");
    settle();
    EXPECT_EQ(fileEntry("Barreta")["bulletCapacity"].dump(), "13");
}

TEST_F(WeaponCatalogue, AnUpgradeAtItsCapChangesNothingAndWritesNothing) {
    const Json start = barretaWith({{"damageLevel", 3},
                                    {"damageMaxLevel", 3},
                                    {"bulletCapacityLevel", 6},
                                    {"bulletCapacityMaxLevel", 6},
                                    {"fireRateLevel", 5},
                                    {"fireRateMaxLevel", 5}});
    WeaponManager& w = startWith(start);
    w.upgradeDamage("Barreta");
    w.upgradeBulletCapacity("Barreta");
    w.upgradeFireRate("Barreta");
    // Not even a save is scheduled, which an unchanged file alone would not show.
    EXPECT_EQ(pendingCalls(), 0u);
    settle();
    EXPECT_EQ(fileTree(), start);
}

TEST_F(WeaponCatalogue, ThreeUpgradesWithinATenthOfASecondWriteOnce) {
    WeaponManager& w = startWith();
    const std::string before = readFile(file());
    w.upgradeDamage("Barreta");
    rt.stepFrames(2);
    w.upgradeBulletCapacity("Barreta");
    rt.stepFrames(2);
    w.upgradeFireRate("Barreta"); // 4/60 s after the first
    // Each change replaces the waiting save and restarts its 0.1 s, so one call is pending after
    // three upgrades.
    EXPECT_EQ(pendingCalls(), 1u);
    EXPECT_EQ(w.getWeapon("Barreta")->fireRateLevel, 1); // the records do not wait for the file

    rt.stepFrames(5); // 0.083 s after the last: past 0.1 s after the first, still before the write
    EXPECT_EQ(readFile(file()), before);
    // Seven frames after the last upgrade, 0.117 s, the delay has run out and one write carries
    // all three.
    rt.stepFrames(2);
    const Json e = fileEntry("Barreta");
    EXPECT_EQ(e["damageLevel"], 1);
    EXPECT_EQ(e["bulletCapacityLevel"], 1);
    EXPECT_EQ(e["fireRateLevel"], 1);
    EXPECT_EQ(pendingCalls(), 0u);
}

TEST_F(WeaponCatalogue, ASaveScheduledWhileTimeStandsStillWaitsForTime) {
    WeaponManager& w = startWith();
    const std::string before = readFile(file());
    platform::Time::timeScale = 0.0f;
    w.upgradeDamage("Barreta");
    // Two seconds of frames at scale 0 add no game time, and the save waits on game time. It runs
    // once the scale is back.
    rt.stepSeconds(2.0f);
    EXPECT_EQ(readFile(file()), before);
    platform::Time::timeScale = 1.0f;
    settle();
    EXPECT_EQ(fileEntry("Barreta")["damageLevel"], 1);
}

TEST_F(WeaponCatalogue, ACopyDoesNotSeeLaterChanges) {
    WeaponManager& w = startWith();
    Weapon copy = *w.getWeapon("Barreta");
    const int damage = copy.damage;
    ASSERT_EQ(damage, 20); // the seed's Barreta
    copy.damage = 999;
    EXPECT_EQ(w.getWeapon("Barreta")->damage, damage);
    const Weapon before = *w.getWeapon("Barreta");
    w.upgradeDamage("Barreta");
    EXPECT_EQ(before.damage, damage);
    EXPECT_EQ(w.getWeapon("Barreta")->damage, 25);    // 20, raised by a quarter
    EXPECT_FALSE(w.getWeapon("barreta").has_value()); // names are exact
}

TEST_F(WeaponCatalogue, CarriedNamesArePrimaryThenSecondary) {
    struct Case {
        const char* what;
        Json start;
        std::vector<std::string> expected;
    };
    // Without a primary the catalogue's first entry stands in: Uzi in slot 2 gives Barreta, then
    // Uzi. When that first entry is itself the secondary, it is listed once and not twice.
    const Case cases[] = {
        {"both", catalogue({{"Uzi", 1}, {"Barreta", 2}}), {"Uzi", "Barreta"}},
        {"no secondary", catalogue({{"Uzi", 1}}), {"Uzi"}},
        {"no primary", catalogue({{"Uzi", 2}}), {"Barreta", "Uzi"}},
        {"nothing carried", catalogue({}), {"Barreta"}},
        {"no primary, the first is the secondary", catalogue({{"Barreta", 2}}), {"Barreta"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(startWith(c.start).getCurrentEquipedWeaponName(), c.expected) << c.what;
}

// Reading the file replaces the records, so without the early write the old file would undo the
// purchase. No frame is stepped here, and the empty schedule at the end shows that the early write
// also withdrew the delayed one.
TEST_F(WeaponCatalogue, ReReadingTheFileWritesAPendingChangeFirst) {
    WeaponManager& w = startWith();
    w.buyWeapon("Uzi");
    w.getWeaponData(); // the shop list opens at once
    EXPECT_FALSE(w.getWeapon("Uzi")->locked);
    EXPECT_EQ(w.getWeapon("Uzi")->equiped, 1);
    EXPECT_EQ(fileEntry("Uzi")["locked"], false);
    EXPECT_EQ(pendingCalls(), 0u);
}

TEST_F(WeaponCatalogue, APendingChangeIsWrittenWhenTheStoreEnds) {
    WeaponManager& w = startWith();
    w.buyWeapon("Uzi");
    platform::SceneObject::destroy(&w.object());
    // One frame is shorter than the 0.1 s delay, so the write must come from the store's end and
    // not from the timer.
    rt.stepFrame();
    EXPECT_EQ(fileEntry("Uzi")["locked"], false);
}

TEST_F(WeaponCatalogue, WritesKeepUnusedKeysAndAreIndentedOnlyInClearText) {
    Json start = seedTree();
    // A save that rebuilt the file from the records alone would lose this key.
    start[0]["skin"] = "gold";
    startWith(start).upgradeDamage("Barreta");
    settle();
    const std::string clear = readFile(file());
    EXPECT_EQ(fileTree()[0]["skin"], "gold");
    EXPECT_EQ(fileTree()[0]["damageUpgrade"], start[0]["damageUpgrade"]);
    EXPECT_EQ(clear.rfind("[\n  {", 0), 0u);

    // The first setting starts again from the seed, so the level below is 1 and not 2; the second
    // enciphers the file.
    startWith(nullptr, {true, true}).upgradeDamage("Barreta");
    settle();
    const auto text = EncryptHelper::Decrypt(readFile(file()));
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->find('\n'), std::string::npos) << "compact when enciphered";
    EXPECT_EQ(Json::parse(*text)[0]["damageLevel"], 1);
}

TEST_F(WeaponCatalogue, ClearFileStartsFromTheSeed) {
    startWith(catalogue({{"Uzi", 1}}), {true, false});
    EXPECT_EQ(readFile(file()), seedText());
    EXPECT_EQ(WeaponManager::s->getCurrentEquipedWeaponName(), std::vector<std::string>{"Barreta"});
}

TEST_F(WeaponCatalogue, BrokenEntriesAreCompletedFromTheSeedAndTheRestIsKept) {
    Json start = catalogue({{"Uzi", 1}, {"Barreta", 2}, {"AK47", 1}});
    // Entry 1 is Uzi in the seed. It gets one valid change that must stay, one key missing and one
    // of the wrong type, a string for a boolean; the last two are filled from the seed.
    start[1]["damageLevel"] = 3;
    start[1].erase("price");
    start[1]["locked"] = "false";
    start.erase(start.size() - 1); // the last seed weapon is missing
    const std::string lastName = seedTree().back()["name"];
    Json custom = seedTree()[2];
    // Custom is complete, so it stays though the seed does not know it. Broken has only a name and
    // no seed entry to complete it from, and the string is no entry at all, so both are dropped.
    custom["name"] = "Custom";
    start.push_back(custom);
    start.push_back({{"name", "Broken"}});
    start.push_back("junk");
    WeaponManager& w = startWith(start);

    const auto uzi = w.getWeapon("Uzi");
    ASSERT_TRUE(uzi.has_value());
    EXPECT_EQ(uzi->damageLevel, 3);
    EXPECT_EQ(uzi->price, seedTree()[1]["price"].get<double>());
    EXPECT_TRUE(uzi->locked); // as the seed has it: bought again, not given away
    EXPECT_EQ(w.getCurrentEquipedWeaponName(), (std::vector<std::string>{"Uzi", "Barreta"}));
    EXPECT_EQ(w.getWeapon("AK47")->equiped, 0); // a second primary is no longer carried
    EXPECT_FALSE(w.getWeapon(lastName).has_value()) << "a weapon the file lacks is not added";
    EXPECT_TRUE(w.getWeapon("Custom").has_value());
    EXPECT_FALSE(w.getWeapon("Broken").has_value());
    EXPECT_EQ(w.weapons.size(), seedTree().size());
    // No settle() before this: the completed tree is written while the store starts, and the file
    // as found is kept aside.
    EXPECT_EQ(fileTree(), w.weaponData);
    EXPECT_EQ(keptAside(file()).size(), 1u);
    EXPECT_TRUE(rt.logged("Uzi.locked, Uzi.price"));
}

TEST_F(WeaponCatalogue, ANegativePriceIsRefusedAndTheSeedPriceUsedWhileZeroStands) {
    // A negative price would pay the buyer, and an upgrade priced from it too.
    Json start = seedTree();
    // Refusing this price counts as a repair: the file is rewritten at the start, the one found is
    // kept aside and the log names the key.
    start[1]["price"] = -1000;
    start[2]["price"] = 0; // free is a price
    WeaponManager& w = startWith(start);
    EXPECT_EQ(w.getWeapon(start[1]["name"].get<std::string>())->price, seedTree()[1]["price"].get<double>());
    EXPECT_EQ(w.getWeapon(start[2]["name"].get<std::string>())->price, 0.0);
    EXPECT_EQ(fileEntry(start[1]["name"].get<std::string>())["price"], seedTree()[1]["price"]);
    EXPECT_TRUE(rt.logged(start[1]["name"].get<std::string>() + ".price from the seed"));
    EXPECT_EQ(keptAside(file()).size(), 1u);
}

TEST_F(WeaponCatalogue, AHealthyFileWithFewerWeaponsIsUsedAsItIs) {
    Json start = seedTree();
    const std::string lastName = start.back()["name"];
    start.erase(start.size() - 1);
    // Written here and not by startWith(), so its exact bytes are known before the store opens it.
    // A missing weapon is no damage, so nothing is rewritten, kept aside or logged as an error.
    writeFile(file(), start.dump(4));
    const std::string before = readFile(file());
    WeaponManager& w = startWith();
    EXPECT_FALSE(w.getWeapon(lastName).has_value());
    EXPECT_EQ(w.weapons.size(), seedTree().size() - 1);
    EXPECT_EQ(readFile(file()), before);
    EXPECT_TRUE(keptAside(file()).empty());
    EXPECT_FALSE(rt.logged("[error]"));
}

TEST_F(WeaponCatalogue, UpgradeStepsAreFixedAndTheStepKeysMayBeMissing) {
    Json start = seedTree();
    // The three step keys are tried missing, of the wrong type and with a misleading number. None
    // counts as damage to the file and none sets a step: damage still goes from 10 to 12, capacity
    // from 30 to 31 and the rate from 0.15 to 0.14, not down by 0.5.
    for (Json& e : start) {
        e.erase("damageUpgrade");
        e["bulletCapacityUpgrade"] = "lots";
        e["fireRateUpgrade"] = 0.5;
        e["damage"] = 10;
        e["bulletCapacity"] = 30;
        e["fireRate"] = 0.15;
        e["damageLevel"] = e["bulletCapacityLevel"] = e["fireRateLevel"] = 0;
        e["damageMaxLevel"] = e["bulletCapacityMaxLevel"] = e["fireRateMaxLevel"] = 5;
    }
    WeaponManager& w = startWith(start);
    EXPECT_TRUE(keptAside(file()).empty());
    const std::string name = start[0]["name"];
    w.upgradeDamage(name);
    w.upgradeBulletCapacity(name);
    w.upgradeFireRate(name);
    const auto weapon = w.getWeapon(name);
    ASSERT_TRUE(weapon.has_value());
    EXPECT_EQ(weapon->damage, 12);
    EXPECT_EQ(weapon->bulletCapacity, 31);
    EXPECT_FLOAT_EQ(weapon->fireRate, 0.14f);
    EXPECT_EQ(weapon->damageUpgrade, 0);
    EXPECT_EQ(weapon->fireRateUpgrade, 0.5f);
}

// A single object is valid JSON but has no entries to repair one by one, so the whole file is
// replaced.
TEST_F(WeaponCatalogue, AFileThatIsNotAListIsKeptAsideAndTheSeedUsed) {
    writeFile(file(), "{\"name\": \"Uzi\"}");
    WeaponManager& w = startWith();
    EXPECT_EQ(w.weapons.size(), seedTree().size());
    EXPECT_EQ(readFile(file()), seedText());
    EXPECT_EQ(keptAside(file()).size(), 1u);
}

TEST_F(WeaponCatalogue, ALaterStoreDestroysItselfAndLeavesTheFirstAlone) {
    WeaponManager& first = startWith();
    first.buyWeapon("Uzi");
    platform::SceneManager::registerScene("Second Weapons", [](platform::Scene& scene) {
        // This store asks for a fresh start from the seed. If it acted on that before giving way,
        // the first store's purchase, still unsaved here, could be lost.
        scene.createRoot("Weapons Again").addBehaviour<WeaponManager>(StoreSettings{true, false});
    });
    ASSERT_TRUE(rt.loadScene("Second Weapons"));
    rt.stepFrame();
    EXPECT_EQ(WeaponManager::s.get(), &first);
    EXPECT_EQ(platform::SceneObject::findByName("Weapons Again"), nullptr);
    EXPECT_FALSE(first.getWeapon("Uzi")->locked);
    settle();
    EXPECT_EQ(fileEntry("Uzi")["locked"], false);
}

} // namespace
} // namespace game
