/*
 * Checks that JSON saved through AtomicFile matches Json::dump byte for byte and that a failed
 * write leaves the old file as it was, then that the settings file keeps its sorted, indented
 * form. One AtomicFile takes several writes in turn, so that its reused buffer is put to the test.
 * TestAccess breaks off a write or resets the settings, which the whole process shares, and the
 * results are read back from disk.
 */
#include "platform/core/AtomicFile.h"

#include "platform/core/Settings.h"
#include "platform/core/Storage.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestRuntime.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

using namespace platform;

namespace {
// A missing file gives a text that no test expects, so it shows up as a plain mismatch.
std::string fileText(const std::filesystem::path& file) {
    return Storage::readText(file).value_or("<unreadable>");
}
} // namespace

// The kept buffer and writer must give exactly the text Json::dump gives, write after write: a
// long text followed by a short one must leave nothing of the first behind.
TEST(AtomicFile, WritesWhatDumpGivesWriteAfterWrite) {
    TestRuntime rt;
    struct Case {
        const char* what;
        Json tree;
        int indent;
    };
    const Case cases[] = {
        {"a nested profile, indented",
         Json::parse(R"([{"name": "pistol", "locked": false, "damage": 12, "fireRate": 0.35,
                         "parts": {"barrel": [1, 2, 3], "empty": {}, "none": []}},
                        {"name": "M\u00fcnze \u20ac5", "note": "a \"quoted\"\\ line\n\ttab\u0001",
                         "big": 1e300, "small": -0.000125, "neg": -2147483648, "nothing": null}])"),
         2},
        {"the same, compact", Json(), -1}, // filled below
        {"an empty object", Json::object(), 2},
        {"a short table after long ones", Json::parse(R"([1, 2.5, true, "x"])"), 2},
        {"bad UTF-8 is replaced, not thrown",
         Json(std::string("ab\xff\xfe"
                          "cd")),
         2},
        {"a number alone, compact", Json(42), -1},
    };
    AtomicFile file(Storage::dataPath("atomic.json"));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The second case borrows the first one's tree here, because the table is const and its
        // own tree stays null.
        const Json& tree = i == 1 ? cases[0].tree : cases[i].tree;
        const std::string expected = tree.dump(cases[i].indent, ' ', false, Json::error_handler_t::replace);
        ASSERT_TRUE(file.writeJson(tree, cases[i].indent)) << cases[i].what;
        // Memory and disk are compared apart, so a failure tells whether the building or the
        // writing went wrong.
        EXPECT_EQ(file.text(), expected) << cases[i].what;
        EXPECT_EQ(fileText(file.path()), expected) << cases[i].what;
    }
    EXPECT_FALSE(Storage::exists(file.path().string() + ".tmp"));
}

TEST(AtomicFile, AFailedWriteSaysSoAndLeavesTheOldFileWhole) {
    TestRuntime rt;
    AtomicFile file(Storage::dataPath("wallet.json"));
    ASSERT_TRUE(file.writeJson(Json{{"coins", 1000}}, 2));
    // This affects one write only: the write of 3000 below goes through without anything being
    // reset.
    TestAccess::interruptNextWrite();
    EXPECT_FALSE(file.writeJson(Json{{"coins", 2000}, {"more", "a longer text"}}, 2));
    EXPECT_EQ(fileText(file.path()), "{\n  \"coins\": 1000\n}");
    // The next write goes through, over what the interrupted one left.
    ASSERT_TRUE(file.writeJson(Json{{"coins", 3000}}, -1));
    EXPECT_EQ(fileText(file.path()), "{\"coins\":3000}");

    // A folder that cannot be made (a file stands where it should be) fails the write, logged.
    Storage::writeTextAtomic(Storage::dataPath("blocked"), "a file, not a folder");
    AtomicFile blocked(Storage::dataPath("blocked") / "inner.json");
    EXPECT_FALSE(blocked.write("{}"));
    EXPECT_TRUE(rt.logged("cannot write"));
}

TEST(AtomicFile, ReservedRoomIsKeptAcrossWrites) {
    AtomicFile file;
    EXPECT_GE(file.capacity(), AtomicFile::kInitialCapacity);
    // The long text of twice kInitialCapacity fits into this room, so neither it nor the short
    // text after it may make the buffer grow or shrink.
    file.reserve(3 * AtomicFile::kInitialCapacity);
    const std::size_t room = file.capacity();
    file.buildJson(Json(std::string(2 * AtomicFile::kInitialCapacity, 'a')), 2);
    file.buildJson(Json::array(), 2);
    EXPECT_EQ(file.text(), "[]");
    EXPECT_EQ(file.capacity(), room);
}

// The settings file keeps the text an indented dump of its keys in sorted order gives, escapes
// included, now that it is built piece by piece.
TEST(Settings, FileTextIsTheSortedIndentedObject) {
    TestRuntime rt;
    TestAccess::resetSettings();
    // The keys are set out of order on purpose. They sort by byte value, so the capitals of "A"
    // and "Key Reload" come before "b".
    Settings::setInt("b", 2);
    Settings::setInt("quote\"d \xc3\xa9", 1);
    Settings::setInt("A", -7);
    Settings::setInt("Key Reload", 2147483647);
    const auto path = Storage::dataPath("settings.json");
    // There is no call to save: each setInt has already brought the file up to date.
    EXPECT_EQ(fileText(path), "{\n  \"A\": -7,\n  \"Key Reload\": 2147483647,\n  \"b\": 2,\n"
                              "  \"quote\\\"d \xc3\xa9\": 1\n}");
    // The smallest int is written as a difference because 2147483648 does not fit an int before
    // the minus is applied.
    Settings::setInt("b", -2147483647 - 1);
    Settings::deleteKey("A");
    Settings::deleteKey("Key Reload");
    EXPECT_EQ(fileText(path), "{\n  \"b\": -2147483648,\n  \"quote\\\"d \xc3\xa9\": 1\n}");
    Settings::deleteKey("quote\"d \xc3\xa9");
    Settings::deleteKey("b");
    // Removing the last key leaves an empty object, not a missing file.
    EXPECT_EQ(fileText(path), "{}");
    EXPECT_FALSE(Settings::hasKey("b"));
    EXPECT_EQ(Settings::getInt("b", 5), 5);
}

TEST(Settings, ASaveFollowsTheDataDirectory) {
    TestRuntime rt;
    TestAccess::resetSettings();
    Settings::setInt("Sound", 1);
    const auto other = rt.dataDir() / "other";
    Storage::setDataDir(other);
    Settings::setInt("Music", 0);
    // The path is worked out at each save. The first save in the new folder writes all keys held
    // in memory, so Sound comes along, while the old file stays as it was.
    EXPECT_EQ(fileText(other / "settings.json"), "{\n  \"Music\": 0,\n  \"Sound\": 1\n}");
    EXPECT_EQ(fileText(rt.dataDir() / "settings.json"), "{\n  \"Sound\": 1\n}");
    // Going back does not load the old file again: Music was set under the other folder but is
    // still in memory, so it appears with the next save here.
    Storage::setDataDir(rt.dataDir());
    Settings::setInt("Rate", 1);
    EXPECT_EQ(fileText(rt.dataDir() / "settings.json"),
              "{\n  \"Music\": 0,\n  \"Rate\": 1,\n  \"Sound\": 1\n}");
}
