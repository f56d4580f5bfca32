// The interface: rounded, rimmed panels and buttons (nine-sliced, so any size keeps its corners)
// and the icons. Icons are 48 design pixels square.
#include "game/content/art/Art.h"
#include "game/content/art/ArtKit.h"

#include <cmath>

namespace game::art {

namespace {

// Ten corners, 36 degrees apart, alternate between the outer and the inner radius, starting
// straight up at 90 degrees. For centre (24, 23), outer 21 and inner 9, corner 0 is the top tip at
// (24, 44) and corner 1 lies at 126 degrees, near (18.7, 30.3).
PaintShape star(Vec2 c, float outer, float inner) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
        const float a = (90.0f + 36.0f * static_cast<float>(i)) * platform::kDegToRad;
        const float r = i % 2 == 0 ? outer : inner;
        pts.push_back(c + Vec2{std::cos(a) * r, std::sin(a) * r});
    }
    return PaintShape::polygon(std::move(pts));
}

// Layers a button from the outline inwards. The face starts at y 7 and the lip at y 3, so 4 px of
// the darker lip stay visible below it. The outline's corners end 15 px in and the gloss starts at
// y 44, so both fit the 22 px slice border and keep their shape when the button is stretched. The
// recipe captures its colours by value and does not depend on this call's arguments.
void button(const std::string& name, Color top, Color bottom) {
    slicedSprite(name, 64, 64, 22, [top, bottom](Painter& p) {
        p.fill(PaintShape::roundRect({1, 1}, {63, 62}, 14), kOutline);
        p.fill(PaintShape::roundRect({3, 3}, {61, 60}, 12), darker(bottom, 0.35f)); // lip
        p.fill(PaintShape::roundRect({3, 7}, {61, 60}, 12), Paint::linear({0, 60}, top, {0, 8}, bottom));
        p.fill(PaintShape::roundRect({8, 44}, {56, 56}, 6), Color::white().withAlpha(0.22f)); // gloss
    });
}

// Gives every icon the same canvas and a central pivot, so recipes can treat (24, 24) as the
// middle.
template <class F> void icon(const std::string& name, F&& draw) {
    sprite(name, 48, 48, {0.5f, 0.5f}, draw);
}

// Shared by the icon parts so that their outlines match. Shapes painted with fill or stroke do not
// get it and draw their own dark edge where they need one.
const PartStyle kIcon{kOutline, 2.5f, 0.2f, 0.4f};

} // namespace

void registerInterface() {
    slicedSprite("ui/panel", 64, 64, 16, [](Painter& p) {
        // 12 px corners, a 2 px gold rim, the body at 90 % opacity.
        p.fill(PaintShape::roundRect({1, 1}, {63, 63}, 13), kPanelRim);
        p.fill(PaintShape::roundRect({3, 3}, {61, 61}, 11), Color::hex(0x1c1830));
        // Cutting away the same shape with its top lowered from 61 to 59 leaves a thin highlight,
        // 2 px high, along the upper edge.
        p.fill(
            PaintShape::roundRect({3, 3}, {61, 61}, 11).subtract(PaintShape::roundRect({3, 3}, {61, 59}, 11)),
            Color::white().withAlpha(0.08f));
    });
    button("ui/button", Color::hex(0xffc457), Color::hex(0xe07b24));
    button("ui/buttonGreen", Color::hex(0x7fe08f), kSuccess);
    button("ui/buttonRed", Color::hex(0xff8a7a), kDanger);
    // A plain sprite, not a sliced one: stretching the middle would spoil the circle. The ring at
    // radius 34 lies at the rim of the body, whose radius is 35.
    sprite("ui/buttonRound", 80, 80, {0.5f, 0.5f}, [](Painter& p) {
        p.fill(PaintShape::circle({40, 40}, 38), kOutline.withAlpha(0.85f));
        p.fill(PaintShape::circle({40, 40}, 35),
               Paint::linear({0, 75}, Color::hex(0x3a3260, 0.85f), {0, 5}, Color::hex(0x1c1830, 0.85f)));
        p.stroke(PaintShape::circle({40, 40}, 34), 2.0f, kPanelRim.withAlpha(0.9f));
    });
    slicedSprite("ui/barBack", 32, 20, 9, [](Painter& p) {
        p.fill(PaintShape::roundRect({1, 1}, {31, 19}, 9), kOutline);
        p.fill(PaintShape::roundRect({3, 3}, {29, 17}, 7), Color::hex(0x2b2440));
    });
    // Has the same canvas, slice border and inner rectangle as the groove of ui/barBack, so the
    // two line up when drawn at the same size. Change them together. The gradient is pure grey and
    // brings no hue of its own.
    slicedSprite("ui/barFill", 32, 20, 9, [](Painter& p) {
        p.fill(PaintShape::roundRect({3, 3}, {29, 17}, 7),
               Paint::linear({0, 17}, Color::white(), {0, 3}, Color::hex(0xc9c9c9)));
        p.fill(PaintShape::roundRect({6, 11}, {26, 15}, 2), Color::white().withAlpha(0.5f));
    });

    icon("icon/star", [](Painter& p) { p.part(star({24, 23}, 21, 9), kCoin, kIcon); });
    // The same outline as icon/star in a dull colour, so exchanging the two does not shift or
    // resize the star.
    icon("icon/starEmpty", [](Painter& p) { p.part(star({24, 23}, 21, 9), Color::hex(0x3a3358), kIcon); });
    icon("icon/coin", [](Painter& p) {
        p.fill(PaintShape::circle({24, 24}, 21), kOutline);
        p.fill(PaintShape::circle({24, 24}, 19), kCoinRim);
        p.fill(PaintShape::circle({24, 24}, 15),
               Paint::linear({14, 38}, lighter(kCoin, 0.35f), {34, 10}, kCoin));
        // The second circle is offset up and to the right, which leaves a crescent with its thick
        // side at the lower left.
        p.fill(PaintShape::circle({22, 24}, 8).subtract(PaintShape::circle({27, 27}, 7.5f)), kCoinRim);
    });
    icon("icon/lock", [](Painter& p) {
        // The shackle is a whole rounded rectangle, painted first so that the body, whose top is
        // at y 28, hides its lower part. The wide dark stroke must come before the narrow metal
        // one or it would cover it.
        p.stroke(PaintShape::roundRect({14, 20}, {34, 44}, 10), 5.0f, kOutline);
        p.stroke(PaintShape::roundRect({14, 20}, {34, 44}, 10), 2.5f, kMetal);
        p.part(PaintShape::roundRect({8, 4}, {40, 28}, 5), kCoin, kIcon);
        p.fill(PaintShape::circle({24, 18}, 3.5f), kOutline);
        p.fill(PaintShape::roundRect({22.5f, 9}, {25.5f, 17}, 1), kOutline);
    });
    // The circles overlap between x 21 and 27 to form the lobes, and the triangle runs down to the
    // point at (24, 5). They are united before painting so that no outline crosses the inside.
    icon("icon/heart", [](Painter& p) {
        const PaintShape heart = PaintShape::circle({16, 30}, 11)
                                     .unite(PaintShape::circle({32, 30}, 11))
                                     .unite(PaintShape::polygon({{6, 26}, {42, 26}, {24, 5}}), 3.0f);
        p.part(heart, kDanger, kIcon);
    });
    icon("icon/pause", [](Painter& p) {
        p.part(PaintShape::roundRect({12, 9}, {21, 39}, 3), Color::white(), kIcon);
        p.part(PaintShape::roundRect({27, 9}, {36, 39}, 3), Color::white(), kIcon);
    });
    // The corners average x 22.7, close to the icon's middle, although the triangle spans 14 to
    // 40. This keeps it from looking pushed to the left.
    icon("icon/play", [](Painter& p) {
        p.part(PaintShape::polygon({{14, 8}, {40, 24}, {14, 40}}), Color::white(), kIcon);
    });
    icon("icon/sound", [](Painter& p) {
        p.part(PaintShape::polygon({{6, 17}, {16, 17}, {28, 6}, {28, 42}, {16, 31}, {6, 31}}), Color::white(),
               kIcon);
        // Both waves are cut off left of x 30, which keeps them clear of the cone ending at x 28.
        p.stroke(PaintShape::circle({26, 24}, 10).subtract(PaintShape::roundRect({6, 0}, {30, 48}, 0)), 3.0f,
                 Color::white());
        p.stroke(PaintShape::circle({26, 24}, 17).subtract(PaintShape::roundRect({6, 0}, {30, 48}, 0)), 3.0f,
                 Color::white());
    });
    icon("icon/music", [](Painter& p) {
        p.part(PaintShape::ellipse({14, 12}, 7, 5.5f), Color::white(), kIcon);
        p.part(PaintShape::ellipse({34, 16}, 7, 5.5f), Color::white(), kIcon);
        p.part(PaintShape::polygon(
                   {{18, 12}, {21, 12}, {21, 36}, {41, 42}, {41, 16}, {38, 16}, {38, 37}, {21, 32}}),
               Color::white(), kIcon);
    });
    icon("icon/settings", [](Painter& p) {
        // A gear: a wheel with eight teeth and a hole.
        PaintShape gear = PaintShape::circle({24, 24}, 13);
        // The tooth is drawn at the bottom and turned about the centre in steps of 45 degrees. It
        // reaches up to y 14 while the wheel's edge is at y 11, so the 3 px overlap leaves no gap.
        for (int i = 0; i < 8; ++i)
            gear = gear.unite(PaintShape::roundRect({20.5f, 4}, {27.5f, 14}, 1.5f)
                                  .rotated(45.0f * static_cast<float>(i), {24, 24}));
        p.part(gear.subtract(PaintShape::circle({24, 24}, 5.5f)), Color::white(), kIcon);
    });
    icon("icon/left", [](Painter& p) {
        p.part(PaintShape::polygon({{6, 24}, {30, 42}, {30, 32}, {42, 32}, {42, 16}, {30, 16}, {30, 6}}),
               Color::white(), kIcon);
    });
    // Mirrors icon/left by replacing each x with 48 - x: the tip moves from 6 to 42 and the head's
    // base from 30 to 18.
    icon("icon/right", [](Painter& p) {
        p.part(PaintShape::polygon({{42, 24}, {18, 42}, {18, 32}, {6, 32}, {6, 16}, {18, 16}, {18, 6}}),
               Color::white(), kIcon);
    });
    icon("icon/jump", [](Painter& p) {
        p.part(PaintShape::polygon({{24, 44}, {42, 22}, {31, 22}, {31, 6}, {17, 6}, {17, 22}, {6, 22}}),
               Color::white(), kIcon);
    });
    // The wedge removes the upper right of the disc, where the arrowhead goes. Both strokes need
    // the identical shape, or the white one would no longer lie on its dark edge.
    icon("icon/reload", [](Painter& p) {
        p.stroke(PaintShape::circle({24, 24}, 14)
                     .subtract(PaintShape::polygon({{24, 24}, {48, 40}, {48, 48}, {36, 48}})),
                 5.0f, kOutline);
        p.stroke(PaintShape::circle({24, 24}, 14)
                     .subtract(PaintShape::polygon({{24, 24}, {48, 40}, {48, 48}, {36, 48}})),
                 2.5f, Color::white());
        p.part(PaintShape::polygon({{30, 44}, {44, 42}, {36, 30}}), Color::white(), kIcon);
    });
    icon("icon/grenade", [](Painter& p) {
        p.part(PaintShape::ellipse({24, 20}, 14, 16), Color::hex(0x6f8a48), kIcon);
        p.part(PaintShape::roundRect({18, 34}, {30, 42}, 2), kMetal, kIcon);
    });
    // The glow comes after the body and before the lamp, so it lights the body while the lamp
    // stays crisp on top.
    icon("icon/mine", [](Painter& p) {
        p.part(PaintShape::ellipse({24, 18}, 19, 8), kMetalDark, kIcon);
        p.glow({24, 28}, 8, kDanger);
        p.part(PaintShape::circle({24, 27}, 4), kDanger, kIcon);
    });
    icon("icon/shield", [](Painter& p) {
        p.part(PaintShape::blob({{24, 44}, {40, 38}, {38, 16}, {24, 4}, {10, 16}, {8, 38}}), kLaser, kIcon);
        p.fill(PaintShape::blob({{24, 38}, {33, 34}, {32, 18}, {24, 10}}), Color::white().withAlpha(0.35f));
    });
    // The jaw overlaps the round skull from y 11 to 18 and is united with it, so one outline
    // surrounds both. The eye sockets sit 7 px either side of the middle.
    icon("icon/skull", [](Painter& p) {
        p.part(PaintShape::circle({24, 27}, 16).unite(PaintShape::roundRect({15, 6}, {33, 18}, 3), 3),
               Color::hex(0xf2efe2), kIcon);
        p.fill(PaintShape::circle({17, 27}, 5), kOutline);
        p.fill(PaintShape::circle({31, 27}, 5), kOutline);
        p.fill(PaintShape::polygon({{24, 22}, {21, 16}, {27, 16}}), kOutline);
    });
}

} // namespace game::art
