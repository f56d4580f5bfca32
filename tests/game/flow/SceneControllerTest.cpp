/*
 * Follows the scene loader from its first frame through later loads and checks its overlay,
 * progress text, held frames, frame rate and time scale. The fixture loads a start scene whose
 * root carries the loader, which begins loading "Menu" on its first frame. The loader survives the
 * scene change, so tests go on using it through its static pointer. A second request is refused
 * while a load runs, so a test that wants another load to go through first lets "Menu" finish.
 */
#include "game/flow/SceneController.h"

#include "platform/core/Settings.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Display.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiText.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

using game::SceneController;

TEST(SceneLoader, ProgressLineShowsTheUnclampedPercentage) {
    struct Case {
        float loadProgress;
        const char* line;
    };
    // The loader divides the load's progress by 0.9, which is "ready".
    const Case cases[] = {{0.0f, "loading...0%"},
                          {0.45f, "loading...50%"},
                          {0.9f, "loading...100%"},
                          {0.5f, "loading...55%"},
                          {0.95f, "loading...105%"}};
    // The percentage is cut, not rounded: 0.5 / 0.9 is 0.555..., shown as 55. Nor is it limited at
    // the top: 0.95 / 0.9 is 1.055..., shown as 105.
    for (const auto& c : cases)
        EXPECT_EQ(SceneController::progressLine(c.loadProgress / 0.9f), c.line);
}

namespace {

class Loader : public testing::Test {
  protected:
    void SetUp() override {
        platform::SceneManager::registerScene("Loader Test Start", [](platform::Scene& scene) {
            auto& root = scene.createRoot("SceneController");
            root.addBehaviour<SceneController>();
            auto& overlay = root.createChild("Loader");
            overlay.addBehaviour<platform::Canvas>();
            auto& line = overlay.createChild("Progress");
            // Only the text is wired up here; the loader comes by its canvas itself.
            root.getBehaviour<SceneController>()->progressText = &line.addBehaviour<platform::UiText>();
        });
        platform::SceneManager::registerScene("Menu",
                                              [](platform::Scene& scene) { scene.createRoot("Menu Root"); });
        platform::SceneManager::registerScene("Level-3",
                                              [](platform::Scene& scene) { scene.createRoot("Level"); });
        ASSERT_TRUE(rt.loadScene("Loader Test Start"));
    }
    SceneController& loader() { return *SceneController::s; }
    platform::TestRuntime rt;
};

} // namespace

TEST_F(Loader, FirstStartLoadsMenuBehindTheOverlayAndHidesItAfterwards) {
    EXPECT_FALSE(loader().canvas->activeSelf()); // hidden at creation
    rt.stepFrame();                              // first start: the load begins
    EXPECT_TRUE(loader().canvas->activeSelf());
    EXPECT_EQ(loader().levelName, "Menu");
    // Only the start of the line is checked, as the percentage depends on how far the load has
    // come.
    EXPECT_EQ(loader().progressText->text().rfind("loading...", 0), 0u);
    ASSERT_TRUE(rt.stepUntil([] { return platform::SceneManager::activeSceneName() == "Menu"; }, 120));
    // The overlay is still to be taken down after the new scene becomes active, so a few more
    // frames run before the check.
    rt.stepFrames(2);
    EXPECT_FALSE(loader().canvas->activeSelf());
    EXPECT_FALSE(loader().operation);
    EXPECT_EQ(loader().progressText->text(), "loading...100%");
}

TEST_F(Loader, TheHandOverShowsOnlyTheLoadersFirstFrameAndLaterLoadsShowEveryFrame) {
    using platform::Display;
    // With a rate of 50 set beforehand, the test can tell that the loader puts back the rate it
    // found.
    platform::Time::targetFrameRate = 50;
    rt.stepFrame(); // the hand-over begins: this frame shows the loader
    EXPECT_FALSE(Display::holdingFrames());
    // Holding begins with the second frame, so the loader's own picture has been shown once by
    // then.
    rt.stepFrame();
    EXPECT_TRUE(Display::holdingFrames());
    EXPECT_EQ(platform::Time::targetFrameRate, 0); // held frames are not paced
    ASSERT_TRUE(rt.stepUntil([] { return platform::SceneManager::activeSceneName() == "Menu"; }, 120));
    rt.stepFrame(); // the menu's first frame is shown
    EXPECT_FALSE(Display::holdingFrames());
    EXPECT_EQ(platform::Time::targetFrameRate, 50);

    loader().loadLevel("Level-3");
    int held = 0;
    // The loop ends when the loader drops its operation; the limit of 120 frames keeps a stuck
    // load from hanging the test.
    for (int frame = 0; loader().operation && frame < 120; ++frame) {
        rt.stepFrame();
        held += Display::holdingFrames() ? 1 : 0;
    }
    EXPECT_EQ(platform::SceneManager::activeSceneName(), "Level-3");
    EXPECT_EQ(held, 0);
    EXPECT_EQ(platform::Time::targetFrameRate, 50);
}

TEST_F(Loader, ALoaderDestroyedWhileHoldingFramesLetsThemGo) {
    rt.stepFrames(2);
    ASSERT_TRUE(platform::Display::holdingFrames());
    // The load is still under way and no other loader is left to release the frames, so
    // destruction has to do it. Otherwise the display would stay held.
    platform::SceneObject::destroy(&loader().object());
    rt.stepFrame();
    EXPECT_FALSE(platform::Display::holdingFrames());
}

TEST_F(Loader, SceneLeftWhilePausedComesUpWithTimeRunning) {
    // Thirty frames let the first load finish, so the request below is not refused.
    rt.stepFrames(30);
    // Time stands still when the load is asked for, so the load must also get through without game
    // time.
    platform::Time::timeScale = 0.0f;
    loader().loadLevel("Level-3");
    ASSERT_TRUE(rt.stepUntil([] { return platform::SceneManager::activeSceneName() == "Level-3"; }, 120));
    EXPECT_FLOAT_EQ(platform::Time::timeScale, 1.0f);

    // A load that bypasses the loader gets the reset too, without the overlay.
    platform::Time::timeScale = 0.0f;
    platform::SceneManager::loadSceneAsync("Menu");
    ASSERT_TRUE(rt.stepUntil([] { return platform::SceneManager::activeSceneName() == "Menu"; }, 120));
    EXPECT_FLOAT_EQ(platform::Time::timeScale, 1.0f);
    EXPECT_FALSE(loader().canvas->activeSelf());
}

TEST_F(Loader, SecondLoadDuringALoadIsRefusedWithALogLine) {
    rt.stepFrame();
    loader().loadLevelName("Level-3");
    // The name must stay as it was: a refused request may not overwrite the one being loaded.
    EXPECT_EQ(loader().levelName, "Menu");
    EXPECT_TRUE(rt.logged("load of \"Level-3\" refused"));
    ASSERT_TRUE(rt.stepUntil([] { return platform::SceneManager::activeSceneName() == "Menu"; }, 120));
}

TEST_F(Loader, UnknownSceneIsRefusedAndTheOverlayGoesAway) {
    rt.stepFrame();
    ASSERT_TRUE(rt.stepUntil([] { return platform::SceneManager::activeSceneName() == "Menu"; }, 120));
    rt.stepFrames(2);
    // Overlay and operation are checked without another frame, so the refusal must have cleared
    // both before the call returns.
    loader().loadLevelName("Level-99");
    EXPECT_FALSE(loader().canvas->activeSelf());
    EXPECT_FALSE(loader().operation);
    EXPECT_TRUE(rt.logged("unknown scene \"Level-99\""));
}

TEST_F(Loader, ADuplicateLoaderDestroysItselfAndTheFirstKeepsRunning) {
    SceneController* first = &loader();
    auto& dup = platform::SceneObject::spawn(std::make_unique<platform::SceneObject>("Second"));
    dup.addBehaviour<SceneController>();
    // The Ref turns empty when its object is destroyed, while the plain reference would be left
    // dangling.
    platform::Ref<platform::SceneObject> dupRef(&dup);
    rt.stepFrame();
    EXPECT_FALSE(dupRef);
    EXPECT_EQ(SceneController::s.get(), first);
    EXPECT_EQ(platform::Settings::getInt("Rate"), 0);
}
