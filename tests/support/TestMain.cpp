#include "platform/core/Log.h"

#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Tests never need a display or a sound card; a caller may still choose other drivers.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Synthesized sounds are kept in the build tree, shared by every test and the games they
    // start, and never in the user's own cache.
    ::setenv("NIGHTGUARD_CACHE_DIR", NIGHTGUARD_BUILD_DIR "/test-cache/sound", 0);
    testing::InitGoogleTest(&argc, argv);
    platform::Log::init(false);
    return RUN_ALL_TESTS();
}
