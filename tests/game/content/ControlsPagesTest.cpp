/*
 * Drives the real menus and levels by injected keys and clicks on UI paths, then compares what the
 * screen shows with the bindings, comfort settings and game state behind it. The Pages fixture
 * owns the runtime and the input and UI systems; its tests start a scene with startIn(), act
 * through press() and click(), and read labels through text(). Settings are reset before each test
 * because they outlive a scene. The thumb-size test also hit-tests points around each reachable
 * button, with the free helpers further down telling a button's own touches from a neighbour's.
 */
#include "game/Comfort.h"
#include "game/Controls.h"
#include "game/content/Content.h"
#include "game/content/MenuScenes.h"
#include "game/content/sound/SoundRecipes.h"
#include "game/flow/GameController.h"
#include "game/flow/PlayScript.h"
#include "game/flow/PopupWindow.h"
#include "game/flow/SceneController.h"
#include "game/profile/ProfileFile.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Settings.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestRuntime.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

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
        // Bindings and comfort settings are the process's: each test starts from the defaults.
        platform::TestAccess::resetSettings();
        Input::reset();
        rt.engine().addSystem(input);
        rt.engine().addSystem(ui);
    }
    // Undoes what outlives the fixture: firstScene is static, so a later test would otherwise
    // start on this one's page. The systems leave the engine before they are destroyed, which
    // happens ahead of rt since they are declared after it.
    void TearDown() override {
        game::SceneController::firstScene = game::kMenuScene;
        rt.engine().removeSystem(ui);
        rt.engine().removeSystem(input);
        Input::reset();
    }
    bool startIn(const std::string& first) {
        game::SceneController::firstScene = first;
        // The comma expression steps two more frames once the scene is active and then yields
        // true. A failed load or a wait that runs out stops the chain before it and gives false.
        return rt.loadScene(game::kStartupScene) &&
               rt.stepUntil([&] { return SceneManager::activeSceneName() == first; }, 120) &&
               (rt.stepFrames(2), true);
    }
    // The key is down for one stepped frame and up for the next, so a second press of the same key
    // is a new press.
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
    // The frame after the click lets the page redraw before the caller reads it; the result still
    // tells whether the click was made.
    bool click(const std::string& path) {
        const bool clicked = ui.clickPath(path);
        rt.stepFrame();
        return clicked;
    }

    // Members are built in this order and destroyed in reverse, so audio outlives the runtime.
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
    // The button is now waiting: the next key goes to the binding and not to the page.
    EXPECT_EQ(text(jump), "PRESS A KEY");
    press(Key::Space);
    EXPECT_EQ(text(jump), "Space");
    EXPECT_EQ(KeyBindings::key(GameAction::jump), Key::Space);
    // The store holds the key's enum value as an int under the action's own name.
    EXPECT_EQ(platform::Settings::getInt("Key Jump"), static_cast<int>(Key::Space));
}

TEST_F(Pages, AKeyOfAnotherActionIsRefusedWithAMessageAndEscapeKeepsTheOldKey) {
    ASSERT_TRUE(startIn("Controls Menu"));
    const std::string jump = std::string(kPanel) + "Key Jump";
    click(jump);
    // D belongs to Right by default, so taking it for Jump would leave one key with two actions.
    press(Key::D);
    EXPECT_EQ(KeyBindings::key(GameAction::jump), Key::W);
    EXPECT_EQ(text(jump), "W");
    EXPECT_EQ(text(std::string(kPanel) + "Message"), "D is already used for Right");

    // Escape while waiting gives up the wait and does not leave the page.
    click(jump);
    press(Key::Escape);
    // Leaving a page takes time, so a scene change wrongly begun by Escape gets 40 frames to show
    // itself.
    rt.stepFrames(40);
    EXPECT_EQ(SceneManager::activeSceneName(), "Controls Menu");
    EXPECT_EQ(KeyBindings::key(GameAction::jump), Key::W);
    EXPECT_EQ(text(jump), "W");
}

TEST_F(Pages, ResetToDefaultsPutsEveryKeyBackAndTheButtonsShowIt) {
    // Bound before the page is opened, so the first label check also shows that the page reads the
    // current bindings and not the defaults.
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
    // Three clicks from 100 % down to 70 % make the step 10 points.
    for (int i = 0; i < 3; ++i)
        click(less);
    EXPECT_FLOAT_EQ(Comfort::shake(), 0.7f);
    EXPECT_EQ(text(std::string(kComfortPanel) + "Screen Shake Value"), "70 %");
    // At ten points a click, twelve clicks cover more than the whole range, so the value must run
    // into its upper end.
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
    // The first Escape closes only the page on top; the title below stays up and no question is
    // asked yet.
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
    // Both settings run in the same level. The first pass leaves it paused, which is why the state
    // goes back to play at the top of each pass.
    for (bool pauses : {true, false}) {
        Comfort::setSwitch(Comfort::kPauseOnFocusLossKey, pauses);
        game::GameController::s->state = State::play;
        Input::setFocused(false);
        rt.stepFrame();
        EXPECT_EQ(game::GameController::s->state, pauses ? State::pause : State::play);
        // Focus comes back for a frame, so the next pass loses it anew.
        Input::setFocused(true);
        rt.stepFrame();
    }
}

TEST_F(Pages, TheBoundPauseKeyPausesALevelAndTheOldOneNoLonger) {
    ASSERT_TRUE(startIn("Level-1"));
    using State = game::GameController::State;
    // Bound with the level already loaded, so the level has to look the key up as it runs and not
    // once at its start.
    KeyBindings::bind(GameAction::pause, Key::P);
    game::GameController::s->state = State::play;
    press(Key::Escape);
    EXPECT_EQ(game::GameController::s->state, State::play);
    press(Key::P);
    EXPECT_EQ(game::GameController::s->state, State::pause);
}

TEST_F(Pages, TheSafePaletteReachesTheSamplesAndALevelsHealthBar) {
    ASSERT_TRUE(startIn("Comfort Menu"));
    // Reads an image's tint by path. A missing object or image gives a default Color, so the
    // lookup never follows a null pointer.
    const auto colourOf = [](const std::string& path) {
        const platform::SceneObject* o = UiSystem::findPath(path);
        const auto* image = o ? o->getBehaviour<platform::UiImage>() : nullptr;
        return image ? image->color : platform::Color{};
    };
    // The ordinary colour is checked first; without it the check after the switch could pass on a
    // palette that never changed.
    EXPECT_EQ(colourOf(std::string(kComfortPanel) + "Health Sample"), platform::Color::hex(0xe5484d));
    click(std::string(kComfortPanel) + "Colour-Blind Safe Colours Switch");
    rt.stepFrame();
    EXPECT_EQ(colourOf(std::string(kComfortPanel) + "Health Sample"), platform::Color::hex(0x56b4e9));
    EXPECT_EQ(colourOf(std::string(kComfortPanel) + "Damage Sample"), platform::Color::hex(0xe69f00));

    // The setting was changed in a menu, so this shows it carries over into a scene loaded
    // afterwards.
    game::SceneController::s->loadLevelName("Level-1");
    ASSERT_TRUE(rt.stepUntil([] { return SceneManager::activeSceneName() == "Level-1"; }, 240));
    game::GameController::s->state = game::GameController::State::play; // the HUD shows in play
    rt.stepFrames(3);
    EXPECT_EQ(colourOf("Canvas/Panels/Play Panel/Health Bar/Fill"), platform::Color::hex(0x56b4e9));
}

namespace {
/// Every button a finger can reach on the screen now: active, on a screen canvas, uncovered at
/// its centre.
std::vector<platform::UiButton*> reachableButtons(const UiSystem& ui) {
    std::vector<platform::UiButton*> found;
    for (platform::Canvas* canvas : platform::Canvas::all()) {
        // Canvases in other render modes are left out, as their buttons are not laid on the screen
        // for a thumb.
        if (canvas->renderMode != platform::Canvas::RenderMode::screen)
            continue;
        std::vector<platform::UiButton*> buttons;
        canvas->object().getBehavioursInChildren(buttons);
        for (platform::UiButton* b : buttons) {
            const auto* face = b->getBehaviour<platform::UiElement>();
            if (!b->isActiveAndEnabled() || !face || !face->raycastTarget)
                continue;
            const platform::UiHit hit = ui.hitTest(face->screenCentre());
            // The hit may land on a label or icon inside the button, so the owner is sought
            // upwards through the parents. If something else covers the centre, the owner is a
            // different button or null and b is left out.
            if (hit && hit.object->getBehaviourInParent<platform::UiButton>() == b)
                found.push_back(b);
        }
    }
    return found;
}

/// A name to tell a button by: its path below its canvas.
std::string pathOf(const platform::SceneObject& o) {
    // Built from the object upwards, each parent's name put in front, and stopped below the object
    // that holds the Canvas. Settings inside Main Menu gives "Main Menu/Settings".
    std::string path = o.name;
    for (const platform::SceneObject* p = o.parent(); p && !p->getBehaviour<platform::Canvas>();
         p = p->parent())
        path = p->name + "/" + path;
    return path;
}
} // namespace

namespace {
// True when one button is the other or lies anywhere above it in the tree. Each walk starts at the
// object itself, so a button is related to itself.
bool related(const platform::UiButton* a, const platform::UiButton* b) {
    // A button on a button (a level box's PLAY on its backing) shares its touches.
    for (const platform::SceneObject* o = &a->object(); o; o = o->parent())
        if (o == &b->object())
            return true;
    for (const platform::SceneObject* o = &b->object(); o; o = o->parent())
        if (o == &a->object())
            return true;
    return false;
}

// The squared distance: it orders points as the true distance does, without a square root.
float distance2(platform::Vec2 a, platform::Vec2 b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}
} // namespace

TEST_F(Pages, EveryButtonOfTheMenusAndTheLevelTakesAThumbOverNinetySixPixels) {
    constexpr float kMin = 96.0f;
    using State = game::GameController::State;
    // Counts buttons over all the screens, so the test cannot pass by finding hardly anything to
    // measure.
    int checked = 0;
    // Every point of the 96-pixel square about a button's centre (its corners, the middles of its
    // sides) answers for it. Where rows sit closer than that (the settings lists), a neighbour may
    // take a point on its own art or nearer its own centre; the thumb's screens (the title, the
    // level's HUD and panels) give every button the whole square (`exclusive`).
    const auto checkScreen = [&](const std::string& where, bool exclusive) {
        const auto buttons = reachableButtons(ui);
        EXPECT_FALSE(buttons.empty()) << where;
        for (platform::UiButton* b : buttons) {
            const auto* face = b->getBehaviour<platform::UiElement>();
            // The area that answers touches, which is measured here in place of the drawn face.
            const UiSystem::HitRect r = UiSystem::hitRect(*face);
            const std::string name = where + ": " + pathOf(b->object());
            // The hundredth of a pixel allows for rounding in the layout's float arithmetic.
            EXPECT_GE(r.hi.x - r.lo.x, kMin - 0.01f) << name;
            EXPECT_GE(r.hi.y - r.lo.y, kMin - 0.01f) << name;
            const platform::Vec2 c = face->screenCentre();
            // 96 * 0.5 - 1 = 47, so the points lie one pixel inside the square's edge, where
            // rounding cannot push them out. A centre at (640, 360) is tested from 593 to 687
            // across and from 313 to 407 down the range of y.
            const float h = kMin * 0.5f - 1.0f;
            for (float dx : {-h, 0.0f, h})
                for (float dy : {-h, 0.0f, h}) {
                    // Points beyond the 1280 by 720 screen are moved back onto it, since no thumb
                    // can land there: a centre at x = 30 would ask for -17 and gets 0.5.
                    const platform::Vec2 p{std::clamp(c.x + dx, 0.5f, 1279.5f),
                                           std::clamp(c.y + dy, 0.5f, 719.5f)};
                    const platform::UiHit hit = ui.hitTest(p);
                    const auto* owner =
                        hit ? hit.object->getBehaviourInParent<platform::UiButton>() : nullptr;
                    // The button itself or one nested with it answered, so the point is good on
                    // every kind of screen.
                    if (owner && related(owner, b))
                        continue;
                    const auto* ownerFace = owner ? owner->getBehaviour<platform::UiElement>() : nullptr;
                    // A point that hits no button has no ownerFace and fails even on a list. With
                    // rows 60 pixels apart, a point 47 towards the next row is 13 from that row's
                    // centre; 169 <= 2209, so the neighbour may have it.
                    const bool fairNeighbour = !exclusive && ownerFace &&
                                               (ownerFace->containsScreenPoint(p) ||
                                                distance2(ownerFace->screenCentre(), p) <= distance2(c, p));
                    EXPECT_TRUE(fairNeighbour) << name << " at " << p.x << "," << p.y << " hits "
                                               << (owner ? pathOf(owner->object()) : std::string("nothing"));
                }
            ++checked;
        }
    };
    ASSERT_TRUE(startIn("Menu"));
    for (const char* scene : {"Menu", "Level-Menu", "Weapon Menu", "Character Menu", "Settings Menu",
                              "Controls Menu", "Comfort Menu"}) {
        ASSERT_TRUE(SceneManager::loadScene(scene)) << scene;
        rt.stepFrames(60); // the pages' tweens settle
        // Among these scenes only the title is held to the whole square; the others may share
        // points between close rows.
        checkScreen(scene, std::string(scene) == "Menu");
        // The settings also open as a page over the title, with no scene load, so that list needs
        // a check of its own.
        if (std::string(scene) == "Menu") {
            click("Canvas/Main Menu/Settings");
            rt.stepFrames(30);
            checkScreen("Menu settings", false);
        }
    }
    // Each panel of a level as the level shows it: a fresh level for each.
    for (State state : {State::start, State::play, State::pause, State::win, State::gameover}) {
        // Going through the menu also keeps the wait below honest: with the last Level-1 still
        // active, its name would match at once and the old level would be measured.
        ASSERT_TRUE(SceneManager::loadScene("Menu")); // out of the last level first
        rt.stepFrame();
        game::SceneController::s->loadLevelName("Level-1");
        ASSERT_TRUE(rt.stepUntil([] { return SceneManager::activeSceneName() == "Level-1"; }, 240));
        rt.stepFrames(2);
        // Set directly, so each panel is reached without playing up to it; the 90 frames after it
        // give the panel time to come in and settle.
        game::GameController::s->state = state;
        rt.stepFrames(90);
        checkScreen(std::string("Level-1 ") + std::string(game::PlayScript::stateName(state)), true);
    }
    EXPECT_GT(checked, 40);
}

TEST_F(Pages, TheLevelsButtonsPromptTheBoundKeysAndARebindingShows) {
    KeyBindings::bind(GameAction::mine, Key::G);
    ASSERT_TRUE(startIn("Level-1"));
    game::GameController::s->state = game::GameController::State::play;
    rt.stepFrames(3);
    const std::string hud = "Canvas/Panels/Play Panel/";
    EXPECT_EQ(text(hud + "Abilities/Button Grenade/Prompt"), "Q");
    EXPECT_EQ(text(hud + "Abilities/Button Mine/Prompt"), "G");
    EXPECT_EQ(text(hud + "Button Reload/Prompt"), "R");
    EXPECT_EQ(text(hud + "Button Jump/Prompt"), "W");
    // Changed while the level is in play, so the prompt has to follow within one frame and not
    // only when the level loads.
    KeyBindings::bind(GameAction::jump, Key::Space);
    rt.stepFrame();
    // The prompt shows the name in capitals, where the controls page writes "Space".
    EXPECT_EQ(text(hud + "Button Jump/Prompt"), "SPACE");
}

TEST_F(Pages, TheControlsPageChoosesTheTouchAimAndALevelShowsTheStickOnlyInStickMode) {
    ASSERT_TRUE(startIn("Controls Menu"));
    const std::string toggle = std::string(kPanel) + "Touch Aim";
    EXPECT_EQ(text(toggle), "DIRECT");
    ASSERT_TRUE(click(toggle));
    EXPECT_EQ(text(toggle), "STICK");
    EXPECT_EQ(game::TouchAim::mode(), game::TouchAimMode::stick);
    EXPECT_EQ(platform::Settings::getInt(game::TouchAim::kKey), 1);

    // Loads a fresh level and tells whether its stick is visible in play. It uses EXPECT and not
    // ASSERT because a lambda that returns a value cannot hold ASSERT, which returns nothing.
    const auto stickShown = [&] {
        EXPECT_TRUE(SceneManager::loadScene("Menu")); // out of any level first
        rt.stepFrame();
        game::SceneController::s->loadLevelName("Level-1");
        EXPECT_TRUE(rt.stepUntil([] { return SceneManager::activeSceneName() == "Level-1"; }, 240));
        game::GameController::s->state = game::GameController::State::play;
        rt.stepFrames(3);
        const platform::SceneObject* stick = UiSystem::findPath("Canvas/Panels/Play Panel/Aim Stick");
        // Asks for the whole hierarchy, since a stick that is on under a hidden panel is not
        // shown. A stick that is not found counts as hidden.
        return stick && stick->activeInHierarchy();
    };
    EXPECT_TRUE(stickShown());
    // The second mode is set in code, so the two results differ by the mode alone and not by the
    // way through the page.
    game::TouchAim::setMode(game::TouchAimMode::direct);
    EXPECT_FALSE(stickShown());
}
