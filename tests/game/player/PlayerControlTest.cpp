/*
 * Plays a placed player through keys, touches, direct calls and physics, and checks aiming,
 * walking, jumping and facing. The aim tests call the static angle functions alone, while the rest
 * share a fixture with ground, a player and its input and weapon controllers. Input is injected
 * first and takes effect when frames are stepped; the outcome is read from the player's position,
 * the aim angle, the jump flag, the animator or the shot count. The game state decides whether
 * keys are obeyed at all.
 */
#include "game/GameLayers.h"
#include "game/player/PlayerAnimationController.h"
#include "game/player/PlayerInputController.h"
#include "game/player/PlayerStatsHandler.h"
#include "game/presentation/Animator.h"
#include "game/weapons/WeaponController.h"
#include "platform/engine/Time.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiImage.h"
#include "tests/game/weapons/PlayTestSupport.h"

#include <cmath>

using game::GameController;
using game::PlayerInputController;
using namespace platform;

namespace {

class PlayerControl : public playtest::PlayFixture {
  protected:
    // The ground comes first so the player has something to stand on, and two frames pass before
    // the tests take hold of its behaviours.
    PlayerControl() {
        ground();
        player = &game::placePlayer(rt.engine().activeScene(), {0, 0, 0});
        rt.stepFrames(2);
        input = player->getBehaviour<PlayerInputController>();
        weapons = player->getBehaviour<game::WeaponController>();
    }
    /// A canvas button named `name` on the UI layer, centred at a screen point.
    SceneObject& uiButton(const char* name, Vec2 at) {
        // The canvas is made on the first call and shared by later buttons, so tests without
        // buttons run with no canvas.
        if (!canvas) {
            canvas = &spawn("Canvas");
            canvas->layer = game::GameLayers::kUI;
            canvas->addBehaviour<Canvas>();
        }
        SceneObject& b = canvas->createChild(name);
        b.layer = game::GameLayers::kUI;
        b.transform().setLocalPosition(at);
        b.addBehaviour<UiImage>().size = {100, 100};
        b.addBehaviour<UiButton>();
        return b;
    }
    Vec2 screenOf(Vec3 world) const { return Camera::main()->worldToScreenPoint(world).xy(); }

    SceneObject* player = nullptr;
    PlayerInputController* input = nullptr;
    game::WeaponController* weapons = nullptr;
    SceneObject* canvas = nullptr;
};

} // namespace

TEST(PlayerAim, AnglesAndHandRotationsOfTheWorkedExamples) {
    struct Case {
        // Outside the straight-left case z is -33 minus the angle: 90 gives -123 and 270 gives
        // -303. Straight left has y 0 and z back at -33. The angles 90 and 270 themselves belong
        // with the right side.
        Vec2 target;
        float angle;
        Vec3 euler;
    } cases[] = {
        {{5, 0}, 0.0f, {0, 180, -33}},    // straight right
        {{-5, 0}, 180.0f, {0, 0, -33}},   // straight left
        {{0, 5}, 90.0f, {0, 180, -123}},  // straight up: the mirrored branch
        {{0, -5}, 270.0f, {0, 180, -303}} // straight down: mirrored too
    };
    for (const Case& c : cases) {
        const float a = PlayerInputController::aimAngle({0, 0}, c.target);
        EXPECT_FLOAT_EQ(a, c.angle) << c.target.x << "," << c.target.y;
        const Vec3 e = PlayerInputController::handEuler(a);
        EXPECT_FLOAT_EQ(e.x, c.euler.x);
        EXPECT_FLOAT_EQ(e.y, c.euler.y);
        EXPECT_FLOAT_EQ(e.z, c.euler.z);
    }
    // The raw angle of (4, -3) is about -36.9 degrees; it has to come back as about 323.1, because
    // angles run from 0 up to 360.
    const float belowRight = PlayerInputController::aimAngle({0, 0}, {4, -3});
    EXPECT_GT(belowRight, 270.0f);
    EXPECT_LT(belowRight, 360.0f);
}

TEST_F(PlayerControl, WalksInFromTheLeftInStartAndIgnoresKeysUntilPlay) {
    gc->state = GameController::State::start;
    player->transform().setPosition({-3, 0, 0});
    // A would pull the player left, so the step to the right below can only come from the walk-in.
    Input::injectKey(Key::A, true);
    const float step = input->speed * rt.frameTime();
    rt.stepFrame();
    EXPECT_NEAR(player->transform().position().x, -3.0f + step, 1e-3f);
    rt.stepSeconds(3.0f);
    const float x = player->transform().position().x;
    // The walk-in stops on the first frame at or past x 0, so it may overshoot by less than one
    // step.
    EXPECT_GE(x, 0.0f);
    EXPECT_LT(x, step + 1e-3f);
    rt.stepFrames(5); // standing: A does nothing before play
    EXPECT_FLOAT_EQ(player->transform().position().x, x);
}

// D wins over A; the two do not cancel out.
TEST_F(PlayerControl, DAndAHeldTogetherOnlyMoveRight) {
    const float x0 = player->transform().position().x;
    Input::injectKey(Key::D, true);
    Input::injectKey(Key::A, true);
    rt.stepFrames(10);
    EXPECT_GT(player->transform().position().x, x0 + 0.5f);
    EXPECT_TRUE(player->transform().isTurned()); // facing right
}

TEST_F(PlayerControl, ATouchOnAnyUiButtonNeverFires) {
    uiButton("Button Jump", {1180, 90});
    // The touch lands on the button's centre and is held for 30 frames, long enough for a shot to
    // show if the button let it through.
    Input::injectTouch(1, TouchPhase::began, {1180, 90});
    rt.stepFrames(30);
    EXPECT_EQ(gc->totalShoot, 0);
}

TEST_F(PlayerControl, ATouchOnButtonLeftMovesWhileASecondTouchAimsAndFires) {
    uiButton("Button Left", {90, 90});
    const float x0 = player->transform().position().x;
    Input::injectTouch(1, TouchPhase::began, {90, 90});
    // The second touch points to the left of the player at about gun height, so the angle must
    // fall in the left half, between 90 and 270. A single frame gives exactly one shot.
    Input::injectTouch(2, TouchPhase::began, screenOf({-8, 1.9f, 0}));
    rt.stepFrame();
    EXPECT_LT(player->transform().position().x, x0);
    EXPECT_EQ(gc->totalShoot, 1);
    EXPECT_GT(input->angle, 90.0f);
    EXPECT_LT(input->angle, 270.0f);
}

TEST_F(PlayerControl, JumpsOnlyFromTheGround) {
    rt.stepUntil([&] { return input->okToJump; }, 120);
    ASSERT_TRUE(input->okToJump);
    input->jump();
    EXPECT_FLOAT_EQ(player->getBehaviour<Body>()->velocity().y, PlayerInputController::kJumpSpeed);
    rt.stepSeconds(0.15f); // in the air, and past the lockout
    ASSERT_FALSE(input->okToJump);
    // Gravity keeps changing the speed, so it is sampled right before the second jump and compared
    // with no frame in between.
    const float vy = player->getBehaviour<Body>()->velocity().y;
    input->jump();
    EXPECT_FLOAT_EQ(player->getBehaviour<Body>()->velocity().y, vy); // nothing in the air
    EXPECT_TRUE(rt.stepUntil([&] { return input->okToJump; }, 180)); // landed again
}

TEST_F(PlayerControl, AGroundTaggedButOtherwiseNamedObjectDoesNotAllowJumping) {
    // Lift the player onto a platform tagged "Ground" but named "Crate", away from the real ground.
    SceneObject& crate = spawn("Crate", {30, 10, 0});
    crate.tag = "Ground";
    crate.addBehaviour<BoxShape>(Vec2{6, 1});
    // The crate is centred at y 10 and is 1 high, so its top is at 10.5, where the player is
    // placed.
    player->transform().setPosition({30, 10.5f, 0});
    // Cleared by hand so that only contact with the crate could set it again. The object's name
    // decides, not its tag.
    input->okToJump = false;
    rt.stepFrames(30);
    EXPECT_FALSE(input->okToJump);
}

TEST_F(PlayerControl, RunningShowsWhenPushedByPhysicsAlone) {
    auto* anim = player->getBehaviour<game::Animator>();
    rt.stepFrames(3);
    EXPECT_FALSE(anim->getBool("IsRunning"));
    const float x0 = player->transform().position().x;
    // No key is down, so the animation has to follow actual movement, not input.
    player->getBehaviour<Body>()->setVelocity({6, 0});
    rt.stepFrames(4);
    ASSERT_GT(player->transform().position().x, x0);
    EXPECT_TRUE(anim->getBool("IsRunning"));
}

TEST_F(PlayerControl, BackingOffWhileShootingFacesTheShotAndAWalkTurnsTheGunRoundLater) {
    const float x0 = player->transform().position().x;
    Input::injectKey(Key::D, true); // walking right...
    // The aim is renewed on each frame, which keeps the shot in charge of the facing for the whole
    // walk.
    for (int i = 0; i < 20; ++i) {
        input->aimAndFire({x0 - 8.0f, 1.9f, 0}); // ...while shooting at a monster on the left
        rt.stepFrame();
    }
    EXPECT_GT(player->transform().position().x, x0 + 0.5f);
    EXPECT_FALSE(player->transform().isTurned()) << "the figure faces its shot, not its walk";
    EXPECT_GT(input->angle, 90.0f);
    EXPECT_LT(input->angle, 270.0f);
    EXPECT_GT(gc->totalShoot, 0);
    // The hand is mirrored the way the figure is: the gun points ahead of the face.
    const Vec3 hand = input->handPos->transform().eulerAngles();
    EXPECT_NEAR(hand.y, PlayerInputController::handEuler(input->angle).y, 1e-3f);

    // No aim for a while: the walk turns the figure, and the gun comes round with it.
    rt.stepSeconds(PlayerInputController::kFaceAimSeconds + 0.2f);
    EXPECT_TRUE(player->transform().isTurned());
    // The right half wraps around 0, so it takes two ranges: below 90 or above 270.
    EXPECT_TRUE(input->angle < 90.0f || input->angle > 270.0f) << input->angle;
    Input::injectKey(Key::D, false);
}
