/*
 * Checks when the notice about unsaved progress is on screen: hidden while the data folder works,
 * visible when the folder is unusable from the start, and visible once a save fails mid-run. Each
 * test runs the start-up scene through to the menu with silent audio, then reads whether the
 * notice's text object is active. What differs is the state of the data folder and whether it is
 * spoiled before or after start-up.
 */
#include "game/content/Content.h"
#include "game/content/sound/SoundRecipes.h"
#include "game/profile/CoinManager.h"
#include "game/profile/ProfileFile.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Storage.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiText.h"
#include "tests/support/TestRuntime.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

/// The real start-up scene on to the menu, with the notice looked up by its path.
class SaveNotice : public testing::Test {
  protected:
    void SetUp() override {
        if (!platform::AudioClips::has(game::sound::kMenuMusic))
            game::sound::registerAll();
        game::loadDefaultConfigIfNeeded();
        game::registerContent();
    }
    // One test redirects the storage folder, which is shared static state, so it is pointed back
    // while rt still exists.
    void TearDown() override { platform::Storage::setDataDir(rt.dataDir()); }

    bool startToMenu() {
        return rt.loadScene(game::kStartupScene) &&
               rt.stepUntil([] { return platform::SceneManager::activeSceneName() == "Menu"; }, 120);
    }
    platform::SceneObject* noticeText() {
        platform::SceneObject* root = platform::SceneObject::findByName("SaveNotice");
        return root ? root->find("Overlay/Text") : nullptr;
    }
    /// A folder that can never be made: it would sit below a plain file.
    fs::path impossibleFolder() {
        // The temporary stream closes at the end of this statement, so the plain file is on disk
        // before the path below it is used.
        std::ofstream(rt.dataDir() / "plain-file") << "x";
        return rt.dataDir() / "plain-file" / "data";
    }

    platform::Audio audio{{.silent = true}};
    platform::TestRuntime rt;
};

TEST_F(SaveNotice, StaysHiddenWhileProgressIsSaved) {
    ASSERT_TRUE(startToMenu());
    ASSERT_NE(noticeText(), nullptr);
    EXPECT_FALSE(noticeText()->activeInHierarchy());
}

TEST_F(SaveNotice, ShowsInEverySceneWhenTheDataDirectoryCannotBeWritten) {
    platform::Storage::setDataDir(impossibleFolder());
    ASSERT_FALSE(platform::Storage::writable());
    ASSERT_TRUE(startToMenu());
    ASSERT_NE(noticeText(), nullptr);
    EXPECT_TRUE(noticeText()->activeInHierarchy());
    EXPECT_EQ(noticeText()->getBehaviour<platform::UiText>()->text(), "progress cannot be saved");
}

TEST_F(SaveNotice, ShowsOnceASaveFailsDuringTheRun) {
    ASSERT_TRUE(startToMenu());
    ASSERT_FALSE(noticeText()->activeInHierarchy());
    // The folder goes away and a plain file takes its name: the next save cannot land.
    fs::remove_all(rt.dataDir());
    // A file can take this name only because the whole folder was removed first.
    std::ofstream(rt.dataDir()) << "x";
    game::CoinManager::c->addCoins(5);
    rt.stepFrame();
    EXPECT_TRUE(noticeText()->activeInHierarchy());
    // The plain file has to go before a folder of the same name can be made, which leaves TearDown
    // a real directory again.
    fs::remove(rt.dataDir());
    fs::create_directories(rt.dataDir());
}

} // namespace
