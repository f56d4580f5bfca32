// The menu's sprites are laid out on the first pages, so a window's menu waits for no other.
#include "game/content/Content.h"
#include "game/content/StartupScene.h"
#include "game/content/sound/SoundRecipes.h"
#include "game/flow/SceneNames.h"
#include "game/profile/ProfileFile.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClips.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/SpriteAtlas.h"
#include "tests/game/content/GameRuntime.h"
#include "tests/support/AtlasTestAccess.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>
#include <string>

TEST(MenuPages, TheLoaderAndTheMenuLookUpOnlySpritesOnTheScreensPages) {
    GameRuntime content;
    platform::TestRuntime& rt = content.rt;
    platform::AtlasTestAccess::forgetLookUps(); // what tests before this one showed
    platform::SpriteAtlas::layOut(1.0f);
    const int screenPages = platform::SpriteAtlas::screenPageCount();
    const int pages = static_cast<int>(platform::SpriteAtlas::pages().size());
    ASSERT_GE(screenPages, 2) << "the loader's page and the menu's";
    ASSERT_GT(pages, screenPages + 1);
    ASSERT_TRUE(rt.loadScene(game::kStartupScene));
    ASSERT_TRUE(
        rt.stepUntil([] { return platform::SceneManager::activeSceneName() == game::kMenuScene; }, 120));
    rt.stepFrames(30);
    for (int p = screenPages; p < pages; ++p)
        EXPECT_FALSE(platform::SpriteAtlas::pageWanted(p))
            << "the menu draws a sprite on page " << p << ": add it to the next screen's list";

    // A level's sprites are elsewhere: its load asks for pages beyond them.
    ASSERT_TRUE(rt.loadScene("Level-1"));
    rt.stepFrames(2);
    bool later = false;
    for (int p = screenPages; p < pages; ++p)
        later = later || platform::SpriteAtlas::pageWanted(p);
    EXPECT_TRUE(later);
}
