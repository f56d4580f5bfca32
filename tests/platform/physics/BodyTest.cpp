#include "PhysicsFixture.h"
#include "platform/engine/Time.h"

#include <box2d/box2d.h>
#include <cmath>

using namespace physics_test;

namespace {

/// Pushes its body once, in the update after the frame's physics step.
class Pusher : public Behaviour {
  public:
    Vec2 force{};
    Vec2 impulse{};
    bool pushed = false;
    void update() override {
        if (pushed)
            return;
        pushed = true;
        Body* body = getBehaviour<Body>();
        if (force.x != 0.0f || force.y != 0.0f)
            body->addForce(force);
        if (impulse.x != 0.0f || impulse.y != 0.0f)
            body->addImpulse(impulse);
    }
};

} // namespace

using BodyTest = PhysicsTest;

TEST_F(BodyTest, FallingBodyWritesItsPoseBackToTheTransformAfterEachStep) {
    Body& body = box("Crate", {0, 10});
    rt.stepFrames(10);
    const Vec3 p = body.object().transform().position();
    EXPECT_LT(p.y, 10.0f);
    EXPECT_FLOAT_EQ(p.y, body.position().y);
    // Ten steps of 0.02 s under 10 m/s^2 with Box2D's semi-implicit integration.
    EXPECT_NEAR(body.velocity().y, -2.0f, 1e-4f);
    EXPECT_NEAR(p.y, 10.0f - 10.0f * kStep * kStep * (10 * 11 / 2), 1e-4f);
}

TEST_F(BodyTest, BodyThatFallsAsleepInAStepIsWrittenBackAndStaysAsleep) {
    // Box2D moves a body a last small way in the step that puts it to sleep: that move must
    // reach the object too, or the object stays behind the body, and a body under a parent is
    // then put back where its object is and woken, so it never rests. Drifting below Box2D's
    // sleep speeds (1 cm/s, 2 degrees/s), a body sleeps after half a second; in its last step it
    // still moves 0.1 mm and turns 0.02 degrees.
    world.setGravity({0, 0});
    struct Case {
        const char* name;
        bool underAParent;
    };
    const Case cases[] = {{"alone", false}, {"under a parent", true}};
    float x = 0.0f;
    for (const Case& c : cases) {
        x += 5.0f;
        SceneObject* parent = c.underAParent ? &spawn("Pool", {0, 0}) : nullptr;
        SceneObject& o = parent ? parent->createChild("Coin") : spawn("Coin");
        o.transform().setPosition({x, 1.5f, 0});
        Body& body = o.addBehaviour<Body>();
        o.addBehaviour<BoxShape>(Vec2{1, 1});
        body.setVelocity({0.005f, 0});
        body.setAngularVelocity(1.0f);
        rt.stepFrame();
        ASSERT_TRUE(body.isAwake()) << c.name;
        ASSERT_TRUE(rt.stepUntil([&] { return !body.isAwake(); }, 30)) << c.name;
        // 25 steps of 0.1 mm: the last one, in which it fell asleep, too.
        EXPECT_NEAR(o.transform().position().x, x + 0.0025f, 2e-5f) << c.name;
        EXPECT_FLOAT_EQ(o.transform().position().x, body.position().x) << c.name;
        EXPECT_FLOAT_EQ(o.transform().position().y, body.position().y) << c.name;
        EXPECT_NEAR(o.transform().eulerAngles().z, body.rotation(), 1e-4f) << c.name;
        const Vec2 rest = body.position();
        for (int frame = 0; frame < 30; ++frame) {
            rt.stepFrame();
            ASSERT_FALSE(body.isAwake()) << c.name << ", woken " << frame + 1 << " frames after it slept";
        }
        EXPECT_EQ(body.position().x, rest.x) << c.name;
        EXPECT_EQ(body.position().y, rest.y) << c.name;
    }
}

TEST_F(BodyTest, ForceActsOverOneStepAndAnImpulseAtOnce) {
    world.setGravity({0, 0});
    struct Case {
        const char* name;
        Vec2 force;
        Vec2 impulse;
        float velocityAfterOneStep;
    };
    // Mass 2: a force of 10 N for one 0.02 s step gives 0.1 m/s; an impulse of 10 N s gives 5 m/s.
    const Case cases[] = {{"force", {10, 0}, {}, 0.1f}, {"impulse", {}, {10, 0}, 5.0f}};
    for (const auto& c : cases) {
        Body& body = box(c.name, {0, 0});
        body.setMass(2.0f);
        auto& pusher = body.object().addBehaviour<Pusher>();
        pusher.force = c.force;
        pusher.impulse = c.impulse;
        rt.stepFrame(); // start, then update pushes
        ASSERT_TRUE(pusher.pushed) << c.name;
        const float before = body.velocity().x;
        rt.stepFrame(); // the step after the push
        EXPECT_NEAR(body.velocity().x, c.velocityAfterOneStep, 1e-5f) << c.name;
        if (c.impulse.x != 0.0f) {
            EXPECT_NEAR(before, c.velocityAfterOneStep, 1e-5f) << "an impulse changes the velocity at once";
        }
        rt.stepFrames(3); // the force is not applied again
        EXPECT_NEAR(body.velocity().x, c.velocityAfterOneStep, 1e-5f) << c.name;
        SceneObject::destroy(&body.object());
        rt.stepFrame();
    }
}

TEST_F(BodyTest, TorqueTurnsTheBodyAndItsTransform) {
    world.setGravity({0, 0});
    Body& body = box("Grenade", {0, 0});
    body.addTorque(-5.0f);
    rt.stepFrames(5);
    EXPECT_LT(body.angularVelocity(), 0.0f);
    EXPECT_LT(body.rotation(), 0.0f);
    EXPECT_NEAR(body.object().transform().eulerAngles().z, 360.0f + body.rotation(), 1e-2f);
}

TEST_F(BodyTest, NothingMovesAtTimeScaleZero) {
    Body& body = box("Crate", {0, 10});
    body.setVelocity({3, 0});
    Time::timeScale = 0.0f;
    rt.stepFrames(30);
    EXPECT_FLOAT_EQ(body.object().transform().position().x, 0.0f);
    EXPECT_FLOAT_EQ(body.object().transform().position().y, 10.0f);
    Time::timeScale = 1.0f;
    rt.stepFrame();
    EXPECT_GT(body.object().transform().position().x, 0.0f);
}

TEST_F(BodyTest, SettingTheTransformMovesTheBodyAtOnce) {
    world.setGravity({0, 0});
    Body& body = box("Enemy", {0, 0});
    body.setVelocity({1, 0});
    rt.stepFrame();
    body.object().transform().setPosition({20, 5, 3});
    EXPECT_FLOAT_EQ(body.position().x, 20.0f);
    EXPECT_FLOAT_EQ(body.position().y, 5.0f);
    RaycastHit hit;
    EXPECT_TRUE(world.raycast({20, 10}, {0, -1}, 10, Layers::kAll, hit));
    rt.stepFrame();
    EXPECT_NEAR(body.object().transform().position().x, 20.0f + kStep, 1e-5f) << "velocity is kept";
    EXPECT_FLOAT_EQ(body.object().transform().position().z, 3.0f) << "depth stays with the transform";
}

TEST_F(BodyTest, TurnedObjectMirrorsItsShapesAndStaysTurned) {
    world.setGravity({0, 0});
    SceneObject& o = spawn("Player");
    Body& body = o.addBehaviour<Body>();
    o.addBehaviour<BoxShape>(Vec2{0.5f, 0.5f}, Vec2{2, 0}); // a gun arm on the right
    RaycastHit hit;
    EXPECT_TRUE(world.raycast({2, 5}, {0, -1}, 10, Layers::kAll, hit));
    o.transform().setEulerAngles({0, 180, 0}); // faces the other way
    EXPECT_FALSE(world.raycast({2, 5}, {0, -1}, 10, Layers::kAll, hit));
    EXPECT_TRUE(world.raycast({-2, 5}, {0, -1}, 10, Layers::kAll, hit));
    body.setAngularVelocity(0.0f);
    rt.stepFrames(3);
    EXPECT_TRUE(o.transform().isTurned());
    EXPECT_NEAR(o.transform().eulerAngles().y, 180.0f, 1e-3f);
}

TEST_F(BodyTest, ObjectTurnedBackAndForthOrMirroredByScaleMovesItsShapesEveryTime) {
    // The body keeps what it last worked its frame out from: each new facing must still reach
    // the shapes, also when it returns to one it had two changes ago.
    world.setGravity({0, 0});
    SceneObject& o = spawn("Player");
    o.addBehaviour<Body>(BodyType::kinematic);
    o.addBehaviour<BoxShape>(Vec2{0.5f, 0.5f}, Vec2{2, 0}); // a gun arm on the right
    struct Step {
        const char* what;
        Vec3 euler;
        Vec3 scale;
        float armX; // where the arm is then
    };
    const Step steps[] = {
        {"turned", {0, 180, 0}, {1, 1, 1}, -2},
        {"back", {0, 0, 0}, {1, 1, 1}, 2},
        {"turned again", {0, 180, 0}, {1, 1, 1}, -2},
        {"back again", {0, 0, 0}, {1, 1, 1}, 2},
        {"mirrored by scale", {0, 0, 0}, {-1, 1, 1}, -2},
        {"scale back", {0, 0, 0}, {1, 1, 1}, 2},
        {"turned and mirrored", {0, 180, 0}, {-1, 1, 1}, 2},
    };
    for (const Step& step : steps) {
        o.transform().setEulerAngles(step.euler);
        o.transform().setLocalScale(step.scale);
        RaycastHit hit;
        EXPECT_TRUE(world.raycast({step.armX, 5}, {0, -1}, 10, Layers::kAll, hit)) << step.what;
        EXPECT_FALSE(world.raycast({-step.armX, 5}, {0, -1}, 10, Layers::kAll, hit)) << step.what;
        rt.stepFrame();
        EXPECT_TRUE(world.raycast({step.armX, 5}, {0, -1}, 10, Layers::kAll, hit))
            << step.what << ", stepped";
    }
}

TEST_F(BodyTest, KinematicLimbUnderAMovedParentFollowsIt) {
    SceneObject& root = spawn("Enemy");
    SceneObject& limb = root.createChild("Arm");
    limb.transform().setLocalPosition({1, 0, 0});
    limb.addBehaviour<Body>(BodyType::kinematic);
    limb.addBehaviour<CircleShape>(0.25f);
    rt.stepFrame();
    root.transform().setPosition({10, 0, 0}); // the root has no body: nobody tells the limb
    rt.stepFrame();
    RaycastHit hit;
    ASSERT_TRUE(world.raycast({11, 5}, {0, -1}, 10, Layers::kAll, hit));
    EXPECT_EQ(hit.object, &limb);
    EXPECT_NEAR(limb.transform().position().x, 11.0f, 1e-5f)
        << "a kinematic body never writes back a stale pose";
}

TEST_F(BodyTest, LimbUnderAnObjectMovedToAnotherParentFollowsItThoughTheWritesAddUpAsBefore) {
    // The world skips a body whose chain of transforms was not written since it last looked,
    // by the sum of their write counts. Here the sums match across the move (old parent written
    // twice, new once; the moved object once more in the move): only the move itself tells.
    SceneObject& oldParent = spawn("Old", {0, 0});
    oldParent.transform().setPosition({0, 0, 0});
    SceneObject& newParent = spawn("New", {20, 0});
    SceneObject& figure = oldParent.createChild("figure");
    figure.transform().setLocalPosition({1, 0, 0});
    SceneObject& limb = figure.createChild("Arm");
    limb.addBehaviour<Body>(BodyType::kinematic);
    limb.addBehaviour<CircleShape>(0.25f);
    rt.stepFrame();
    figure.setParent(&newParent, false); // keeps its local pose: 20 m further right now
    rt.stepFrame();
    RaycastHit hit;
    ASSERT_TRUE(world.raycast({21, 5}, {0, -1}, 10, Layers::kAll, hit));
    EXPECT_EQ(hit.object, &limb);
    EXPECT_FALSE(world.raycast({1, 5}, {0, -1}, 10, Layers::kAll, hit)) << "nothing is left behind";
}

TEST_F(BodyTest, KinematicLimbUnderAFallingBodyIsWhereTheBodyIsRightAfterTheStep) {
    Body& body = box("Player", {0, 10});
    SceneObject& head = body.object().createChild("head");
    head.transform().setLocalPosition({0, 1, 0});
    head.addBehaviour<Body>(BodyType::kinematic);
    head.addBehaviour<CircleShape>(0.3f);
    rt.stepFrames(20);
    const float headY = body.position().y + 1.0f;
    std::vector<Shape*> found;
    world.overlapCircle({0, headY}, 0.05f, Layers::kAll, found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found[0]->object(), &head);
}

TEST_F(BodyTest, SwitchedOffBodyLeavesTheWorldAndComesBackAtRest) {
    Body& body = box("Pooled", {0, 10});
    body.setVelocity({5, 5});
    rt.stepFrame();
    EXPECT_EQ(world.bodyCount(), 1);
    body.object().setActive(false);
    EXPECT_EQ(world.bodyCount(), 0);
    EXPECT_EQ(world.shapeCount(), 0);
    RaycastHit hit;
    EXPECT_FALSE(world.raycast({-5, body.position().y}, {1, 0}, 20, Layers::kAll, hit));

    body.object().transform().setPosition({3, 3, 0});
    body.object().setActive(true);
    EXPECT_EQ(body.velocity().x, 0.0f);
    EXPECT_EQ(body.velocity().y, 0.0f);
    EXPECT_TRUE(world.raycast({-5, 3}, {1, 0}, 20, Layers::kAll, hit));
    EXPECT_EQ(hit.body, &body);
}

TEST_F(BodyTest, ShapeJoinsTheNearestBodyAboveIt) {
    SceneObject& root = spawn("Enemy", {0, 10});
    Body& rootBody = root.addBehaviour<Body>();
    SceneObject& figure = root.createChild("figure");
    auto& torso = figure.addBehaviour<BoxShape>();
    SceneObject& arm = figure.createChild("arm");
    Body& armBody = arm.addBehaviour<Body>(BodyType::kinematic);
    auto& hand = arm.createChild("hand").addBehaviour<CircleShape>();
    SceneObject& post = spawn("Post", {5, 0});
    auto& alone = post.addBehaviour<BoxShape>();
    rt.stepFrame();
    EXPECT_EQ(torso.body(), &rootBody);
    EXPECT_EQ(hand.body(), &armBody);
    EXPECT_EQ(alone.body(), nullptr);
    ASSERT_EQ(rootBody.shapes().size(), 1u);

    // A body switched on above shapes that stood alone takes them along.
    Body& postBody = post.addBehaviour<Body>();
    rt.stepFrames(5);
    EXPECT_EQ(alone.body(), &postBody);
    EXPECT_LT(post.transform().position().y, 0.0f);
}

TEST_F(BodyTest, MassIsTheSetValueAndDecidesTheResponse) {
    world.setGravity({0, 0});
    Body& heavy = box("Heavy", {0, 0});
    heavy.setMass(40.0f);
    rt.stepFrame();
    EXPECT_FLOAT_EQ(heavy.mass(), 40.0f);
    heavy.addImpulse({40, 0});
    EXPECT_NEAR(heavy.velocity().x, 1.0f, 1e-5f);

    Body& automatic = box("Auto", {5, 0});
    automatic.object().getBehaviour<BoxShape>()->setDensity(3.0f);
    automatic.setUseAutoMass(true);
    rt.stepFrame();
    EXPECT_NEAR(automatic.mass(), 3.0f, 1e-4f); // 1 m^2 at 3 kg/m^2
}

TEST_F(BodyTest, GravityScaleZeroFloatsAndIsRestored) {
    Body& flier = box("Flier", {0, 10});
    flier.setGravityScale(0.0f);
    rt.stepFrames(10);
    EXPECT_FLOAT_EQ(flier.position().y, 10.0f);
    flier.setGravityScale(1.0f);
    rt.stepFrames(10);
    EXPECT_LT(flier.position().y, 10.0f);
}

// Under four times gravity a 0.02 s step adds 0.8 m/s, so a ball that lifts off the floor meets it
// again at 1.6 m/s: over Box2D's usual 1 m/s that bounces it back up, and some of the balls
// dropped hop in place for ever and never sleep. A higher threshold on either shape stops it.
TEST_F(BodyTest, ABounceThresholdOnEitherShapeLetsBouncyBallsComeToRest) {
    struct Case {
        const char* name;
        float ballThreshold;
        float floorThreshold;
        bool allRest;
    };
    const Case cases[] = {{"the usual threshold", 1.0f, 1.0f, false},
                          {"the balls' raised", 2.0f, 1.0f, true},
                          {"the floor's raised", 1.0f, 2.0f, true}};
    SceneObject& floor = ground();
    for (const Case& c : cases) {
        floor.getBehaviour<BoxShape>()->setBounceThreshold(c.floorThreshold);
        std::vector<SceneObject*> balls;
        for (int i = 0; i < 12; ++i) { // from 12 heights, 1 m to 3.2 m
            SceneObject& o =
                spawn("Ball", {2.0f * static_cast<float>(i) - 12.0f, 1.0f + 0.2f * static_cast<float>(i)});
            Body& body = o.addBehaviour<Body>();
            body.setFixedRotation(true);
            body.setGravityScale(4.0f);
            auto& shape = o.addBehaviour<CircleShape>(0.4f);
            shape.setBounciness(0.5f);
            shape.setBounceThreshold(c.ballThreshold);
            balls.push_back(&o);
        }
        rt.stepFrames(250); // 5 s
        int resting = 0;
        for (SceneObject* o : balls) {
            resting += !o->getBehaviour<Body>()->isAwake();
            EXPECT_NEAR(o->transform().position().y, 0.4f, 0.05f)
                << c.name; // on the floor, or a hop above it
            o->setActive(false);
        }
        EXPECT_EQ(resting == 12, c.allRest) << c.name << ": " << resting << " of 12 at rest";
    }
    floor.getBehaviour<BoxShape>()->setBounceThreshold(-1.0f);
    EXPECT_TRUE(rt.logged("bounce threshold -1 for the shape on \"Ground\" must be 0 or more: ignored"));
    EXPECT_FLOAT_EQ(floor.getBehaviour<BoxShape>()->bounceThreshold(), 2.0f);
}

TEST_F(BodyTest, ValuesThatAreNotNumbersAreLoggedAndIgnored) {
    Body& body = box("Crate", {0, 0});
    body.setVelocity({1, 2});
    body.setVelocity({NAN, 0});
    body.addForce({INFINITY, 0});
    body.setMass(-1.0f);
    EXPECT_FLOAT_EQ(body.velocity().x, 1.0f);
    EXPECT_FLOAT_EQ(body.mass(), 1.0f);
    EXPECT_TRUE(rt.logged("velocity of the body on \"Crate\" is not a number"));
    EXPECT_TRUE(rt.logged("must be above 0"));
    rt.stepFrame();
    EXPECT_TRUE(std::isfinite(body.position().x));
}

TEST(BodyWithoutWorld, IsLoggedAndInertAndAWorldGoingFirstLeavesItSafe) {
    TestRuntime rt{0.02f};
    auto world = std::make_unique<PhysicsWorld>();
    rt.engine().addSystem(*world);
    auto& o = SceneObject::spawn(std::make_unique<SceneObject>("Crate"));
    Body& body = o.addBehaviour<Body>();
    o.addBehaviour<BoxShape>();
    rt.stepFrame();
    EXPECT_TRUE(body.isSimulated());

    world.reset(); // the world goes before the objects (the engine keeps running)
    EXPECT_FALSE(body.isSimulated());
    body.setVelocity({1, 0});
    body.addForce({1, 0});
    o.setActive(false);
    o.setActive(true);
    rt.stepFrames(2);
    EXPECT_TRUE(rt.logged("no physics world: the body on \"Crate\" stays out of physics"));
    EXPECT_FALSE(body.isSimulated());
}

TEST_F(BodyTest, KinematicLimbMadeDynamicFallsAndABodySwitchedOffLeavesItsShapesStanding) {
    Body& limb = box("Arm", {0, 5});
    limb.setKinematic(true);
    rt.stepFrames(10);
    EXPECT_FLOAT_EQ(limb.position().y, 5.0f);
    limb.setKinematic(false); // the rag doll goes limp
    limb.setVelocity({3, 3});
    rt.stepFrames(10);
    EXPECT_GT(limb.position().x, 0.5f);

    auto* shape = limb.object().getBehaviour<BoxShape>();
    limb.setEnabled(false);
    rt.stepFrame();
    EXPECT_EQ(shape->body(), nullptr);
    EXPECT_TRUE(shape->isSimulated()) << "it stands alone where it is";
    const float y = limb.object().transform().position().y;
    rt.stepFrames(10);
    EXPECT_FLOAT_EQ(limb.object().transform().position().y, y);
}

TEST_F(BodyTest, ObjectsSwitchedOffAndOnEveryFrameLeaveTheOthersInTheirOrder) {
    // Pooled objects come and go every frame; the world's counts and query order must not drift.
    Body* bodies[4];
    for (int i = 0; i < 4; ++i) {
        bodies[i] = &box("Box" + std::to_string(i), {static_cast<float>(i) * 2.0f, 0});
        bodies[i]->setGravityScale(0.0f);
    }
    rt.stepFrame();
    ASSERT_EQ(world.bodyCount(), 4);
    ASSERT_EQ(world.shapeCount(), 4);
    for (int frame = 0; frame < 6; ++frame) {
        bodies[1 + frame % 2]->object().setActive(false); // Box1 or Box2 off for a frame
        EXPECT_EQ(world.bodyCount(), 3);
        EXPECT_EQ(world.shapeCount(), 3);
        rt.stepFrame();
        bodies[1 + frame % 2]->object().setActive(true);
        rt.stepFrame();
    }
    EXPECT_EQ(world.bodyCount(), 4);
    std::vector<Shape*> found;
    world.overlapCircle({3, 0}, 10, Layers::kAll, found);
    std::vector<std::string> names;
    for (Shape* s : found)
        names.push_back(s->object().name);
    EXPECT_EQ(names, (std::vector<std::string>{"Box0", "Box1", "Box2", "Box3"}));
}

TEST_F(BodyTest, ShapeStandingAloneFollowsAMovedParentAndJoinsABodyItIsMovedUnder) {
    SceneObject& rack = spawn("Rack", {0, 0});
    SceneObject& hook = rack.createChild("Hook");
    auto& alone = hook.addBehaviour<CircleShape>(0.25f);
    rt.stepFrame();
    rack.transform().setPosition({10, 0, 0}); // the shape's own object does not move
    rt.stepFrame();
    std::vector<Shape*> found;
    world.overlapCircle({10, 0}, 0.1f, Layers::kAll, found);
    EXPECT_EQ(found, std::vector<Shape*>{&alone});
    world.overlapCircle({0, 0}, 0.1f, Layers::kAll, found);
    EXPECT_TRUE(found.empty());

    Body& cart = box("Cart", {-10, 5});
    rt.stepFrame();
    hook.setParent(&cart.object(), true);
    rt.stepFrame();
    EXPECT_EQ(alone.body(), &cart);
}

TEST_F(BodyTest, ALimbSetSeveralTimesInAFrameIsWhereTheLastSetPutItForQueriesAndSteps) {
    world.setGravity({0, 0});
    SceneObject& root = spawn("Enemy");
    SceneObject& limb = root.createChild("armFront");
    Body& body = limb.addBehaviour<Body>(BodyType::kinematic);
    limb.addBehaviour<CircleShape>(0.25f);
    rt.stepFrame();
    // An animator writes position, rotation and scale one after the other.
    limb.transform().setLocalPosition({3, 0, 0});
    limb.transform().setLocalRotation(Quat::euler(0, 0, 30));
    limb.transform().setLocalPosition({5, 0, 0});
    EXPECT_FLOAT_EQ(body.position().x, 5.0f) << "read before the body has followed";
    EXPECT_NEAR(body.rotation(), 30.0f, 1e-4f);
    EXPECT_TRUE(body.isAwake());
    RaycastHit hit;
    EXPECT_FALSE(world.raycast({3, 5}, {0, -1}, 10, Layers::kAll, hit)) << "an earlier set is not kept";
    ASSERT_TRUE(world.raycast({5, 5}, {0, -1}, 10, Layers::kAll, hit));
    EXPECT_EQ(hit.object, &limb);
    rt.stepFrame();
    EXPECT_NEAR(limb.transform().position().x, 5.0f, 1e-5f);
    ASSERT_TRUE(world.raycast({5, 5}, {0, -1}, 10, Layers::kAll, hit));
}

TEST_F(BodyTest, LimbsFollowAMoveTwoParentsUpAndAnimatedShapesUnderOneBodyAreFoundWhereTheyAre) {
    world.setGravity({0, 0});
    SceneObject& root = spawn("Enemy");
    SceneObject& figure = root.createChild("figure");
    // A limb with its own body two levels below a root without one.
    SceneObject& head = figure.createChild("head");
    head.transform().setLocalPosition({0, 2, 0});
    head.addBehaviour<Body>(BodyType::kinematic);
    head.addBehaviour<CircleShape>(0.25f);
    // Two limb shapes riding on the figure's body, on objects of their own.
    figure.addBehaviour<Body>(BodyType::kinematic);
    SceneObject* arms[2] = {&figure.createChild("armFront"), &figure.createChild("armBack")};
    for (SceneObject* arm : arms) {
        arm->addBehaviour<BoxShape>(Vec2{0.2f, 0.2f}, Vec2{1, 0}).setTrigger(true);
    }
    rt.stepFrame();
    RaycastHit hit;
    ASSERT_TRUE(world.raycast({1, 5}, {0, -1}, 10, Layers::kAll, hit));

    // The root moves 10 to the right; then, with the body at rest, the arms swing up (90
    // degrees: their boxes sit at (10, 1)).
    root.transform().setPosition({10, 0, 0});
    rt.stepFrame();
    ASSERT_TRUE(world.raycast({10, 5}, {0, -1}, 2.9f, Layers::kAll, hit));
    EXPECT_EQ(hit.object, &head) << "the head is at (10, 2)";
    for (SceneObject* arm : arms)
        arm->transform().setLocalRotation(Quat::euler(0, 0, 90));
    rt.stepFrame();
    std::vector<Shape*> found;
    world.overlapCircle({10, 1}, 0.05f, Layers::kAll, found);
    ASSERT_EQ(found.size(), 2u) << "both arms hang at (10, 1)";
    EXPECT_TRUE(&found[0]->object() == arms[0] || &found[1]->object() == arms[0]);
    world.overlapCircle({11, 0}, 0.05f, Layers::kAll, found);
    EXPECT_TRUE(found.empty()) << "nothing is left where the arms were";
    world.overlapCircle({1, 0}, 0.05f, Layers::kAll, found);
    EXPECT_TRUE(found.empty());
}

// Box2D times its steps for a profile nothing reads; the stand-in for its timer must be the one
// the library calls, or every island's solve pays for two clock reads again.
TEST(Box2DProfile, ReadsZeroBecauseTheLibraryCallsTheStandInTimer) {
    b2World world({0.0f, -10.0f});
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2PolygonShape square;
    square.SetAsBox(0.5f, 0.5f);
    for (int i = 0; i < 300; ++i) { // enough work that a real clock reads well over a microsecond
        def.position.Set(static_cast<float>(i % 20) * 1.1f, static_cast<float>(i / 20) * 1.1f);
        world.CreateBody(&def)->CreateFixture(&square, 1.0f);
    }
    for (int i = 0; i < 5; ++i)
        world.Step(0.02f, 8, 3);
    const b2Profile& p = world.GetProfile();
    EXPECT_EQ(p.step, 0.0f);
    EXPECT_EQ(p.collide, 0.0f);
    EXPECT_EQ(p.solve, 0.0f);
    EXPECT_EQ(p.solveVelocity, 0.0f);
}
