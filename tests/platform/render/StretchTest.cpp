// The windowed stretch against SDL's own: every window of a stretch must hold the very pixels
// SDL's software stretch gives the whole picture there, so a copy that is cut at an edge looks
// the same as the uncut one.
#include "platform/render/Stretch.h"

#include <SDL.h>
#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

using namespace platform;

namespace {

struct Surface {
    SDL_Surface* s;
    Surface(int w, int h) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {}
    ~Surface() { SDL_FreeSurface(s); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    std::uint32_t* row(int y) const {
        return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
    }
};

/// A source whose every channel of every pixel differs from its neighbours', so a sample taken
/// one pixel off or mixed with the wrong weight shows.
void fillPattern(const Surface& src) {
    std::uint32_t state = 12345;
    for (int y = 0; y < src.s->h; ++y)
        for (int x = 0; x < src.s->w; ++x) {
            state = state * 1664525u + 1013904223u;
            src.row(y)[x] = state;
        }
}

struct Case {
    const char* what;
    SDL_Rect region; // of the 40x30 source
    int fullW, fullH;
    SDL_Rect window;
};

} // namespace

TEST(Stretch, EveryWindowHoldsWhatSdlsStretchOfTheWholePictureHoldsThere) {
    Surface src(40, 30);
    fillPattern(src);
    const Case cases[] = {
        {"enlarged two and a half times, a middle window", {3, 2, 16, 12}, 40, 30, {5, 4, 20, 17}},
        {"enlarged, the whole picture", {0, 0, 40, 30}, 97, 61, {0, 0, 97, 61}},
        {"shrunk, the right edge", {0, 0, 40, 30}, 23, 11, {10, 0, 13, 11}},
        {"one pixel more each way (nearly 1:1)", {7, 5, 20, 20}, 21, 21, {0, 3, 21, 18}},
        {"a one-pixel-wide source stretched", {9, 9, 1, 6}, 14, 30, {2, 1, 9, 28}},
        {"a one-pixel-high source stretched", {4, 9, 6, 1}, 30, 7, {0, 0, 30, 7}},
        {"the bottom-right corner of a large enlargement", {0, 0, 12, 8}, 900, 700, {860, 650, 40, 50}},
    };
    Stretcher stretcher;
    for (const Case& c : cases) {
        for (const bool linear : {false, true}) {
            for (const bool mirrored : {false, true}) {
                SCOPED_TRACE(testing::Message() << c.what << (linear ? ", linear" : ", nearest")
                                                << (mirrored ? ", mirrored" : ""));
                Surface whole(c.fullW, c.fullH);
                SDL_Rect region = c.region;
                SDL_Rect all{0, 0, c.fullW, c.fullH};
                ASSERT_EQ(linear ? SDL_SoftStretchLinear(src.s, &region, whole.s, &all)
                                 : SDL_SoftStretch(src.s, &region, whole.s, &all),
                          0)
                    << SDL_GetError();
                std::vector<std::uint32_t> out(static_cast<std::size_t>(c.window.w * c.window.h), 0);
                const PixelRect source{src.row(c.region.y) + c.region.x, src.s->pitch / 4, c.region.w,
                                       c.region.h};
                stretcher.stretch(source, {c.fullW, c.fullH, c.window.x, c.window.y, c.window.w, c.window.h},
                                  mirrored, linear, out.data(), c.window.w);
                int wrong = 0;
                for (int y = 0; y < c.window.h; ++y)
                    for (int x = 0; x < c.window.w; ++x) {
                        const int wx = c.window.x + x;
                        const std::uint32_t expected =
                            whole.row(c.window.y + y)[mirrored ? c.fullW - 1 - wx : wx];
                        const std::uint32_t got = out[static_cast<std::size_t>(y * c.window.w + x)];
                        if (got != expected && wrong++ < 3)
                            ADD_FAILURE()
                                << "at " << x << "," << y << ": " << std::hex << got << " not " << expected;
                    }
                EXPECT_EQ(wrong, 0);
            }
        }
    }
}

TEST(Stretch, AWindowOfAPictureMillionsOfPixelsWideNeedsOnlyTheWindow) {
    // A plain strip stretched far beyond any picture SDL can make: the window holds its colour
    // throughout and nothing is written past it (the buffer is the window's size).
    const std::uint32_t strip[4 * 4] = {
        0xff2040e0, 0xff2040e0, 0xff2040e0, 0xff2040e0, 0xff2040e0, 0xff2040e0, 0xff2040e0, 0xff2040e0,
        0xff2040e0, 0xff2040e0, 0xff2040e0, 0xff2040e0, 0xff2040e0, 0xff2040e0, 0xff2040e0, 0xff2040e0};
    Stretcher stretcher;
    for (const bool linear : {false, true}) {
        SCOPED_TRACE(linear ? "linear" : "nearest");
        std::vector<std::uint32_t> out(1280 * 5, 0);
        stretcher.stretch({strip, 4, 4, 4}, {36'000'000, 5, 20'000'000, 0, 1280, 5}, false, linear,
                          out.data(), 1280);
        EXPECT_EQ(std::count(out.begin(), out.end(), 0xff2040e0u), 1280 * 5);
    }
}
