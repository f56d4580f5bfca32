#include "PhysicsFixture.h"

using namespace physics_test;

TEST(Layers, NamedLayersHaveTheirNumbersAndMasksTheirBits) {
    struct Case {
        const char* name;
        int layer;
    };
    const Case cases[] = {{"Default", 0},    {"UI", 5},     {"Player", 8},       {"Ground", 9},
                          {"Abilities", 10}, {"Enemy", 13}, {"Enemy Shield", 19}};
    for (const auto& c : cases) {
        EXPECT_EQ(Layers::fromName(c.name), c.layer) << c.name;
        EXPECT_EQ(Layers::name(c.layer), c.name);
    }
    // The masks the game's behaviours are authored with.
    static_assert(Layers::mask(Layers::kPlayer) == 256);
    static_assert(Layers::mask(Layers::kGround) == 512);
    static_assert(Layers::mask(Layers::kEnemy) == 8192);
    static_assert(Layers::mask(Layers::kEnemy, Layers::kEnemyShield) == 532480);
    static_assert(Layers::mask(32) == 0 && Layers::mask(-1) == 0);
}

TEST(Layers, UnknownNamesAndTakenLayersAreRefused) {
    TestRuntime rt;
    EXPECT_EQ(Layers::fromName("Nowhere"), -1);
    EXPECT_TRUE(rt.logged("no layer is named \"Nowhere\""));
    EXPECT_FALSE(Layers::setName(Layers::kPlayer, "Hero"));
    EXPECT_EQ(Layers::name(Layers::kPlayer), "Player");
    EXPECT_FALSE(Layers::setName(40, "Far"));
    EXPECT_TRUE(Layers::setName(20, "Pickups"));
    EXPECT_EQ(Layers::fromName("Pickups"), 20);
}

using DebugDrawing = PhysicsTest;

TEST_F(DebugDrawing, OutlinesShapesAndRaysOnlyWhileOn) {
    spawn("Crate").addBehaviour<BoxShape>();
    std::vector<DebugLine> lines;
    RaycastHit hit;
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
