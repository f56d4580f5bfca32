/*
 * Checks a first start, a start with a chosen config, and a restart. The first two tests run the
 * whole program and read the files it leaves in the data directory. The last one builds the
 * runtime inside the test process instead, because it has to click buttons and look at the music
 * source between frames; it imitates the restart by clearing the settings, loading them from their
 * file and loading the menu again.
 */
#include "game/audio/MusicController.h"
#include "game/audio/SoundController.h"
#include "game/content/Content.h"
#include "game/content/sound/SoundRecipes.h"
#include "game/profile/ProfileFile.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Json.h"
#include "platform/core/Settings.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "tests/e2e/GameRun.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestRuntime.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Binary mode keeps the bytes as they are on every platform, which the byte-for-byte comparisons
// need. A file that can't be opened gives an empty string.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(Startup, FreshInstallReachesTheMenuAndCreatesTheFiveProfileFilesFromTheirSeeds) {
    e2e::TempDir dir;
    const auto run = e2e::runGame({"--headless", "--frames", "90", "--data-dir", dir.path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("loading scene \"Startup\""), std::string::npos);
    EXPECT_NE(run.output.find("loading scene \"Menu\""), std::string::npos) << run.output;

    const auto seeds = platform::Resources::assetsDir() / "Files";
    struct Case {
        const char* file;
        const char* seed;
    };
    // Each case has two names because a profile file and its seed can be spelled differently, as
    // the abilities pair is.
    const Case cases[] = {{"level.json", "level.json"},
                          {"player-stats.json", "player-stats.json"},
                          {"player-abilites.json", "player-abilities.json"},
                          {"weapon.json", "weapon.json"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(std::filesystem::exists(dir.path() / c.file)) << c.file;
        // Quitting writes the stats back in the store's own layout, so the content is compared.
        EXPECT_EQ(platform::Json::parse(readFile(dir.path() / c.file)),
                  platform::Json::parse(readFile(seeds / c.seed)))
            << c.file;
    }
    // The fifth file is compared with a literal: a new wallet is the plain digit 0.
    EXPECT_EQ(readFile(dir.path() / "coin.dat"), "0");
}

TEST(Startup, AConfigGivenOnTheCommandLineDecidesHowTheWalletIsKept) {
    e2e::TempDir dir;
    const auto config = dir.path() / "enciphered.json";
    // Only CoinManager is listed under stores, so the wallet alone should change its form while
    // the level file stays as its seed.
    std::ofstream(config) << R"({"cipher": {"passphrase": "abcde123", "salt": "00112233445566778899aabbcc"},
        "stores": {"CoinManager": {"clearFile": false, "encrypted": true}}})";
    const auto data = dir.path() / "data";
    const auto run = e2e::runGame(
        {"--headless", "--frames", "5", "--config", config.string(), "--data-dir", data.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string coins = readFile(data / "coin.dat");
    // Base64 turns every 3 bytes, or a started 3, into 4 characters: a 16-byte block makes 6
    // groups, so 24 characters.
    EXPECT_EQ(coins.size(), 24u) << coins; // one enciphered block in Base64, not the digit 0
    EXPECT_EQ(readFile(data / "level.json"),
              readFile(platform::Resources::assetsDir() / "Files" / "level.json")); // not listed: plain
}

TEST(Startup, MusicSwitchedOffInTheMenuStaysOffAfterARestart) {
    // The audio is declared before the runtime and is therefore destroyed after it. Sounds, config
    // and content are all registered before the startup scene loads, since that scene leads
    // straight on to the menu.
    platform::Audio audio({.silent = true});
    game::sound::registerAll();
    game::loadDefaultConfigIfNeeded();
    platform::TestRuntime rt;
    game::registerContent();
    ASSERT_TRUE(rt.loadScene(game::kStartupScene));
    // 120 frames is the limit for the startup scene to hand over to the menu; the steps after it
    // let the menu's objects run before they are looked at.
    ASSERT_TRUE(rt.stepUntil([] { return platform::SceneManager::activeSceneName() == "Menu"; }, 120));
    rt.stepFrames(3);
    ASSERT_TRUE(game::MusicController::s);
    EXPECT_TRUE(game::MusicController::s->audio->isPlaying());

    platform::SceneObject* settingsButton = platform::SceneObject::findByName("Settings");
    ASSERT_NE(settingsButton, nullptr);
    ASSERT_TRUE(settingsButton->getBehaviour<platform::UiButton>()->click());
    rt.stepFrame(); // the page opens; its switches start
    platform::SceneObject* musicButton = platform::SceneObject::findByName("Music Button");
    ASSERT_NE(musicButton, nullptr);
    ASSERT_TRUE(musicButton->getBehaviour<platform::UiButton>()->click());
    rt.stepFrame();
    EXPECT_FALSE(game::MusicController::s->audio->isPlaying());
    EXPECT_TRUE(musicButton->child(1)->activeSelf()); // the off sign

    // A restart reads the settings file again; the menu comes up silent with its off sign.
    platform::TestAccess::resetSettings();
    // The values in memory were just cleared, so the 1 checked next has to come from the file. The
    // setting records "off": 1 is silent, 0 is playing.
    platform::Settings::load();
    EXPECT_EQ(platform::Settings::getInt("Music"), 1);
    ASSERT_TRUE(platform::SceneManager::loadScene("Menu"));
    rt.stepFrames(3);
    EXPECT_TRUE(game::MusicController::s->disable);
    EXPECT_FALSE(game::MusicController::s->audio->isPlaying());
    platform::SceneObject::findByName("Settings")->getBehaviour<platform::UiButton>()->click();
    rt.stepFrame();
    // Looked up anew, because the earlier pointer belongs to the menu from before the reload.
    platform::SceneObject* again = platform::SceneObject::findByName("Music Button");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->child(1)->activeSelf());
}
