#include "game/Comfort.h"
#include "game/Controls.h"
#include "game/content/Content.h"
#include "game/content/MenuScenes.h"
#include "game/content/sound/SoundRecipes.h"
#include "game/flow/GameController.h"
#include "game/flow/PopupWindow.h"
#include "game/flow/SceneController.h"
#include "game/profile/ProfileFile.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Settings.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>
#include <string>

using game::Comfort;
using game::GameAction;
using game::KeyBindings;
using platform::Input;
using platform::Key;
using platform::SceneManager;
using platform::UiSystem;

namespace {

/// The real game from its start-up scene, with input and the UI's clicks in the frame.
class Pages : public testing::Test {
  protected:
    void SetUp() override {
        if (!platform::AudioClips::has(game::sound::kMenuMusic))
            game::sound::registerAll();
        game::loadDefaultConfigIfNeeded();
        game::registerContent();
        Input::reset();
        rt.engine().addSystem(input);
        rt.engine().addSystem(ui);
    }
    void TearDown() override {
        game::SceneController::firstScene = game::kMenuScene;
        rt.engine().removeSystem(ui);
        rt.engine().removeSystem(input);
        Input::reset();
    }
    bool startIn(const std::string& first) {
        game::SceneController::firstScene = first;
        return rt.loadScene(game::kStartupScene) &&
               rt.stepUntil([&] { return SceneManager::activeSceneName() == first; }, 120) &&
               (rt.stepFrames(2), true);
    }
    void press(Key key) {
        Input::injectKey(key, true);
        rt.stepFrame();
        Input::injectKey(key, false);
        rt.stepFrame();
    }
    std::string text(const std::string& path) {
        const platform::SceneObject* o = UiSystem::findPath(path);
        const auto* t = o ? o->getBehaviourInChildren<platform::UiText>() : nullptr;
        return t ? std::string(t->text()) : "<none>";
    }
    bool click(const std::string& path) {
        const bool clicked = ui.clickPath(path);
        rt.stepFrame();
        return clicked;
    }

    platform::Audio audio{{.silent = true}};
    platform::TestRuntime rt;
    platform::InputSystem input;
    UiSystem ui;
};

constexpr const char* kPanel = "Canvas/Controls Menu/Panel/";
constexpr const char* kComfortPanel = "Canvas/Comfort Menu/Panel/";

} // namespace

TEST_F(Pages, AKeyIsReboundByPressingItAndKeptInTheStore) {
    ASSERT_TRUE(startIn("Controls Menu"));
    const std::string jump = std::string(kPanel) + "Key Jump";
    EXPECT_EQ(text(jump), "W");
    ASSERT_TRUE(click(jump));
    EXPECT_EQ(text(jump), "PRESS A KEY");
    press(Key::Space);
    EXPECT_EQ(text(jump), "Space");
    EXPECT_EQ(KeyBindings::key(GameAction::jump), Key::Space);
    EXPECT_EQ(platform::Settings::getInt("Key Jump"), static_cast<int>(Key::Space));
}

TEST_F(Pages, AKeyOfAnotherActionIsRefusedWithAMessageAndEscapeKeepsTheOldKey) {
    ASSERT_TRUE(startIn("Controls Menu"));
    const std::string jump = std::string(kPanel) + "Key Jump";
    click(jump);
    press(Key::D);
    EXPECT_EQ(KeyBindings::key(GameAction::jump), Key::W);
    EXPECT_EQ(text(jump), "W");
    EXPECT_EQ(text(std::string(kPanel) + "Message"), "D is already used for Right");

    // Escape while waiting gives up the wait and does not leave the page.
    click(jump);
    press(Key::Escape);
    rt.stepFrames(40);
    EXPECT_EQ(SceneManager::activeSceneName(), "Controls Menu");
    EXPECT_EQ(KeyBindings::key(GameAction::jump), Key::W);
    EXPECT_EQ(text(jump), "W");
}

TEST_F(Pages, ResetToDefaultsPutsEveryKeyBackAndTheButtonsShowIt) {
    KeyBindings::bind(GameAction::left, Key::J);
    KeyBindings::bind(GameAction::grenade, Key::G);
    ASSERT_TRUE(startIn("Controls Menu"));
    EXPECT_EQ(text(std::string(kPanel) + "Key Left"), "J");
    click(std::string(kPanel) + "Reset");
    rt.stepFrame();
    EXPECT_EQ(text(std::string(kPanel) + "Key Left"), "A");
    EXPECT_EQ(text(std::string(kPanel) + "Key Grenade"), "Q");
    EXPECT_EQ(KeyBindings::key(GameAction::grenade), Key::Q);
}

TEST_F(Pages, TheComfortPageStepsPercentagesAndFlipsSwitches) {
    ASSERT_TRUE(startIn("Comfort Menu"));
    const std::string less = std::string(kComfortPanel) + "Screen Shake Less";
    for (int i = 0; i < 3; ++i)
        click(less);
    EXPECT_FLOAT_EQ(Comfort::shake(), 0.7f);
    EXPECT_EQ(text(std::string(kComfortPanel) + "Screen Shake Value"), "70 %");
    for (int i = 0; i < 12; ++i)
        click(std::string(kComfortPanel) + "Hit Flash More");
    EXPECT_FLOAT_EQ(Comfort::hitFlash(), 1.0f); // never past 100 %

    const std::string assist = std::string(kComfortPanel) + "Aim Assist Switch";
    EXPECT_EQ(text(assist), "OFF");
    click(assist);
    EXPECT_TRUE(Comfort::aimAssist());
    EXPECT_EQ(text(assist), "ON");
}

TEST_F(Pages, EscapeClosesThePopupThenTheOpenPageBeforeAskingToQuit) {
    ASSERT_TRUE(startIn("Menu"));
    platform::SceneObject* title = UiSystem::findPath("Canvas/Main Menu");
    platform::SceneObject* settings = UiSystem::findPath("Canvas/Settings Menu");
    ASSERT_TRUE(title && settings);
    click("Canvas/Main Menu/Settings");
    ASSERT_TRUE(settings->activeSelf());
    press(Key::Escape);
    EXPECT_FALSE(settings->activeSelf());
    EXPECT_TRUE(title->activeSelf());
    press(Key::Escape); // the title menu asks whether to quit...
    ASSERT_TRUE(game::PopupWindow::s && game::PopupWindow::s->isOpen());
    press(Key::Escape); // ...and Escape again closes the question
    EXPECT_FALSE(game::PopupWindow::s->isOpen());
    EXPECT_EQ(SceneManager::activeSceneName(), "Menu");
}

TEST_F(Pages, ALevelPausesWhenTheWindowLosesFocusUnlessTheSettingIsOff) {
    ASSERT_TRUE(startIn("Level-1"));
    using State = game::GameController::State;
    for (bool pauses : {true, false}) {
        Comfort::setSwitch(Comfort::kPauseOnFocusLossKey, pauses);
        game::GameController::s->state = State::play;
        Input::setFocused(false);
        rt.stepFrame();
        EXPECT_EQ(game::GameController::s->state, pauses ? State::pause : State::play);
        Input::setFocused(true);
        rt.stepFrame();
    }
}

TEST_F(Pages, TheBoundPauseKeyPausesALevelAndTheOldOneNoLonger) {
    ASSERT_TRUE(startIn("Level-1"));
    using State = game::GameController::State;
    KeyBindings::bind(GameAction::pause, Key::P);
    game::GameController::s->state = State::play;
    press(Key::Escape);
    EXPECT_EQ(game::GameController::s->state, State::play);
    press(Key::P);
    EXPECT_EQ(game::GameController::s->state, State::pause);
}

TEST_F(Pages, TheSafePaletteReachesTheSamplesAndALevelsHealthBar) {
    ASSERT_TRUE(startIn("Comfort Menu"));
    const auto colourOf = [](const std::string& path) {
        const platform::SceneObject* o = UiSystem::findPath(path);
        const auto* image = o ? o->getBehaviour<platform::UiImage>() : nullptr;
        return image ? image->color : platform::Color{};
    };
    EXPECT_EQ(colourOf(std::string(kComfortPanel) + "Health Sample"), platform::Color::hex(0xe5484d));
    click(std::string(kComfortPanel) + "Colour-Blind Safe Colours Switch");
    rt.stepFrame();
    EXPECT_EQ(colourOf(std::string(kComfortPanel) + "Health Sample"), platform::Color::hex(0x56b4e9));
    EXPECT_EQ(colourOf(std::string(kComfortPanel) + "Damage Sample"), platform::Color::hex(0xe69f00));

    game::SceneController::s->loadLevelName("Level-1");
    ASSERT_TRUE(rt.stepUntil([] { return SceneManager::activeSceneName() == "Level-1"; }, 240));
    game::GameController::s->state = game::GameController::State::play; // the HUD shows in play
    rt.stepFrames(3);
    EXPECT_EQ(colourOf("Canvas/Panels/Play Panel/Health Bar/Fill"), platform::Color::hex(0x56b4e9));
}
