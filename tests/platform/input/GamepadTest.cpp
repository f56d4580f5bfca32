/*
 * Checks the Gamepad state the game reads, fed either by SDL virtual joysticks or by injected
 * values. A test plugs a pad in, changes a button or axis through SDL, then steps a frame so that
 * the InputSystem registered with the engine can pick the change up. Down edges last one frame,
 * while held state stays until released. Gamepad and Input are static, so the fixture resets them
 * around each test and unplugs the virtual pads it finds.
 */
#include "platform/input/Gamepad.h"

#include "platform/input/Input.h"
#include "tests/support/TestRuntime.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace platform;

namespace {

/// Pads made by SDL's virtual joystick driver: real SDL game controllers with the standard layout
/// (button i is SDL_CONTROLLER_BUTTON i, axis i is SDL_CONTROLLER_AXIS i).
class GamepadTest : public ::testing::Test {
  protected:
    // Devices must be started before a pad is plugged in. A failed ASSERT here makes gtest skip
    // the test body, so no test runs without them.
    void SetUp() override {
        ASSERT_TRUE(Gamepad::startDevices());
        Input::reset();
        rt.engine().addSystem(input);
    }
    void TearDown() override {
        // input is declared after rt and is therefore destroyed first, so it is taken out of the
        // engine while both are still alive.
        rt.engine().removeSystem(input);
        // Counts downwards because detaching a device shifts the indices of those after it; going
        // up would skip some.
        for (int index = SDL_NumJoysticks() - 1; index >= 0; --index)
            if (SDL_JoystickIsVirtual(index))
                SDL_JoystickDetachVirtual(index);
        rt.stepFrame();
        Input::reset();
        Gamepad::stopDevices();
    }

    /// Plugs a pad in; returns its device index.
    int plug(const char* name) {
        // Value initialisation leaves the fields not set below at zero or null. The version is
        // needed, as SDL refuses a description whose version it does not know.
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = name;
        return SDL_JoystickAttachVirtualEx(&desc);
    }
    // SDL finds only joysticks that are open, so a non-null result also shows that the pad has
    // been opened. Device indices change as pads come and go; instance ids do not.
    static SDL_Joystick* joystickOf(std::int32_t instanceId) {
        return SDL_JoystickFromInstanceID(instanceId);
    }

    TestRuntime rt;
    InputSystem input;
};

TEST_F(GamepadTest, APluggedPadPlaysAndItsButtonsHaveOneDownEdge) {
    ASSERT_GE(plug("Pad One"), 0);
    // Plugging in alone changes nothing for the game: the pad appears when the next frame is
    // stepped.
    EXPECT_FALSE(Gamepad::connected());
    rt.stepFrame();
    ASSERT_TRUE(Gamepad::connected());
    SDL_Joystick* pad = joystickOf(Gamepad::playingId());
    ASSERT_NE(pad, nullptr);

    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    rt.stepFrame();
    EXPECT_TRUE(Gamepad::getButton(PadButton::a));
    EXPECT_TRUE(Gamepad::getButtonDown(PadButton::a));
    EXPECT_TRUE(Gamepad::usedThisFrame());
    rt.stepFrame();
    EXPECT_TRUE(Gamepad::getButton(PadButton::a));
    EXPECT_FALSE(Gamepad::getButtonDown(PadButton::a));
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
    rt.stepFrame();
    EXPECT_FALSE(Gamepad::getButton(PadButton::a));
}

TEST_F(GamepadTest, SticksReadWithYUpAndTriggersAsHeldPastHalfway) {
    plug("Pad One");
    rt.stepFrame();
    SDL_Joystick* pad = joystickOf(Gamepad::playingId());
    ASSERT_NE(pad, nullptr);
    // SDL's stick up is negative; the game's up is positive.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    // -32767 mirrors the 32767 above, so after the sign change both axes should read a full 1.0.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY, -32767);
    // A virtual trigger spans the whole axis range, -32768 at rest: -16384 is a quarter pulled.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -16384);
    rt.stepFrame();
    EXPECT_FLOAT_EQ(Gamepad::rightStick().x, 1.0f);
    EXPECT_FLOAT_EQ(Gamepad::rightStick().y, 1.0f);
    // (-16384 + 32768) / 65535 is about 0.25, below the halfway mark, so the trigger is not yet
    // held.
    EXPECT_NEAR(Gamepad::axis(PadAxis::rightTrigger), 0.25f, 0.01f);
    EXPECT_FALSE(Gamepad::triggerHeld(PadAxis::rightTrigger));
    // (30000 + 32768) / 65535 is about 0.96, well past halfway.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
    rt.stepFrame();
    EXPECT_TRUE(Gamepad::triggerHeld(PadAxis::rightTrigger));
    EXPECT_TRUE(Gamepad::triggerDown(PadAxis::rightTrigger));
    rt.stepFrame();
    EXPECT_TRUE(Gamepad::triggerHeld(PadAxis::rightTrigger));
    EXPECT_FALSE(Gamepad::triggerDown(PadAxis::rightTrigger));
}

TEST_F(GamepadTest, TheOldestPadPlaysAndTheNextTakesOverWhenItIsUnplugged) {
    const int first = plug("Pad One");
    rt.stepFrame();
    const std::int32_t firstId = Gamepad::playingId();
    plug("Pad Two");
    rt.stepFrame();
    ASSERT_EQ(Gamepad::count(), 2);
    EXPECT_EQ(Gamepad::playingId(), firstId);

    // The second pad's buttons do not play.
    SDL_Joystick* second = nullptr;
    // Searches by instance id, the one thing known about the first pad that does not depend on its
    // place in the device list.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) != firstId)
            second = joystickOf(SDL_JoystickGetDeviceInstanceID(i));
    ASSERT_NE(second, nullptr);
    SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_X, 1);
    rt.stepFrame();
    EXPECT_FALSE(Gamepad::getButton(PadButton::x));

    SDL_JoystickDetachVirtual(first);
    rt.stepFrame();
    EXPECT_EQ(Gamepad::count(), 1);
    EXPECT_NE(Gamepad::playingId(), firstId);
    // The X pressed earlier is still down on the second pad. One frame makes that pad the playing
    // one, and the test allows it another before expecting the button.
    rt.stepFrame();
    EXPECT_TRUE(Gamepad::getButton(PadButton::x));

    // With the first pad gone the indices have closed up, so the remaining pad is now device 0.
    SDL_JoystickDetachVirtual(0);
    rt.stepFrame();
    EXPECT_FALSE(Gamepad::connected());
    EXPECT_FALSE(Gamepad::getButton(PadButton::x));
}

TEST_F(GamepadTest, AnInjectedPadHoldsWhatItWasToldUntilReset) {
    // No device is plugged in: injection alone must make a pad count as connected, and it holds
    // without being repeated each frame.
    Gamepad::injectButton(PadButton::start, true);
    Gamepad::injectAxis(PadAxis::leftX, -0.8f);
    rt.stepFrame();
    EXPECT_TRUE(Gamepad::connected());
    EXPECT_TRUE(Gamepad::getButtonDown(PadButton::start));
    EXPECT_FLOAT_EQ(Gamepad::leftStick().x, -0.8f);
    rt.stepFrame();
    EXPECT_TRUE(Gamepad::getButton(PadButton::start));
    EXPECT_FALSE(Gamepad::getButtonDown(PadButton::start));
    // One reset of Input must also clear the injected pad, which is why SetUp and TearDown can
    // rely on it.
    Input::reset();
    rt.stepFrame();
    EXPECT_FALSE(Gamepad::connected());
    EXPECT_FALSE(Gamepad::getButton(PadButton::start));
}

} // namespace
