// The monsters' shots and the hearse. Shots are painted light so a tint gives each its colour.
#include "game/content/art/Art.h"
#include "game/content/art/ArtKit.h"

#include <cmath>

namespace game::art {

void registerEnemyShots() {
    // A glowing ball: bright core, soft rim; tinted per shot.
    sprite("shot/orb", 32, 32, {0.5f, 0.5f}, [](Painter& p) {
        p.glow({16, 16}, 15, Color::white().withAlpha(0.45f));
        p.fill(PaintShape::circle({16, 16}, 9), Color::hex(0xd8d8e0));
        p.fill(PaintShape::circle({14, 18}, 5), Color::white());
    });
    // A spiked ball of shadow.
    sprite("shot/star", 36, 36, {0.5f, 0.5f}, [](Painter& p) {
        std::vector<Vec2> points;
        for (int i = 0; i < 16; ++i) {
            const float a = static_cast<float>(i) * 0.3926991f;
            const float r = i % 2 ? 7.0f : 16.0f;
            points.push_back({18 + r * std::cos(a), 18 + r * std::sin(a)});
        }
        p.fill(PaintShape::polygon(points), kOutline);
        p.fill(PaintShape::circle({18, 18}, 6), Color::hex(0xe0e0e8));
    });
    // A loose puff: three overlapping lobes.
    sprite("shot/dust", 40, 32, {0.5f, 0.5f}, [](Painter& p) {
        p.glow({20, 16}, 18, Color::white().withAlpha(0.3f));
        p.fill(PaintShape::circle({13, 15}, 8), Color::hex(0xe8e8e8));
        p.fill(PaintShape::circle({24, 18}, 9), Color::white());
        p.fill(PaintShape::circle({27, 11}, 6), Color::hex(0xd0d0d0));
    });
    // The hearse faces left, like the figures: long black body, purple curtains, brass lamps.
    sprite("hearse", 220, 96, {0.5f, 0.0f}, [](Painter& p) {
        const PartStyle body{kOutline, 3.0f, 0.25f, 0.4f};
        p.part(PaintShape::roundRect({8, 20}, {212, 58}, 10), Color::hex(0x1d1a26), body);
        p.part(PaintShape::roundRect({60, 52}, {206, 90}, 12), Color::hex(0x24202f), body);
        p.part(PaintShape::polygon({{20, 56}, {62, 56}, {66, 86}, {42, 86}}), Color::hex(0x2c2838), body);
        for (float x : {76.0f, 116.0f, 156.0f})
            p.fill(PaintShape::roundRect({x, 60}, {x + 32, 82}, 4), Color::hex(0x8e4fc4));
        p.fill(PaintShape::roundRect({46, 62}, {60, 82}, 3), Color::hex(0x5fd3d6).withAlpha(0.7f));
        p.glow({10, 40}, 14, kCoin.withAlpha(0.6f));
        p.fill(PaintShape::circle({12, 40}, 5), kCoin);
        for (float x : {50.0f, 170.0f}) {
            p.fill(PaintShape::circle({x, 18}, 17), kOutline);
            p.fill(PaintShape::circle({x, 18}, 11), Color::hex(0x55505e));
            p.fill(PaintShape::circle({x, 18}, 4), kMetal);
        }
    });
    sprite("icon/hearse", 64, 40, {0.5f, 0.5f}, [](Painter& p) {
        p.fill(PaintShape::roundRect({4, 10}, {60, 26}, 5), Color::white());
        p.fill(PaintShape::roundRect({20, 22}, {58, 36}, 5), Color::white());
        p.fill(PaintShape::circle({16, 9}, 6), Color::white());
        p.fill(PaintShape::circle({48, 9}, 6), Color::white());
    });
}

} // namespace game::art
