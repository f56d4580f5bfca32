/*
 * Checks how local and world poses convert into each other through parents, and that world poses
 * kept between reads never go stale. Expected positions follow from one composition order: a
 * child's local position is scaled, then rotated, then moved by its parent, and setting a world
 * position runs this backwards. Some tests also read WorldMatrix, which must agree with the
 * transform after the same writes. Comparisons go through expectNear or a tolerance because the
 * rotations leave small float errors.
 */
#include "platform/engine/SceneObject.h"
#include "platform/engine/WorldMatrix.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
} // namespace

TEST(Transform, WorldPositionComposesParentTranslationRotationAndScale) {
    TestRuntime rt;
    auto& parent = SceneObject::spawn(std::make_unique<SceneObject>("P"));
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setLocalEulerAngles({0, 0, 90});
    parent.transform().setLocalScale({2, 2, 1});
    auto& c = parent.createChild("C");
    c.transform().setLocalPosition({1, 0, 0});
    // (1, 0) doubled is (2, 0), turned by 90 degrees is (0, 2), and moved by the parent's 10 is
    // (10, 2).
    expectNear(c.transform().position(), {10, 2, 0});

    c.transform().setPosition({0, 0, 0});
    expectNear(c.transform().position(), {0, 0, 0});
    // The same steps undone: the world origin less the parent's position is (-10, 0), turned back
    // by 90 degrees is (0, 10), and halved is (0, 5).
    expectNear(c.transform().localPosition(), {0, 5, 0});
}

TEST(Transform, EulerAnglesRoundTripAndTurnedMeansFacingLeft) {
    struct Case {
        Vec3 euler;
        bool turned;
    };
    // The quarter turn about y is the edge case: it must not count as turned, while a half turn
    // does, with or without a roll about z.
    const Case cases[] = {{{0, 0, 0}, false},
                          {{0, 180, 0}, true},
                          {{0, 0, 30}, false},
                          {{0, 180, 45}, true},
                          {{0, 90, 0}, false}};
    for (const auto& c : cases) {
        TestRuntime rt;
        auto& o = SceneObject::spawn(std::make_unique<SceneObject>("O"));
        o.transform().setLocalEulerAngles(c.euler);
        // Several sets of angles can describe one rotation, so the angles read back need not equal
        // those written. Both sets are turned into quaternions and compared there.
        const Vec3 back = o.transform().localEulerAngles();
        const Quat again = Quat::euler(back);
        const Quat q = Quat::euler(c.euler);
        // Same rotation (up to sign of the quaternion).
        const float dot = q.x * again.x + q.y * again.y + q.z * again.z + q.w * again.w;
        EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-4f) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
        EXPECT_EQ(o.transform().isTurned(), c.turned) << c.euler.y;
    }
}

TEST(Transform, SetParentKeepsTheWorldPose) {
    TestRuntime rt;
    auto& a = SceneObject::spawn(std::make_unique<SceneObject>("A"));
    a.transform().setPosition({3, 4, 0});
    auto& b = SceneObject::spawn(std::make_unique<SceneObject>("B"));
    b.transform().setPosition({1, 1, 0});
    // Without a second argument the world pose is kept and the local one recomputed: (1, 1) under
    // a parent at (3, 4) becomes (-2, -3).
    b.setParent(&a);
    expectNear(b.transform().position(), {1, 1, 0});
    expectNear(b.transform().localPosition(), {-2, -3, 0});
    EXPECT_EQ(a.child(0), &b);
    b.setParent(nullptr);
    expectNear(b.transform().position(), {1, 1, 0});
    EXPECT_EQ(a.childCount(), 0u);
}

// Poses are kept between reads: each read below follows a write somewhere up the chain, and
// must see it.
TEST(Transform, KeptWorldPosesFollowEveryWriteUpTheChainAndAChangeOfParent) {
    TestRuntime rt;
    auto& root = SceneObject::spawn(std::make_unique<SceneObject>("Root"));
    auto& arm = root.createChild("Arm");
    auto& hand = arm.createChild("Hand");
    arm.transform().setLocalPosition({1, 0, 0});
    hand.transform().setLocalPosition({0, 2, 0});
    auto handAt = [&hand] { return hand.transform().position(); };
    // The matrix maps the hand's origin to the same place.
    auto handDrawnAt = [&hand] { return WorldMatrix::of(hand).apply({0, 0}); };
    // This first read matters: it gives every level a pose to keep, which the writes below must
    // then invalidate.
    expectNear(handAt(), {1, 2, 0});

    root.transform().setPosition({10, 0, 0}); // the grandparent moves
    expectNear(handAt(), {11, 2, 0});
    EXPECT_NEAR(handDrawnAt().x, 11.0f, 1e-4f);

    arm.transform().setLocalEulerAngles({0, 0, 90}); // the parent turns: (0, 2) becomes (-2, 0)
    // Root 10 plus the arm's offset 1 plus the turned hand's -2 gives 9.
    expectNear(handAt(), {9, 0, 0});
    EXPECT_NEAR(handDrawnAt().x, 9.0f, 1e-4f);
    EXPECT_NEAR(handDrawnAt().y, 0.0f, 1e-4f);

    root.transform().setLocalScale({2, 2, 1}); // scale reaches the arm's offset and the hand's
    // Doubling turns the arm's 1 into 2 and the hand's -2 into -4, so x is 10 + 2 - 4 = 8.
    expectNear(handAt(), {8, 0, 0});
    expectNear(hand.transform().lossyScale(), {2, 2, 1});

    root.transform().setWorldPoseSilently({0, 0, 0}, Quat::identity()); // the physics write-back
    // The silent write changes position and rotation but leaves the scale of 2, so x is 0 + 2 - 4
    // = -2. Silent or not, it has to reach the kept poses of the children.
    expectNear(handAt(), {-2, 0, 0});

    auto& other = SceneObject::spawn(std::make_unique<SceneObject>("Other"));
    other.transform().setPosition({0, 50, 0});
    hand.setParent(&other, false); // the same local pose under a new parent
    // Only the hand's own (0, 2) is added to the new parent's 50; the arm's turn and the root's
    // scale no longer apply.
    expectNear(handAt(), {0, 52, 0});
    EXPECT_NEAR(handDrawnAt().y, 52.0f, 1e-4f);
    hand.setParent(nullptr, false);
    // With no parent and the local pose retained, the local position simply becomes the world
    // position.
    expectNear(handAt(), {0, 2, 0});
}

TEST(Transform, SiblingsShareAParentsPoseAndEachFollowsItsOwnWrites) {
    TestRuntime rt;
    auto& body = SceneObject::spawn(std::make_unique<SceneObject>("Body"));
    body.transform().setLocalEulerAngles({0, 180, 0}); // turned: x mirrors
    auto& left = body.createChild("Left");
    auto& right = body.createChild("Right");
    left.transform().setLocalPosition({1, 0, 0});
    right.transform().setLocalPosition({3, 0, 0});
    // Reading both children here makes each hold a world pose before one of them is written.
    EXPECT_NEAR(left.transform().position().x, -1.0f, 1e-4f);
    EXPECT_NEAR(right.transform().position().x, -3.0f, 1e-4f);
    EXPECT_TRUE(WorldMatrix::of(right).mirrored());

    right.transform().setLocalPosition({5, 0, 0});
    EXPECT_NEAR(left.transform().position().x, -1.0f, 1e-4f) << "a sibling's write leaves it be";
    EXPECT_NEAR(right.transform().position().x, -5.0f, 1e-4f);
    // A write to the shared parent must reach the children too: with the half turn gone, the left
    // one's x returns from -1 to 1.
    body.transform().setLocalEulerAngles({0, 0, 0});
    EXPECT_NEAR(left.transform().position().x, 1.0f, 1e-4f);
    EXPECT_FALSE(WorldMatrix::of(left).mirrored());
}
