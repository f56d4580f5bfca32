/*
 * Puts ray casts and circle overlaps to a physics world and checks which shapes they report, in
 * what order and at what distance. The ray tests share a row of three bodiless boxes, while the
 * overlap tests spawn their own objects. Both pass result variables from one query to the next, so
 * they also check that an answer replaces the one before. Several tests change an object between
 * queries, some stepping a frame first and some not, which pins down how soon each change must be
 * visible.
 */
#include "PhysicsFixture.h"

#include <functional>

using namespace physics_test;

namespace {

/// Three 1 x 1 static boxes on the x axis at x = 2, 4, 6, on the layers given.
class Rays : public PhysicsTest {
  protected:
    // Each box reaches 0.5 to either side of its centre, so a ray from the origin along x meets
    // near faces at 1.5, 3.5 and 5.5. The boxes get no Body, which is why a hit on them has a null
    // body.
    void SetUp() override {
        const int layers[] = {kTargetLayer, kGuardLayer, kTargetLayer};
        for (int i = 0; i < 3; ++i) {
            SceneObject& o =
                spawn("Box" + std::to_string(i), {2.0f * static_cast<float>(i + 1), 0}, layers[i]);
            o.addBehaviour<BoxShape>(Vec2{1, 1});
        }
    }

    // Keeps the order of the hits, so comparing the result with a list checks the sorting as well
    // as the selection.
    std::vector<std::string> names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits)
            out.push_back(h.object->name);
        return out;
    }
};

} // namespace

TEST_F(Rays, AllHitsComeNearestFirstAndOnlyOnTheMaskedLayers) {
    struct Case {
        LayerMask mask;
        Vec2 origin;
        Vec2 direction;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {Layers::mask(kTargetLayer, kGuardLayer), {0, 0}, {1, 0}, {"Box0", "Box1", "Box2"}},
        {Layers::mask(kTargetLayer), {0, 0}, {1, 0}, {"Box0", "Box2"}},
        {Layers::mask(kGuardLayer), {0, 0}, {1, 0}, {"Box1"}},
        {Layers::mask(kMoverLayer), {0, 0}, {1, 0}, {}},
        {Layers::kAll, {8, 0}, {-3, 0}, {"Box2", "Box1", "Box0"}}, // any length of direction
        {Layers::kAll, {0, 0}, {0, 1}, {}},
    };
    // Shared by all cases without being cleared: the case that expects nothing runs right after
    // one that found Box1, so it passes only if raycastAll empties the vector itself.
    std::vector<RaycastHit> hits;
    for (const auto& c : cases) {
        world.raycastAll(c.origin, c.direction, 20, c.mask, hits);
        EXPECT_EQ(names(hits), c.expected) << "mask " << c.mask;
    }
    world.raycastAll({0, 0}, {1, 0}, 20, Layers::kAll, hits);
    ASSERT_EQ(hits.size(), 3u);
    // The first box is centred at 2 and its near face is at 2 - 0.5 = 1.5; the normal points back
    // towards the ray. The last one gives 6 - 0.5 = 5.5.
    EXPECT_NEAR(hits[0].distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hits[0].point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hits[2].distance, 5.5f, 1e-4f);
}

TEST_F(Rays, FirstHitIsTheNearestOnTheMaskWithinTheDistance) {
    RaycastHit hit;
    ASSERT_TRUE(world.raycast({0, 0}, {1, 0}, 20, Layers::mask(kGuardLayer), hit));
    EXPECT_EQ(hit.object->name, "Box1");
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
    EXPECT_EQ(hit.body, nullptr);
    EXPECT_EQ(hit.shape, hit.object->getBehaviour<BoxShape>());

    ASSERT_TRUE(world.raycast({10, 0}, {-1, 0}, 20, Layers::kAll, hit));
    EXPECT_EQ(hit.object->name, "Box2");
    EXPECT_FALSE(world.raycast({0, 0}, {1, 0}, 1.4f, Layers::kAll, hit)) << "the first box is 1.5 away";
    // The hit still held Box2 from the cast before, so a miss has to reset it.
    EXPECT_EQ(hit.shape, nullptr);
}

TEST_F(Rays, RayStartingInsideAShapeHitsItAtItsOrigin) {
    RaycastHit hit;
    // Box1 covers x from 3.5 to 4.5 and y from -0.5 to 0.5, so this origin lies inside it and the
    // distance is 0.
    ASSERT_TRUE(world.raycast({4.2f, 0.1f}, {1, 0}, 20, Layers::kAll, hit));
    EXPECT_EQ(hit.object->name, "Box1");
    EXPECT_FLOAT_EQ(hit.distance, 0.0f);
    EXPECT_FLOAT_EQ(hit.point.x, 4.2f);
    std::vector<RaycastHit> hits;
    world.raycastAll({4.2f, 0.1f}, {1, 0}, 20, Layers::kAll, hits);
    // Box0 lies behind the origin and is not reported; the box around the origin comes first, at
    // distance 0.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object->name, "Box1");
    EXPECT_EQ(hits[1].object->name, "Box2");
}

TEST_F(Rays, TriggersAreSeenUnlessIgnored) {
    SceneObject::findByName("Box0")->getBehaviour<BoxShape>()->setTrigger(true);
    RaycastHit hit;
    ASSERT_TRUE(world.raycast({0, 0}, {1, 0}, 20, Layers::kAll, hit));
    EXPECT_EQ(hit.object->name, "Box0");
    ASSERT_TRUE(world.raycast({0, 0}, {1, 0}, 20, Layers::kAll, hit, QueryTriggers::ignore));
    EXPECT_EQ(hit.object->name, "Box1");
}

TEST_F(Rays, DegenerateRaysMeetNothing) {
    RaycastHit hit;
    std::vector<RaycastHit> hits;
    // No direction, no length and an origin that is not a number each give a plain miss.
    EXPECT_FALSE(world.raycast({0, 0}, {0, 0}, 20, Layers::kAll, hit));
    EXPECT_FALSE(world.raycast({0, 0}, {1, 0}, 0, Layers::kAll, hit));
    EXPECT_FALSE(world.raycast({NAN, 0}, {1, 0}, 20, Layers::kAll, hit));
    EXPECT_TRUE(world.raycast({0, 0}, {1, 0}, INFINITY, Layers::kAll, hit))
        << "an endless ray is cut, not refused";
    world.raycastAll({0, 0}, {0, 0}, 20, Layers::kAll, hits);
    EXPECT_TRUE(hits.empty());
}

TEST_F(Rays, LayerChangeIsSeenByTheNextQuery) {
    // Box1 was on this layer already, 2 further along the ray, so getting Box0 as the nearest hit
    // proves that the new layer has arrived.
    SceneObject::findByName("Box0")->layer = kGuardLayer;
    rt.stepFrame();
    RaycastHit hit;
    ASSERT_TRUE(world.raycast({0, 0}, {1, 0}, 20, Layers::mask(kGuardLayer), hit));
    EXPECT_EQ(hit.object->name, "Box0");
}

TEST_F(Rays, ARayAtAFewShapeLayerFindsTheShapeAfterEveryMoveAndChange) {
    // Rays at a layer of few shapes first look whether any of them is near at all; each change
    // below must leave that look agreeing with the shapes as they are now.
    SceneObject& mover = spawn("Mover", {20, 10}, kMoverLayer);
    Body& body = mover.addBehaviour<Body>();
    auto& shape = mover.addBehaviour<BoxShape>(Vec2{1, 1});
    // Enough shapes on the floor layer that rays at it walk the tree as before.
    for (int i = 0; i < 30; ++i)
        spawn("Floor" + std::to_string(i), {30.0f + static_cast<float>(i), 0}, kFloorLayer)
            .addBehaviour<BoxShape>(Vec2{1, 1});
    const LayerMask movers = Layers::mask(kMoverLayer);
    RaycastHit hit;
    // Casts 10 to the right from x = 15 at height y, which crosses the mover's column at x = 20. A
    // hit counts only if it is the mover itself. The shared hit is overwritten by each call.
    auto foundAt = [&](float y, LayerMask mask, QueryTriggers triggers = QueryTriggers::include) {
        return world.raycast({15, y}, {1, 0}, 10, mask, hit, triggers) && hit.object == &mover;
    };
    EXPECT_TRUE(foundAt(10, movers));

    // 60 steps of 0.02 s are 1.2 s, and 0.5 * 10 * 1.2 * 1.2 = 7.2, so the box ends near y = 2.8.
    // Below 4 it is well clear of the old height of 10.
    rt.stepFrames(60); // falls about 7 m
    const float y = body.position().y;
    ASSERT_LT(y, 4.0f);
    EXPECT_TRUE(foundAt(y, movers)) << "where the steps put it";
    EXPECT_FALSE(foundAt(10, movers)) << "not where it was";

    // From here to the trigger change no frame is stepped, so each query must see the change made
    // just before it. Only the layer change further down is given a frame.
    body.setPosition({20, 3});
    EXPECT_TRUE(foundAt(3, movers)) << "set at once";
    body.setEnabled(false); // the shape stands alone where it is
    EXPECT_TRUE(foundAt(3, movers));
    mover.setActive(false);
    EXPECT_FALSE(foundAt(3, movers));
    mover.setActive(true);
    EXPECT_TRUE(foundAt(3, movers));
    shape.setTrigger(true);
    EXPECT_TRUE(foundAt(3, movers));
    EXPECT_FALSE(foundAt(3, movers, QueryTriggers::ignore));
    mover.layer = kGhostLayer;
    rt.stepFrame();
    EXPECT_FALSE(foundAt(3, movers));
    EXPECT_TRUE(foundAt(3, Layers::mask(kGhostLayer)));
    // Floor14 is centred at 30 + 14 = 44 and covers 43.5 to 44.5, so a ray straight down at 44.2
    // meets it and not its neighbour, which begins at 44.5.
    EXPECT_TRUE(world.raycast({44.2f, 5}, {0, -1}, 10, Layers::mask(kFloorLayer), hit));
    EXPECT_EQ(hit.object->name, "Floor14");
}

using Overlap = PhysicsTest;

TEST_F(Overlap, CircleReturnsEachShapeOnceCharacterByCharacter) {
    world.setGravity({0, 0});
    // Two enemies of three limb shapes each, made one after the other, overlapping each other.
    std::vector<Shape*> expected;
    // Fills expected with A's three limbs and then B's. The comparison below is of whole vectors,
    // so a shape reported twice or limbs of A and B mixed together would fail it.
    for (int e = 0; e < 2; ++e) {
        SceneObject& enemy = spawn(e == 0 ? "A" : "B", {static_cast<float>(e) * 0.5f, 0}, kTargetLayer);
        enemy.addBehaviour<Body>(BodyType::kinematic); // overlapping, yet never pushed apart
        for (int limb = 0; limb < 3; ++limb) {
            SceneObject& l = enemy.createChild("limb" + std::to_string(limb));
            l.layer = kTargetLayer; // a shape collides and is found as its own object's layer
            l.transform().setLocalPosition({0, static_cast<float>(limb) * 0.4f, 0});
            expected.push_back(&l.addBehaviour<CircleShape>(0.3f));
        }
    }
    SceneObject& player = spawn("Player", {0, 0}, kMoverLayer);
    player.addBehaviour<BoxShape>();
    rt.stepFrame();

    std::vector<Shape*> found;
    world.overlapCircle({0, 0}, 10, Layers::mask(kTargetLayer), found);
    EXPECT_EQ(found, expected);
    world.overlapCircle({0, 0}, 10, Layers::kAll, found);
    // Six limbs and the player's box, now that the mask lets every layer in.
    EXPECT_EQ(found.size(), 7u);
    // A's top limb is at y = 2 * 0.4 = 0.8. The query reaches limbs whose centre is within 0.05 +
    // 0.3 = 0.35, which leaves out the limb 0.4 below as well as B's.
    world.overlapCircle({0, 0.8f}, 0.05f, Layers::mask(kTargetLayer), found);
    ASSERT_EQ(found.size(), 1u) << "only A's top limb (B's is 0.5 to the right)";
    EXPECT_EQ(found[0], expected[2]);
    world.overlapCircle({50, 0}, 1, Layers::kAll, found);
    EXPECT_TRUE(found.empty());
}

TEST_F(Overlap, TriggersCountUnlessIgnoredAndABadRadiusFindsNothing) {
    SceneObject& zone = spawn("Zone");
    zone.addBehaviour<CircleShape>(1.0f).setTrigger(true);
    std::vector<Shape*> found;
    // The query circle lies wholly inside the zone without touching its edge, and still counts as
    // overlapping.
    world.overlapCircle({0.5f, 0}, 0.2f, Layers::kAll, found);
    EXPECT_EQ(found.size(), 1u);
    world.overlapCircle({0.5f, 0}, 0.2f, Layers::kAll, found, QueryTriggers::ignore);
    EXPECT_TRUE(found.empty());
    world.overlapCircle({0.5f, 0}, -1.0f, Layers::kAll, found);
    EXPECT_TRUE(found.empty());
    EXPECT_TRUE(rt.logged("a circle query with radius -1 was not made"));
}

TEST_F(Overlap, ShapeOnAnAnimatedChildIsFoundWhereTheChildIsNow) {
    world.setGravity({0, 0});
    SceneObject& enemy = spawn("Enemy", {0, 0});
    // The Body sits on the root while the shape is two levels below it, so the shape's place
    // depends on the arm's transform in between.
    enemy.addBehaviour<Body>();
    SceneObject& arm = enemy.createChild("arm");
    SceneObject& hand = arm.createChild("hand");
    hand.transform().setLocalPosition({1, 0, 0});
    auto& shape = hand.addBehaviour<CircleShape>(0.2f);
    rt.stepFrame();
    // Turning the arm by 90 degrees about z carries the hand from (1, 0) to (0, 1). The frame
    // before it puts the shape at the old place first, so the last query can show that nothing was
    // left behind.
    arm.transform().setLocalEulerAngles({0, 0, 90}); // the animation swings the arm up
    rt.stepFrame();
    std::vector<Shape*> found;
    world.overlapCircle({0, 1}, 0.05f, Layers::kAll, found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], &shape);
    world.overlapCircle({1, 0}, 0.05f, Layers::kAll, found);
    EXPECT_TRUE(found.empty());
}

TEST_F(Overlap, ScaledObjectScalesItsShapes) {
    SceneObject& o = spawn("Big");
    o.transform().setLocalScale({3, 3, 1});
    o.addBehaviour<BoxShape>(Vec2{1, 1});
    std::vector<Shape*> found;
    // At scale 3 the box reaches x = 1.5 and covers this circle; at scale 1 it reaches only 0.5,
    // short of the circle's left edge at 1.35. No frame is stepped after either scale is set.
    world.overlapCircle({1.4f, 0}, 0.05f, Layers::kAll, found);
    EXPECT_EQ(found.size(), 1u);
    o.transform().setLocalScale({1, 1, 1});
    world.overlapCircle({1.4f, 0}, 0.05f, Layers::kAll, found);
    EXPECT_TRUE(found.empty());
}

TEST_F(Overlap, ShapesThatCannotBeSimulatedAreLoggedAndLeftOut) {
    // One unusable shape: add puts it on a fresh object, and message is the reason expected in the
    // log after the object's name.
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> add;
        const char* message;
    };
    const Vec2 line[] = {{0, 0}, {1, 0}, {2, 0}};
    const Vec2 two[] = {{0, 0}, {1, 0}};
    // One point more than the 8 a polygon may have; two above is one fewer than the 3 it needs.
    const Vec2 nine[] = {{1, 0},  {0.8f, 0.6f},   {0.3f, 0.95f},  {-0.3f, 0.95f}, {-0.8f, 0.6f},
                         {-1, 0}, {-0.8f, -0.6f}, {0.3f, -0.95f}, {0.8f, -0.6f}};
    const Case cases[] = {
        {"Flat",
         [](SceneObject& o) {
             o.addBehaviour<BoxShape>(Vec2{0, 1});
         },
         "its size is too small"},
        {"Dot", [](SceneObject& o) { o.addBehaviour<CircleShape>(0.0f); }, "its radius is too small"},
        {"Line", [&](SceneObject& o) { o.addBehaviour<PolygonShape>(line); }, "its points enclose no area"},
        {"Two", [&](SceneObject& o) { o.addBehaviour<PolygonShape>(two); }, "a polygon needs 3 to 8 points"},
        {"Nine", [&](SceneObject& o) { o.addBehaviour<PolygonShape>(nine); },
         "a polygon needs 3 to 8 points"},
    };
    for (const auto& c : cases) {
        SceneObject& o = spawn(c.name);
        c.add(o);
        // The log line and the simulated state are read after a frame, with the shape already on
        // its object.
        rt.stepFrame();
        const auto* shape = o.getBehaviour<Shape>();
        EXPECT_FALSE(shape->isSimulated()) << c.name;
        EXPECT_TRUE(rt.logged(std::string("on \"") + c.name + "\" is left out of physics: " + c.message))
            << c.name;
    }
    // Fixed later, the box joins.
    auto* flat = SceneObject::findByName("Flat")->getBehaviour<BoxShape>();
    // The refusal is not final: a usable size and one more frame are enough, with no need to add
    // the shape again.
    flat->setSize({1, 1});
    rt.stepFrame();
    EXPECT_TRUE(flat->isSimulated());
}

TEST_F(Overlap, NonConvexPolygonUsesItsHull) {
    // The point (1, 0) is a notch in the right side, so the hull is the triangle of the other
    // three points. (1.8, 0) lies in the notch, outside the arrow but inside the hull, which is
    // how the last check tells the two apart.
    const Vec2 arrow[] = {{0, 0}, {2, -1}, {1, 0}, {2, 1}};
    SceneObject& o = spawn("Arrow");
    auto& shape = o.addBehaviour<PolygonShape>(arrow);
    rt.stepFrame();
    EXPECT_TRUE(shape.isSimulated());
    EXPECT_TRUE(rt.logged("the polygon on \"Arrow\" is not convex"));
    EXPECT_TRUE(shape.overlapsPoint({1.8f, 0}));
}
