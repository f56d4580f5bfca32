/*
 * Checks the keyboard, touch, mouse, focus and fullscreen handling behind Input. State enters by
 * three routes: inject calls that show after the next stepped frame, SDL events handed to
 * handleEvent that show at once, and events pushed on SDL's own queue, which the InputSystem
 * drains during a frame. Down and up edges, like touch phases, belong to a single frame, so the
 * place of each stepFrame is part of what a test says. Input is static and outlives the tests, so
 * the fixture resets it before and after each one.
 */
#include "platform/input/Input.h"

#include "platform/input/AppFocus.h"
#include "tests/support/TestRuntime.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <vector>

using namespace platform;

namespace {

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Input::reset();
        rt.engine().addSystem(input);
    }
    void TearDown() override {
        // The engine gives input up before the fixture's members go; input is declared last and so
        // is destroyed first.
        rt.engine().removeSystem(input);
        Input::reset();
    }

    TestRuntime rt;
    InputSystem input;
};

// Builds a key event as SDL would deliver it. The state field is derived from the type so the two
// cannot disagree, and repeat is 1 only for the presses SDL generates while a key is held.
SDL_Event keyEvent(Uint32 type, SDL_Scancode code, Uint16 mod = 0, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

} // namespace

TEST_F(InputTest, KeyCountsAsPressedOnlyInTheFrameItWentDown) {
    Input::injectKey(Key::W, true);
    rt.stepFrame();
    EXPECT_TRUE(Input::getKeyDown(Key::W));
    EXPECT_TRUE(Input::getKey(Key::W));
    EXPECT_FALSE(Input::getKeyDown(Key::A));

    rt.stepFrame();
    EXPECT_FALSE(Input::getKeyDown(Key::W)) << "the press belongs to one frame";
    EXPECT_TRUE(Input::getKey(Key::W));

    Input::injectKey(Key::W, false);
    rt.stepFrame();
    EXPECT_TRUE(Input::getKeyUp(Key::W));
    EXPECT_FALSE(Input::getKey(Key::W));
    rt.stepFrame();
    EXPECT_FALSE(Input::getKeyUp(Key::W));
}

TEST_F(InputTest, HeldKeyRepeatsAreNotNewPresses) {
    // The frame is stepped before the event, since handleEvent takes effect in the current frame
    // and a step afterwards would already end the down edge.
    rt.stepFrame();
    Input::handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_D));
    EXPECT_TRUE(Input::getKeyDown(Key::D));
    rt.stepFrame();
    Input::handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_D, 0, 1));
    EXPECT_FALSE(Input::getKeyDown(Key::D));
    EXPECT_TRUE(Input::getKey(Key::D));
}

TEST_F(InputTest, TouchesStayInTheOrderTheyBeganWithTheirPhases) {
    Input::injectTouch(101, TouchPhase::began, {10, 10});
    Input::injectTouch(102, TouchPhase::began, {20, 20});
    rt.stepFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::touch(0).position, (Vec2{10, 10}));
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::began);
    // Finger ids are small numbers handed out by Input, separate from the ids 101 and 102 given by
    // the source.
    EXPECT_EQ(Input::touch(0).fingerId, 0);
    EXPECT_EQ(Input::touch(1).fingerId, 1);

    Input::injectTouch(103, TouchPhase::began, {30, 30});
    // Arrives after touch 103 began, so finger id 0 is still taken at that moment and the new
    // touch gets 2.
    Input::injectTouch(101, TouchPhase::ended, {11, 11});
    Input::injectTouch(102, TouchPhase::moved, {25, 20});
    rt.stepFrame();
    ASSERT_EQ(Input::touchCount(), 3);
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::ended);
    EXPECT_EQ(Input::touch(1).phase, TouchPhase::moved);
    // From (20, 20) to (25, 20) is a step of (5, 0).
    EXPECT_EQ(Input::touch(1).deltaPosition, (Vec2{5, 0}));
    EXPECT_EQ(Input::touch(2).phase, TouchPhase::began);
    EXPECT_EQ(Input::touch(2).fingerId, 2);

    // The ended touch is gone; the others keep their order and rest.
    Input::injectTouch(104, TouchPhase::began, {40, 40});
    rt.stepFrame();
    ASSERT_EQ(Input::touchCount(), 3);
    // The list closes up when the ended touch leaves, so index 0 is now the touch with finger id
    // 1. A touch must be followed by its fingerId, not by its index.
    EXPECT_EQ(Input::touch(0).position, (Vec2{25, 20}));
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::stationary);
    EXPECT_EQ(Input::touch(1).position, (Vec2{30, 30}));
    EXPECT_EQ(Input::touch(2).position, (Vec2{40, 40}));
    EXPECT_EQ(Input::touch(2).fingerId, 0) << "a new touch takes the lowest free finger id";
}

TEST_F(InputTest, TouchThatBeginsAndEndsInOneFrameIsSeenBeganThenEnded) {
    Input::injectTouch(7, TouchPhase::began, {5, 5});
    // Both phases arrive before one frame. The end is held back to the next frame, otherwise code
    // that polls once a frame would never see the tap begin.
    Input::injectTouch(7, TouchPhase::ended, {6, 5});
    rt.stepFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::began);
    rt.stepFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::ended);
    rt.stepFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, MouseIsOneTouchButTheMouseEventsMadeFromTouchesAreIgnored) {
    rt.stepFrame();
    SDL_Event fromTouch{};
    fromTouch.type = SDL_MOUSEBUTTONDOWN;
    // SDL marks the mouse events it makes from touches with this id. Counting them too would turn
    // one finger into two touches.
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    fromTouch.button.button = SDL_BUTTON_LEFT;
    Input::handleEvent(fromTouch);
    EXPECT_EQ(Input::touchCount(), 0);

    SDL_Event mouse = fromTouch;
    mouse.button.which = 0;
    mouse.button.x = 640;
    mouse.button.y = 180;
    Input::handleEvent(mouse);
    ASSERT_EQ(Input::touchCount(), 1);
    // Window y grows downwards; screen points grow upwards.
    EXPECT_EQ(Input::touch(0).position, (Vec2{640, 540}));

    SDL_Event right = mouse;
    right.button.button = SDL_BUTTON_RIGHT;
    Input::handleEvent(right);
    // The count stays at the left button's one touch: a right click adds none.
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, WindowPointsMapThroughTheLetterbox) {
    // A 1600x720 window shows the 16:9 screen 1280 wide with 160-pixel bars on each side.
    Input::setViewport({160, 0, 1280, 720, 1600, 720});
    struct Case {
        float wx, wy;
        Vec2 screen;
    };
    // Here a window pixel equals a screen point, so only the bar and the flip matter: (1440, 0)
    // becomes (1440 - 160, 720 - 0) = (1280, 720). The last case lies in the left bar and gives x
    // = -160, so points outside the screen are not clamped.
    for (const Case& c : {Case{160, 720, {0, 0}}, Case{1440, 0, {1280, 720}}, Case{800, 360, {640, 360}},
                          Case{0, 360, {-160, 360}}}) {
        EXPECT_EQ(Input::windowToScreen(c.wx, c.wy), c.screen) << c.wx << "," << c.wy;
    }
    // A touch arrives as a fraction of the window.
    rt.stepFrame();
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 3;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    Input::handleEvent(finger);
    ASSERT_EQ(Input::touchCount(), 1);
    // Half of 1600 is 800, less the 160 bar is 640; a quarter of 720 is 180, flipped to 540.
    EXPECT_EQ(Input::touch(0).position, (Vec2{640, 540}));
}

TEST_F(InputTest, LosingFocusReleasesKeysCancelsTouchesAndTellsListenersOnce) {
    std::vector<bool> told;
    const int id = AppFocus::addListener([&](bool focused) { told.push_back(focused); });
    Input::injectKey(Key::D, true);
    Input::injectTouch(1, TouchPhase::began, {1, 1});
    rt.stepFrame();

    Input::setFocused(false);
    // The repeated call must change nothing; the listener list checked below would otherwise hold
    // false twice.
    Input::setFocused(false);
    // No frame is stepped in between: losing focus releases keys and cancels touches immediately.
    EXPECT_FALSE(Input::getKey(Key::D));
    EXPECT_TRUE(Input::getKeyUp(Key::D));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::canceled);

    // Nothing reaches the game while the window is away.
    Input::injectKey(Key::A, true);
    Input::injectTouch(2, TouchPhase::began, {2, 2});
    rt.stepFrame();
    EXPECT_FALSE(Input::getKey(Key::A));
    // Zero covers two things: the canceled touch has left after its one frame, and the new one was
    // dropped.
    EXPECT_EQ(Input::touchCount(), 0);

    Input::setFocused(true);
    // Injected again because the press made without focus was discarded, not saved for later.
    Input::injectKey(Key::A, true);
    rt.stepFrame();
    EXPECT_TRUE(Input::getKeyDown(Key::A));
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
    // The listener refers to the local vector told, so it must be gone before this test returns.
    AppFocus::removeListener(id);
}

namespace {
struct CountingWindow : WindowEventHandler {
    int toggles = 0;
    int events = 0;
    void windowEvent(const SDL_Event&) override { ++events; }
    void toggleFullscreen() override { ++toggles; }
};
} // namespace

TEST_F(InputTest, AltEnterAndF11ToggleFullscreenAndTheirEnterNeverReachesTheGame) {
    // Pushed events need SDL's event queue, which comes with the video subsystem. On a machine
    // without a video driver the test is skipped, not failed.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        GTEST_SKIP() << "no video driver: " << SDL_GetError();
    CountingWindow window;
    // The InputSystem now points at a local object, which is why the pointer is cleared at the
    // end, before window goes out of scope.
    input.setWindow(&window);
    rt.stepFrame(); // drain whatever the driver queued
    window.events = 0;

    SDL_Event altEnter = keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT);
    // Goes through SDL's queue and not through handleEvent, so the step below tests the way
    // shortcuts are caught while the queue is drained.
    SDL_PushEvent(&altEnter);
    SDL_Event f11 = keyEvent(SDL_KEYDOWN, SDL_SCANCODE_F11);
    SDL_PushEvent(&f11);
    rt.stepFrame();
    // One toggle for Alt+Enter and one for F11.
    EXPECT_EQ(window.toggles, 2);
    EXPECT_FALSE(Input::getKeyDown(Key::Return));
    EXPECT_FALSE(Input::getKey(Key::Return));

    // A plain Enter is the game's.
    SDL_Event enter = keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
    SDL_PushEvent(&enter);
    rt.stepFrame();
    EXPECT_TRUE(Input::getKeyDown(Key::Return));
    // Still 2: without Alt, Enter reaches the game and leaves the window alone.
    EXPECT_EQ(window.toggles, 2);

    // The checks above are EXPECTs, so a mismatch does not end the test before this clean-up.
    input.setWindow(nullptr);
    rt.stepFrame();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
