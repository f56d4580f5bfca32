/*
 * Clicks menu and level buttons in a simulated runtime and checks which scene ends up active,
 * which level is selected, whether a quit was asked for and what the quit wrote to disk. The
 * fixture registers marker scenes, puts a scene controller beside the stores and builds a ready
 * button for a given action. Loads run over several frames, so a test clicks, lets them finish
 * with settle() and only then reads the active scene. Stores and controller are reached through
 * static pointers, which lets a test set up the same objects the buttons work on.
 */
#include "game/audio/SoundController.h"
#include "game/flow/ActionOnClick.h"
#include "game/flow/ExitOnClick.h"
#include "game/flow/LoadSceneOnClick.h"
#include "game/flow/QuitSave.h"
#include "game/flow/SceneController.h"
#include "game/flow/SceneLoads.h"
#include "game/player/PlayerManager.h"
#include "game/profile/CoinManager.h"
#include "game/profile/LevelManager.h"
#include "game/weapons/WeaponManager.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/UiButton.h"
#include "tests/support/StoresFixture.h"

#include <fstream>
#include <sstream>

using Action = game::ActionOnClick::ActionClick;
using platform::SceneManager;
using platform::SceneObject;

namespace {

/// The stores and a scene loader, with every scene the buttons name registered as a marker.
class ButtonsFixture : public screentest::StoresFixture {
  protected:
    void SetUp() override {
        // No "Level-16" is registered, so a Next that stepped past 15 would have no scene to go
        // to.
        for (const char* name : {"Menu", "Level-Menu", "1", "Level-2", "Level-15"})
            SceneManager::registerScene(name, [](platform::Scene& s) { s.createRoot("Marker"); });
        StoresFixture::SetUp();
        spawn("SceneController").addBehaviour<game::SceneController>();
        // A load the controller begins on its first frame has to finish here, or the first click
        // of a test would meet a running load and be refused.
        settle();
    }
    /// Lets any load run to its end.
    void settle() { rt.stepFrames(2 * SceneManager::kAsyncLoadFrames); }
    // The action kind is set before the frame is stepped, so it is in place when the behaviour
    // starts, and the object is ready to click on return.
    game::ActionOnClick& action(Action a) {
        SceneObject& o = spawn("Action");
        o.addBehaviour<platform::UiButton>();
        auto& b = o.addBehaviour<game::ActionOnClick>();
        b.actionClick = a;
        rt.stepFrame();
        return b;
    }
    game::LevelManager& levels() { return *game::LevelManager::s; }
    // A file that cannot be opened gives an empty string, so a missing save shows up as a failed
    // comparison in the test.
    std::string readData(const char* name) const {
        std::ifstream in(rt.dataDir() / name);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

} // namespace

// The two buttons fall back to different scenes at level 15: the action goes to "Menu", the
// loading button to "Level-Menu". Neither may raise the selected level to 16.
TEST_F(ButtonsFixture, NextPastTheLastLevelGoesBackToTheMenusAndKeepsTheLevel) {
    levels().selectedLevel = 15;
    action(Action::Next).click();
    settle();
    EXPECT_EQ(SceneManager::activeSceneName(), "Menu");
    EXPECT_EQ(levels().selectedLevel, 15);

    SceneObject& o = spawn("Next Level");
    auto& load = o.addBehaviour<game::LoadSceneOnClick>();
    load.loadNextLevel = true;
    load.loadSelectedLevel = true; // the next level wins
    rt.stepFrame();
    EXPECT_EQ(load.targetScene(), "Level-Menu");
    load.OnClick();
    // The button waits half a second between click and load, so 0.6 s is enough to see the new
    // scene.
    rt.stepSeconds(0.6f);
    EXPECT_EQ(SceneManager::activeSceneName(), "Level-Menu");
    EXPECT_EQ(levels().selectedLevel, 15);
}

TEST_F(ButtonsFixture, NextBeforeTheLastLevelSelectsAndLoadsIt) {
    // Selected level 1 becomes 2 and the scene is "Level-2": the number and the scene name have to
    // move together.
    levels().selectedLevel = 1;
    action(Action::Next).click();
    settle();
    EXPECT_EQ(levels().selectedLevel, 2);
    EXPECT_EQ(SceneManager::activeSceneName(), "Level-2");
}

TEST_F(ButtonsFixture, MainMenuStartsOneLoadAndAsksForTheTitlePage) {
    // Starting from the other page proves that the click itself asks for the title page.
    game::SceneController::s->menu = game::SceneController::Menu::LevelMenu;
    game::ActionOnClick& b = action(Action::MainMenu);
    b.click();
    EXPECT_TRUE(SceneManager::isLoading());
    // No frame has run since the first click, so its load is still going when this one arrives.
    b.click();
    EXPECT_FALSE(rt.logged("refused")) << "a second press starts nothing, not even a refused load";
    EXPECT_EQ(game::SceneController::s->menu, game::SceneController::Menu::MainMenu);
    settle();
    EXPECT_EQ(SceneManager::activeSceneName(), "Menu");
}

TEST_F(ButtonsFixture, EveryLoadIsRefusedWhileAnotherRuns) {
    ASSERT_TRUE(game::loadSceneAsyncOnce("Level-2"));
    // The level menu's Play, Temp and Escape all go through this guard or the loader's.
    EXPECT_FALSE(game::loadSceneAsyncOnce("Menu"));
    EXPECT_FALSE(game::loadSceneOnce("Menu"));
    // This call hands back no result to check, so its refusal is read from the log. Ending in
    // "Level-2" then shows that the refused requests were not queued for later.
    game::SceneController::s->loadLevelName("Menu");
    EXPECT_TRUE(rt.logged("refused"));
    settle();
    EXPECT_EQ(SceneManager::activeSceneName(), "Level-2");
}

TEST_F(ButtonsFixture, GoToLevelOneLoadsTheSceneNamedOne) {
    // The scene is called plain "1"; a name built like "Level-2" would not be found here.
    action(Action::goTolevel1).click();
    settle();
    EXPECT_EQ(SceneManager::activeSceneName(), "1");
}

TEST_F(ButtonsFixture, TheSoundButtonsSignFollowsTheSoundPlayer) {
    auto& player = spawn("Sound").addBehaviour<game::SoundController>();
    player.disableSound();
    SceneObject& o = spawn("Sound Button");
    SceneObject& sign = o.createChild("Off");
    sign.setActive(false);
    o.addBehaviour<platform::UiButton>();
    auto& b = o.addBehaviour<game::ActionOnClick>();
    b.actionClick = Action::soundOnOff;
    rt.stepFrame();
    EXPECT_TRUE(sign.activeSelf());
    // The player is switched on directly, so the click has to read its present state to hide the
    // sign.
    player.enableSound();
    b.click();
    EXPECT_FALSE(sign.activeSelf());
    EXPECT_FALSE(player.disable) << "the action shows the sign, it switches nothing";
}

TEST_F(ButtonsFixture, ExitWithoutAskingQuitsAtOnce) {
    SceneObject& o = spawn("Exit");
    o.addBehaviour<platform::UiButton>();
    auto& exit = o.addBehaviour<game::ExitOnClick>();
    rt.stepFrame();
    exit.click();
    EXPECT_TRUE(platform::Runtime::quitRequested());
}

TEST_F(ButtonsFixture, QuittingMidLevelKeepsTheCoinsAndXpPickedUp) {
    game::CoinManager::c->totalCoins += 37; // pick-ups change the wallet without saving
    game::PlayerManager::p->addXP(50);
    game::saveProfileOnQuit();
    EXPECT_EQ(readData("coin.dat"), "37");
    EXPECT_NE(readData("player-stats.json").find("\"XP\": 50"), std::string::npos);
}

TEST_F(ButtonsFixture, QuittingRightAfterABuyWritesTheCatalogueAtOnce) {
    // No frame runs between the buy and the quit, so a write put off to a later frame would be
    // missing from the file.
    game::WeaponManager::s->buyWeapon("Uzi");
    game::saveProfileOnQuit();
    const std::string file = readData("weapon.json");
    const auto uzi = file.find("\"Uzi\"");
    ASSERT_NE(uzi, std::string::npos);
    EXPECT_NE(file.find("\"locked\": false", uzi), std::string::npos);
    // The first "locked": false after the name could belong to a later weapon, so it must also
    // come before the brace that closes this entry.
    EXPECT_LT(file.find("\"locked\": false", uzi), file.find("}", uzi));
}
