// The glyphs made while the window opens are the ones the loader and the menu show first.
#include "game/content/Content.h"
#include "game/content/MenuScenes.h"
#include "game/content/StartupScene.h"
#include "game/content/sound/SoundRecipes.h"
#include "game/flow/SceneNames.h"
#include "game/profile/ProfileFile.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClips.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiText.h"
#include "tests/game/content/GameRuntime.h"
#include "tests/support/TestRuntime.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

/// Every text shown now (active in the hierarchy) in the loaded scenes.
std::vector<platform::TextFace> shownTexts(platform::Engine& engine) {
    // One entry goes in for each text object, so faces repeat when two texts share a size and
    // weight, and the size of the result counts texts rather than distinct faces.
    std::vector<platform::TextFace> faces;
    for (const auto& scene : engine.scenes())
        for (const auto& root : scene->roots()) {
            // A fresh list for each root keeps texts of an earlier root from being added to the
            // faces twice.
            std::vector<platform::UiText*> texts;
            root->getBehavioursInChildren(texts);
            for (const platform::UiText* text : texts)
                faces.push_back({text->bold, text->fontSize});
        }
    return faces;
}

// The check runs one way: a prepared face that nothing shows passes, while a shown face must equal
// a prepared one. It uses EXPECT, so one run names every missing face.
void expectAllPrepared(const std::vector<platform::TextFace>& shown, const char* where) {
    const std::vector<platform::TextFace> prepared = game::firstScreenTexts();
    for (const platform::TextFace& face : shown)
        EXPECT_NE(std::find(prepared.begin(), prepared.end(), face), prepared.end())
            << where << " shows a text of size " << face.fontSize << (face.bold ? " bold" : "")
            << " whose glyphs are not made while the window opens";
}

} // namespace

TEST(FirstScreenTexts, CoverEveryTextTheLoaderAndTheMenuShowFirst) {
    GameRuntime content;
    platform::TestRuntime& rt = content.rt;
    ASSERT_TRUE(rt.loadScene(game::kStartupScene));
    rt.stepFrame(); // the hand-over begins: the loader shows
    const std::vector<platform::TextFace> loader = shownTexts(rt.engine());
    EXPECT_GE(loader.size(), 2u) << "the title and the progress line";
    expectAllPrepared(loader, "the loader");

    // The condition holds once the menu is the active scene; the two frames after it let the new
    // scene step before its texts are gathered.
    ASSERT_TRUE(
        rt.stepUntil([] { return platform::SceneManager::activeSceneName() == game::kMenuScene; }, 120));
    rt.stepFrames(2);
    const std::vector<platform::TextFace> menu = shownTexts(rt.engine());
    // An empty list would pass expectAllPrepared without comparing anything, so a minimum count is
    // required first.
    EXPECT_GE(menu.size(), 3u);
    expectAllPrepared(menu, "the menu");
}
