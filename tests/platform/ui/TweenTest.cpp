/*
 * Moves and scales objects over stepped time and checks where they are before, during and after. A
 * tween is started by a static call, advances as frames are stepped and drops out of the active
 * count when it ends. An object can have one position tween and one scale tween at a time. The
 * steps run a little past each duration so that rounding of frame times cannot leave a tween
 * unfinished.
 */
#include "UiTestSupport.h"
#include "platform/engine/Time.h"

using namespace uitest;

using TweenTest = UiFixture;

TEST_F(TweenTest, EveryEaseEndsExactlyOnTheTarget) {
    for (Ease ease :
         {Ease::linear, Ease::inQuad, Ease::outQuad, Ease::inOutQuad, Ease::outCubic, Ease::outBack}) {
        // A new object for each ease, so no earlier tween or position carries over.
        SceneObject& o = canvas->createChild("Moving");
        o.transform().setLocalPosition({0, 40, 0});
        Tween::moveLocal(o, {0, 50, 0}, 0.25f, ease);
        EXPECT_EQ(o.transform().localPosition(), (Vec3{0, 40, 0})) << "starts where it is";
        rt.stepSeconds(0.1f);
        EXPECT_TRUE(Tween::isTweening(o));
        // 0.1 s and 0.2 s make 0.3 s, past the 0.25 s duration.
        rt.stepSeconds(0.2f);
        // Compared exactly, so the end has to be the target itself and not a rounded value from
        // the curve. outBack even runs past the target on its way.
        EXPECT_EQ(o.transform().localPosition(), (Vec3{0, 50, 0}));
        EXPECT_FALSE(Tween::isTweening(o));
    }
    // 1 - (1 - 0.5)² = 0.75.
    EXPECT_EQ(applyEase(Ease::outQuad, 0.5f), 0.75f);
    // Progress beyond the end is held at 1.
    EXPECT_EQ(applyEase(Ease::linear, 2.0f), 1.0f);
}

TEST_F(TweenTest, ANewTweenReplacesTheOldOneOfTheSameObject) {
    SceneObject& o = canvas->createChild("Moving");
    Tween::moveLocal(o, {100, 0, 0}, 1.0f, Ease::linear);
    rt.stepSeconds(0.5f);
    Tween::moveLocal(o, {0, 0, 0}, 0.5f, Ease::linear);
    // 1.1 s have now passed since the first tween began, longer than its 1 s, so if it still ran
    // it would have left the object at x = 100.
    rt.stepSeconds(0.6f);
    EXPECT_EQ(o.transform().localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(Tween::activeCount(), 0);
    // Position and scale tweens of one object run side by side.
    Tween::moveLocal(o, {10, 0, 0}, 0.2f);
    Tween::scaleLocal(o, {2, 2, 1}, 0.2f);
    EXPECT_EQ(Tween::activeCount(), 2);
    rt.stepSeconds(0.3f);
    EXPECT_EQ(o.transform().localPosition(), (Vec3{10, 0, 0}));
    EXPECT_EQ(o.transform().localScale(), (Vec3{2, 2, 1}));
}

TEST_F(TweenTest, UnscaledTweensRunDuringPauseAndGameTimeTweensWait) {
    SceneObject& menu = canvas->createChild("Menu");
    SceneObject& pickup = canvas->createChild("Pickup");
    Time::timeScale = 0.0f;
    Tween::moveLocal(menu, {0, 10, 0}, 0.2f);
    // The last argument false ties the tween to game time; the menu's call leaves it out and gets
    // the unscaled clock.
    Tween::moveLocal(pickup, {0, 10, 0}, 0.2f, Ease::outQuad, false);
    rt.stepSeconds(0.5f);
    EXPECT_EQ(menu.transform().localPosition(), (Vec3{0, 10, 0}));
    EXPECT_EQ(pickup.transform().localPosition(), (Vec3{0, 0, 0}));
    Time::timeScale = 1.0f;
    rt.stepSeconds(0.3f);
    EXPECT_EQ(pickup.transform().localPosition(), (Vec3{0, 10, 0}));
}

TEST_F(TweenTest, DestroyedObjectEndsItsTweenQuietly) {
    SceneObject& o = canvas->createChild("Doomed");
    Tween::moveLocal(o, {0, 10, 0}, 1.0f);
    // The tween still has most of its second to run when its object goes, so it must end without
    // the object. The reference o must not be used after the step.
    SceneObject::destroy(&o);
    rt.stepSeconds(0.2f);
    EXPECT_EQ(Tween::activeCount(), 0);
}

TEST_F(TweenTest, ZeroDurationJumpsToTheTarget) {
    SceneObject& o = canvas->createChild("Instant");
    // This form names the start as well. With no duration the target is set within the call, with
    // no frame stepped.
    Tween::moveLocal(o, {0, 0, 0}, {5, 5, 0}, 0.0f);
    EXPECT_EQ(o.transform().localPosition(), (Vec3{5, 5, 0}));
    EXPECT_EQ(Tween::activeCount(), 0);
}
