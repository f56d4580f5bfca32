#include "platform/core/Log.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    platform::Log::init(false);
    return RUN_ALL_TESTS();
}
