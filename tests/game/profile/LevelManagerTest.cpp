/*
 * Runs the level store against a level.json in the test's data directory and the real seed from
 * the assets. A typical test plants text in the file, calls start(), changes a level with
 * updateLevel or unlockLevel, then compares the file, levelData and the seed. The file has to be
 * planted before start(), because getLevel answers from memory afterwards. The running store is
 * reached through the static LevelManager::s. Many checks rest on layout: a clear save is indented
 * with dump(2), so a file planted in another layout shows whether a write took place.
 */
#include "game/profile/LevelManager.h"

#include "ProfileTestSupport.h"
#include "game/profile/EncryptHelper.h"
#include "platform/core/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "tests/support/TestAccess.h"

#include <gtest/gtest.h>

using game::EncryptHelper;
using game::LevelManager;
using game::StoreSettings;
using platform::Config;
using platform::Json;
using namespace profiletest;

namespace {

class LevelProgress : public ProfileTest {
  protected:
    // The two flags are clearFile and encrypted, in that order, so {false, true} means "keep the
    // file, encipher it". A second call within one test ends the store before it, and the new one
    // loads the file afresh.
    LevelManager* start(StoreSettings settings = {}) { return restartStore(LevelManager::s, settings); }
    std::string levelText() const { return readFile(dataFile("level.json")); }
    void setLevelText(const std::string& text) { writeFile(dataFile("level.json"), text); }
    std::string seedText() const { return readFile(platform::Resources::assetsDir() / "Files/level.json"); }

    /// Writes the seed with one level's score changed, compact, so a rewrite is visible.
    void setStoredScore(int level, int score) {
        // Levels count from 1 and the array from 0, so level 4 is changed at index 3. The seed's
        // own text is spaced differently from dump(), which is what lets a test tell this file
        // from a fresh copy of the seed.
        Json tree = Json::parse(seedText());
        tree[static_cast<std::size_t>(level - 1)]["score"] = score;
        setLevelText(tree.dump());
    }
    Json fileTree() const { return Json::parse(levelText()); }
};

TEST_F(LevelProgress, SeedHasFifteenLevelsWithOnlyTheFirstOpen) {
    const Json seed = Json::parse(seedText());
    ASSERT_TRUE(LevelManager::isLevelTable(seed));
    ASSERT_EQ(seed.size(), 15u);
    for (std::size_t i = 0; i < seed.size(); ++i) {
        EXPECT_EQ(seed[i]["level"], i + 1);
        EXPECT_EQ(seed[i]["locked"], i != 0);
        EXPECT_EQ(seed[i]["score"], 0);
    }
}

TEST_F(LevelProgress, FirstStartCopiesTheSeedUnchanged) {
    LevelManager* levels = start();
    ASSERT_TRUE(levels);
    // Compares text rather than parsed trees, so a copy that was parsed and dumped again would
    // fail even with equal values.
    EXPECT_EQ(levelText(), seedText());
    EXPECT_EQ(levels->selectedLevel, 1);
    const auto first = levels->getLevel(1);
    EXPECT_EQ(first.level, 1);
    EXPECT_FALSE(first.locked);
    EXPECT_TRUE(levels->getLevel(2).locked);
}

TEST_F(LevelProgress, FirstStartEnciphersTheSeedText) {
    start({false, true});
    // Decrypt returns an optional. A failed deciphering gives an empty one, which is unequal to
    // the seed text, so the failure shows here too.
    EXPECT_EQ(EncryptHelper::Decrypt(levelText()), seedText());
}

TEST_F(LevelProgress, ClearFileRecreatesTheSeedAtEveryStart) {
    // Score 77 is there to be lost: if clearFile were ignored, level 4 would still read 77 instead
    // of the seed's 0.
    setStoredScore(4, 77);
    LevelManager* levels = start({true, false});
    EXPECT_EQ(levelText(), seedText());
    EXPECT_EQ(levels->getLevel(4).score, 0);
}

TEST_F(LevelProgress, UpdateLevelKeepsTheBestScoreAndAlwaysSaves) {
    struct Case {
        int stored;
        int scored;
        int kept;
    };
    // With 85 stored, a new 70 is dropped and 85 stays; with 60 stored, 70 replaces it. The equal
    // pair and the untouched 0 cover the two edges of the comparison.
    const Case cases[] = {{85, 70, 85}, {60, 70, 70}, {70, 70, 70}, {0, 100, 100}};
    for (const auto& c : cases) {
        setStoredScore(3, c.stored);
        LevelManager* levels = start();
        levels->updateLevel(3, c.scored);
        EXPECT_EQ(levels->getLevel(3).score, c.kept) << c.stored << " then " << c.scored;
        // Holds for the 85 then 70 case as well, where no value changes. The planted file was
        // compact, so indented text proves that updateLevel saved anyway.
        EXPECT_EQ(levelText(), levels->levelData.dump(2)) << "rewritten indented";
        EXPECT_EQ(fileTree()[2]["score"], c.kept);
    }
}

TEST_F(LevelProgress, WinningTheLastLevelStoresItsScoreAndUnlocksNothing) {
    LevelManager* levels = start();
    levels->selectedLevel = levels->maxLevel;
    // Level 15 is the last, so its score lands at index 14 and the later calls for level 16 have
    // no entry to work on.
    levels->updateLevel(levels->selectedLevel, 92);
    EXPECT_EQ(fileTree()[14]["score"], 92);

    const std::string before = levelText();
    // The blank after the JSON is a marker that dump() would not reproduce. Comparing parsed trees
    // could not tell a skipped write from a rewrite with the same values.
    setLevelText(before + " "); // any write would drop the blank
    levels->unlockLevel(levels->selectedLevel + 1);
    levels->updateLevel(levels->selectedLevel + 1, 50);
    EXPECT_EQ(levelText(), before + " ");
    EXPECT_EQ(levels->levelData.size(), 15u);
}

TEST_F(LevelProgress, UnlockLevelOpensItAndSaves) {
    LevelManager* levels = start();
    levels->unlockLevel(2);
    EXPECT_FALSE(levels->getLevel(2).locked);
    EXPECT_EQ(fileTree()[1]["locked"], false);

    setLevelText(levels->levelData.dump()); // compact, so the rewrite shows
    levels->unlockLevel(2);
    EXPECT_EQ(levelText(), levels->levelData.dump(2)) << "an open level is written again, unchanged";
}

TEST_F(LevelProgress, GetLevelSeesChangesWithoutRereading) {
    LevelManager* levels = start();
    levels->updateLevel(5, 64);
    // With the file gone, the 64 can come from nowhere but the tree that updateLevel changed in
    // memory.
    std::filesystem::remove(dataFile("level.json"));
    EXPECT_EQ(levels->getLevel(5).score, 64);
}

TEST_F(LevelProgress, EncipheredFileIsCompactJson) {
    LevelManager* levels = start({false, true});
    levels->updateLevel(1, 80);
    // ASSERT_TRUE has to come before the dereferences below, since a failed deciphering leaves the
    // optional empty.
    const auto clear = EncryptHelper::Decrypt(levelText());
    ASSERT_TRUE(clear);
    EXPECT_EQ(*clear, levels->levelData.dump());
    EXPECT_EQ(Json::parse(*clear)[0]["score"], 80);
}

TEST_F(LevelProgress, UnknownKeysAndKeyOrderSurviveRewrites) {
    Json tree = Json::parse(seedText());
    // The keys go in against the seed's order and with an extra "stars". The dump at the end has
    // to show them in this same order, so the tree must keep insertion order and updateLevel must
    // change the score in place rather than rebuild the entry.
    Json first = Json::object();
    first["stars"] = 3;
    first["score"] = 10;
    first["locked"] = false;
    first["level"] = 1;
    tree[0] = first;
    setLevelText(tree.dump());
    LevelManager* levels = start();
    levels->updateLevel(1, 55);
    EXPECT_EQ(fileTree()[0].dump(), R"({"stars":3,"score":55,"locked":false,"level":1})");
}

TEST_F(LevelProgress, DamagedFileIsKeptAsideAndPlayStartsFromTheSeed) {
    // Both cipher texts are made up front from the same seed text. The configuration is switched
    // to another passphrase just for the second one and put back before a store starts, so that
    // text cannot be read with the settings in force.
    const std::string goodCipher = *EncryptHelper::Encrypt(seedText());
    Json other = testConfig();
    other["cipher"]["passphrase"] = "other999";
    platform::TestAccess::setConfig(other);
    const std::string otherCipher = *EncryptHelper::Encrypt(seedText());
    platform::TestAccess::setConfig(testConfig());

    struct Case {
        const char* name;
        bool encrypted;
        std::string content;
    };
    // Each case fails at a different stage: parsing, the shape check for a list, decoding,
    // deciphering. Cutting 30 characters, which is not a multiple of four, leaves the Base64 text
    // ending inside a group.
    const Case cases[] = {
        {"garbage", false, "\x7f\x80 level data?"},
        {"an object, not a list", false, R"({"level": 1, "locked": false, "score": 0})"},
        {"truncated cipher text", true, goodCipher.substr(0, goodCipher.size() - 30)},
        {"other passphrase", true, otherCipher},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one directory, so copies from the previous round are removed first;
        // otherwise the count of one below would fail from the second case on.
        for (const auto& old : keptAside(dataFile("level.json")))
            std::filesystem::remove(old);
        setLevelText(c.content);
        platform::Log::clearCapture();
        LevelManager* levels = start({false, c.encrypted});
        ASSERT_TRUE(levels);
        EXPECT_EQ(levels->levelData, Json::parse(seedText()));
        const auto kept = keptAside(dataFile("level.json"));
        ASSERT_EQ(kept.size(), 1u);
        // The damaged text must survive unchanged beside the new file, so that nothing the player
        // had is lost by the recovery.
        EXPECT_EQ(readFile(kept[0]), c.content);
        // value_or turns a failed deciphering into a plain mismatch instead of an exception.
        EXPECT_EQ(c.encrypted ? EncryptHelper::Decrypt(levelText()).value_or("") : levelText(), seedText());
        EXPECT_TRUE(rt.logged(kept[0].string()));
    }
}

TEST_F(LevelProgress, OneBadValueCostsOnlyThatValue) {
    struct Case {
        const char* name;
        Json value;
    };
    // 4294967297 is 2^32 + 1, so cutting it to 32 bits would give 1. The expected 0 shows that it
    // was replaced from the seed and not narrowed. The null is a marker for the loop below, which
    // erases the key instead of storing null.
    const Case cases[] = {
        {"score as text", "85"},
        {"score beyond the integer range", 4294967297LL},
        {"score missing", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& old : keptAside(dataFile("level.json")))
            std::filesystem::remove(old);
        Json tree = Json::parse(seedText());
        // Levels 1 and 2 get progress unlike the seed's, and level 3 is opened beside its bad
        // score. If one bad value reset the whole table or the whole entry, these would fall back
        // to the seed.
        tree[0]["score"] = 91;
        tree[1]["locked"] = false;
        tree[1]["score"] = 64;
        tree[2]["locked"] = false;
        if (c.value.is_null())
            tree[2].erase("score");
        else
            tree[2]["score"] = c.value;
        setLevelText(tree.dump());
        LevelManager* levels = start();
        EXPECT_EQ(levels->getLevel(1).score, 91);
        EXPECT_EQ(levels->getLevel(2).score, 64);
        EXPECT_FALSE(levels->getLevel(3).locked);
        EXPECT_EQ(levels->getLevel(3).score, 0) << "the seed's score for level 3";
        EXPECT_EQ(fileTree()[2]["score"], 0);
        // The repaired file overwrites the old one, so the original is still kept aside even
        // though most of it was usable.
        EXPECT_EQ(keptAside(dataFile("level.json")).size(), 1u);
        EXPECT_TRUE(rt.logged("#3.score"));
    }
}

TEST_F(LevelProgress, ALevelTheFileLacksReadsLockedAndJoinsTheFileWhenReached) {
    Json tree = Json::parse(seedText());
    // Each call takes the size anew, so the first removes level 15 and the second level 14.
    tree.erase(tree.size() - 1);
    tree.erase(tree.size() - 1); // an older file with thirteen levels
    setLevelText(tree.dump());
    LevelManager* levels = start();
    EXPECT_TRUE(rt.logged("fewer than the 15"));
    EXPECT_TRUE(keptAside(dataFile("level.json")).empty()) << "a short file is not damaged";

    // With thirteen entries, 0 and -3 lie before the table and 15 and 400 beyond it. Asking for
    // them must give a locked level carrying the number asked for, not an index error.
    for (int missing : {0, -3, 15, 400}) {
        const auto level = levels->getLevel(missing);
        EXPECT_EQ(level.level, missing);
        EXPECT_TRUE(level.locked);
        EXPECT_EQ(level.score, 0);
    }
    // Level 14 is also absent, so storing level 15 has to fill the gap first. The entry at index
    // 13 then equals the seed's, which keeps each level at index level - 1.
    levels->updateLevel(15, 90);
    levels->unlockLevel(15);
    const Json file = fileTree();
    ASSERT_EQ(file.size(), 15u);
    EXPECT_EQ(file[13], Json::parse(seedText())[13]);
    EXPECT_EQ(file[14]["level"], 15);
    EXPECT_EQ(file[14]["score"], 90);
    EXPECT_EQ(file[14]["locked"], false);
    EXPECT_EQ(levels->getLevel(15).score, 90);

    const std::string before = levelText();
    // Numbers outside 1 to 15 add no entries, unlike the reachable level 15 above.
    levels->updateLevel(0, 90);
    levels->unlockLevel(16);
    EXPECT_EQ(levelText(), before);
}

TEST_F(LevelProgress, LaterStoreDestroysItselfAndLeavesTheFirstAlone) {
    LevelManager* first = start();
    first->updateLevel(2, 40);
    first->selectedLevel = 6;
    const std::string saved = levelText();
    platform::SceneManager::registerScene("Second", [](platform::Scene& scene) {
        // The duplicate gets clearFile on purpose: had it run its file set-up before noticing the
        // first store, the saved score of 40 would have been replaced by the seed.
        scene.createRoot("Levels Again").addBehaviour<LevelManager>(StoreSettings{true, false});
    });
    ASSERT_TRUE(rt.loadScene("Second"));
    // Destruction is queued, so a frame has to pass before the duplicate's object can no longer be
    // found by name.
    rt.stepFrame();
    EXPECT_EQ(LevelManager::s.get(), first);
    EXPECT_EQ(first->selectedLevel, 6);
    EXPECT_EQ(first->getLevel(2).score, 40);
    EXPECT_EQ(levelText(), saved) << "the duplicate (with clearFile) wrote nothing";
    EXPECT_FALSE(platform::SceneObject::findByName("Levels Again"));
}

} // namespace
