// The batch's queue on its own (no renderer: what is sent is dropped), where its buffers fill.
#include "platform/render/Batch.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

const Vec2 kCorners[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const Vec2 kUvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};

} // namespace

TEST(Batch, QuadsQueueFourCornersAndTwoTrianglesUntilTheVerticesWouldNotFit) {
    Batch batch;
    for (int i = 0; i < 3; ++i)
        batch.quad(kCorners, kUvs, Color::white());
    EXPECT_EQ(batch.queuedVertices(), 12);
    EXPECT_EQ(batch.queuedIndices(), 18);

    // Filled to the last vertex: the next quad goes into a draw of its own.
    while (batch.queuedVertices() < Batch::kMaxVertices)
        batch.quad(kCorners, kUvs, Color::white());
    EXPECT_EQ(batch.queuedVertices(), Batch::kMaxVertices);
    batch.quad(kCorners, kUvs, Color::white());
    EXPECT_EQ(batch.queuedVertices(), 4);
    EXPECT_EQ(batch.queuedIndices(), 6);

    batch.flush();
    EXPECT_EQ(batch.queuedVertices(), 0);
    EXPECT_EQ(batch.queuedIndices(), 0);
}

TEST(Batch, AStripLongerThanTheBufferGoesOnInANewDrawWithoutTrianglesOverTheOldOne) {
    Batch batch;
    const int a = batch.vertex({0, 0}, {}, Color::white());
    const int b = batch.vertex({1, 0}, {}, Color::white());
    const int c = batch.vertex({0, 1}, {}, Color::white());
    batch.triangle(a, b, c);
    EXPECT_EQ(batch.queuedIndices(), 3);
    batch.triangle(a, b, 7); // no vertex 7 yet
    EXPECT_EQ(batch.queuedIndices(), 3);

    while (batch.queuedVertices() < Batch::kMaxVertices)
        batch.vertex({0, 0}, {}, Color::white());
    const int last = Batch::kMaxVertices - 1;
    // The buffer is full: the next vertex starts a new draw, and a triangle reaching back to
    // the sent one is left out, as the vertices it names are gone.
    const int next = batch.vertex({2, 2}, {}, Color::white());
    EXPECT_EQ(next, 0);
    EXPECT_EQ(batch.queuedVertices(), 1);
    batch.triangle(last - 1, last, next);
    EXPECT_EQ(batch.queuedIndices(), 0);
    const int more = batch.vertex({3, 2}, {}, Color::white());
    const int third = batch.vertex({3, 3}, {}, Color::white());
    batch.triangle(next, more, third);
    EXPECT_EQ(batch.queuedIndices(), 3);
}
