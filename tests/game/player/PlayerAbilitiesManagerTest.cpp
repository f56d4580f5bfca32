/*
 * Exercises the abilities store through the file it keeps: seeding, unlocking, upgrading, caching,
 * repair and encryption. A test usually writes an abilities file and a stats file, starts the
 * stores, calls the manager, and then compares its answers with the JSON on disk. Upgrades also
 * touch the player's stats, because each one is paid for with a point stored there. Files must be
 * in place before the stores start, while the abilities file itself is first read by a query or a
 * change, so damage shows only then.
 */
#include "game/player/PlayerAbilitiesManager.h"

#include "PlayerStoreSupport.h"
#include "game/profile/EncryptHelper.h"
#include "tests/support/TestAccess.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace game {
namespace {

using platform::Json;
using namespace playertest;
using profiletest::keptAside;

// Builds one entry with the full set of keys. maxLevel is 20, above the level 10 at which upgrades
// stop, so the two limits can be told apart.
Json ability(const char* name, int level, bool locked, int unlockedOnLevel, int damage = 10,
             double timer = 4.0) {
    return {{"name", name},     {"level", level}, {"type", 0},         {"maxLevel", 20},
            {"damage", damage}, {"timer", timer}, {"reloadTime", 8.0}, {"unlockedOnLevel", unlockedOnLevel},
            {"locked", locked}};
}

class AbilitiesStore : public PlayerStoreTest {
  protected:
    /// A run whose abilities file holds `entries` and whose player has `points` points.
    void startWith(const Json& entries, int points = 5) {
        // Both files are written before startStores so that the stores find them instead of
        // creating seeds. The stats start from the seed, with only the points replaced.
        setAbilitiesFile(entries);
        Json stats = Json::parse(seedFile("player-stats.json"));
        stats["points"] = points;
        setStatsFile(stats);
        startStores();
    }
};

// Other tests index the seed as 0 grenade, 1 mine, 2 shield, so a new order here breaks them too.
TEST_F(AbilitiesStore, SeedHasTheThreeAbilitiesAllLockedUntilEarlyLevels) {
    const Json seed = Json::parse(seedFile("player-abilities.json"));
    ASSERT_EQ(seed.size(), 3u);
    const char* names[] = {"grenade", "mine", "shield"};
    const int types[] = {0, 0, 1};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto a = PlayerAbilities::fromJson(seed[i]);
        ASSERT_TRUE(a.has_value()) << i;
        EXPECT_EQ(a->name, names[i]);
        EXPECT_EQ(a->type, types[i]);
        EXPECT_TRUE(a->locked);
        EXPECT_GE(a->unlockedOnLevel, 2);
        EXPECT_LE(a->unlockedOnLevel, 5);
        EXPECT_LE(a->maxLevel, 10); // upgrade stops at 10 whatever maxLevel says
        EXPECT_GT(a->reloadTime, 0.0f);
        // Type 0 must do damage, while the other type lives by its timer, so the value that has to
        // be positive depends on the type.
        EXPECT_GT(a->type == 0 ? static_cast<float>(a->damage) : a->timer, 0.0f);
    }
}

TEST_F(AbilitiesStore, CreationSeedsTheFileButReadsItOnlyWhenAsked) {
    startStores();
    EXPECT_EQ(abilitiesText(), seedFile("player-abilities.json"));
    EXPECT_EQ(abilities().persistentFilePath, dataFile("player-abilites.json").string());

    // The second start meets a damaged file and must leave it alone: nothing is kept aside until
    // the first query parses it.
    profiletest::writeFile(dataFile("player-abilites.json"), "not json");
    startStores();
    EXPECT_TRUE(keptAside(dataFile("player-abilites.json")).empty());
    EXPECT_TRUE(abilities().getAbilities("mine").has_value()); // this read finds the damage
    EXPECT_EQ(keptAside(dataFile("player-abilites.json")).size(), 1u);
}

TEST_F(AbilitiesStore, UnlockOpensEveryLockedAbilityUpToThePlayerLevel) {
    startWith(Json::array(
        {ability("grenade", 1, true, 3), ability("mine", 1, true, 5), ability("shield", 1, true, 7)}));
    // The comparison includes the player level itself: at 5 the abilities for levels 3 and 5 open
    // and the one for 7 stays locked.
    abilities().unlock(5);
    const Json file = abilitiesFile();
    EXPECT_EQ(file[0]["locked"], false);
    EXPECT_EQ(file[1]["locked"], false);
    EXPECT_EQ(file[2]["locked"], true);
}

TEST_F(AbilitiesStore, EachUpgradeRaisesDamageAndTimerByAQuarterRoundedAsStored) {
    startWith(Json::array({ability("grenade", 1, false, 1, 10, 4.0)}));
    struct Step {
        int level, damage;
        double timer;
        const char* timerText;
    };
    // Damage is cut to a whole number at each step and the next step starts from the cut value: 10
    // to 12.5 stored as 12, then 15, then 18.75 stored as 18. The timer keeps two decimals: 4 to
    // 5, 6.25, then 7.8125 stored as 7.81.
    const Step steps[] = {{2, 12, 5.0, "5.0"}, {3, 15, 6.25, "6.25"}, {4, 18, 7.81, "7.81"}};
    int points = 5;
    for (const Step& s : steps) {
        abilities().upgrade("grenade");
        const Json entry = abilitiesFile()[0];
        EXPECT_EQ(entry["level"], s.level);
        EXPECT_EQ(entry["damage"], s.damage);
        EXPECT_EQ(entry["timer"], s.timer);
        // The text is compared as well as the number, so a timer stored with a tail of stray
        // digits, or 5.0 written as 5, fails here.
        EXPECT_EQ(entry["timer"].dump(), s.timerText);
        EXPECT_EQ(player().stats.points, --points);
        EXPECT_EQ(statsFile()["points"], points);
    }
    const auto snapshot = abilities().getAbilities("grenade");
    ASSERT_TRUE(snapshot.has_value());
    // The snapshot holds the timer as a float, hence the float literal, while the file comparison
    // above uses doubles.
    EXPECT_EQ(snapshot->timer, 7.81f);
}

// A quarter of 3 is 0.75 and is lost when 3.75 is cut back to 3. A quarter of 4 is exactly 1,
// which makes 5.
TEST_F(AbilitiesStore, SmallDamageRisesOnlyByWholeQuarters) {
    startWith(Json::array({ability("three", 1, false, 1, 3), ability("four", 1, false, 1, 4)}));
    abilities().upgrade("three");
    abilities().upgrade("four");
    EXPECT_EQ(abilitiesFile()[0]["damage"], 3);
    EXPECT_EQ(abilitiesFile()[1]["damage"], 5);
}

TEST_F(AbilitiesStore, RefusedUpgradesChangeNothingAndTakeNoPoint) {
    const Json entries = Json::array(
        {ability("grenade", 10, false, 1), ability("mine", 1, true, 9), ability("shield", 1, false, 1)});
    // Three points are in hand, so a lack of points cannot be the reason for a refusal. The mine
    // is locked, the grenade is already at level 10, and the last name does not exist.
    startWith(entries, 3);
    for (const char* name : {"mine", "grenade", "no such ability"}) {
        abilities().upgrade(name);
        EXPECT_EQ(abilitiesFile(), entries) << name;
        EXPECT_EQ(player().stats.points, 3) << name;
        EXPECT_EQ(statsFile()["points"], 3) << name;
    }
}

TEST_F(AbilitiesStore, QueriesAnswerFromTheFileAsStoredNow) {
    startWith(Json::array({ability("mine", 3, false, 1)}));
    EXPECT_FALSE(abilities().isMaxLevelReached("mine"));
    // Level 20 equals the entry's maxLevel, which is what the maximum query reports, even though
    // upgrades stop at 10. The file is changed while the store runs, and the next query must
    // notice it. An unknown name answers false, not an error.
    Json changed = Json::array({ability("mine", 20, false, 1)});
    setAbilitiesFile(changed);
    EXPECT_TRUE(abilities().isMaxLevelReached("mine"));
    EXPECT_EQ(abilities().getAbilities("mine")->level, 20);
    EXPECT_FALSE(abilities().getAbilities("laser").has_value());
    EXPECT_FALSE(abilities().isMaxLevelReached("laser"));
}

TEST_F(AbilitiesStore, QueriesReadTheFileOnceAndChangesWriteThrough) {
    // The ability buttons, grenades and mines ask as they start during play: one read, then memory.
    startWith(Json::array({ability("grenade", 1, false, 1), ability("mine", 3, false, 1)}));
    EXPECT_EQ(abilities().fileReads(), 0u) << "creation only seeds the file";
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(abilities().getAbilities("mine")->level, 3);
    // A different query on a different ability is still served by the same single read.
    EXPECT_FALSE(abilities().isMaxLevelReached("grenade"));
    EXPECT_EQ(abilities().fileReads(), 1u);

    abilities().upgrade("mine");
    EXPECT_EQ(abilitiesFile()[1]["level"], 4) << "the change reached the file at once";
    // One upgrade from 10 gives 12.5, cut to 12.
    EXPECT_EQ(abilitiesFile()[1]["damage"], 12);
    EXPECT_EQ(abilities().getAbilities("mine")->level, 4);
    // Both abilities are already open, so this call must leave their values as they were and must
    // not cause another read.
    abilities().unlock(1);
    EXPECT_EQ(abilities().getAbilities("grenade")->damage, 10);
    EXPECT_EQ(abilities().fileReads(), 1u) << "its own writes leave what the store holds valid";
}

TEST_F(AbilitiesStore, AFileTouchedBehindTheStoreIsReadAgainAndStillRecovers) {
    startWith(Json::array({ability("mine", 3, false, 1)}));
    EXPECT_EQ(abilities().getAbilities("mine")->level, 3);

    struct Case {
        const char* what;
        std::string text; // "" removes the file
        int mineLevel;    // what the next query answers
    };
    const std::string seed = seedFile("player-abilities.json");
    // Taken from the seed itself, so the recovery cases keep working if the seed's mine level is
    // changed.
    const int seedMineLevel = Json::parse(seed)[1]["level"].get<int>(); // entry 1 is the mine
    // Levels 17 and 18 have the same number of digits, so the first two files are equally long and
    // size alone cannot reveal the second change. The cases run in this order on one store, each
    // starting from the file the previous one left.
    const Case cases[] = {
        {"a longer file", Json::array({ability("mine", 17, false, 1)}).dump(4), 17},
        {"a file of the same size", Json::array({ability("mine", 18, false, 1)}).dump(4), 18},
        {"a damaged file", "{\"mine\": [", seedMineLevel},
        {"a removed file", "", seedMineLevel},
    };
    // Counted from here because the query above has already used one read. The pre-increment below
    // then demands exactly one more per case, including those that end in recovery.
    std::uint64_t reads = abilities().fileReads();
    for (const Case& c : cases) {
        // Replaced by renaming, as an editor or a copy would, so even a same-sized file is seen.
        const auto file = dataFile("player-abilites.json");
        if (c.text.empty()) {
            std::filesystem::remove(file);
        } else {
            profiletest::writeFile(file.string() + ".new", c.text);
            std::filesystem::rename(file.string() + ".new", file);
        }
        EXPECT_EQ(abilities().getAbilities("mine")->level, c.mineLevel) << c.what;
        EXPECT_EQ(abilities().fileReads(), ++reads) << c.what;
    }
    // Only damage leaves a copy behind. A removed file has nothing to keep, so the count stays at
    // one after the last case.
    EXPECT_EQ(keptAside(dataFile("player-abilites.json")).size(), 1u) << "the damaged file was kept";
    EXPECT_EQ(abilitiesText(), seed) << "the removed file came back as its seed";
}

TEST_F(AbilitiesStore, WritesKeepEntryOrderKeyOrderAndUnknownKeys) {
    Json entries = Json::array({ability("mine", 1, false, 1), ability("grenade", 1, false, 1)});
    // A key the store does not know. It has to survive although the upgrade changes the other
    // entry, since the whole list is written back.
    entries[0]["colour"] = "red";
    startWith(entries);
    abilities().upgrade("grenade");
    const std::string text = abilitiesText();
    const Json file = Json::parse(text);
    EXPECT_EQ(file[0], entries[0]);
    EXPECT_EQ(file[1]["level"], 2);
    // Keys sorted by name would start with "damage", so finding "name" first shows that the order
    // of the input was kept.
    EXPECT_EQ(file[1].begin().key(), "name");
    EXPECT_NE(text.find("\n  {"), std::string::npos) << "written indented: " << text;
}

TEST_F(AbilitiesStore, ALockedFlagThatIsNotABooleanIsTakenFromTheSeed) {
    Json entries = Json::parse(seedFile("player-abilities.json"));
    // A number stands where a boolean belongs, so this one field falls back to the seed's value
    // while the level of 4 in the same entry is kept.
    entries[0]["locked"] = 0;
    entries[0]["level"] = 4;
    // A fraction in a whole-number field is cut, 150.6 to 150, not replaced from the seed.
    entries[1]["damage"] = 150.6;
    startWith(entries);
    const auto grenade = abilities().getAbilities("grenade");
    ASSERT_TRUE(grenade.has_value());
    EXPECT_TRUE(grenade->locked);
    EXPECT_EQ(grenade->level, 4);
    EXPECT_EQ(abilities().getAbilities("mine")->damage, 150);
    EXPECT_EQ(abilitiesFile()[0]["locked"], true);
    EXPECT_EQ(keptAside(dataFile("player-abilites.json")).size(), 1u);
    EXPECT_TRUE(rt.logged("grenade.locked"));
}

TEST_F(AbilitiesStore, UnusableEntriesGoAndAnAbilityTheFileLacksReadsAsNone) {
    Json entries = Json::parse(seedFile("player-abilities.json"));
    entries[0]["level"] = 6;
    // Index 2 is the shield. It is taken out before the two unusable entries are appended, which
    // leaves grenade and mine as the only usable ones.
    entries.erase(2); // no shield
    entries.push_back(42);
    entries.push_back({{"name", "boomerang"}, {"level", 1}});
    startWith(entries);
    EXPECT_EQ(abilities().getAbilities("grenade")->level, 6);
    EXPECT_FALSE(abilities().getAbilities("shield").has_value());
    EXPECT_FALSE(abilities().getAbilities("boomerang").has_value());
    const Json file = abilitiesFile();
    // The number and the incomplete boomerang are dropped, and the absent shield is not added back
    // from the seed.
    ASSERT_EQ(file.size(), 2u);
    EXPECT_EQ(file[1]["name"], "mine");
    EXPECT_EQ(keptAside(dataFile("player-abilites.json")).size(), 1u); // once: the repaired file reads clean
}

TEST_F(AbilitiesStore, AHealthyFileWithFewerAbilitiesIsUsedAsItIs) {
    Json entries = Json::parse(seedFile("player-abilities.json"));
    entries.erase(2);
    startWith(entries);
    const std::string before = abilitiesText();
    EXPECT_FALSE(abilities().getAbilities("shield").has_value());
    EXPECT_TRUE(abilities().getAbilities("mine").has_value());
    EXPECT_FALSE(abilities().isMaxLevelReached("shield"));
    // Fewer abilities than the seed is not damage: the text stays identical, no copy is made and
    // no error is logged.
    EXPECT_EQ(abilitiesText(), before);
    EXPECT_TRUE(keptAside(dataFile("player-abilites.json")).empty());
    EXPECT_FALSE(rt.logged("[error]"));
}

TEST_F(AbilitiesStore, AKillDuringARepairLeavesTheOriginalFileInPlace) {
    Json entries = Json::parse(seedFile("player-abilities.json"));
    entries[0]["level"] = 6;
    entries[1]["locked"] = 0;
    setAbilitiesFile(entries);
    const std::string original = abilitiesText();
    startStores();
    // Set after startStores and right before the first read, so the write that gets cut off is the
    // one made by the repair.
    platform::TestAccess::interruptNextWrite();
    abilities().getAbilitiesData();
    EXPECT_EQ(abilitiesText(), original) << "the file the player had is still whole where it was";
    const auto kept = keptAside(dataFile("player-abilites.json"));
    // The copy and the file in place both hold the original text, so keeping aside must copy the
    // file, not move it. A move would leave nothing behind when the write fails.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(profiletest::readFile(kept[0]), original);
    EXPECT_TRUE(rt.logged("could not be written"));
}

TEST_F(AbilitiesStore, AFileThatIsNotAListIsKeptAsideAndTheSeedUsed) {
    // Valid JSON, but an object instead of a list, so there are no entries to save and the whole
    // seed is used.
    startWith(Json{{"grenade", 1}});
    EXPECT_TRUE(abilities().getAbilities("grenade").has_value());
    EXPECT_EQ(abilitiesText(), seedFile("player-abilities.json"));
    EXPECT_EQ(keptAside(dataFile("player-abilites.json")).size(), 1u);
}

} // namespace
} // namespace game

namespace game {
namespace {

TEST_F(AbilitiesStore, ALaterStoreDestroysItselfAndLeavesTheFirstAlone) {
    startStores();
    PlayerAbilitiesManager* first = &abilities();
    // Opens the grenade, which leaves a mark in the file that a fresh seed would wipe out. The
    // last check relies on it.
    first->unlock(2);
    platform::SceneManager::registerScene("Second Abilities Store", [](platform::Scene& scene) {
        scene.createRoot("Abilities Again").addBehaviour<PlayerAbilitiesManager>(StoreSettings{true, false});
    });
    ASSERT_TRUE(rt.loadScene("Second Abilities Store"));
    // One frame lets the duplicate's object go before it is looked up by name.
    rt.stepFrame();
    EXPECT_EQ(PlayerAbilitiesManager::pa.get(), first);
    EXPECT_EQ(platform::SceneObject::findByName("Abilities Again"), nullptr);
    EXPECT_FALSE(first->getAbilities("grenade")->locked); // the duplicate did not re-seed the file
}

TEST_F(AbilitiesStore, EncipheredFileStaysIndentedJson) {
    // The second setting turns enciphering on; the file must be deciphered before its layout can
    // be examined.
    startStores({false, true});
    abilities().unlock(3);
    const auto clear = EncryptHelper::Decrypt(abilitiesText());
    ASSERT_TRUE(clear.has_value());
    EXPECT_NE(clear->find("\n  {"), std::string::npos) << *clear;
    EXPECT_FALSE(abilities().getAbilities("mine")->locked);
}

} // namespace
} // namespace game
