#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

/// Switches an object off (or destroys it) when it hears any contact.
class SwitchOffOnContact : public Behaviour {
  public:
    SceneObject* target = nullptr;
    bool destroy = false;
    int heard = 0;
    int* tally = nullptr; // outlives a destroyed object
    void onTriggerEnter(const Collision&) override { act(); }
    void onCollisionEnter(const Collision&) override { act(); }

  private:
    void act() {
        ++heard;
        if (tally)
            ++*tally;
        SceneObject* t = target ? target : &object();
        if (destroy)
            SceneObject::destroy(t);
        else
            t->setActive(false);
    }
};

} // namespace

class Contacts : public PhysicsTest {
  protected:
    std::vector<std::string> heard;
};

TEST_F(Contacts, ShapeObjectAndBodyObjectHearTheContactAndNobodyElse) {
    ground().addBehaviour<ContactLog>(heard);
    SceneObject& player = spawn("Player", {0, 1});
    player.addBehaviour<Body>();
    player.addBehaviour<ContactLog>(heard);
    SceneObject& feet = player.createChild("Feet");
    feet.transform().setLocalPosition({0, -0.5f, 0});
    feet.addBehaviour<BoxShape>(Vec2{1, 0.2f});
    feet.addBehaviour<ContactLog>(heard);
    player.createChild("Hand").addBehaviour<ContactLog>(heard); // no shape: hears nothing
    ASSERT_TRUE(rt.stepUntil([&] { return !heard.empty(); }, 200));

    EXPECT_EQ(count(heard, "Feet enter Ground"), 1);
    EXPECT_EQ(count(heard, "Player enter Ground"), 1);
    EXPECT_EQ(count(heard, "Ground enter Feet"), 1);
    for (const auto& line : heard)
        EXPECT_FALSE(line.starts_with("Hand")) << line;
}

TEST_F(Contacts, EnterComesOnceAndStayInEveryStepWhileTouching) {
    ground();
    Body& crate = box("Crate", {0, 5});
    crate.setNeverSleep(true);
    crate.object().addBehaviour<ContactLog>(heard);
    rt.stepFrame();               // started, still in the air
    crate.setPosition({0, 0.5f}); // resting on the ground
    crate.setVelocity({0, 0});
    rt.stepFrames(10);
    EXPECT_EQ(count(heard, "Crate enter Ground"), 1);
    EXPECT_EQ(count(heard, "Crate stay Ground"), 10) << "one stay per step, the first with the enter";
    EXPECT_EQ(heard.front(), "Crate enter Ground");

    heard.clear();
    crate.setPosition({0, 20}); // lifted away: no more stays
    rt.stepFrames(3);
    EXPECT_TRUE(heard.empty());
    ASSERT_TRUE(rt.stepUntil([&] { return !heard.empty(); }, 300));
    EXPECT_EQ(heard.front(), "Crate enter Ground") << "touching again is a new enter";
}

TEST_F(Contacts, StaysGoOnWhileTheBodySleeps) {
    ground();
    Body& crate = box("Crate", {0, 0.5f});
    crate.object().addBehaviour<ContactLog>(heard);
    rt.stepFrames(100);
    EXPECT_FALSE(crate.isAwake());
    heard.clear();
    rt.stepFrames(5);
    EXPECT_EQ(count(heard, "Crate stay Ground"), 5);
}

TEST_F(Contacts, StaysReachTheBodyAboveTheShapeAndAListenerAddedLaterFromItsFirstStep) {
    ground();
    // A crate whose shape is on a child, heard on the body's object only.
    SceneObject& crate = spawn("Crate", {0, 0.5f});
    Body& body = crate.addBehaviour<Body>();
    body.setNeverSleep(true);
    crate.createChild("Base").addBehaviour<BoxShape>(Vec2{1, 1});
    crate.addBehaviour<ContactLog>(heard);
    // A second crate nobody listens to, until a listener is added to it.
    Body& quiet = box("Quiet", {3, 0.5f});
    quiet.setNeverSleep(true);
    rt.stepFrames(10);
    EXPECT_EQ(count(heard, "Crate stay Ground"), 9) << "every step after the enter's";
    EXPECT_EQ(heard.size(), 10u) << "the quiet crate is heard by nobody";

    heard.clear();
    quiet.object().addBehaviour<ContactLog>(heard);
    rt.stepFrame(); // it starts after this frame's step
    rt.stepFrames(4);
    EXPECT_EQ(count(heard, "Quiet stay Ground"), 4);
    EXPECT_EQ(count(heard, "Crate stay Ground"), 5);
}

TEST_F(Contacts, TriggerReportsEnterOnBothSidesAndPushesNothing) {
    world.setGravity({0, 0});
    SceneObject& zone = spawn("Zone", {0, 0});
    zone.addBehaviour<BoxShape>(Vec2{2, 2}).setTrigger(true);
    zone.addBehaviour<ContactLog>(heard);
    Body& bullet = box("Bullet", {-3, 0});
    bullet.object().addBehaviour<ContactLog>(heard);
    bullet.setVelocity({10, 0});
    rt.stepFrames(30); // flies through and out
    EXPECT_EQ(count(heard, "Zone trigger Bullet"), 1);
    EXPECT_EQ(count(heard, "Bullet trigger Zone"), 1);
    EXPECT_EQ(heard.size(), 2u) << "no collision enter or stay for a trigger";
    EXPECT_NEAR(bullet.velocity().x, 10.0f, 1e-4f);
    EXPECT_GT(bullet.position().x, 1.5f);
    EXPECT_EQ(bullet.object().getBehaviour<ContactLog>()->last.pointCount, 0);
}

TEST_F(Contacts, TriggerEnterReachesAListenerOnAnyOneOfTheFourObjectsAlone) {
    // A trigger contact that no behaviour would hear is not made at all; one listener anywhere
    // it would be told must keep it. Both sides have a body on a parent and the shape on a child.
    struct Case {
        const char* listener;
        const char* line;
    };
    const Case cases[] = {
        {"ZoneShape", "ZoneShape trigger BulletShape"},
        {"Zone", "Zone trigger BulletShape"},
        {"BulletShape", "BulletShape trigger ZoneShape"},
        {"Bullet", "Bullet trigger ZoneShape"},
    };
    world.setGravity({0, 0});
    auto figure = [&](const char* name, Vec2 at, BodyType type) -> SceneObject& {
        SceneObject& o = spawn(name, at);
        o.addBehaviour<Body>(type);
        SceneObject& shape = o.createChild(std::string(name) + "Shape");
        shape.addBehaviour<BoxShape>(Vec2{1, 1}).setTrigger(type == BodyType::kinematic);
        return o;
    };
    std::vector<std::string> lines[std::size(cases)];
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const float y = 10.0f * static_cast<float>(i); // one lane per case
        SceneObject& zone = figure("Zone", {0, y}, BodyType::kinematic);
        SceneObject& bullet = figure("Bullet", {-3, y}, BodyType::dynamic);
        for (SceneObject* o : {&zone, zone.child(0), &bullet, bullet.child(0)})
            if (o->name == cases[i].listener)
                o->addBehaviour<ContactLog>(lines[i]);
        bullet.getBehaviour<Body>()->setVelocity({10, 0});
    }
    rt.stepFrames(30); // each bullet flies through its zone and out
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(lines[i], std::vector<std::string>{cases[i].line}) << "listener on " << cases[i].listener;
}

TEST_F(Contacts, CollisionCarriesTheOtherShapeItsBodyAndThePoints) {
    ground();
    Body& crate = box("Crate", {2, 0.6f});
    auto& log = crate.object().addBehaviour<ContactLog>(heard);
    ASSERT_TRUE(rt.stepUntil([&] { return !heard.empty(); }, 100));
    const Collision& c = log.last;
    EXPECT_EQ(c.object->name, "Ground");
    EXPECT_EQ(c.body, nullptr) << "ground stands alone";
    EXPECT_EQ(c.ownBody, &crate);
    EXPECT_EQ(c.ownShape, crate.object().getBehaviour<BoxShape>());
    ASSERT_EQ(c.pointCount, 2);
    for (int i = 0; i < c.pointCount; ++i) {
        EXPECT_NEAR(c.points[static_cast<std::size_t>(i)].y, 0.0f, 0.05f);
        EXPECT_NEAR(c.points[static_cast<std::size_t>(i)].x, 2.0f, 0.55f);
    }
    EXPECT_NEAR(c.normal.y, 1.0f, 1e-4f) << "the crate is pushed up, away from the ground";
}

TEST_F(Contacts, BehaviourMaySwitchItselfOffInsideTheCallAndLaterContactsSkipIt) {
    world.setGravity({0, 0});
    // A bullet that starts overlapping two targets: the first contact uses it up.
    SceneObject& bullet = spawn("Bullet", {0, 10});
    bullet.addBehaviour<Body>(BodyType::kinematic);
    bullet.addBehaviour<BoxShape>(Vec2{3, 1}).setTrigger(true);
    auto& switchOff = bullet.addBehaviour<SwitchOffOnContact>();
    for (float x : {-1.0f, 1.0f}) {
        Body& target = box(x < 0 ? "Left" : "Right", {x, 0});
        target.object().addBehaviour<ContactLog>(heard);
    }
    rt.stepFrame(); // everything has started
    bullet.transform().setPosition({0, 0, 0});
    rt.stepFrames(3);
    EXPECT_EQ(switchOff.heard, 1);
    EXPECT_FALSE(bullet.activeSelf());
    EXPECT_LE(heard.size(), 1u) << "a side is told only while both shapes are active";
    EXPECT_EQ(world.bodyCount(), 2);
}

TEST_F(Contacts, DestroyingBothObjectsInsideTheCallIsSafe) {
    ground();
    Body& crate = box("Crate", {0, 0.6f});
    int heardInAll = 0;
    for (SceneObject* o : {&crate.object(), SceneObject::findByName("Ground")}) {
        auto& destroyer = o->addBehaviour<SwitchOffOnContact>();
        destroyer.destroy = true;
        destroyer.tally = &heardInAll;
    }
    rt.stepFrames(15); // lands after about 7 steps
    EXPECT_EQ(heardInAll, 2) << "each side hears the contact once: destruction waits for the frame's end";
    EXPECT_EQ(SceneObject::findByName("Crate"), nullptr);
    EXPECT_EQ(SceneObject::findByName("Ground"), nullptr);
    EXPECT_EQ(world.bodyCount(), 0);
    EXPECT_EQ(world.shapeCount(), 0);
}

TEST_F(Contacts, TriggerListenersAddedOrRemovedInPlayCountAsTheyAreWhenThePairMeets) {
    // Whether an object listens is kept as its behaviours come and go: a listener added after the
    // shapes joined is heard, and removing one of two listeners leaves the other heard.
    world.setGravity({0, 0});
    SceneObject& lateZone = spawn("LateZone", {0, 0});
    lateZone.addBehaviour<BoxShape>(Vec2{2, 2}).setTrigger(true);
    SceneObject& keptZone = spawn("KeptZone", {0, 10});
    keptZone.addBehaviour<BoxShape>(Vec2{2, 2}).setTrigger(true);
    auto& leaving = keptZone.addBehaviour<ContactLog>(heard);
    keptZone.addBehaviour<ContactLog>(heard);
    Body& late = box("Late", {-6, 0});
    Body& kept = box("Kept", {-6, 10});
    late.setVelocity({10, 0});
    kept.setVelocity({10, 0});
    rt.stepFrames(2); // everything is in the world; the boxes are still far from the zones
    lateZone.addBehaviour<ContactLog>(heard);
    SceneObject::destroy(&leaving);
    rt.stepFrames(60); // each box flies through its zone and out
    EXPECT_EQ(count(heard, "LateZone trigger Late"), 1);
    EXPECT_EQ(count(heard, "KeptZone trigger Kept"), 1) << "the one listener left, and only it";
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(Contacts, BehaviourThatHasNotStartedHearsItsEnterInTheNextStep) {
    world.setGravity({0, 0});
    SceneObject& zone = spawn("Zone", {0, 0});
    zone.addBehaviour<BoxShape>(Vec2{2, 2}).setTrigger(true);
    zone.addBehaviour<ContactLog>(heard);
    rt.stepFrame(); // the zone has started

    // Spawned between frames, like a projectile taken from a pool in an update.
    Body& bullet = box("Bullet", {0, 0});
    auto& late = bullet.object().addBehaviour<ContactLog>(heard);
    rt.stepFrame();
    EXPECT_EQ(count(heard, "Zone trigger Bullet"), 1);
    EXPECT_EQ(count(heard, "Bullet trigger Zone"), 0) << "its start had not run";
    EXPECT_TRUE(late.hasStarted());
    rt.stepFrames(2);
    EXPECT_EQ(count(heard, "Bullet trigger Zone"), 1);
    EXPECT_EQ(count(heard, "Zone trigger Bullet"), 1);
}

TEST_F(Contacts, KinematicBodyMovedBySettingItsPositionHitsASleepingDynamicOne) {
    ground();
    Body& crate = box("Crate", {0, 0.5f});
    crate.object().addBehaviour<ContactLog>(heard);
    rt.stepFrames(100);
    ASSERT_FALSE(crate.isAwake());
    SceneObject& car = spawn("Car", {-3, 0.5f});
    car.addBehaviour<Body>(BodyType::kinematic);
    car.addBehaviour<BoxShape>(Vec2{1, 0.8f});
    heard.clear();
    for (int i = 0; i < 60; ++i) {
        car.transform().translate({0.05f, 0, 0}); // walked like an enemy: position set directly
        rt.stepFrame();
    }
    EXPECT_EQ(count(heard, "Crate enter Car"), 1);
    EXPECT_GT(crate.position().x, 0.2f) << "the crate was pushed";
}

TEST_F(Contacts, CollisionMatrixAndLayerChangesDecideWhatTouches) {
    ground(kFloorLayer);
    world.setLayerCollision(kFloorLayer, kGhostLayer, false);
    EXPECT_FALSE(world.layersCollide(kGhostLayer, kFloorLayer));
    EXPECT_TRUE(world.layersCollide(kTargetLayer, kFloorLayer));
    Body& ghost = box("Ghost", {0, 2}, kGhostLayer);
    Body& enemy = box("Enemy", {3, 2}, kTargetLayer);
    Body& mine = box("Mine", {6, 2}, Layers::kDefault);
    rt.stepFrames(100);
    EXPECT_LT(ghost.position().y, -5.0f) << "falls through the ground";
    EXPECT_NEAR(enemy.position().y, 0.5f, 0.05f);
    EXPECT_NEAR(mine.position().y, 0.5f, 0.05f);

    mine.object().layer = kGhostLayer; // a mine that has landed moves to another layer
    mine.wakeUp();
    rt.stepFrames(60);
    EXPECT_LT(mine.position().y, 0.0f);
}

TEST_F(Contacts, ShapeSwitchedOffOrMadeATriggerAtRunTimeStopsHolding) {
    SceneObject& g = ground();
    g.addBehaviour<ContactLog>(heard);
    auto* floor = g.getBehaviour<BoxShape>();
    Body& crate = box("Crate", {0, 0.5f});
    crate.setNeverSleep(true);
    rt.stepFrames(5);
    ASSERT_NEAR(crate.position().y, 0.5f, 0.02f); // resting, a skin's width above the floor

    const float resting = crate.position().y;
    floor->setTrigger(true); // a limb that turns into a trigger: the crate drops through it
    heard.clear();
    rt.stepFrames(5);
    EXPECT_LT(crate.position().y, resting - 0.05f) << "five steps of free fall";
    EXPECT_EQ(count(heard, "Ground trigger Crate"), 1) << "the new kind of contact begins";
    EXPECT_EQ(count(heard, "Ground stay Crate"), 0);

    floor->setTrigger(false);
    floor->setEnabled(false); // and off altogether
    crate.setPosition({0, 0.5f});
    crate.setVelocity({0, 0});
    rt.stepFrames(5);
    EXPECT_LT(crate.position().y, 0.45f);
    floor->setEnabled(true);
    crate.setPosition({0, 0.5f});
    crate.setVelocity({0, 0});
    rt.stepFrames(5);
    EXPECT_NEAR(crate.position().y, resting, 0.01f);
}
