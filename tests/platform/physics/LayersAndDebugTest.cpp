/*
 * Checks how layer numbers, names and masks relate, and when the world hands out debug lines. The
 * layer tests call Layers directly, with a TestRuntime where log lines are read; the drawing test
 * casts rays through the fixture's world and then collects what there is to show.
 */
#include "PhysicsFixture.h"

using namespace physics_test;

TEST(Layers, OnlyDefaultAndUiAreBuiltInAndMasksAreTheirBits) {
    EXPECT_EQ(Layers::fromName("Default"), 0);
    EXPECT_EQ(Layers::fromName("UI"), 5);
    EXPECT_EQ(Layers::name(Layers::kUI), Layers::kUIName);
    EXPECT_EQ(Layers::name(kMoverLayer), "") << "a numbered layer has no name until one is given";
    // Layer n is bit n, so 13 and 19 together give 8192 + 524288 = 532480, and 31 takes the top
    // bit. A number outside 0 to 31 adds no bit.
    static_assert(Layers::mask(8) == 256);
    static_assert(Layers::mask(9) == 512);
    static_assert(Layers::mask(13) == 8192);
    static_assert(Layers::mask(13, 19) == 532480);
    static_assert(Layers::mask(0, 31) == 0x80000001u);
    static_assert(Layers::mask(32) == 0 && Layers::mask(-1) == 0);
}

TEST(Layers, UnknownNamesTakenNamesAndBuiltInLayersAreRefused) {
    TestRuntime rt;
    EXPECT_EQ(Layers::fromName("Nowhere"), -1);
    EXPECT_TRUE(rt.logged("no layer is named \"Nowhere\""));
    EXPECT_FALSE(Layers::setName(Layers::kUI, "Hero"));
    EXPECT_EQ(Layers::name(Layers::kUI), "UI");
    EXPECT_FALSE(Layers::setName(40, "Far"));
    EXPECT_TRUE(Layers::setName(20, "Pickups"));
    EXPECT_EQ(Layers::fromName("Pickups"), 20);
    EXPECT_TRUE(Layers::setName(20, "Pickups")) << "naming a layer again with its own name";
    EXPECT_FALSE(Layers::setName(21, "Pickups")) << "two layers of one name: fromName could find only one";
    EXPECT_EQ(Layers::name(21), "");
    EXPECT_FALSE(Layers::setName(22, "Default"));
}

using DebugDrawing = PhysicsTest;

TEST_F(DebugDrawing, OutlinesShapesAndRaysOnlyWhileOn) {
    spawn("Crate").addBehaviour<BoxShape>();
    std::vector<DebugLine> lines;
    RaycastHit hit;
    // Cast while drawing is off, this ray must not turn up later: the 5 lines counted below leave
    // room for the second ray only.
    world.raycast({-5, 0}, {1, 0}, 10, Layers::kAll, hit);
    world.collectDebugLines(lines);
    EXPECT_TRUE(lines.empty());

    world.setDebugDraw(true);
    world.raycast({-5, 0}, {1, 0}, 10, Layers::kAll, hit);
    world.collectDebugLines(lines);
    ASSERT_EQ(lines.size(), 5u) << "four sides of the box and one ray";
    EXPECT_FLOAT_EQ(lines.back().from.x, -5.0f);
    EXPECT_NEAR(lines.back().to.x, -0.5f, 1e-4f) << "the ray ends where it hit";
    lines.clear();
    world.collectDebugLines(lines);
    EXPECT_EQ(lines.size(), 4u) << "rays are shown once";
}
