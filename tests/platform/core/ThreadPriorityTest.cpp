/*
 * Checks that a worker thread which lowers its own priority hands the lower one to a thread it
 * starts, while the thread running the test keeps its niceness.
 */
#include "platform/core/ThreadPriority.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <thread>

using namespace platform;

TEST(ThreadPriority, OnlyTheThreadThatAsksYieldsAndThreadsItStartsInheritIt) {
    const int mine = threadNiceness();
    int before = 0, after = 0, child = 0;
    std::thread worker([&] {
        before = threadNiceness();
        runThisThreadInBackground();
        after = threadNiceness();
        std::thread([&child] { child = threadNiceness(); }).join();
    });
    worker.join();
#if defined(__linux__)
    EXPECT_EQ(before, mine);
    // 19 is the weakest niceness Linux has, so the sum stops there when the tests themselves
    // already run niced.
    EXPECT_EQ(after, std::min(mine + kBackgroundNiceness, 19));
    EXPECT_EQ(child, after);
#endif
    EXPECT_EQ(threadNiceness(), mine) << "the game thread keeps its priority";
}
