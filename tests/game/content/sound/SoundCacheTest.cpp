// The second start of a build reads its sounds from the cache instead of making them again, and
// gets the very same samples.
#include "game/content/sound/SoundRecipes.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Log.h"
#include "tests/support/TestAccess.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Copies the samples out by clip name, so the result stays valid after the clips are cleared and
// two starts can be compared with ==.
std::map<std::string, std::vector<std::int16_t>> registeredSamples() {
    std::map<std::string, std::vector<std::int16_t>> out;
    for (const platform::AudioClip* clip : platform::AudioClips::all())
        out[clip->name()].assign(clip->samples().begin(), clip->samples().end());
    return out;
}

class SoundCache : public testing::Test {
  protected:
    void SetUp() override {
        const char* previous = std::getenv("NIGHTGUARD_CACHE_DIR");
        // Copied into a string at once, because the pointer from getenv may not survive the setenv
        // below.
        m_previous = previous ? previous : "";
        // The process id keeps test processes running at the same time out of each other's folder.
        m_folder = fs::temp_directory_path() / ("ng-sound-cache-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        ::setenv("NIGHTGUARD_CACHE_DIR", m_folder.c_str(), 1);
        // Clips registered by an earlier test in this process would otherwise still be there when
        // registerAll runs.
        platform::TestAccess::clearClips();
        platform::Log::startCapture();
    }
    void TearDown() override {
        platform::Log::stopCapture();
        platform::TestAccess::clearClips();
        ::setenv("NIGHTGUARD_CACHE_DIR", m_previous.c_str(), 1);
        // Removed last, after the clips are cleared and the variable no longer names this folder.
        fs::remove_all(m_folder);
    }
    fs::path m_folder;
    std::string m_previous;
};

TEST_F(SoundCache, TheSecondStartReadsEveryClipBackUnchangedAndADamagedOneIsMadeAgain) {
    game::sound::registerAll();
    const auto made = registeredSamples();
    ASSERT_FALSE(made.empty());
    EXPECT_TRUE(platform::Log::capturedContains(", 0 of them kept from an earlier run"));

    // Dropping the clips from memory stands in for a new start: the files in the folder are all
    // that remains of the first run.
    platform::TestAccess::clearClips();
    platform::Log::clearCapture();
    game::sound::registerAll();
    EXPECT_TRUE(
        platform::Log::capturedContains(std::to_string(made.size()) + " of them kept from an earlier run"));
    EXPECT_EQ(registeredSamples(), made);

    // A torn file of one song: that song is made again, the rest are read.
    fs::path song;
    // Matched by the end of the file name, so the test does not depend on what comes before it.
    for (const auto& entry : fs::directory_iterator(m_folder))
        if (entry.path().filename().string().ends_with("-music-menu.clip"))
            song = entry.path();
    ASSERT_FALSE(song.empty());
    // Keeping a third leaves a file that exists and opens but is cut short, which must be noticed
    // as damage.
    fs::resize_file(song, fs::file_size(song) / 3);
    platform::TestAccess::clearClips();
    platform::Log::clearCapture();
    game::sound::registerAll();
    EXPECT_TRUE(platform::Log::capturedContains("is damaged"));
    // One fewer than all: with 40 clips made, the log must say "39 of them kept".
    EXPECT_TRUE(platform::Log::capturedContains(std::to_string(made.size() - 1) + " of them kept"));
    EXPECT_EQ(registeredSamples(), made);
}

} // namespace
