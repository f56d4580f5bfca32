// The title menu's idle fight: when it starts, what ends it, and that it leaves the profile as
// it found it.
#include "game/content/Content.h"
#include "game/content/sound/SoundRecipes.h"
#include "game/flow/GameController.h"
#include "game/flow/SceneController.h"
#include "game/player/PlayerManager.h"
#include "game/profile/CoinManager.h"
#include "game/profile/ProfileFile.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClips.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/Input.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

namespace {

// Runs the game from its start-up scene to the settled title menu before each test, so the idle
// count is measured from there.
class AttractMode : public testing::Test {
  protected:
    void SetUp() override {
        // Clips can outlive one test's fixture, so they are registered only when missing.
        if (!platform::AudioClips::has(game::sound::kMenuMusic))
            game::sound::registerAll();
        game::loadDefaultConfigIfNeeded();
        game::registerContent();
        platform::Input::reset();
        rt.engine().addSystem(input);
        ASSERT_TRUE(rt.loadScene(game::kStartupScene));
        // The scene's name alone is not enough: a scene operation may still be running, and the
        // idle time should start after it.
        ASSERT_TRUE(
            rt.stepUntil([] { return scene() == "Menu" && !game::SceneController::s->operation; }, 240));
    }
    // The engine must let go of input here, because input is declared after rt and so is destroyed
    // before it.
    void TearDown() override {
        rt.engine().removeSystem(input);
        platform::Input::reset();
    }
    static std::string scene() { return std::string(platform::SceneManager::activeSceneName()); }
    // One frame down and one frame up, so the game sees both the press and the release.
    void press() {
        platform::Input::injectKey(platform::Key::Space, true);
        rt.stepFrame();
        platform::Input::injectKey(platform::Key::Space, false);
        rt.stepFrame();
    }
    bool settlesIn(const char* name) {
        return rt.stepUntil([&] { return scene() == name && !game::SceneController::s->operation; }, 240);
    }

    // Declared first, so audio exists before the runtime and outlives it.
    platform::Audio audio{{.silent = true}};
    platform::TestRuntime rt;
    platform::InputSystem input;
};

} // namespace

TEST_F(AttractMode, TwentyIdleSecondsStartTheFightAndAKeyPutsTheCountBackToNothing) {
    rt.stepSeconds(15.0f);
    press();
    rt.stepSeconds(15.0f); // 30 s on the menu, but only 15 since the key
    EXPECT_EQ(scene(), "Menu");
    // 15 + 6 = 21 s since the key, just past the twenty.
    rt.stepSeconds(6.0f);
    ASSERT_TRUE(settlesIn("Attract"));
    // The bot starts the fight.
    ASSERT_TRUE(rt.stepUntil([] { return game::gameStateIs(game::GameController::State::play); }, 900));
}

TEST_F(AttractMode, AnyPressEndsTheFightAndTheProfileIsAsBefore) {
    const double coins = game::CoinManager::c->totalCoins;
    // A copy, not a reference, so it keeps the values from before the fight.
    const game::PlayerStats stats = game::PlayerManager::p->stats;
    rt.stepSeconds(21.0f);
    ASSERT_TRUE(settlesIn("Attract"));
    ASSERT_TRUE(rt.stepUntil([] { return game::gameStateIs(game::GameController::State::play); }, 900));
    rt.stepSeconds(8.0f);
    // What the fight would hand out: coins picked up and kills' XP, which the fight refuses.
    game::CoinManager::c->totalCoins += 75;
    // Refused at once: the level is compared while the fight still runs, before leaving it could
    // restore anything.
    game::PlayerManager::p->addXP(500);
    EXPECT_EQ(game::PlayerManager::p->stats.level, stats.level);
    press();
    ASSERT_TRUE(settlesIn("Menu"));
    // The 75 coins added by hand must be gone again, so the total is put back on the way out.
    EXPECT_EQ(game::CoinManager::c->totalCoins, coins);
    EXPECT_EQ(game::PlayerManager::p->stats.XP, stats.XP);
    EXPECT_EQ(game::PlayerManager::p->stats.maxLevel, stats.maxLevel);
}

TEST_F(AttractMode, TheFightEndsByItselfAfterItsTimeLimit) {
    rt.stepSeconds(21.0f);
    ASSERT_TRUE(settlesIn("Attract"));
    // No key is pressed here, so only the fight's own limit can bring the menu back.
    rt.stepSeconds(31.0f);
    EXPECT_TRUE(settlesIn("Menu"));
}

TEST_F(AttractMode, TheLevelsStartPanelNeverShowsBehindTheTitle) {
    rt.stepSeconds(21.0f);
    ASSERT_TRUE(settlesIn("Attract"));
    // Gathered over the whole wait, because a panel that flashed up and closed again would be
    // missed by one look at the end.
    bool panelShown = false;
    ASSERT_TRUE(rt.stepUntil(
        [&] {
            // Looked up afresh at each check, since the panel may not exist yet; null counts as
            // not shown.
            const platform::SceneObject* panel = platform::SceneObject::findByName("Start Panel");
            panelShown = panelShown || (panel && panel->activeInHierarchy());
            return game::gameStateIs(game::GameController::State::play);
        },
        900));
    EXPECT_FALSE(panelShown);
    // The title's own page stays up over the fight.
    const platform::SceneObject* title = platform::SceneObject::findByName("Attract Canvas");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->activeInHierarchy());
}
