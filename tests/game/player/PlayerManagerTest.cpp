/*
 * Tests the player stats store through its files: a test writes a stats record, starts the stores
 * as a new run would, calls the store and then compares memory with what is on disk. Gaining XP
 * changes memory alone until a save, while the upgrades write the file at once. Other tests cover
 * damaged files, enciphered files, a second store in a later scene and the per-level copy held by
 * PlayerStatsHandler. Restarting the stores is how a test tells saved values from values that were
 * only in memory.
 */
#include "game/player/PlayerManager.h"

#include "PlayerStoreSupport.h"
#include "game/player/PlayerStatsHandler.h"
#include "game/profile/EncryptHelper.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using platform::Json;
using namespace playertest;
using profiletest::keptAside;

class PlayerProgress : public PlayerStoreTest {
  protected:
    /// A stored record at `level` with `XP` and `prevXP`, the rest from the seed, then a new run.
    void startAt(int level, int XP, int prevXP, int maxLevel = 30) {
        // The values go in through the file and the normal loading path, so every test that uses
        // this also relies on the record being accepted. Keys not set here keep their seed values,
        // including 0 points.
        Json tree = Json::parse(seedFile("player-stats.json"));
        tree["level"] = level;
        tree["XP"] = XP;
        tree["prevXP"] = prevXP;
        tree["maxLevel"] = maxLevel;
        setStatsFile(tree);
        startStores();
    }
};

TEST_F(PlayerProgress, FirstStartCopiesTheSeedTextAndReadsIt) {
    // No stats file has been written yet, so the store has to create it. The copy is compared as
    // text, not as parsed JSON, so its layout must match too.
    startStores();
    EXPECT_EQ(statsText(), seedFile("player-stats.json"));
    EXPECT_EQ(player().stats.level, 1);
    EXPECT_EQ(player().stats.baseXP, 100);
    EXPECT_EQ(player().persistentFilePath, dataFile("player-stats.json").string());
}

TEST_F(PlayerProgress, OneMoreXPReachesTheThresholdAndOneLessDoesNot) {
    struct Case {
        int XP;
        int level, prevXP, points;
    };
    // The level 1 threshold is 121 and reaching it is enough: 120 + 1 levels up, 119 + 1 does not.
    // A level-up sets prevXP to the threshold passed, adds two points and leaves the total XP as
    // it is.
    for (const Case& c : {Case{120, 2, 121, 2}, Case{119, 1, 0, 0}}) {
        startAt(1, c.XP, 0);
        player().addXP(1);
        EXPECT_EQ(player().stats.XP, c.XP + 1);
        EXPECT_EQ(player().stats.level, c.level) << "from XP " << c.XP;
        EXPECT_EQ(player().stats.prevXP, c.prevXP) << "from XP " << c.XP;
        EXPECT_EQ(player().stats.points, c.points) << "from XP " << c.XP;
    }
}

TEST_F(PlayerProgress, ABigKillGivesOneLevelPerCall) {
    startAt(1, 0, 0);
    // 500 XP is past the thresholds 121, 254 and 400, yet one call climbs one level. addXP(0) adds
    // nothing but still runs the check, so each further call climbs one more until 561 is out of
    // reach. Three level-ups at two points each make 6.
    player().addXP(500);
    EXPECT_EQ(player().stats.level, 2);
    EXPECT_EQ(player().stats.prevXP, 121);
    EXPECT_EQ(player().stats.XP, 500);
    player().addXP(0);
    EXPECT_EQ(player().stats.level, 3);
    EXPECT_EQ(player().stats.prevXP, 254);
    player().addXP(0);
    EXPECT_EQ(player().stats.level, 4);
    EXPECT_EQ(player().stats.prevXP, 400);
    EXPECT_EQ(player().stats.points, 6);
    player().addXP(0);
    EXPECT_EQ(player().stats.level, 4); // 500 < 561
}

TEST_F(PlayerProgress, AtTheMaximumLevelNoXPIsTaken) {
    // The level equals maxLevel, so addXP must leave even the XP total unchanged, not just the
    // level.
    startAt(30, 9000, 8000, 30);
    player().addXP(50);
    EXPECT_EQ(player().stats.XP, 9000);
    EXPECT_EQ(player().stats.level, 30);
}

TEST_F(PlayerProgress, XPIsKeptOnlyByTheNextSave) {
    startAt(1, 100, 0);
    player().addXP(30); // level 2, two points, in memory only
    EXPECT_EQ(statsFile()["XP"], 100);
    // A restart without a save reads the file again, so the 30 XP, the level and its points are
    // gone. The second half repeats the gain with saveStats before the restart and keeps them.
    startStores();
    EXPECT_EQ(player().stats.XP, 100);
    EXPECT_EQ(player().stats.level, 1);

    player().addXP(30);
    player().saveStats();
    startStores();
    EXPECT_EQ(player().stats.XP, 130);
    EXPECT_EQ(player().stats.level, 2);
    EXPECT_EQ(player().stats.points, 2);
}

TEST_F(PlayerProgress, ALevelUpUnlocksTheAbilitiesOfTheNewLevelInTheirFile) {
    startAt(1, 120, 0);
    player().addXP(1); // level 2: the seed's grenade unlocks there, the mine at 3
    // The abilities file is read without any save call in the test, so the level-up itself must
    // have written it. Entry 0 is the grenade and entry 1 the mine.
    const Json file = abilitiesFile();
    EXPECT_EQ(file[0]["name"], "grenade");
    EXPECT_EQ(file[0]["locked"], false);
    EXPECT_EQ(file[1]["locked"], true);
}

TEST_F(PlayerProgress, EachUpgradeRaisesItsStatAndLevelTakesAPointAndSaves) {
    // The last three members are keys of the stats file: the value raised, its level, and the
    // amount added for one upgrade. Expected results are computed from the seed, so a change of
    // its numbers does not break the test.
    struct Case {
        const char* name;
        void (PlayerManager::*upgrade)();
        const char* stat;
        const char* level;
        const char* step;
    };
    const Case cases[] = {
        {"health", &PlayerManager::upgradeHealth, "health", "healthLevel", "healthUpgrade"},
        {"speed", &PlayerManager::upgradeSpeed, "speed", "speedLevel", "speedUpgrade"},
        {"attack", &PlayerManager::upgradeAttack, "attack", "attackLevel", "attackUpgrade"},
        {"defense", &PlayerManager::upgradeDefense, "defense", "defenseLevel", "defenseUpgrade"},
        {"headshot", &PlayerManager::upgradeHeadshot, "headshot", "headshotLevel", "headshotUpgrade"},
        {"reload", &PlayerManager::upgradeReload, "reloadSpeed", "reloadLevel", "reloadUpgrade"},
    };
    Json start = Json::parse(seedFile("player-stats.json"));
    start["points"] = 3;
    for (const Case& c : cases) {
        // Each case starts again from the same record with 3 points, so one upgrade cannot hide a
        // mistake in another. Values are compared as doubles because reload uses float keys and
        // the others use integers.
        setStatsFile(start);
        startStores();
        (player().*c.upgrade)();
        const Json file = statsFile();
        EXPECT_EQ(file[c.stat].get<double>(), start[c.stat].get<double>() + start[c.step].get<double>())
            << c.name;
        EXPECT_EQ(file[c.level].get<double>(), start[c.level].get<double>() + 1) << c.name;
        EXPECT_EQ(file["points"], 2) << c.name;
        EXPECT_EQ(player().stats.points, 2) << c.name;
    }
}

TEST_F(PlayerProgress, ReloadUpgradeAddsItsFloatStepAndSavesAtOnce) {
    Json tree = Json::parse(seedFile("player-stats.json"));
    tree["reloadSpeed"] = 5.0;
    // 5.0, 0.5 and their sum have exact binary forms, so the float in memory and the double from
    // the file can both be compared with plain equality.
    tree["reloadUpgrade"] = 0.5;
    tree["reloadLevel"] = 2;
    setStatsFile(tree);
    startStores();
    player().upgradeReload();
    EXPECT_EQ(player().stats.reloadSpeed, 5.5f);
    EXPECT_EQ(player().stats.reloadLevel, 3.0f);
    EXPECT_EQ(statsFile()["reloadSpeed"], 5.5);
    EXPECT_EQ(statsFile()["reloadLevel"], 3.0);
}

TEST_F(PlayerProgress, TwoUpgradesTakeTwoPointsAndTheFileHoldsBoth) {
    Json tree = Json::parse(seedFile("player-stats.json"));
    tree["points"] = 2;
    setStatsFile(tree);
    startStores();
    player().upgradeHealth();
    player().upgradeAttack();
    // Both upgrades save, and the second save must still hold the first one's result. Starting at
    // 2 points, the file ends at 0 with both levels at 1.
    const Json file = statsFile();
    EXPECT_EQ(file["points"], 0);
    EXPECT_EQ(file["healthLevel"], 1);
    EXPECT_EQ(file["attackLevel"], 1);
    EXPECT_EQ(file["health"], tree["health"].get<int>() + tree["healthUpgrade"].get<int>());
}

TEST_F(PlayerProgress, UpgradesCheckNothingSoPointsCanGoNegative) {
    startStores(); // the seed has 0 points; the upgrade screen is what refuses
    player().substractPoin();
    EXPECT_EQ(statsFile()["points"], -1);
}

TEST_F(PlayerProgress, SavedFileIsIndentedWithTheThirtyKeysInOrder) {
    startStores();
    player().saveStats();
    const std::string text = statsText();
    // rfind with a start position of 0 can only match at the beginning, so this checks how the
    // file starts: a two-space indent with XP and prevXP first.
    EXPECT_EQ(text.rfind("{\n  \"XP\": 0,\n  \"prevXP\": 0,", 0), 0u) << text;
    EXPECT_EQ(Json::parse(text), player().stats.toJson());
}

// The store rewrites one tree in place save after save: every save must hold that save's values
// (none left from an earlier one) in exactly the text a freshly built tree dumps to.
TEST_F(PlayerProgress, ManySavesInARowEachWriteTheWholeCurrentRecord) {
    Json tree = Json::parse(seedFile("player-stats.json"));
    tree["someday"] = "a key the game does not know"; // not written back, as before
    setStatsFile(tree);
    startStores();
    struct Step {
        int XP, level, points;
        float reloadSpeed;
    };
    // The values go from long to short and from positive to negative, so text left over from an
    // earlier save would show. 0.1f also checks that a float without an exact binary form is
    // written as a fresh tree would write it.
    const Step steps[] = {{130, 2, 2, 1.25f}, {99999, 17, 0, 0.1f}, {-5, 1, -3, 3.0f}, {0, 1, 0, 1.0f}};
    for (const Step& s : steps) {
        player().stats.XP = s.XP;
        player().stats.level = s.level;
        player().stats.points = s.points;
        player().stats.reloadSpeed = s.reloadSpeed;
        player().saveStats();
        EXPECT_EQ(statsText(), player().stats.toJson().dump(2)) << "after XP " << s.XP;
    }
    startStores();
    EXPECT_EQ(player().stats.XP, 0);
    EXPECT_EQ(player().stats.level, 1);
    EXPECT_EQ(player().stats.reloadSpeed, 1.0f);
    EXPECT_FALSE(statsFile().contains("someday"));
}

TEST_F(PlayerProgress, EncipheredFileHoldsIndentedJson) {
    // The first switch makes the store begin from the seed at every start, and the second
    // enciphers the file. Only the second is on here, so progress must survive the restart below.
    startStores({false, true});
    EXPECT_EQ(EncryptHelper::Decrypt(statsText()), seedFile("player-stats.json"));
    player().upgradeSpeed();
    const auto clear = EncryptHelper::Decrypt(statsText());
    // An assertion that stops the test, because the next line dereferences the result.
    ASSERT_TRUE(clear.has_value());
    EXPECT_NE(clear->find("\n  \"speed\": 5,"), std::string::npos) << *clear;
    startStores({false, true});
    EXPECT_EQ(player().stats.speedLevel, 1);
}

TEST_F(PlayerProgress, ClearFileStartsFromTheSeedEveryTime) {
    Json tree = Json::parse(seedFile("player-stats.json"));
    tree["level"] = 9;
    setStatsFile(tree);
    startStores({true, false});
    EXPECT_EQ(player().stats.level, 1);
    EXPECT_EQ(statsText(), seedFile("player-stats.json"));
}

// Repair works key by key: the missing healthUpgrade and the text in reloadSpeed come from the
// seed, while the valid level and points survive. XP 950.75 is read as 950 and does not count as
// broken.
TEST_F(PlayerProgress, BrokenKeysComeFromTheSeedAndTheRestOfTheProgressStays) {
    Json tree = Json::parse(seedFile("player-stats.json"));
    tree["level"] = 7;
    tree["points"] = 4;
    tree.erase("healthUpgrade");
    tree["reloadSpeed"] = "fast";
    tree["XP"] = 950.75; // a fraction is cut, not a fault
    setStatsFile(tree);
    startStores();

    EXPECT_EQ(player().stats.level, 7);
    EXPECT_EQ(player().stats.points, 4);
    EXPECT_EQ(player().stats.XP, 950);
    EXPECT_EQ(player().stats.healthUpgrade, 20);
    EXPECT_EQ(player().stats.reloadSpeed, 5.0f);
    // The completed record is written back.
    EXPECT_EQ(PlayerStats::fromJson(statsFile())->toJson(), player().stats.toJson());
    // The damaged file is kept as it was before the repair, so the copy must equal the whole tree
    // written above, including the broken value and the XP fraction.
    const auto kept = keptAside(dataFile("player-stats.json"));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Json::parse(profiletest::readFile(kept[0])), tree);
    EXPECT_TRUE(rt.logged("healthUpgrade, reloadSpeed"));
}

TEST_F(PlayerProgress, ABaseXPThatIsNotPositiveIsTakenFromTheSeedSoTheXPBarHasAStep) {
    // Every level's step is baseXP x 1.1^(level + 1); a base of 0 makes a step of 0 XP, which the
    // XP bar divides by and every kill levels up on.
    for (int bad : {0, -100}) {
        // The captured log is emptied for each value, or the message from the first pass would
        // satisfy the check in the second.
        platform::Log::clearCapture();
        Json tree = Json::parse(seedFile("player-stats.json"));
        tree["baseXP"] = bad;
        tree["level"] = 1;
        tree["XP"] = 0;
        tree["prevXP"] = 0;
        setStatsFile(tree);
        startStores();
        EXPECT_EQ(player().stats.baseXP, 100) << bad;
        EXPECT_EQ(nextLevelXP(player().stats), 121) << bad; // 100 x 1.1^2, cut
        EXPECT_TRUE(rt.logged("baseXP from the seed")) << bad;
    }
}

TEST_F(PlayerProgress, AFileThatIsNotAStatsObjectIsKeptAsideAndTheSeedUsed) {
    // The first text is valid JSON but an array, the second an object that is cut off. Both must
    // lead to the seed, and each pass must leave its own kept copy, which is why two are expected
    // at the end.
    for (const std::string text : {"[1, 2]", "{\"XP\": 5,"}) {
        profiletest::writeFile(dataFile("player-stats.json"), text);
        startStores();
        EXPECT_EQ(player().stats.level, 1) << text;
        EXPECT_EQ(statsText(), seedFile("player-stats.json")) << text;
    }
    EXPECT_EQ(keptAside(dataFile("player-stats.json")).size(), 2u);
}

TEST_F(PlayerProgress, ALaterStoreDestroysItselfAndLeavesTheFirstAlone) {
    startStores();
    PlayerManager* first = &player();
    // The 60 XP exist only in memory, so a first store that was replaced or loaded again would
    // show 0. The second store is set to start from the seed, which makes any interference
    // visible.
    first->addXP(60);
    platform::SceneManager::registerScene("Second Player Store", [](platform::Scene& scene) {
        scene.createRoot("Player Again").addBehaviour<PlayerManager>(StoreSettings{true, false});
    });
    ASSERT_TRUE(rt.loadScene("Second Player Store"));
    rt.stepFrame();
    EXPECT_EQ(PlayerManager::p.get(), first);
    EXPECT_EQ(first->stats.XP, 60);
    EXPECT_EQ(platform::SceneObject::findByName("Player Again"), nullptr);
    EXPECT_NE(platform::SceneObject::findByName("Player"), nullptr); // kept across the scene load
}

class PlayerStatsCopy : public PlayerStoreTest {};

/// Reads the copy when it first starts, as movement and damage do.
class StartReader : public platform::Behaviour {
  public:
    // The -1 defaults are values no stats record here holds, so they would show that start() never
    // ran.
    int health = -1;
    float speed = -1.0f;
    void start() override {
        auto* h = getBehaviour<PlayerStatsHandler>();
        health = h->health;
        speed = h->speed;
    }
};

TEST_F(PlayerStatsCopy, TheLevelCopyIsTakenAtCreationAndNeverWrittenBack) {
    Json tree = Json::parse(seedFile("player-stats.json"));
    tree["health"] = 140;
    tree["speed"] = 6;
    tree["defense"] = 15;
    tree["reloadSpeed"] = 6.5;
    setStatsFile(tree);
    startStores();
    platform::SceneManager::registerScene("Level Copy", [](platform::Scene& scene) {
        auto& hero = scene.createRoot("Hero");
        hero.addBehaviour<StartReader>(); // added first, still sees the copy
        hero.addBehaviour<PlayerStatsHandler>();
    });
    ASSERT_TRUE(rt.loadScene("Level Copy"));
    rt.stepFrame();
    auto* hero = platform::SceneObject::findByName("Hero");
    auto* copy = hero->getBehaviour<PlayerStatsHandler>();
    EXPECT_EQ(hero->getBehaviour<StartReader>()->health, 140);
    EXPECT_EQ(hero->getBehaviour<StartReader>()->speed, 6.0f);
    EXPECT_EQ(copy->defendPower, 15);
    EXPECT_EQ(copy->reloadSpeed, 6.5f);
    // Damage in a level changes the copy alone: 140 becomes 40 there, while the store must still
    // hold 140 for the next level.
    copy->health -= 100;
    EXPECT_EQ(player().stats.health, 140);
}

TEST_F(PlayerStatsCopy, WithoutAStoreTheCopyComesFromTheSeed) {
    // PlayerManager::p is static, so a store still alive is removed first to be sure the copy has
    // none to read.
    endStores();
    platform::SceneManager::registerScene("Level Alone", [](platform::Scene& scene) {
        scene.createRoot("Hero").addBehaviour<PlayerStatsHandler>();
    });
    ASSERT_TRUE(rt.loadScene("Level Alone"));
    // No frame is stepped after the load, so the values must already be there once the behaviour
    // has been created.
    const auto* copy = platform::SceneObject::findByName("Hero")->getBehaviour<PlayerStatsHandler>();
    EXPECT_EQ(copy->health, 100);
    EXPECT_EQ(copy->speed, 4.0f);
    EXPECT_TRUE(rt.logged("no player stats store"));
}

} // namespace
} // namespace game
