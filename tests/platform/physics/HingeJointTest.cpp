#include "PhysicsFixture.h"

#include <algorithm>
#include <cmath>

using namespace physics_test;

namespace {

/// A pendulum: a static pivot at the origin and a box 2 m to its right, hinged at the pivot.
class Hinge : public PhysicsTest {
  protected:
    void SetUp() override {
        pivot = &spawn("Pivot").addBehaviour<Body>(BodyType::staticBody);
        SceneObject& bob = spawn("Bob", {2, 0});
        body = &bob.addBehaviour<Body>();
        bob.addBehaviour<BoxShape>(Vec2{0.5f, 0.5f});
        hinge = &bob.addBehaviour<HingeJoint>(pivot, Vec2{-2, 0});
    }

    float distanceFromPivot() const { return body->position().length(); }

    Body* pivot = nullptr;
    Body* body = nullptr;
    HingeJoint* hinge = nullptr;
};

} // namespace

TEST_F(Hinge, EnabledHingeHoldsTheBodyAtItsDistanceAndSwingsIt) {
    rt.stepFrames(50);
    EXPECT_TRUE(hinge->isActing());
    EXPECT_NEAR(distanceFromPivot(), 2.0f, 0.02f);
    EXPECT_LT(body->position().y, -0.5f) << "it swung down";
    EXPECT_GT(std::fabs(hinge->jointAngle()), 10.0f);
}

TEST_F(Hinge, DisabledHingeLetsGoAndReEnablingPinsItWhereItIs) {
    hinge->setEnabled(false);
    rt.stepFrames(50);
    EXPECT_FALSE(hinge->isActing());
    EXPECT_GT(distanceFromPivot(), 4.0f) << "fell freely";

    const Vec2 at = body->position();
    hinge->setEnabled(true);
    rt.stepFrame();
    EXPECT_TRUE(hinge->isActing());
    body->setVelocity({0, 0});
    rt.stepFrames(50);
    // Pinned at its anchor's world point when enabled: 2 m to the left of where the bob was.
    const Vec2 pin = at + Vec2{-2, 0};
    EXPECT_NEAR((body->position() - pin).length(), 2.0f, 0.05f);
}

TEST_F(Hinge, HingeWaitsForItsConnectedBodyAndReconnectsWhenItComesBack) {
    rt.stepFrame();
    pivot->object().setActive(false); // the body leaves the world and takes the joint with it
    EXPECT_FALSE(hinge->isActing());
    rt.stepFrames(10);
    EXPECT_FALSE(hinge->isActing());
    pivot->object().setActive(true);
    rt.stepFrame();
    EXPECT_TRUE(hinge->isActing());
}

TEST_F(Hinge, LimitsKeepTheSwingInRange) {
    hinge->setLimits(-20.0f, 20.0f);
    hinge->setUseLimits(true);
    rt.stepFrames(100);
    // Box2D's limits are soft by a degree or so; the bob hangs at 20 degrees below horizontal
    // instead of straight down.
    EXPECT_NEAR(std::fabs(hinge->jointAngle()), 20.0f, 2.0f);
    EXPECT_NEAR(std::atan2(body->position().y, body->position().x) * kRadToDeg, -20.0f, 2.0f);
}

TEST_F(Hinge, HingeWithoutAConnectedBodyIsLoggedAndHoldsNothing) {
    hinge->setConnectedBody(nullptr);
    rt.stepFrames(3);
    EXPECT_FALSE(hinge->isActing());
    const auto lines = rt.logLines();
    const auto said = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("the hinge on \"Bob\" has no connected body") != std::string::npos;
    });
    EXPECT_EQ(said, 1) << "said once, not in every step";
}
