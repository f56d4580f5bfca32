/*
 * Exercises the file layer under the profile stores: creation from a seed, reading, writing,
 * recovery and syncing to disk. TestStore supplies its seed from code, and tests plant or read the
 * raw file through the fixture to see what a store call left on disk. checkAndCreate makes a file
 * where needed, readJson and readText recover from bad content by renaming the file and copying
 * the seed, and writeJson replaces the content. Enciphered cases depend on the global
 * configuration, so the order of setConfig and Encrypt calls matters.
 */
#include "game/profile/ProfileFile.h"

#include "ProfileTestSupport.h"
#include "game/profile/EncryptHelper.h"
#include "platform/core/Log.h"
#include "platform/core/Storage.h"
#include "platform/engine/Resources.h"
#include "tests/support/TestAccess.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

using game::EncryptHelper;
using game::ProfileFile;
using game::StoreSettings;
using platform::Config;
using platform::Json;
using namespace profiletest;

namespace {

// The seed keeps odd spacing, an extra key and keys out of alphabetical order, so a test sees
// whether it was copied unchanged and whether rewrites keep order and unknown keys.
const std::string kSeed = "{\"zeta\": 1,  \"alpha\": [true, 2.5],\n \"extra\": {\"b\": 0, \"a\": \"x\"}}\n";

/// A small store with its seed in code, so the tests do not depend on any game resource.
class TestStore : public ProfileFile {
  public:
    // Passing std::nullopt instead of the default models a store without a seed, which is
    // different from one whose seed is bad.
    explicit TestStore(StoreSettings settings, std::optional<std::string> seed = kSeed)
        : ProfileFile("test-store.json", "", settings), m_seed(std::move(seed)) {}
    // Replaces the base class's source of the seed text, so creation and recovery both draw on
    // m_seed.
    std::optional<std::string> seedText() const override { return m_seed; }

  private:
    std::optional<std::string> m_seed;
};

class ProfileFiles : public ProfileTest {
  protected:
    std::string fileText() const { return readFile(dataFile("test-store.json")); }
    void setFileText(const std::string& text) { writeFile(dataFile("test-store.json"), text); }
};

TEST_F(ProfileFiles, PathIsInTheDataDirectory) {
    TestStore store({});
    EXPECT_EQ(store.persistentFilePath, (rt.dataDir() / "test-store.json").string());
}

TEST_F(ProfileFiles, FirstCreationCopiesTheSeedUnchanged) {
    TestStore plain({false, false});
    EXPECT_TRUE(plain.checkAndCreate());
    EXPECT_EQ(fileText(), kSeed);

    std::filesystem::remove(dataFile("test-store.json"));
    TestStore enciphered({false, true});
    EXPECT_TRUE(enciphered.checkAndCreate());
    // Comparing with a second Encrypt call works because the same text under the same settings
    // gives the same cipher text; a random element in each call would break this.
    EXPECT_EQ(fileText(), EncryptHelper::Encrypt(kSeed));
    // kSeed itself holds line breaks, so their absence shows that the cipher text is stored as one
    // line.
    EXPECT_EQ(fileText().find('\n'), std::string::npos);
}

TEST_F(ProfileFiles, ExistingFileIsKeptUnlessClearFileIsSet) {
    setFileText(R"({"saved": true})");
    TestStore keeping({false, false});
    // The result tells whether a file was created, not whether one is there: false here, although
    // the file exists and is usable.
    EXPECT_FALSE(keeping.checkAndCreate());
    EXPECT_EQ(fileText(), R"({"saved": true})");

    TestStore clearing({true, false});
    EXPECT_TRUE(clearing.checkAndCreate());
    EXPECT_EQ(fileText(), kSeed);
}

TEST_F(ProfileFiles, RewritesKeepKeyOrderAndUnknownKeys) {
    for (bool encrypted : {false, true}) {
        // clearFile is set so the second round starts from the seed again and not from the file
        // the first round left behind.
        TestStore store({true, encrypted});
        store.checkAndCreate();
        auto tree = store.readJson();
        // Stops before the dereference, as readJson returns an empty optional when it has nothing
        // to give.
        ASSERT_TRUE(tree);
        (*tree)["zeta"] = 2;
        ASSERT_TRUE(store.writeJson(*tree, true));
        const auto back = store.readJson();
        ASSERT_TRUE(back);
        // dump() drops the seed's odd spacing, so this compares order and content alone: "zeta"
        // stays first with its new value and "extra" is untouched.
        EXPECT_EQ(back->dump(), R"({"zeta":2,"alpha":[true,2.5],"extra":{"b":0,"a":"x"}})");
    }
}

TEST_F(ProfileFiles, PrettyOrCompactAsAsked) {
    const Json tree = Json::parse(R"({"b": [1, 2], "a": {"c": null}})");
    TestStore plain({false, false});
    ASSERT_TRUE(plain.writeJson(tree, true));
    // The indented form uses two spaces a level and ends at the closing brace, with no line break
    // after it.
    EXPECT_EQ(fileText(), "{\n  \"b\": [\n    1,\n    2\n  ],\n  \"a\": {\n    \"c\": null\n  }\n}");
    ASSERT_TRUE(plain.writeJson(tree, false));
    EXPECT_EQ(fileText(), R"({"b":[1,2],"a":{"c":null}})");

    TestStore enciphered({false, true});
    ASSERT_TRUE(enciphered.writeJson(tree, false));
    EXPECT_EQ(EncryptHelper::Decrypt(fileText()), R"({"b":[1,2],"a":{"c":null}})");
}

TEST_F(ProfileFiles, InterruptedSaveLeavesTheOldFileWhole) {
    TestStore store({false, false});
    store.checkAndCreate();
    // Arms a failure for the next write, so it has to follow checkAndCreate; armed earlier, it
    // would hit the creation of the seed file instead.
    platform::TestAccess::interruptNextWrite();
    // The failure is reported by the return value. The tree is long and unlike the seed, so even a
    // partly written file would differ from kSeed.
    EXPECT_FALSE(store.writeJson(Json{{"half", std::string(200, 'h')}}, true));
    EXPECT_EQ(fileText(), kSeed);
}

// A file the store cannot use is renamed beside itself, reported in one line, and the store goes
// on from its seed.
TEST_F(ProfileFiles, UnusableFileIsKeptAsideAndTheSeedTakesOver) {
    // Enciphers one text under two passphrases, then restores the test settings. The second result
    // is sound cipher text that the store below cannot open.
    const std::string goodCipher = *EncryptHelper::Encrypt(R"({"zeta": 7})");
    Json otherConfig = testConfig();
    otherConfig["cipher"]["passphrase"] = "other999";
    platform::TestAccess::setConfig(otherConfig);
    const std::string otherCipher = *EncryptHelper::Encrypt(R"({"zeta": 7})");
    platform::TestAccess::setConfig(testConfig());

    struct Case {
        const char* name;
        bool encrypted;
        std::string content;
        const char* why;
    };
    // The reason text pins down the stage that refused the file. The first 20 characters of kSeed
    // end right after the key "alpha", so parsing fails. The first 24 characters of the cipher
    // text are six whole Base64 groups, so decoding succeeds and deciphering is what fails. "[1,
    // 2, 3]" parses and is refused by the shape check.
    const Case cases[] = {
        {"garbage", false, "\x01\xff garbage {", "not valid JSON"},
        {"empty", false, "", "not valid JSON"},
        {"cut-off JSON", false, kSeed.substr(0, 20), "not valid JSON"},
        {"truncated cipher text", true, goodCipher.substr(0, goodCipher.size() / 2), "Base64"},
        {"cipher text cut at a block", true, goodCipher.substr(0, 24), "decipher"},
        {"other passphrase", true, otherCipher, "decipher"},
        {"plain JSON read as enciphered", true, R"({"zeta": 7})", "Base64"},
        {"cipher text read as plain", false, goodCipher, "not valid JSON"},
        {"wrong shape", false, "[1, 2, 3]", "does not hold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& old : keptAside(dataFile("test-store.json")))
            std::filesystem::remove(old);
        setFileText(c.content);
        platform::Log::clearCapture();

        TestStore store({false, c.encrypted});
        // The check runs on the parsed tree, so a file can be valid JSON and still count as
        // unusable. The call then returns the seed's tree instead of an empty result.
        const auto tree = store.readJson([](const Json& j) { return j.is_object(); });

        ASSERT_TRUE(tree);
        EXPECT_EQ(*tree, Json::parse(kSeed));
        const auto kept = keptAside(dataFile("test-store.json"));
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(readFile(kept[0]), c.content) << "the bad file is kept byte for byte";
        // The replacement follows the store's own setting: a store that expects cipher text gets
        // an enciphered seed, or its next read would fail again.
        EXPECT_EQ(fileText(), c.encrypted ? *EncryptHelper::Encrypt(kSeed) : kSeed);

        const auto lines = rt.logLines();
        // Finds the line by the kept file's path, then looks for the reason in that same line, so
        // a reason logged elsewhere does not count.
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(kept[0].string()) != l.npos;
        });
        ASSERT_NE(line, lines.end());
        EXPECT_NE(line->find(store.persistentFilePath), std::string::npos);
        EXPECT_NE(line->find(c.why), std::string::npos) << *line;
    }
}

TEST_F(ProfileFiles, TextReadRecoversToo) {
    setFileText("not a number");
    TestStore store({false, false});
    // The check refuses exactly the planted text and accepts the seed. Here no JSON is involved,
    // so the refusal alone triggers the recovery.
    const auto text = store.readText([](std::string_view t) { return t != "not a number"; });
    EXPECT_EQ(text, kSeed);
    EXPECT_EQ(keptAside(dataFile("test-store.json")).size(), 1u);
    EXPECT_EQ(fileText(), kSeed);
}

TEST_F(ProfileFiles, FileRemovedBeforeAReadIsRecreatedFromTheSeed) {
    TestStore store({false, false});
    // No checkAndCreate call comes first, so the read itself has to make the file.
    const auto tree = store.readJson();
    EXPECT_EQ(tree, Json::parse(kSeed));
    EXPECT_EQ(fileText(), kSeed);
    // A missing file is not a damaged one, so there is nothing to rename.
    EXPECT_TRUE(keptAside(dataFile("test-store.json")).empty());
    EXPECT_TRUE(rt.logged("is missing"));
}

// A seed's copy can be made again as it was, so a first start does not wait for the disk; what
// the player did (a save, a clearing of the profile) still does.
TEST_F(ProfileFiles, ASeedsFirstCopyIsNotSyncedButEverySaveIs) {
    struct Case {
        const char* what;
        bool fileBefore;
        bool clearFile;
        bool read; // created by a read (recovery of a missing file) rather than checkAndCreate
        bool synced;
    };
    // The last flag is the expected sync. Clearing writes the same seed text as a first start but
    // replaces something the player had, so that case alone waits for the disk.
    const Case cases[] = {
        {"first start", false, false, false, false},
        {"missing at a read", false, false, true, false},
        {"cleared by the flag", true, true, false, true},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(dataFile("test-store.json"));
        if (c.fileBefore)
            setFileText(R"({"saved": true})");
        TestStore store({c.clearFile, false});
        // The counter runs across the whole process, so the test compares it before and after
        // instead of expecting fixed totals.
        const int before = platform::Storage::syncCount();
        if (c.read)
            store.readJson();
        else
            store.checkAndCreate();
        EXPECT_EQ(fileText(), kSeed) << c.what;
        EXPECT_EQ(platform::Storage::syncCount() > before, c.synced) << c.what;

        const int beforeSave = platform::Storage::syncCount();
        EXPECT_TRUE(store.writeJson(Json::parse(R"({"progress": 1})"), false));
        // Two syncs per save: the file's content, then the folder entry that makes its name last.
        EXPECT_EQ(platform::Storage::syncCount(), beforeSave + 2) << c.what << ": the file and its folder";
    }
}

// With unusable cipher settings an enciphered file may well be sound: it must survive for a build
// with the right settings, so nothing is renamed or written.
TEST_F(ProfileFiles, UnusableCipherSettingsLeaveTheFileAlone) {
    // Has to be enciphered before the salt is erased, while the settings still work.
    const std::string saved = *EncryptHelper::Encrypt(R"({"zeta": 99})");
    setFileText(saved);
    Json badConfig = testConfig();
    badConfig["cipher"].erase("salt");
    platform::TestAccess::setConfig(badConfig);

    TestStore store({false, true});
    EXPECT_FALSE(store.checkAndCreate());
    // The seed is handed out from memory here; the file on disk keeps its 99 and is not replaced,
    // unlike in the recovery cases above.
    EXPECT_EQ(store.readJson(), Json::parse(kSeed)) << "the game still runs, from the seed";
    // Writing is refused too, since saving would overwrite a file that other settings could still
    // open.
    EXPECT_FALSE(store.writeJson(Json{{"zeta", 1}}, false));
    EXPECT_EQ(fileText(), saved);
    EXPECT_TRUE(keptAside(dataFile("test-store.json")).empty());
    EXPECT_TRUE(rt.logged("left as it is"));
}

TEST_F(ProfileFiles, MissingSeedCreatesNothingAndReadsNothing) {
    // With no seed, neither creation nor reading has a source, so both report failure and no empty
    // file appears.
    TestStore store({false, false}, std::nullopt);
    EXPECT_FALSE(store.checkAndCreate());
    EXPECT_FALSE(store.exists());
    EXPECT_FALSE(store.readJson());
    EXPECT_TRUE(rt.logged("seed"));
}

TEST_F(ProfileFiles, SeedResourceIsReadFromTheAssets) {
    // Uses ProfileFile itself, whose seed comes from the resource name given without its ".json"
    // ending.
    ProfileFile levels("level.json", "Files/level", {false, false});
    EXPECT_TRUE(levels.checkAndCreate());
    EXPECT_EQ(readFile(dataFile("level.json")),
              readFile(platform::Resources::assetsDir() / "Files/level.json"));

    // An unknown resource behaves like a store without a seed, and the log has to name the
    // resource so the gap can be found.
    ProfileFile none("none.json", "Files/no-such-seed", {false, false});
    EXPECT_FALSE(none.checkAndCreate());
    EXPECT_FALSE(none.readJson());
    EXPECT_TRUE(rt.logged("Files/no-such-seed"));
}

} // namespace
