#include "game/content/art/AppIcon.h"

#include "game/content/art/Palette.h"

namespace game::art {

using platform::Color;
using platform::Paint;
using platform::PaintShape;

void paintAppIcon(platform::Painter& p) {
    const float s = static_cast<float>(kAppIconSize);
    // Sky: indigo at the top to dusk violet low down, on a rounded tile with a gold rim.
    p.fill(PaintShape::roundRect({2, 2}, {s - 2, s - 2}, 24), Color::hex(0xf0b43c));
    p.fill(PaintShape::roundRect({6, 6}, {s - 6, s - 6}, 20),
           Paint::linear({0, s}, Color::hex(0x141a3a), {0, 0}, Color::hex(0x3b2d5c)));
    // The moon with its halo, turned to a crescent by a bite of sky.
    p.glow({80, 86}, 34, Color::hex(0xf2ecd0).withAlpha(0.45f));
    p.fill(PaintShape::circle({80, 86}, 22), Color::hex(0xf2ecd0));
    p.fill(PaintShape::circle({91, 93}, 18), Color::hex(0x1d1f45));
    for (const auto& star : {platform::Vec2{30, 100}, platform::Vec2{48, 112}, platform::Vec2{104, 52}})
        p.fill(PaintShape::circle(star, 2.2f), Color::white());
    // Ground with its grass rim, and a grave standing on it.
    p.fill(PaintShape::roundRect({6, 6}, {s - 6, 36}, 18), Color::hex(0x3a2a22));
    p.fill(PaintShape::roundRect({6, 32}, {s - 6, 38}, 3), Color::hex(0x4f6b3a));
    p.part(PaintShape::roundRect({30, 30}, {62, 74}, 14), Color::hex(0x8c8aa6));
    p.fill(PaintShape::roundRect({40, 56}, {52, 59}, 1), Color::hex(0x15121f));
    p.fill(PaintShape::roundRect({44.5f, 48}, {47.5f, 66}, 1), Color::hex(0x15121f));
}

} // namespace game::art
