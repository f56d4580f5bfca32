/*
 * Checks CommandLine::parse, which takes the arguments as strings and returns either the filled-in
 * options or nothing, with the reason in error. The tests go through a full set of valid options,
 * then bad arguments one by one, then the defaults and side effects of the autoplay options.
 */
#include "platform/core/CommandLine.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(CommandLine, ReadsEveryOptionOfTheUsage) {
    std::string error;
    const auto cl =
        CommandLine::parse({"--data-dir",  "/tmp/d",          "--config",   "c.json",       "--scene",
                            "Menu",        "--headless",      "--frames",   "120",          "--seed",
                            "7",           "--screenshot",    "s.png",      "--fullscreen", "--show-fps",
                            "--verbose",   "--debug-physics", "--autoplay", "--size",       "1920x1080",
                            "--draw-lists"},
                           error);
    // Stops the test if parsing failed, since the lines below read through cl.
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->dataDir, "/tmp/d");
    EXPECT_EQ(cl->configFile, "c.json");
    EXPECT_EQ(cl->scene, "Menu");
    EXPECT_TRUE(cl->headless && cl->fullscreen && cl->showFps && cl->verbose && cl->debugPhysics &&
                cl->autoplay && cl->drawLists);
    EXPECT_EQ(cl->frames, 120);
    EXPECT_EQ(cl->seed, 7u);
    EXPECT_EQ(cl->screenshot, "s.png");
    EXPECT_EQ(cl->width, 1920);
    EXPECT_EQ(cl->height, 1080);
}

TEST(CommandLine, RefusesBadArgumentsWithAClearMessage) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // A zero frame count is a number but out of range, whereas 12x must not pass as 12, nor -3
    // wrap round to a huge unsigned seed. In the last row each option is fine by itself and the
    // combination is refused.
    const Case cases[] = {{{"--frames"}, "--frames needs a value"},
                          {{"--frames", "0"}, "at least 1"},
                          {{"--frames", "12x"}, "whole number"},
                          {{"--seed", "-3"}, "whole number"},
                          {{"--size", "800"}, "WIDTHxHEIGHT"},
                          {{"--size", "320x200"}, "at least 640"},
                          {{"--size", "800x100"}, "at least 360"},
                          {{"--wat"}, "unknown option \"--wat\" (see --help)"},
                          {{"--autoplay-device", "mouse"}, "touch or controller"},
                          {{"--autoplay-device"}, "needs a value"},
                          {{"--draw-lists", "--frames", "9"}, "--draw-lists needs --headless"}};
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(CommandLine::parse(c.args, error));
        // Only a fragment is searched for, so the wording around it can change freely.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(CommandLine, TheBotPlaysWithTouchUnlessAControllerIsAskedForWhichImpliesAutoplay) {
    std::string error;
    const auto plain = CommandLine::parse({"--autoplay"}, error);
    ASSERT_TRUE(plain) << error;
    EXPECT_EQ(plain->autoplayDevice, "touch");
    const auto pad = CommandLine::parse({"--autoplay-device", "controller"}, error);
    ASSERT_TRUE(pad) << error;
    EXPECT_EQ(pad->autoplayDevice, "controller");
    // --autoplay was not given here, so the flag can only come from the device option.
    EXPECT_TRUE(pad->autoplay);
}
