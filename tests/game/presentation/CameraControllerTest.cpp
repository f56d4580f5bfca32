/*
 * Checks the camera's reactions to shots and hits, along with the point interpolation, the button
 * shake and the comfort settings that scale such effects. The fixture builds a tagged main camera
 * with its controller and steps one frame so that first starts have run. Tests then call shoot or
 * hitScreen, step frames, and read the camera's height and y, the strength left in the kick. A
 * kick starts with y at 1 and loses 1/60 s x 5 = 1/12 of it per frame, which is where the frame
 * counts and tolerances come from.
 */
#include "game/presentation/CameraController.h"

#include "game/Comfort.h"
#include "game/presentation/ScreenFlash.h"
#include "game/presentation/ShakeIt.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TestRuntime.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using game::CameraController;
using game::CameraRestReturn;
using platform::SceneObject;
using platform::Vec3;

namespace {

/// Counts how often its object has become active.
class ActivationCounter : public platform::Behaviour {
  public:
    int count = 0;
    void onEnable() override { ++count; }
};

class CameraFixture : public testing::Test {
  protected:
    CameraFixture() {
        auto cam = std::make_unique<SceneObject>("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().setPosition({0, 5.5f, -10});
        cam->addBehaviour<platform::Camera>();
        kick = &cam->addBehaviour<CameraController>();
        cam->createChild("Rig");
        flash = &cam->createChild("Hit Flash").addBehaviour<ActivationCounter>();
        // kick and flash were taken before this move. Moving the unique_ptr passes on ownership
        // and leaves the object where it is, so both pointers stay valid.
        camera = &SceneObject::spawn(std::move(cam));
        rt.stepFrame(); // first starts
    }
    float cameraY() const { return camera->transform().position().y; }

    platform::TestRuntime rt;
    SceneObject* camera = nullptr;
    CameraController* kick = nullptr;
    ActivationCounter* flash = nullptr;
};

} // namespace

TEST_F(CameraFixture, TheMainCamerasControllerIsFoundThroughTheCamera) {
    EXPECT_EQ(CameraController::main(), kick);
    EXPECT_EQ(kick->startPos, (Vec3{0, 5.5f, -10}));
}

TEST_F(CameraFixture, AKickPullsDownForAFifthOfASecondAndFadesOut) {
    kick->shoot();
    EXPECT_EQ(kick->y, 1.0f);
    rt.stepFrame();
    // Each frame pulls by about t x y: a twelfth of a unit in the first frame of 1/60 s.
    const float firstPull = 5.5f - cameraY();
    EXPECT_NEAR(firstPull, 1.0f / 12.0f, 0.01f);
    float lastY = cameraY();
    int frames = 1;
    int movingFrames = 1;
    // The limit of 100 frames keeps a kick that never ends from hanging the test.
    while (kick->isKicking() && frames < 100) {
        rt.stepFrame();
        EXPECT_LE(cameraY(), lastY);
        movingFrames += lastY - cameraY() > 1e-4f ? 1 : 0;
        lastY = cameraY();
        ++frames;
    }
    // 1 / shotSpeed = 0.2 s: twelve frames pull. Twelve steps of 5/60 summed in float leave y a
    // hair above 0, so a thirteenth frame ends the kick without a visible pull.
    EXPECT_EQ(movingFrames, 12);
    EXPECT_EQ(frames, 13);
    // Nothing moves once the kick is over.
    rt.stepFrame();
    EXPECT_EQ(cameraY(), lastY);
    EXPECT_NEAR(camera->transform().position().x, 0.0f, 1e-4f);
}

TEST_F(CameraFixture, AShotDuringAKickNeitherRestartsNorStrengthensIt) {
    // Shots every 0.1 s. A kick lasts 0.2 s, plus the thirteenth frame its float crumb takes, so
    // the shot at 0.2 s still finds it running: kicks start at shots 0, 3 and 6.
    std::vector<int> kickShots;
    for (int shot = 0; shot < 8; ++shot) {
        // Has to be read before shoot, which would make the controller report a kick either way.
        const bool wasIdle = !kick->isKicking();
        kick->shoot();
        if (wasIdle) {
            kickShots.push_back(shot);
            EXPECT_EQ(kick->y, 1.0f);
        } else {
            EXPECT_LT(kick->y, 1.0f) << "shot " << shot << " restarted the kick";
        }
        // Six frames of 1/60 s make the 0.1 s between shots and take 6/12 off y. Shot 1 therefore
        // finds about 0.5 and shot 2 a hair above 0.
        rt.stepFrames(6);
    }
    EXPECT_EQ(kickShots, (std::vector<int>{0, 3, 6}));
}

TEST_F(CameraFixture, AKickStandsStillWhileTimeIsStopped) {
    kick->shoot();
    rt.stepFrames(3);
    const float y = kick->y;
    const float at = cameraY();
    platform::Time::timeScale = 0.0f;
    rt.stepFrames(30);
    EXPECT_EQ(kick->y, y);
    EXPECT_EQ(cameraY(), at);
    // The scale is global, so it has to go back to 1 before the last step can show the kick
    // carrying on from where it stopped.
    platform::Time::timeScale = 1.0f;
    rt.stepFrame();
    EXPECT_LT(kick->y, y);
}

TEST_F(CameraFixture, HitScreenRestartsTheFlashEachTimeAndLeavesItOn) {
    const int before = flash->count;
    kick->hitScreen();
    // The flash is still on from the first call, so it has to be switched off and on again to gain
    // another activation.
    kick->hitScreen();
    EXPECT_EQ(flash->count, before + 2);
    EXPECT_TRUE(flash->object().activeSelf());
}

TEST_F(CameraFixture, TheRestReturnBringsTheCameraBackOnlyAfterTheKick) {
    auto& rest = camera->addBehaviour<CameraRestReturn>();
    rt.stepFrame();
    EXPECT_EQ(rest.restPosition, (Vec3{0, 5.5f, -10}));
    kick->shoot();
    float lowest = cameraY();
    while (kick->isKicking()) {
        rt.stepFrame();
        // Asked again after the step, because the frame that ends the kick may already move the
        // camera up. While a kick is running the height must not rise.
        if (kick->isKicking()) {
            EXPECT_LE(cameraY(), lowest) << "the return fought the kick";
        }
        lowest = std::min(lowest, cameraY());
    }
    // The pulls of a whole kick add up to roughly half a unit, so a camera that got below 5.3 was
    // really kicked before it returned.
    EXPECT_LT(lowest, 5.3f);
    rt.stepSeconds(1.0f);
    EXPECT_EQ(camera->transform().position(), (Vec3{0, 5.5f, -10}));
}

TEST(SlerpPoints, TurnsTheDirectionAndMovesTheLength) {
    // A quarter turn from x to y, half way: 45 degrees, length half way from 2 to 4.
    const Vec3 m = game::slerpPoints({2, 0, 0}, {0, 4, 0}, 0.5f);
    EXPECT_NEAR(m.x, 3.0f * std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(m.y, 3.0f * std::sqrt(0.5f), 1e-5f);
    // Degenerate pairs fall back to a straight line.
    EXPECT_EQ(game::slerpPoints({0, 0, 0}, {0, 2, 0}, 0.5f), (Vec3{0, 1, 0}));
    // Parallel directions have no angle between them to turn through, so only the length moves:
    // half way from 1 to 3 is 2.
    EXPECT_EQ(game::slerpPoints({0, 1, 0}, {0, 3, 0}, 0.5f), (Vec3{0, 2, 0}));
}

TEST(ShakeIt, DropsTenPixelsAndReturnsInAQuarterSecond) {
    platform::TestRuntime rt;
    platform::UiSystem ui;
    rt.engine().addSystem(ui);
    // Tweens are shared static state, so they are cleared at both ends to keep other tests' tweens
    // out and this one's from lingering.
    platform::Tween::clear();
    auto o = std::make_unique<SceneObject>("Button");
    o->transform().setLocalPosition({0, 50, 0});
    auto& shake = o->addBehaviour<game::ShakeIt>();
    SceneObject& button = SceneObject::spawn(std::move(o));
    rt.stepFrame();
    shake.shakeIt();
    // The drop from 50 to 40 happens inside the call, before any frame is stepped; the frames only
    // bring the button back.
    EXPECT_EQ(button.transform().localPosition(), (Vec3{0, 40, 0}));
    rt.stepSeconds(0.1f);
    EXPECT_GT(button.transform().localPosition().y, 40.0f);
    EXPECT_LT(button.transform().localPosition().y, 50.0f);
    // Together with the 0.1 s above this makes 0.3 s, just past the quarter second the return
    // takes.
    rt.stepSeconds(0.2f);
    EXPECT_EQ(button.transform().localPosition(), (Vec3{0, 50, 0}));
    // ui is declared after rt and so is destroyed first; it has to leave the engine while it still
    // exists.
    rt.engine().removeSystem(ui);
    platform::Tween::clear();
}

TEST_F(CameraFixture, TheShakeSettingScalesTheKickAndAtZeroTheCameraStaysPut) {
    struct Case {
        int percent;
        float firstFrameDrop; // worked: 1/60 s x shotSpeed 5 = 1/12 of the pull
    } cases[] = {{100, 1.0f / 12.0f}, {50, 0.5f / 12.0f}, {0, 0.0f}};
    for (const Case& c : cases) {
        game::Comfort::setPercent(game::Comfort::kShakeKey, c.percent);
        // This fixture has no rest return, so the previous case leaves the camera lowered. Height
        // and y are both reset because shoot does not restart a kick that is still running.
        camera->transform().setPosition({0, 5.5f, -10});
        kick->y = 0.0f;
        kick->shoot();
        rt.stepFrame();
        EXPECT_NEAR(5.5f - cameraY(), c.firstFrameDrop, 2e-3f) << c.percent << " %";
        rt.stepSeconds(0.5f);
    }
    // The last case is 0 percent, so after a shot and half a second the camera must not have moved
    // at all.
    EXPECT_EQ(camera->transform().position(), (Vec3{0, 5.5f, -10}));
}

TEST(HurtFlash, FollowsTheHitFlashSettingAndThePalette) {
    platform::TestRuntime rt;
    struct Case {
        int percent;
        bool safe;
        float alpha;
        platform::Color tint;
    } cases[] = {{100, false, 0.45f, platform::Color::hex(0xe5484d)},
                 {50, true, 0.225f, platform::Color::hex(0xe69f00)},
                 {0, false, 0.0f, platform::Color::hex(0xe5484d)}};
    for (const Case& c : cases) {
        game::Comfort::setPercent(game::Comfort::kHitFlashKey, c.percent);
        game::Comfort::setSwitch(game::Comfort::kSafeColoursKey, c.safe);
        auto o = std::make_unique<SceneObject>("Hit Flash");
        o->setActive(false);
        auto& image = o->addBehaviour<platform::UiImage>();
        auto& flash = o->addBehaviour<game::ScreenFlash>();
        flash.hurtFlash = true;
        SceneObject& placed = SceneObject::spawn(std::move(o));
        // No frame is stepped before the checks, so the activation itself has to apply the
        // settings. The alpha is 0.45 times the percentage: 50 gives 0.225.
        placed.setActive(true);
        EXPECT_FLOAT_EQ(flash.alpha(), c.alpha) << c.percent;
        EXPECT_FLOAT_EQ(image.color.a, c.alpha);
        // Alpha is replaced by 1 so that only the tint is compared, whatever the strength of the
        // flash.
        EXPECT_EQ((platform::Color{image.color.r, image.color.g, image.color.b, 1.0f}), c.tint);
        SceneObject::destroy(&placed);
        // Destruction is queued until the frame ends, so this step removes the object before the
        // next case builds its own.
        rt.stepFrame();
    }
}
