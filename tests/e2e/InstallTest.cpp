/*
 * Installs the build into a temporary prefix through CMake, checks that the expected files are
 * there, then starts the installed program and looks in its output for the installed assets and
 * the menu scene.
 */
#include "tests/e2e/GameRun.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(Install, AnInstalledCopyRunsFromItsPrefixAndReachesTheMenu) {
    e2e::TempDir prefix;
    e2e::TempDir data;
    const auto install = e2e::runProgram(
        NIGHTGUARD_CMAKE, {"--install", NIGHTGUARD_BUILD_DIR, "--prefix", prefix.path().string()});
    // Everything below needs the installed files, so a failed install stops the test here and
    // shows CMake's output.
    ASSERT_EQ(install.exitCode, 0) << install.output;
    const fs::path p = prefix.path();
    for (const fs::path& file :
         {p / "bin/nightguard", p / "share/nightguard/config.json", p / "share/nightguard/Files",
          p / "share/applications/nightguard.desktop", p / "share/icons/hicolor/128x128/apps/nightguard.png"})
        EXPECT_TRUE(fs::exists(file)) << file;

    // Started by its full path in the prefix, with a separate data directory so that the run's
    // files stay out of the installed tree.
    const auto run = e2e::runProgram((p / "bin/nightguard").string(),
                                     {"--headless", "--frames", "90", "--data-dir", data.path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Its own assets, found beside it, not the build's.
    EXPECT_NE(run.output.find("assets from " + (p / "share/nightguard").string()), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("loading scene \"Menu\""), std::string::npos) << run.output;
}
