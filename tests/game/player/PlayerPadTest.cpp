// The player driven by a game controller: SDL's virtual joystick driver makes a real SDL game
// controller, so these tests go through the same hot-plug and reading path as a pad in a hand.
#include "game/Comfort.h"
#include "game/Controls.h"
#include "game/player/PlayerInputController.h"
#include "game/weapons/WeaponController.h"
#include "platform/core/Settings.h"
#include "platform/input/Gamepad.h"
#include "tests/game/weapons/PlayTestSupport.h"

#include <SDL.h>

using game::GameController;
using game::PlayerInputController;
using namespace platform;

namespace {

constexpr Sint16 kFull = 32767;

class PlayerPad : public playtest::PlayFixture {
  protected:
    PlayerPad() {
        ground();
        player = &game::placePlayer(rt.engine().activeScene(), {0, 0, 0});
        rt.stepFrames(2);
        input = player->getBehaviour<PlayerInputController>();
        if (!Gamepad::startDevices())
            return;
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test Pad";
        m_device = SDL_JoystickAttachVirtualEx(&desc);
        rt.stepFrame(); // the pad arrives
        pad = SDL_JoystickFromInstanceID(Gamepad::playingId());
    }
    ~PlayerPad() override {
        if (m_device >= 0)
            SDL_JoystickDetachVirtual(m_device);
        rt.stepFrame();
        Gamepad::stopDevices();
    }
    void axis(SDL_GameControllerAxis a, Sint16 value) { SDL_JoystickSetVirtualAxis(pad, a, value); }
    void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(pad, b, down ? 1 : 0); }
    /// A trigger pulled all the way, or let go (a virtual trigger rests at the axis minimum).
    void trigger(SDL_GameControllerAxis a, bool pulled) { axis(a, pulled ? kFull : -32768); }

    SceneObject* player = nullptr;
    PlayerInputController* input = nullptr;
    SDL_Joystick* pad = nullptr;

  private:
    int m_device = -1;
};

TEST_F(PlayerPad, TheLeftStickAndTheDpadMoveButASmallTiltDoesNot) {
    ASSERT_NE(pad, nullptr);
    const float x0 = player->transform().position().x;
    axis(SDL_CONTROLLER_AXIS_LEFTX, 8000); // a quarter: inside the dead zone
    rt.stepFrames(10);
    EXPECT_FLOAT_EQ(player->transform().position().x, x0);
    axis(SDL_CONTROLLER_AXIS_LEFTX, kFull);
    rt.stepFrames(10);
    const float x1 = player->transform().position().x;
    EXPECT_GT(x1, x0 + 0.5f);
    EXPECT_TRUE(player->transform().isTurned()); // facing right
    axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    rt.stepFrames(10);
    EXPECT_LT(player->transform().position().x, x1 - 0.5f);
    EXPECT_FALSE(player->transform().isTurned());
}

TEST_F(PlayerPad, TheRightStickSnapsTheAimPastTheDeadZoneAndKeepsItInside) {
    ASSERT_NE(pad, nullptr);
    struct Case {
        Sint16 x, y; // SDL's stick: y down
        float angle;
    } cases[] = {
        {kFull, 0, 0.0f},        // right
        {0, -kFull, 90.0f},      // up
        {-12000, 0, 180.0f},     // a short push left still aims fully left
        {0, 20000, 270.0f},      // down
        {-20000, -20000, 135.0f} // up and left
    };
    for (const Case& c : cases) {
        axis(SDL_CONTROLLER_AXIS_RIGHTX, c.x);
        axis(SDL_CONTROLLER_AXIS_RIGHTY, c.y);
        rt.stepFrame();
        EXPECT_NEAR(input->angle, c.angle, 0.01f) << c.x << "," << c.y;
    }
    // Back inside the dead zone the aim stays where the stick last pointed.
    axis(SDL_CONTROLLER_AXIS_RIGHTX, 3000);
    axis(SDL_CONTROLLER_AXIS_RIGHTY, 3000);
    rt.stepFrames(3);
    EXPECT_NEAR(input->angle, 135.0f, 0.01f);
}

TEST_F(PlayerPad, TheRightTriggerFiresWhileHeldAndAJumpsFromTheGround) {
    ASSERT_NE(pad, nullptr);
    rt.stepUntil([&] { return input->okToJump; }, 120);
    trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, true);
    rt.stepSeconds(1.0f);
    const int shots = gc->totalShoot;
    EXPECT_GT(shots, 1);
    trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, false);
    rt.stepSeconds(1.0f);
    EXPECT_EQ(gc->totalShoot, shots);

    ASSERT_TRUE(input->okToJump);
    button(SDL_CONTROLLER_BUTTON_A, true);
    rt.stepFrame();
    EXPECT_GT(player->getBehaviour<Body>()->velocity().y, 10.0f);
}

TEST_F(PlayerPad, WithoutHoldToFireAHeldTriggerFiresOnce) {
    ASSERT_NE(pad, nullptr);
    game::Comfort::setSwitch(game::Comfort::kHoldToFireKey, false);
    trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, true);
    rt.stepSeconds(1.0f);
    EXPECT_EQ(gc->totalShoot, 1);
    trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, false);
    rt.stepSeconds(0.5f);
    trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, true);
    rt.stepSeconds(0.5f);
    EXPECT_EQ(gc->totalShoot, 2);
}

TEST_F(PlayerPad, ReboundKeysMoveThePlayerAndTheOldKeysNoLonger) {
    ASSERT_EQ(game::KeyBindings::bind(game::GameAction::right, Key::L), game::KeyBindings::BindResult::bound);
    const float x0 = player->transform().position().x;
    Input::injectKey(Key::D, true);
    rt.stepFrames(10);
    EXPECT_FLOAT_EQ(player->transform().position().x, x0);
    Input::injectKey(Key::D, false);
    Input::injectKey(Key::L, true);
    rt.stepFrames(10);
    EXPECT_GT(player->transform().position().x, x0 + 0.5f);
}

TEST_F(PlayerPad, TheAimAssistTurnsOntoAMonsterAFewDegreesOffAndNoFurther) {
    ASSERT_NE(pad, nullptr);
    const Vec3 hand = input->handPos->transform().position();
    // A monster 4 degrees above straight right, another 20 degrees below it.
    const float r = 10.0f;
    SceneObject& near = spawn("Near", hand + Vec3{r * std::cos(0.0698f), r * std::sin(0.0698f), 0});
    near.tag = "Enemy";
    axis(SDL_CONTROLLER_AXIS_RIGHTX, kFull);
    rt.stepFrame();
    EXPECT_NEAR(input->angle, 0.0f, 0.01f); // assist off: straight where the stick points
    game::Comfort::setSwitch(game::Comfort::kAimAssistKey, true);
    rt.stepFrame();
    EXPECT_NEAR(input->angle, 4.0f, 0.05f);
    near.setActive(false);
    SceneObject& far = spawn("Far", hand + Vec3{r * std::cos(-0.349f), r * std::sin(-0.349f), 0});
    far.tag = "Enemy";
    rt.stepFrame();
    EXPECT_NEAR(input->angle, 0.0f, 0.01f);
}

} // namespace
