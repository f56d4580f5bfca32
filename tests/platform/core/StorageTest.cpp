/*
 * Checks that stored data outlives broken writes and damaged files, and that JSON nesting and
 * UTF-16 text are held to their limits. The tests that use the disk first make a TestRuntime,
 * which supplies the data folder and the log they look into. They then break something on purpose,
 * through TestAccess or by writing bad text, and check what is left on disk and in the settings.
 * Settings live in memory, so a file changed behind their back counts only after Settings::load.
 */
#include "platform/core/Storage.h"

#include "platform/core/Json.h"
#include "platform/core/Settings.h"
#include "platform/core/Utf16.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestRuntime.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace platform;

namespace {
int keptSettingsFiles(const TestRuntime& rt) {
    int kept = 0;
    // Matching by prefix is needed because the end of the name differs from copy to copy.
    for (const auto& e : std::filesystem::directory_iterator(rt.dataDir()))
        if (e.path().filename().string().starts_with("settings.json.corrupt-"))
            ++kept;
    return kept;
}
} // namespace

TEST(Storage, InterruptedWriteLeavesTheOldFileWhole) {
    TestRuntime rt;
    const auto file = Storage::dataPath("profile.json");
    ASSERT_TRUE(Storage::writeTextAtomic(file, "{\"coins\": 1000}"));
    platform::TestAccess::interruptNextWrite();
    // The new text is longer than the old, so a write straight into the file would leave it
    // visibly changed or cut short.
    EXPECT_FALSE(Storage::writeTextAtomic(file, "{\"coins\": 2000, \"more\": \"a longer text\"}"));
    EXPECT_EQ(Storage::readText(file).value_or(""), "{\"coins\": 1000}");
    ASSERT_TRUE(Storage::writeTextAtomic(file, "{\"coins\": 3000}"));
    EXPECT_EQ(Storage::readText(file).value_or(""), "{\"coins\": 3000}");
}

TEST(Storage, KeepAsideCopiesWithoutDeletingAndNeverOverwrites) {
    TestRuntime rt;
    const auto file = Storage::dataPath("level.json");
    Storage::writeTextAtomic(file, "first");
    const auto kept1 = Storage::keepAside(file);
    EXPECT_EQ(Storage::readText(file).value_or(""), "first") << "the file stays until it is replaced";
    Storage::writeTextAtomic(file, "second");
    const auto kept2 = Storage::keepAside(file);
    ASSERT_TRUE(kept1 && kept2);
    // Two copies made right after each other still need different names, or the second would
    // destroy the first.
    EXPECT_NE(*kept1, *kept2);
    EXPECT_EQ(Storage::readText(*kept1).value_or(""), "first");
    EXPECT_EQ(Storage::readText(*kept2).value_or(""), "second");
    EXPECT_NE(kept1->filename().string().find("level.json.corrupt-"), std::string::npos);
}

TEST(Settings, IntegersPersistAcrossLoadsAndADamagedFileIsKeptAside) {
    TestRuntime rt;
    Settings::setInt("Sound", 0);
    Settings::setInt("Rate", 1);
    // Memory is cleared so that load has to fetch the values from the file; otherwise getInt could
    // just return what setInt left.
    platform::TestAccess::resetSettings();
    Settings::load();
    // The default differs from the stored 0, so reading 0 proves that the key was found.
    EXPECT_EQ(Settings::getInt("Sound", 1), 0);
    EXPECT_EQ(Settings::getInt("Rate"), 1);
    EXPECT_EQ(Settings::getInt("Missing", 7), 7);

    Storage::writeTextAtomic(Storage::dataPath("settings.json"), "{not json");
    Settings::load();
    // The failed load also drops the values held before it: Rate was 1 and now reads as the
    // default of 0.
    EXPECT_EQ(Settings::getInt("Rate"), 0);
    EXPECT_TRUE(rt.logged("settings file"));
    EXPECT_EQ(keptSettingsFiles(rt), 1);
}

TEST(Storage, StartRemovesTemporariesThatAKilledWriteLeft) {
    TestRuntime rt;
    const auto file = Storage::dataPath("weapon.json");
    ASSERT_TRUE(Storage::writeTextAtomic(file, "[1]"));
    TestAccess::interruptNextWrite();
    EXPECT_FALSE(Storage::writeTextAtomic(file, "[1, 2, 3, 4]"));
    ASSERT_TRUE(Storage::exists(file.string() + ".tmp"));
    Storage::setDataDir(rt.dataDir()); // the next start
    // Setting the data folder clears leftovers even when the path is the same as before. The real
    // file beside them is not touched.
    EXPECT_FALSE(Storage::exists(file.string() + ".tmp"));
    EXPECT_EQ(Storage::readText(file).value_or(""), "[1]");
    EXPECT_TRUE(rt.logged("weapon.json.tmp"));
}

TEST(Settings, AValueBeyondTheIntegerRangeIsRefusedNotWrapped) {
    TestRuntime rt;
    TestAccess::resetSettings();
    // 4294967297 is 2^32 + 1 and would wrap to a believable 1; -2147483649 is one below the
    // smallest int and would wrap to 2147483647. A bad value costs only its own key, so Rate still
    // loads.
    Storage::writeTextAtomic(Storage::dataPath("settings.json"),
                             R"({"Sound": 4294967297, "Music": -2147483649, "Rate": 1})");
    Settings::load();
    EXPECT_FALSE(Settings::hasKey("Sound"));
    EXPECT_FALSE(Settings::hasKey("Music"));
    EXPECT_EQ(Settings::getInt("Rate"), 1);
    EXPECT_TRUE(rt.logged("\"Sound\""));
    EXPECT_TRUE(rt.logged("\"Music\""));
}

TEST(Settings, AFileNestedTooDeepIsKeptAsideAndDefaultsUsed) {
    TestRuntime rt;
    TestAccess::resetSettings();
    // A parser that calls itself once per level could run out of stack on 100000 brackets, so the
    // depth has to be refused before that.
    const std::string deep = "{\"Sound\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    Storage::writeTextAtomic(Storage::dataPath("settings.json"), deep);
    Settings::load();
    EXPECT_FALSE(Settings::hasKey("Sound"));
    EXPECT_TRUE(rt.logged("deeper than 32"));
    // Too deep a file is treated like a damaged one: a copy is kept for the user.
    EXPECT_EQ(keptSettingsFiles(rt), 1);
}

TEST(Json, NestingIsRefusedPastThirtyTwoLevelsWithoutRecursing) {
    struct Case {
        std::string text;
        bool parses;
    };
    // The limit itself is allowed, 32 levels, and 33 is one too many. In the escaped case, taking
    // \" for the end of the string would make the bracket after it look like a new level.
    const Case cases[] = {
        {std::string(32, '[') + std::string(32, ']'), true},
        {std::string(33, '[') + std::string(33, ']'), false},
        {"{\"a\": \"" + std::string(100, '[') + "\"}", true}, // brackets in a string do not nest
        {"[\"\\\"[\"]", true},                                // nor after an escaped quote
        {std::string(1000000, '['), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseJson(c.text).has_value(), c.parses) << c.text.substr(0, 60);
}

TEST(Utf16, RoundTripsTextOutsideAsciiAndRejectsBrokenUnits) {
    const std::string text = "Münze €5 🦆";
    const std::string utf16 = utf8ToUtf16le(text);
    // The nine units and the pair make 11 units of two bytes each, 22 in all.
    EXPECT_EQ(utf16.size(), 22u); // nine units, and a surrogate pair for the duck
    // The low byte comes first, so the letter is followed by a zero.
    EXPECT_EQ(static_cast<unsigned char>(utf16[0]), 'M');
    EXPECT_EQ(utf16[1], 0);
    EXPECT_EQ(utf16leToUtf8(utf16).value_or(""), text);
    EXPECT_FALSE(utf16leToUtf8(std::string("\x41", 1)));             // odd length
    // The bytes give 0xD800, which needs a low surrogate after it, and then a plain 0x0041. The
    // length is passed along because the string would otherwise end at its first zero byte.
    EXPECT_FALSE(utf16leToUtf8(std::string("\x00\xD8\x41\x00", 4))); // lone high surrogate
}
