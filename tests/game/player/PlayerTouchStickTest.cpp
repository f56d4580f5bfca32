// Touch aiming in its two modes: direct (the shot goes where the finger lands) and the aim stick
// (a push from the stick's centre aims that way and fires while held, with no UI button pressed).
#include "game/Controls.h"
#include "game/GameLayers.h"
#include "game/player/PlayerInputController.h"
#include "game/player/TouchAimStick.h"
#include "platform/core/Settings.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "tests/game/weapons/PlayTestSupport.h"

using game::PlayerInputController;
using game::TouchAim;
using game::TouchAimMode;
using game::TouchAimStick;
using namespace platform;

namespace {

constexpr Vec2 kStickAt{1020, 130};

class TouchStick : public playtest::PlayFixture {
  protected:
    TouchStick() {
        ground();
        player = &game::placePlayer(rt.engine().activeScene(), {0, 0, 0});
        rt.stepFrames(2);
        input = player->getBehaviour<PlayerInputController>();
    }
    /// The HUD's stick as the level builds it: a ring on the UI layer with a knob.
    TouchAimStick& placeStick(TouchAimMode mode) {
        TouchAim::setMode(mode);
        SceneObject& canvas = spawn("Canvas");
        canvas.layer = game::GameLayers::kUI;
        canvas.addBehaviour<Canvas>();
        SceneObject& ring = canvas.createChild("Aim Stick");
        ring.layer = game::GameLayers::kUI;
        ring.transform().setLocalPosition(kStickAt);
        ring.addBehaviour<UiImage>().size = {140, 140};
        SceneObject& knob = ring.createChild("Knob");
        knob.layer = game::GameLayers::kUI;
        knob.addBehaviour<UiImage>().raycastTarget = false;
        auto& stick = ring.addBehaviour<TouchAimStick>();
        stick.knob = &knob;
        rt.stepFrame();
        return stick;
    }
    Vec2 screenOf(Vec3 world) const { return Camera::main()->worldToScreenPoint(world).xy(); }

    SceneObject* player = nullptr;
    PlayerInputController* input = nullptr;
};

} // namespace

TEST_F(TouchStick, ATouchOnTheStickAimsAlongTheDragAndFiresWhileHeld) {
    TouchAimStick& stick = placeStick(TouchAimMode::stick);
    ASSERT_TRUE(stick.object().activeInHierarchy());
    // Landing on the centre takes the stick but neither aims nor fires: inside the dead zone.
    Input::injectTouch(1, TouchPhase::began, kStickAt + Vec2{4, 3});
    rt.stepFrame();
    EXPECT_TRUE(stick.held());
    EXPECT_EQ(gc->totalShoot, 0);

    struct Case {
        Vec2 push; // from the stick's centre, screen points (y up)
        float angle;
        Vec2 knob; // held inside the 60-point travel
    } cases[] = {
        {{50, 50}, 45.0f, {42.43f, 42.43f}},
        {{-40, 0}, 180.0f, {-40, 0}},
        {{0, -30}, 270.0f, {0, -30}},
        {{-300, 300}, 135.0f, {-42.43f, 42.43f}}, // dragged far off the stick: still its finger
    };
    for (const Case& c : cases) {
        const int shots = gc->totalShoot;
        Input::injectTouch(1, TouchPhase::moved, kStickAt + c.push);
        rt.stepSeconds(0.5f);
        EXPECT_NEAR(input->angle, c.angle, 0.01f) << c.push.x << "," << c.push.y;
        EXPECT_GT(gc->totalShoot, shots) << c.push.x << "," << c.push.y; // held: it keeps firing
        const Vec3 knob = stick.knob->transform().localPosition();
        EXPECT_NEAR(knob.x, c.knob.x, 0.01f);
        EXPECT_NEAR(knob.y, c.knob.y, 0.01f);
    }
    // Lifted: the stick lets go, the knob goes home and the gun stops.
    Input::injectTouch(1, TouchPhase::ended, kStickAt + Vec2{-300, 300});
    rt.stepFrames(2);
    EXPECT_FALSE(stick.held());
    EXPECT_EQ(stick.knob->transform().localPosition().xy(), (Vec2{0, 0}));
    const int shots = gc->totalShoot;
    rt.stepSeconds(0.5f);
    EXPECT_EQ(gc->totalShoot, shots);
}

TEST_F(TouchStick, InStickModeAFingerOnTheFieldNeitherAimsNorFires) {
    placeStick(TouchAimMode::stick);
    const float before = input->angle;
    Input::injectTouch(2, TouchPhase::began, screenOf({-8, 1.9f, 0}));
    rt.stepFrames(10);
    EXPECT_EQ(gc->totalShoot, 0);
    EXPECT_FLOAT_EQ(input->angle, before);
}

TEST_F(TouchStick, InDirectModeTheStickHidesAndAFingerOnTheFieldFiresThere) {
    TouchAimStick& stick = placeStick(TouchAimMode::direct);
    EXPECT_FALSE(stick.object().activeSelf());
    Input::injectTouch(2, TouchPhase::began, screenOf({-8, 1.9f, 0}));
    rt.stepFrame();
    EXPECT_EQ(gc->totalShoot, 1);
    EXPECT_GT(input->angle, 90.0f);
    EXPECT_LT(input->angle, 270.0f);
    // Where the stick would be is field now.
    Input::injectTouch(2, TouchPhase::ended, screenOf({-8, 1.9f, 0}));
    rt.stepSeconds(1.0f); // past the gun's time between shots
    Input::injectTouch(3, TouchPhase::began, kStickAt);
    rt.stepFrame();
    EXPECT_EQ(gc->totalShoot, 2);
}

TEST_F(TouchStick, TheModeIsKeptInTheSettingsStoreAndABadValueReadsAsDirect) {
    EXPECT_EQ(TouchAim::mode(), TouchAimMode::direct); // the default
    TouchAim::setMode(TouchAimMode::stick);
    EXPECT_EQ(Settings::getInt(TouchAim::kKey), 1);
    EXPECT_EQ(TouchAim::mode(), TouchAimMode::stick);
    Settings::setInt(TouchAim::kKey, 7);
    EXPECT_EQ(TouchAim::mode(), TouchAimMode::direct);
}
