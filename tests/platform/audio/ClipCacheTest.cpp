/*
 * Checks the cache that keeps generated clips on disk between runs. save() writes a clip under a
 * slot name together with the key of the build that made it, and load() returns it only when key,
 * checksum and, if given, clip name all agree; otherwise the caller gets nothing and makes the
 * clip again. The last tests cover the keys themselves, which are derived from the running
 * program's file. Each fixture test works in a temporary folder of its own.
 */
#include "platform/audio/ClipCache.h"

#include "platform/core/Log.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using platform::AudioClip;
using platform::ClipCache;

namespace {

class ClipCacheTest : public testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep test programs running side by side out of each other's
        // folders. The removal below clears what an aborted run with the same id may have left.
        m_folder =
            fs::temp_directory_path() / ("ng-clip-cache-" + std::to_string(::getpid()) + "-" +
                                         testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
        platform::Log::startCapture();
    }
    void TearDown() override {
        platform::Log::stopCapture();
        fs::remove_all(m_folder);
    }

    static AudioClip stereoClip() {
        // Three stereo frames that include both ends of the 16-bit range, so a conversion on the
        // way to disk and back would show.
        return AudioClip("music/menu", 22050, 2, std::vector<std::int16_t>{1, -1, 32767, -32768, 0, 7});
    }
    fs::path fileOf(std::string_view slot) const { return m_folder / (std::string(slot) + ".clip"); }

    std::string readFile(const fs::path& file) const {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void writeFile(const fs::path& file, const std::string& bytes) const {
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before load() opens it. Truncating matters for the cases where the damaged content
        // is shorter than the original.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }

    fs::path m_folder;
};

TEST_F(ClipCacheTest, AKeptClipComesBackSampleForSample) {
    const ClipCache cache(m_folder, "build-1");
    ASSERT_TRUE(cache.save("music", stereoClip()));
    const auto kept = cache.load("music", "music/menu");
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->name(), "music/menu");
    EXPECT_EQ(kept->sampleRate(), 22050);
    EXPECT_EQ(kept->channels(), 2);
    // Held in a variable because begin() and end() must come from the same clip; two calls of
    // stereoClip() would give iterators into two different ones.
    const AudioClip original = stereoClip();
    EXPECT_TRUE(std::equal(original.samples().begin(), original.samples().end(), kept->samples().begin(),
                           kept->samples().end()));
    // Only the clip's file is left: the temporary one was renamed into place.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 1);
}

TEST_F(ClipCacheTest, AClipOfAnotherBuildOrNotYetMadeIsMadeAfreshWithoutALogLine) {
    ASSERT_TRUE(ClipCache(m_folder, "build-1").save("music", stereoClip()));
    // A key from another build and a slot that was never filled are ordinary misses, so neither
    // may be reported as damage.
    EXPECT_FALSE(ClipCache(m_folder, "build-2").load("music").has_value());
    EXPECT_FALSE(ClipCache(m_folder, "build-1").load("never-kept").has_value());
    EXPECT_FALSE(platform::Log::capturedContains("damaged"));
}

TEST_F(ClipCacheTest, ADamagedFileIsLoggedAndNotUsed) {
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        const char* said;
    };
    // The start of the file is judged before the checksum: content that does not begin like a clip
    // file is \"not a clip file\", while a changed bit or a missing half passes that step and
    // fails the checksum. The foreign text is long on purpose, so it is refused for what it says
    // and not for being short.
    const std::vector<Case> cases = {
        {"one sample flipped", [](std::string& b) { b[b.size() - 40] ^= 0x10; }, "checksum does not match"},
        {"cut short", [](std::string& b) { b.resize(b.size() / 2); }, "checksum does not match"},
        {"empty", [](std::string& b) { b.clear(); }, "not a clip file"},
        {"another file", [](std::string& b) { b = "RIFF....WAVEfmt and then much more than a digest"; },
         "not a clip file"},
    };
    const ClipCache cache(m_folder, "build-1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Saved again in each round, so one case's damage does not carry over into the next.
        ASSERT_TRUE(cache.save("music", stereoClip()));
        std::string bytes = readFile(fileOf("music"));
        c.damage(bytes);
        writeFile(fileOf("music"), bytes);
        platform::Log::startCapture();
        EXPECT_FALSE(cache.load("music").has_value());
        EXPECT_TRUE(platform::Log::capturedContains(c.said));
        EXPECT_TRUE(platform::Log::capturedContains("the clip is made afresh"));
    }
}

TEST_F(ClipCacheTest, AFileHoldingAnotherClipThanTheSlotExpectsIsNotUsed) {
    const ClipCache cache(m_folder, "build-1");
    ASSERT_TRUE(cache.save("music", stereoClip()));
    // The file is intact and its key matches; just the name the caller expects differs. Callers
    // that leave the name out, as several tests here do, skip this check.
    EXPECT_FALSE(cache.load("music", "music/boss").has_value());
    EXPECT_TRUE(platform::Log::capturedContains("holds \"music/menu\""));
}

TEST_F(ClipCacheTest, TwoProgramsSharingAFolderKeepASetEachAndARebuildReplacesItsOwn) {
    // The third argument is the path of the program. It separates the two caches: both use the
    // slot \"music\" in one folder, yet each has a file of its own.
    const ClipCache game(m_folder, "game|1", "/opt/nightguard/bin/nightguard");
    const ClipCache tests(m_folder, "tests|1", "/build/game_content_tests");
    ASSERT_TRUE(game.save("music", stereoClip()));
    ASSERT_TRUE(tests.save("music", stereoClip()));
    EXPECT_TRUE(game.load("music").has_value());
    EXPECT_TRUE(tests.load("music").has_value());

    // Same path, new key: the old file no longer counts, and saving writes over it instead of
    // adding a third. That is why two files remain at the end, and why a folder does not grow with
    // each rebuild.
    const ClipCache rebuiltGame(m_folder, "game|2", "/opt/nightguard/bin/nightguard");
    EXPECT_FALSE(rebuiltGame.load("music").has_value());
    ASSERT_TRUE(rebuiltGame.save("music", stereoClip()));
    EXPECT_TRUE(rebuiltGame.load("music").has_value());
    EXPECT_TRUE(tests.load("music").has_value());
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 2);
}

TEST_F(ClipCacheTest, SlotNamesNeverLeaveTheFolder) {
    const ClipCache cache(m_folder, "build-1");
    ASSERT_TRUE(cache.save("../../escape/music", stereoClip()));
    for (const auto& entry : fs::directory_iterator(m_folder))
        EXPECT_EQ(entry.path().parent_path(), m_folder);
    // Loading has to turn the slot into a file name exactly as saving did, or an unusual slot
    // would be written and then not found again.
    EXPECT_TRUE(cache.load("../../escape/music").has_value());
}

TEST_F(ClipCacheTest, AFolderThatCannotBeMadeRefusesTheSaveOnceLogged) {
    // A plain file stands where a parent folder would be needed. This blocks creating the folder
    // even for root, which taking away permissions would not.
    std::ofstream(fs::temp_directory_path() / ("ng-plain-file-" + std::to_string(::getpid()))) << "x";
    const fs::path blocked =
        fs::temp_directory_path() / ("ng-plain-file-" + std::to_string(::getpid())) / "sound";
    const ClipCache cache(blocked, "build-1");
    EXPECT_FALSE(cache.save("music", stereoClip()));
    EXPECT_FALSE(cache.load("music").has_value());
    EXPECT_TRUE(platform::Log::capturedContains("cannot be written"));
    // The file lies outside m_folder, so TearDown does not remove it.
    fs::remove(blocked.parent_path());
}

TEST(ClipCacheKey, TheRunningProgramHasAKeyThatStaysTheSameWhileItRuns) {
    const std::string key = ClipCache::keyOfThisProgram();
    EXPECT_FALSE(key.empty());
    EXPECT_EQ(key, ClipCache::keyOfThisProgram());
}

TEST(ClipCacheKey, OnlyAKeyOfAProgramFileThatIsGoneSaysSo) {
    const std::string gone = "/no/such/folder/nightguard";
    // A key reads path, size and time, separated by '|'. Since a path may contain that sign, the
    // fields are taken from the right: \"/no/such|folder/nightguard|123|-45\" gives time -45, size
    // 123 and the rest as path. A key counts as gone only if it is complete, both numbers parse,
    // the path is absolute and no file is there; anything doubtful is answered with false. A
    // program rebuilt since still exists, so its old key is not gone either.
    struct Case {
        std::string key;
        bool gone;
        const char* why;
    } cases[] = {
        {ClipCache::keyOfThisProgram(), false, "the running program"},
        {gone + "|123|1700000000", true, "a removed build tree"},
        {"/no/such|folder/nightguard|123|-45", true, "a '|' in the path, a time before 1970"},
        {ClipCache::pathOfThisProgram() + "|1|2", false, "the program is there, rebuilt since"},
        {"no/such/nightguard|123|45", false, "not an absolute path"},
        {gone + "|12x|45", false, "the size is not a number"},
        {gone + "|123|", false, "no time"},
        {gone + "|123", false, "one field short"},
        {"gone", false, "another kind of key"},
        {"", false, "no key"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClipCache::keyOfAGoneProgram(c.key), c.gone) << c.why << ": " << c.key;
}

} // namespace
