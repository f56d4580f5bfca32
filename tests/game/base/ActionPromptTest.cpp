// Prompts follow the device in hand: the bound key, the pad's button, or nothing for touch,
// switching in the frame after another device is used, and showing a rebinding at once.
#include "game/ActionPrompt.h"

#include "platform/core/Settings.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "tests/support/TestRuntime.h"

#include <SDL.h>
#include <gtest/gtest.h>

using game::ActionPrompt;
using game::GameAction;
using game::KeyBindings;
using game::promptText;
using namespace platform;

namespace {

class Prompts : public testing::Test {
  protected:
    Prompts() {
        Input::reset();
        rt.engine().addSystem(input);
        auto root = std::make_unique<SceneObject>("Canvas");
        root->addBehaviour<Canvas>();
        auto badge = std::make_unique<SceneObject>("Prompt");
        m_badge = &badge->addBehaviour<UiImage>();
        auto label = std::make_unique<SceneObject>("Text");
        m_text = &label->addBehaviour<UiText>("");
        badge->addChild(std::move(label));
        badge->addBehaviour<ActionPrompt>().action = GameAction::grenade;
        root->addChild(std::move(badge));
        SceneObject::spawn(std::move(root));
        rt.stepFrame();
    }
    ~Prompts() override { Input::reset(); }

    /// A frame in which the mouse's left button goes down (and one in which it comes up).
    void clickMouse() {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = 0;
        Input::handleEvent(e);
        rt.stepFrame();
        e.type = SDL_MOUSEBUTTONUP;
        Input::handleEvent(e);
        rt.stepFrame();
    }

    TestRuntime rt;
    InputSystem input;
    UiImage* m_badge = nullptr;
    UiText* m_text = nullptr;
};

} // namespace

TEST(PromptText, NamesTheBoundKeyThePadButtonOrNothingForTouch) {
    TestRuntime rt; // a fresh settings store: the default keys
    struct Case {
        GameAction action;
        InputDevice device;
        const char* text;
    } cases[] = {
        {GameAction::grenade, InputDevice::keyboard, "Q"},
        {GameAction::switchWeapon, InputDevice::keyboard, "TAB"},
        {GameAction::pause, InputDevice::keyboard, "ESC"},
        {GameAction::grenade, InputDevice::controller, "Y"},
        {GameAction::mine, InputDevice::controller, "B"},
        {GameAction::shield, InputDevice::controller, "LT"},
        {GameAction::reload, InputDevice::controller, "X"},
        {GameAction::jump, InputDevice::touch, ""},
        {GameAction::shield, InputDevice::touch, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(promptText(c.action, c.device), c.text) << KeyBindings::label(c.action);
}

TEST_F(Prompts, FollowTheLastDeviceUsedFromTheNextFrame) {
    EXPECT_EQ(Input::lastDevice(), InputDevice::keyboard); // before anything is used
    EXPECT_EQ(m_text->text(), "Q");

    Gamepad::injectButton(PadButton::y, true);
    rt.stepFrame();
    EXPECT_EQ(Input::lastDevice(), InputDevice::controller);
    rt.stepFrame(); // the prompt is drawn after the frame's input
    EXPECT_EQ(m_text->text(), "Y");
    EXPECT_TRUE(m_badge->enabled());

    // A button still held is no new use: a finger now takes over.
    Input::injectTouch(7, TouchPhase::began, {640, 360});
    rt.stepFrame();
    EXPECT_EQ(Input::lastDevice(), InputDevice::touch);
    EXPECT_FALSE(m_badge->enabled());
    EXPECT_FALSE(m_text->enabled());
    Input::injectTouch(7, TouchPhase::ended, {640, 360});
    rt.stepFrames(2);

    // The mouse goes with the keyboard.
    clickMouse();
    EXPECT_EQ(Input::lastDevice(), InputDevice::keyboard);
    EXPECT_TRUE(m_badge->enabled());
    EXPECT_EQ(m_text->text(), "Q");

    // A stick pushed off its rest is a use of the pad; a key press takes it back.
    Gamepad::injectButton(PadButton::y, false);
    Gamepad::injectAxis(PadAxis::leftX, 0.9f);
    rt.stepFrame();
    EXPECT_EQ(Input::lastDevice(), InputDevice::controller);
    Input::injectKey(Key::D, true);
    rt.stepFrame();
    EXPECT_EQ(Input::lastDevice(), InputDevice::keyboard);
    EXPECT_EQ(m_text->text(), "Q");
}

TEST_F(Prompts, ARebindingShowsInThePromptAtOnce) {
    ASSERT_EQ(KeyBindings::bind(GameAction::grenade, Key::G), KeyBindings::BindResult::bound);
    rt.stepFrame();
    EXPECT_EQ(m_text->text(), "G");
    KeyBindings::resetToDefaults();
    rt.stepFrame();
    EXPECT_EQ(m_text->text(), "Q");
}

TEST_F(Prompts, DeviceUseIsCountedByFrame) {
    Input::injectKey(Key::A, true);
    rt.stepFrame();
    Input::injectKey(Key::A, false);
    Input::injectKey(Key::B, true);
    rt.stepFrame();
    Gamepad::injectButton(PadButton::a, true);
    rt.stepFrame();
    rt.stepFrame(); // held, not used again
    EXPECT_EQ(Input::framesUsed(InputDevice::keyboard), 2);
    EXPECT_EQ(Input::framesUsed(InputDevice::controller), 1);
    EXPECT_EQ(Input::framesUsed(InputDevice::touch), 0);
}
