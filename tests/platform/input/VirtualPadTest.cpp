// A virtual pad is read back by Gamepad as it was set: sticks with y up, triggers 0..1, buttons.
#include "platform/input/VirtualPad.h"

#include "platform/input/Input.h"
#include "tests/support/TestRuntime.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace platform;

namespace {
class VirtualPadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Gamepad::startDevices());
        Input::reset();
        rt.engine().addSystem(input);
    }
    void TearDown() override {
        rt.engine().removeSystem(input);
        Input::reset();
        Gamepad::stopDevices();
    }
    TestRuntime rt;
    InputSystem input;
};
} // namespace

TEST_F(VirtualPadTest, PlaysOnceItArrivesAndReadsBackWhatItIsSet) {
    auto pad = std::make_unique<VirtualPad>("Test Pad");
    ASSERT_TRUE(pad->ok());
    rt.stepFrame(); // plugged in with the frame's events
    ASSERT_TRUE(Gamepad::connected());
    EXPECT_EQ(Gamepad::playingId(), pad->instanceId());
    EXPECT_FALSE(Gamepad::triggerHeld(PadAxis::rightTrigger)); // triggers start at rest

    pad->setStick(PadAxis::rightX, {0.6f, 0.8f}); // up and to the right
    pad->setAxis(PadAxis::rightTrigger, 1.0f);
    pad->setAxis(PadAxis::leftTrigger, 0.25f);
    pad->setButton(PadButton::y, true);
    rt.stepFrame();
    EXPECT_NEAR(Gamepad::rightStick().x, 0.6f, 0.001f);
    EXPECT_NEAR(Gamepad::rightStick().y, 0.8f, 0.001f);
    EXPECT_TRUE(Gamepad::triggerDown(PadAxis::rightTrigger));
    EXPECT_NEAR(Gamepad::axis(PadAxis::leftTrigger), 0.25f, 0.01f);
    EXPECT_FALSE(Gamepad::triggerHeld(PadAxis::leftTrigger));
    EXPECT_TRUE(Gamepad::getButtonDown(PadButton::y));
    EXPECT_TRUE(Gamepad::usedThisFrame());

    pad->releaseAll();
    rt.stepFrame();
    EXPECT_FALSE(Gamepad::getButton(PadButton::y));
    EXPECT_FALSE(Gamepad::triggerHeld(PadAxis::rightTrigger));
    EXPECT_NEAR(Gamepad::rightStick().y, 0.0f, 0.001f);

    pad.reset(); // unplugged
    rt.stepFrame();
    EXPECT_FALSE(Gamepad::connected());
}

TEST_F(VirtualPadTest, OutlivingTheControllerLayerIsHarmless) {
    auto pad = std::make_unique<VirtualPad>("Late Pad");
    ASSERT_TRUE(pad->ok());
    rt.stepFrame();
    Gamepad::stopDevices(); // as at exit: the window's side goes before the scene
    pad.reset();
    EXPECT_TRUE(Gamepad::startDevices());
}

namespace {
SDL_Event keyDown(SDL_Scancode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.state = SDL_PRESSED;
    return e;
}
} // namespace

TEST_F(VirtualPadTest, WindowlessFramesAskTheDevicesSparinglyYetTakeEveryQueuedEvent) {
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    input.windowlessPumpMs = 3'600'000; // no second ask within this test
    rt.stepFrame();
    const std::uint64_t asked = input.pumps();
    ASSERT_EQ(asked, 1u);

    // Pushed events (a play script's, a test's) are taken the very next frame all the same.
    const SDL_Scancode keys[] = {SDL_SCANCODE_A, SDL_SCANCODE_B, SDL_SCANCODE_C};
    for (SDL_Scancode code : keys) {
        SDL_Event e = keyDown(code);
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        rt.stepFrame();
        EXPECT_TRUE(Input::getKeyDown(static_cast<Key>(code))) << SDL_GetScancodeName(code);
    }
    EXPECT_EQ(input.pumps(), asked);

    // A pad plugged in arrives with the queue, and from then on the devices are asked each frame,
    // so what is set on it is read the next frame.
    auto pad = std::make_unique<VirtualPad>("Sparing Pad");
    ASSERT_TRUE(pad->ok());
    rt.stepFrame();
    ASSERT_TRUE(Gamepad::connected());
    for (PadButton b : {PadButton::a, PadButton::x, PadButton::y}) {
        pad->setButton(b, true);
        rt.stepFrame();
        EXPECT_TRUE(Gamepad::getButtonDown(b)) << static_cast<int>(b);
        pad->setButton(b, false);
    }
    EXPECT_EQ(input.pumps(), asked + 4);

    pad.reset();
    rt.stepFrame();
    EXPECT_FALSE(Gamepad::connected());
    // Unplugged and windowless again: back to sparing asks.
    const std::uint64_t afterPad = input.pumps();
    rt.stepFrame();
    rt.stepFrame();
    EXPECT_EQ(input.pumps(), afterPad);
}
