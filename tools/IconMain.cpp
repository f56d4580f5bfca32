// Writes the program's desktop icon as a PNG, painted by the game's own art code:
// nightguard_icon FILE
#include "game/content/art/AppIcon.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <vector>

// Paints into a float buffer, converts its premultiplied RGBA to 8-bit straight alpha, and hands
// that to SDL_image; exits 2 on wrong usage, 1 on a failed save.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: nightguard_icon FILE\n";
        return 2;
    }
    platform::Painter painter(game::art::kAppIconSize, game::art::kAppIconSize, 1.0f);
    game::art::paintAppIcon(painter);
    const std::vector<float>& premultiplied = painter.pixels();
    std::vector<std::uint8_t> rgba(premultiplied.size());
    for (std::size_t i = 0; i + 3 < premultiplied.size(); i += 4) {
        const float a = premultiplied[i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            // PNG stores colour unmultiplied, so alpha is divided out; the zero test avoids 0/0 on
            // clear pixels. Colour 0.25 at alpha 0.5 becomes 0.5, then 127.5 + 0.5 = 128.
            const float straight = a > 0.0f ? premultiplied[i + c] / a : 0.0f;
            rgba[i + c] = static_cast<std::uint8_t>(std::clamp(straight, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
        rgba[i + 3] = static_cast<std::uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    // The surface borrows rgba's memory, so the vector must outlive it. RGBA32 means R, G, B, A
    // byte order on any endianness.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), painter.pixelWidth(), painter.pixelHeight(), 32,
                                           painter.pixelWidth() * 4, SDL_PIXELFORMAT_RGBA32);
    const bool saved = surface && IMG_SavePNG(surface, argv[1]) == 0;
    if (!saved)
        std::cerr << "nightguard_icon: cannot write " << argv[1] << ": " << SDL_GetError() << "\n";
    // Accepts null, and leaves the borrowed pixels to the vector.
    SDL_FreeSurface(surface);
    return saved ? 0 : 1;
}
