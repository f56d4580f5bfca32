/*
 * Checks coroutine routines and delayed calls on a Behaviour, driven frame by frame through
 * TestRuntime. Waiter's routines and ping() leave their traces in plain counters; the tests start
 * them, step a known number of frames and compare. The frame arithmetic rests on sixty steps to a
 * second of game time. Routines and delayed calls are both tied to the object being active and to
 * the time scale, so several tests check the two side by side.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class Waiter : public Behaviour {
  public:
    int resumedFrame = -1;
    int steps = 0;
    bool flag = false;
    int invoked = 0;

    Routine waitSeconds(float seconds) {
        co_await wait(seconds);
        resumedFrame = Time::frameCount;
    }
    // Has no end of its own: it counts one step when started and one per frame after that, until
    // something stops it.
    Routine countFrames() {
        for (;;) {
            ++steps;
            co_await nextFrame();
        }
    }
    Routine untilFlag() {
        // The predicate reads flag through this each time it is asked, so a test can set the flag
        // before or after starting the routine.
        co_await waitUntil([this] { return flag; });
        resumedFrame = Time::frameCount;
    }
    Routine stopsItself() {
        ++steps;
        // Called while the body is still running, so the name must already be registered before
        // the first suspension. The stop does not cut the body short here; it takes effect at the
        // co_await below.
        stopRoutine("self");
        co_await nextFrame();
        ++steps; // never reached
    }
    void ping() { ++invoked; }
};

class Routines : public testing::Test {
  protected:
    // Steps one frame before handing the Waiter over, so tests count their frames from an object
    // that has already started.
    Waiter& spawnWaiter() {
        auto& o = SceneObject::spawn(std::make_unique<SceneObject>("Waiter"));
        auto& w = o.addBehaviour<Waiter>();
        rt.stepFrame(); // started
        return w;
    }
    TestRuntime rt;
};

} // namespace

TEST_F(Routines, ThreeSecondWaitAtSixtyFramesEndsInTheHundredAndEightiethFrame) {
    Waiter& w = spawnWaiter();
    const int startFrame = Time::frameCount;
    w.startRoutine(w.waitSeconds(3.0f));
    // Three seconds at sixty frames are 180 frames: after 179 the wait must still hold, and one
    // more ends it.
    rt.stepFrames(179);
    EXPECT_EQ(w.resumedFrame, -1);
    rt.stepFrame();
    EXPECT_EQ(w.resumedFrame, startFrame + 180);
}

TEST_F(Routines, WaitsAndDelayedCallsStandStillAtTimeScaleZero) {
    Waiter& w = spawnWaiter();
    w.startRoutine(w.waitSeconds(0.5f));
    w.invoke(&Waiter::ping, 0.5f);
    rt.stepFrames(10);
    Time::timeScale = 0.0f;
    rt.stepFrames(600);
    EXPECT_EQ(w.resumedFrame, -1);
    EXPECT_EQ(w.invoked, 0);
    EXPECT_TRUE(w.isInvoking(&Waiter::ping));
    Time::timeScale = 1.0f;
    // Half a second is 30 frames. Ten passed before the freeze and the 600 frozen ones count for
    // nothing, so 20 remain; the 21st leaves room for rounding.
    rt.stepFrames(21);
    EXPECT_NE(w.resumedFrame, -1);
    EXPECT_EQ(w.invoked, 1);
    EXPECT_FALSE(w.isInvoking());
}

TEST_F(Routines, NextFrameAndWaitUntilResumeInLaterFramesOnly) {
    Waiter& w = spawnWaiter();
    w.startRoutine(w.countFrames());
    EXPECT_EQ(w.steps, 1); // ran at once up to the first suspension
    rt.stepFrames(3);
    EXPECT_EQ(w.steps, 4);

    w.flag = true; // already true when it starts: still waits for the next frame
    w.startRoutine(w.untilFlag());
    EXPECT_EQ(w.resumedFrame, -1);
    rt.stepFrame();
    EXPECT_EQ(w.resumedFrame, Time::frameCount);
}

TEST_F(Routines, DeactivationEndsRoutinesAndDelayedCalls) {
    Waiter& w = spawnWaiter();
    w.startRoutine("count", w.countFrames());
    w.invoke(&Waiter::ping, 0.1f);
    w.object().setActive(false);
    EXPECT_FALSE(w.isRoutineRunning("count"));
    EXPECT_FALSE(w.isInvoking());
    w.object().setActive(true);
    // Read after reactivation: unchanged steps over the next 30 frames show that becoming active
    // again does not revive the routine, nor the call that was due after 0.1 s.
    const int steps = w.steps;
    rt.stepFrames(30);
    EXPECT_EQ(w.steps, steps);
    EXPECT_EQ(w.invoked, 0);
    EXPECT_EQ(rt.engine().scheduler().routineCount(), 0u);
}

TEST_F(Routines, StopByNameLeavesOtherRoutinesRunning) {
    Waiter& w = spawnWaiter();
    w.startRoutine("a", w.countFrames());
    w.startRoutine("b", w.waitSeconds(10.0f));
    w.stopRoutine("a");
    EXPECT_FALSE(w.isRoutineRunning("a"));
    EXPECT_TRUE(w.isRoutineRunning("b"));
    const int steps = w.steps;
    rt.stepFrames(5);
    EXPECT_EQ(w.steps, steps);
}

TEST_F(Routines, RoutineThatStopsItselfEndsAtItsNextSuspension) {
    Waiter& w = spawnWaiter();
    w.startRoutine("self", w.stopsItself());
    rt.stepFrames(3);
    EXPECT_EQ(w.steps, 1);
    EXPECT_EQ(rt.engine().scheduler().routineCount(), 0u);
}

TEST_F(Routines, DelayedCallsRepeatAndCancel) {
    Waiter& w = spawnWaiter();
    w.invokeRepeating(&Waiter::ping, 0.1f, 0.1f);
    // Calls fall at 0.1, 0.2, 0.3, 0.4 and 0.5 s. Stopping midway before the sixth at 0.6 keeps
    // rounding from changing the count.
    rt.stepSeconds(0.55f);
    EXPECT_EQ(w.invoked, 5);
    w.cancelInvoke(&Waiter::ping);
    rt.stepSeconds(1.0f);
    EXPECT_EQ(w.invoked, 5);
}

TEST_F(Routines, RoutineOnInactiveObjectIsRefusedAndLogged) {
    Waiter& w = spawnWaiter();
    w.object().setActive(false);
    EXPECT_EQ(w.startRoutine(w.countFrames()), 0u);
    // Not even the first step ran, so calling countFrames() only creates the routine; its body
    // waits for startRoutine to accept it.
    EXPECT_EQ(w.steps, 0);
    EXPECT_TRUE(rt.logged("is inactive"));
}
