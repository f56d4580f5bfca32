/*
 * Checks how the warm-up chooses the GL libraries it opens early: the driver files that a search
 * path or vendor folder leads to, the display settings it is worth doing for, and whether what it
 * opened stays loaded. The first two tests pass settings in as plain strings; the last runs a real
 * warm-up and waits for its result.
 */
#include "platform/render/GlDriverWarmUp.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::GlDriverWarmUp;

TEST(GlDriverWarmUp, NamesTheDriverSdlAndMesaWillOpen) {
    struct Case {
        const char* driversPath;
        const char* vendorFolder;
        std::vector<std::string> want;
    };
    // Each non-empty entry of the colon-separated path gives one file, in order: "/a::/b:" holds
    // two empty entries, and neither yields a file.
    const Case cases[] = {
        {"", "/usr/lib/x86_64-linux-gnu", {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}},
        {"/opt/mesa/dri", "/usr/lib", {"/opt/mesa/dri/swrast_dri.so"}}, // the variable wins
        {"/a::/b:", "/usr/lib", {"/a/swrast_dri.so", "/b/swrast_dri.so"}},
        {"", "", {}}, // the vendor library is not there: no guess
    };
    for (const Case& c : cases)
        EXPECT_EQ(GlDriverWarmUp::driverFiles(c.driversPath, c.vendorFolder), c.want) << c.driversPath;

    EXPECT_EQ(GlDriverWarmUp::glLibrary(""), "libGL.so.1");
    EXPECT_EQ(GlDriverWarmUp::glLibrary("/opt/gl/libGL.so"), "/opt/gl/libGL.so");
}

TEST(GlDriverWarmUp, WarmsUpOnlyForAnX11Window) {
    struct Case {
        const char* display;
        const char* videoDriver;
        bool want;
    };
    // An empty driver name still counts as X11 when a display is set, but "x11" without a display
    // does not.
    const Case cases[] = {{":0", "", true},         {":99", "x11", true},       {"", "", false},
                          {":0", "wayland", false}, {":0", "offscreen", false}, {"", "x11", false}};
    for (const Case& c : cases)
        EXPECT_EQ(GlDriverWarmUp::worthwhile(c.display, c.videoDriver), c.want)
            << c.display << " " << c.videoDriver;
}

TEST(GlDriverWarmUp, WhatItOpenedStaysLoadedAndNothingIsOpenedWhenNotWanted) {
    {
        GlDriverWarmUp idle(false);
        EXPECT_TRUE(idle.wait().empty());
    }
    GlDriverWarmUp warmUp(true);
    const std::vector<std::string> opened = warmUp.wait();
    // Which of them exist depends on the machine; every one it did open must still be there.
    for (const std::string& file : opened) {
        // RTLD_NOLOAD gives a handle only if the library is already loaded, so this check cannot
        // pass by loading it itself.
        void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
        EXPECT_NE(handle, nullptr) << file;
        if (handle)
            dlclose(handle); // only the reference just taken
    }
}
