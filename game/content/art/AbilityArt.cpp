// The ability buttons' face, cover and ready rim, and the blast's shock ring.
#include "game/content/art/Art.h"
#include "game/content/art/ArtKit.h"
#include "game/content/art/Palette.h"

namespace game::art {

using platform::Paint;
using platform::Painter;
using platform::PaintShape;

void registerAbilityArt() {
    // The face: a dark panel with the gold rim of the HUD, lit from the top.
    slicedSprite("ui/abilityButton", 64, 64, 20, [](Painter& p) {
        p.fill(PaintShape::roundRect({1, 1}, {63, 63}, 14), kOutline);
        p.fill(PaintShape::roundRect({3, 3}, {61, 61}, 12),
               Paint::linear({0, 60}, Color::hex(0x3a3260), {0, 4}, Color::hex(0x1c1830)));
        p.stroke(PaintShape::roundRect({4, 4}, {60, 60}, 11), 2.0f, kPanelRim);
        p.fill(PaintShape::roundRect({9, 46}, {55, 56}, 5), Color::white().withAlpha(0.14f));
    });
    // The charging cover: the face's shape in a deep shade.
    slicedSprite("ui/abilityShade", 64, 64, 20, [](Painter& p) {
        p.fill(PaintShape::roundRect({3, 3}, {61, 61}, 12), Color::hex(0x08060f, 0.72f));
    });
    // The ready rim: a warm glow just outside the face.
    slicedSprite("ui/abilityGlow", 64, 64, 22, [](Painter& p) {
        p.stroke(PaintShape::roundRect({4, 4}, {60, 60}, 13), 6.0f, kCoin.withAlpha(0.35f));
        p.stroke(PaintShape::roundRect({5, 5}, {59, 59}, 12), 2.5f, lighter(kCoin, 0.5f));
    });
    // The blast's shock ring, stretched by its particle size.
    sprite("fx/ring", 64, 64, {0.5f, 0.5f}, [](Painter& p) {
        p.stroke(PaintShape::circle({32, 32}, 27), 5.0f, Color::white().withAlpha(0.9f));
        p.stroke(PaintShape::circle({32, 32}, 24), 3.0f, kFlashCore.withAlpha(0.5f));
    });
}

} // namespace game::art
