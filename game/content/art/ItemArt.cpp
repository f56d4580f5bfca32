// Weapons, projectiles, effects and pick-ups. Guns face left (muzzle at -x); their pivot is the
// grip, where the hand holds them.
#include "game/content/art/Art.h"
#include "game/content/art/ArtKit.h"

#include <cmath>

namespace game::art {

namespace {

// The common look of the parts below, wooden ones included. Small pieces such as trigger guards
// pass their own style with a thinner outline and zeros for the last two values.
const PartStyle kMetalPart{kOutline, 2.0f, 0.22f, 0.45f};

// Draws a handle that leans back, away from the muzzle, as it goes down. It reaches 4 px above
// `at` and 9 px below, so at.y must be at least 9 to stay on the canvas. The top is meant to
// disappear under the gun's body, so the grip is painted before the body.
void grip(Painter& p, Vec2 at, Color c = kWood) {
    p.part(PaintShape::polygon({at + Vec2{-4, 4}, at + Vec2{4, 4}, at + Vec2{7, -9}, at + Vec2{-1, -9}}), c,
           kMetalPart);
}

} // namespace

// In each recipe later calls cover earlier ones, so the order of the lines is the layering from
// back to front. Coordinates are pixels from the lower left corner with y upwards, while the pivot
// is a fraction of the canvas. Changing a canvas size therefore moves the pivot as well.
void registerWeapons() {
    // The pivot works out at (0.72 * 40, 0.35 * 24) = (28.8, 8.4), close to the grip at (29, 10).
    // Moving the grip on any gun means adjusting its pivot, or the hand will hold it in the wrong
    // place.
    sprite("gun/pistol", 40, 24, {0.72f, 0.35f}, [](Painter& p) {
        grip(p, {29, 10}, Color::hex(0x4a3a30));
        p.part(PaintShape::roundRect({3, 12}, {36, 20}, 2.5f), kMetal, kMetalPart);
        p.fill(PaintShape::roundRect({6, 17}, {33, 19}, 1.0f), lighter(kMetal, 0.35f));
        p.part(PaintShape::capsule({22, 10}, {25, 6}, 1.5f, 1.5f), kMetalDark,
               {kOutline, 1.5f, 0, 0}); // trigger guard
    });
    sprite("gun/uzi", 46, 30, {0.6f, 0.35f}, [](Painter& p) {
        grip(p, {27, 12}, kMetalDark);
        // Reaches y 13 while the body, painted next, starts at y 12, so the joint is hidden.
        p.part(PaintShape::roundRect({12, 3}, {18, 13}, 1.5f), kMetalDark, kMetalPart); // magazine
        p.part(PaintShape::roundRect({6, 12}, {40, 22}, 2.5f), Color::hex(0x4c5262), kMetalPart);
        p.part(PaintShape::roundRect({1, 15}, {8, 19}, 1.0f), kMetal, kMetalPart);
        p.fill(PaintShape::roundRect({10, 20}, {36, 21}, 0.5f), lighter(kMetal, 0.3f));
    });
    sprite("gun/shotgun", 84, 24, {0.7f, 0.35f}, [](Painter& p) {
        p.part(PaintShape::polygon({{58, 8}, {82, 2}, {82, 14}, {62, 16}}), kWood, kMetalPart); // stock
        grip(p, {58, 10}, kWood);
        // The barrel is painted over the front of the stock and the top of the grip, joining them
        // without a visible seam.
        p.part(PaintShape::roundRect({2, 13}, {62, 19}, 2.0f), kMetal, kMetalPart);
        p.part(PaintShape::roundRect({14, 8}, {36, 13}, 2.0f), kWood, kMetalPart); // pump
        p.fill(PaintShape::roundRect({4, 17}, {58, 18}, 0.5f), lighter(kMetal, 0.35f));
    });
    sprite("gun/rifle", 88, 26, {0.66f, 0.35f}, [](Painter& p) {
        p.part(PaintShape::polygon({{60, 9}, {86, 4}, {86, 16}, {62, 17}}), Color::hex(0x5b4a3a), kMetalPart);
        grip(p, {58, 11}, Color::hex(0x5b4a3a));
        p.part(PaintShape::roundRect({38, 4}, {44, 12}, 1.5f), kMetalDark, kMetalPart); // magazine
        p.part(PaintShape::roundRect({14, 12}, {64, 19}, 2.0f), Color::hex(0x556b3a), kMetalPart);
        p.part(PaintShape::roundRect({1, 14}, {16, 17}, 1.0f), kMetal, kMetalPart);
        p.part(PaintShape::roundRect({40, 19}, {56, 24}, 2.0f), kMetalDark, kMetalPart); // scope
        // The lens sits at the scope's left end, the one facing the muzzle.
        p.fill(PaintShape::circle({41, 21.5f}, 1.5f), kLaser);
    });
    // A compact submachine gun: short barrel, long straight magazine ahead of the grip.
    sprite("gun/mp45", 56, 30, {0.62f, 0.35f}, [](Painter& p) {
        grip(p, {35, 12}, kMetalDark);
        p.part(PaintShape::roundRect({20, 1}, {26, 13}, 1.5f), kMetalDark, kMetalPart); // magazine
        p.part(PaintShape::polygon({{44, 14}, {55, 11}, {55, 20}, {44, 20}}), kMetalDark,
               kMetalPart); // stub stock
        p.part(PaintShape::roundRect({7, 12}, {46, 22}, 2.0f), Color::hex(0x3a3f4c), kMetalPart);
        p.part(PaintShape::roundRect({1, 15}, {9, 19}, 1.0f), kMetal, kMetalPart);
        p.fill(PaintShape::roundRect({10, 20}, {42, 21}, 0.5f), lighter(kMetal, 0.3f));
    });
    // An assault rifle in sand tan: carry handle on top, straight magazine, fixed stock.
    sprite("gun/mp4a", 92, 28, {0.64f, 0.35f}, [](Painter& p) {
        // The stock, grip, magazine, body and highlight all derive from this colour, so changing
        // it recolours them together. The barrel and the carry handle keep their metal colours.
        const Color tan = Color::hex(0xb59a6a);
        p.part(PaintShape::polygon({{62, 10}, {91, 6}, {91, 17}, {64, 18}}), tan, kMetalPart); // stock
        grip(p, {60, 12}, darker(tan, 0.3f));
        p.part(PaintShape::roundRect({42, 3}, {49, 13}, 1.5f), darker(tan, 0.35f), kMetalPart); // magazine
        p.part(PaintShape::roundRect({16, 12}, {66, 20}, 2.0f), tan, kMetalPart);
        p.part(PaintShape::roundRect({1, 14}, {18, 18}, 1.0f), kMetal, kMetalPart);
        p.part(PaintShape::roundRect({44, 20}, {60, 26}, 1.5f), kMetalDark, kMetalPart); // carry handle
        p.fill(PaintShape::roundRect({20, 18}, {62, 19}, 0.5f), lighter(tan, 0.3f));
    });
    // The strongest rifle: wooden stock and handguard, curved magazine.
    sprite("gun/ak47", 94, 30, {0.64f, 0.36f}, [](Painter& p) {
        p.part(PaintShape::polygon({{64, 11}, {93, 4}, {93, 16}, {66, 19}}), kWood, kMetalPart); // stock
        grip(p, {61, 13}, kWood);
        // The lower end is shifted 4 px towards the muzzle, from x 42 to 38 along the front edge,
        // which suggests the curve with only four corners.
        p.part(PaintShape::polygon({{42, 13}, {50, 13}, {46, 1}, {38, 3}}), kMetalDark,
               kMetalPart); // curved mag
        p.part(PaintShape::roundRect({14, 13}, {68, 21}, 2.0f), kMetalDark, kMetalPart);
        // Painted after the body because it lies over the body's front part. Drawn earlier, it
        // would be mostly hidden.
        p.part(PaintShape::roundRect({18, 12}, {38, 17}, 2.0f), kWood, kMetalPart); // handguard
        p.part(PaintShape::roundRect({1, 15}, {16, 19}, 1.0f), kMetal, kMetalPart);
        p.part(PaintShape::roundRect({8, 19}, {11, 24}, 0.5f), kMetal, kMetalPart); // front sight
    });
    sprite("gun/laser", 66, 30, {0.66f, 0.32f}, [](Painter& p) {
        grip(p, {44, 11}, Color::hex(0x2c3350));
        p.part(PaintShape::blob({{4, 15}, {10, 22}, {50, 24}, {58, 18}, {52, 11}, {10, 10}}),
               Color::hex(0xdfe6f2), kMetalPart);
        p.fill(PaintShape::roundRect({14, 15}, {46, 18}, 1.5f), kLaser);
        // The glow goes under the lens, which is painted on the same centre, so the lens keeps a
        // sharp edge.
        p.glow({5, 16}, 8, kLaser.withAlpha(0.8f));
        p.part(PaintShape::circle({5, 16}, 3.5f), kLaser, {kOutline, 1.5f, 0, 0});
    });
    sprite("gun/bazooka", 96, 34, {0.55f, 0.3f}, [](Painter& p) {
        grip(p, {50, 10}, kMetalDark);
        p.part(PaintShape::roundRect({4, 12}, {92, 26}, 6.0f), Color::hex(0x5f7040), kMetalPart);
        // The end rings are 18 px tall against the tube's 14 and come after it, so they stand out
        // by 2 px above and below and cover the tube's rounded ends.
        p.part(PaintShape::roundRect({1, 10}, {12, 28}, 3.0f), kMetalDark, kMetalPart); // muzzle ring
        p.part(PaintShape::roundRect({84, 10}, {95, 28}, 3.0f), kMetalDark, kMetalPart);
        p.fill(PaintShape::roundRect({30, 16}, {60, 19}, 1.0f), Color::hex(0xe5c33a)); // warning stripe
    });

    // Projectiles.
    sprite("bullet", 22, 8, {0.5f, 0.5f}, [](Painter& p) {
        p.glow({6, 4}, 10, kFlashEdge.withAlpha(0.5f));
        p.fill(PaintShape::capsule({4, 4}, {18, 4}, 2.8f, 1.6f), kFlashCore);
    });
    sprite("shell", 34, 14, {0.5f, 0.5f}, [](Painter& p) {
        p.part(PaintShape::polygon({{26, 3}, {33, 1}, {33, 13}, {26, 11}}), kMetalDark, kMetalPart); // fins
        p.part(PaintShape::capsule({6, 7}, {26, 7}, 5.0f, 5.0f), Color::hex(0x5f7040), kMetalPart);
        // Has the same centre and radius as the capsule's front end, so it recolours exactly the
        // rounded nose.
        p.part(PaintShape::circle({6, 7}, 5.0f), kDanger, kMetalPart);
    });
    // The pivot is at y 0.45 * 26 = 11.7, near the centre of the round body at y 11 and not the
    // centre of the canvas. A turning grenade therefore spins about its body.
    sprite("grenade", 22, 26, {0.5f, 0.45f}, [](Painter& p) {
        p.part(PaintShape::ellipse({11, 11}, 9, 10), Color::hex(0x5f7040), kMetalPart);
        p.fill(PaintShape::capsule({4, 11}, {18, 11}, 0.8f, 0.8f), darker(Color::hex(0x5f7040), 0.3f));
        p.part(PaintShape::roundRect({7, 19}, {15, 24}, 1.5f), kMetal, kMetalPart);
        p.part(PaintShape::capsule({15, 22}, {19, 16}, 1.5f, 1.5f), kMetal, {kOutline, 1.2f, 0, 0});
    });
    // The low pivot, y 0.2 * 16 = 3.2, lies near the bottom of the body, so placing the mine at
    // ground height rests it on the ground.
    sprite("mine", 34, 16, {0.5f, 0.2f}, [](Painter& p) {
        p.part(PaintShape::ellipse({17, 6}, 15, 5.5f), kMetalDark, kMetalPart);
        p.part(PaintShape::roundRect({12, 8}, {22, 13}, 2.0f), kMetal, kMetalPart);
        p.glow({17, 13}, 5, kDanger);
        p.fill(PaintShape::circle({17, 13}, 2.0f), kDanger);
    });
    sprite("arrow", 40, 10, {0.5f, 0.5f}, [](Painter& p) {
        p.part(PaintShape::capsule({8, 5}, {34, 5}, 1.3f, 1.3f), kWood, {kOutline, 1.5f, 0, 0});
        // The head's notch at (8, 5) meets the start of the shaft, and painting the head second
        // covers the joint.
        p.part(PaintShape::polygon({{1, 5}, {10, 9}, {8, 5}, {10, 1}}), kMetal, {kOutline, 1.5f, 0, 0});
        p.part(PaintShape::polygon({{32, 5}, {39, 9}, {36, 5}, {39, 1}}), kDanger, {kOutline, 1.2f, 0, 0});
    });
    // The pivot works out at (10.5, 11), practically the centre of the glow. The object's position
    // is thus the hot core, and the tail trails off to the right.
    sprite("fireball", 30, 22, {0.35f, 0.5f}, [](Painter& p) {
        p.glow({10, 11}, 12, kHellBright.withAlpha(0.8f));
        p.fill(PaintShape::blob({{3, 11}, {9, 18}, {20, 16}, {29, 11}, {20, 6}, {9, 4}}), kHellBright);
        p.fill(PaintShape::circle({9, 11}, 4.5f), kFlashCore);
    });

    // Effects.
    sprite("fx/muzzle", 40, 30, {0.95f, 0.5f}, [](Painter& p) {
        p.glow({34, 15}, 18, kFlashEdge.withAlpha(0.7f));
        const PaintShape star = PaintShape::polygon(
            {{2, 15}, {20, 20}, {30, 28}, {30, 19}, {39, 15}, {30, 11}, {30, 2}, {20, 10}});
        p.fill(star, kFlashEdge);
        // Shrinking the star by 3 px leaves a band of the edge colour around the bright core,
        // without a second list of corners to keep in step.
        p.fill(star.inflated(-3.0f), kFlashCore);
    });
    sprite("fx/splat", 40, 36, {0.5f, 0.5f}, [](Painter& p) {
        p.fill(PaintShape::blob({{6, 18}, {12, 30}, {22, 33}, {32, 28}, {35, 16}, {28, 6}, {16, 4}, {8, 9}}),
               kBlood);
        p.fill(PaintShape::circle({4, 30}, 3), kBlood);
        p.fill(PaintShape::circle({37, 7}, 2.5f), kBlood);
        p.fill(PaintShape::circle({14, 22}, 4), lighter(kBlood, 0.25f));
    });
    sprite("fx/smoke", 48, 44, {0.5f, 0.5f}, [](Painter& p) {
        // The circles are united first so that one gradient runs over the whole puff, light at the
        // top and dark at the bottom. Separate fills would show each circle's own edge.
        const PaintShape puff = PaintShape::circle({16, 18}, 12)
                                    .unite(PaintShape::circle({30, 20}, 14), 4)
                                    .unite(PaintShape::circle({24, 30}, 11), 4);
        p.fill(puff, Paint::linear({24, 40}, lighter(kSmoke, 0.35f), {24, 6}, darker(kSmoke, 0.15f)));
    });
    // A boss's eye: a yellow light with a hot centre, laid over the eye of the head.
    sprite("fx/eyeGlow", 20, 20, {0.5f, 0.5f}, [](Painter& p) {
        p.glow({10, 10}, 10, kGlowEye.withAlpha(0.8f));
        p.fill(PaintShape::circle({10, 10}, 3.6f), kGlowEye);
        p.fill(PaintShape::circle({9, 11}, 1.6f), Color::white());
    });
    sprite("fx/spark", 20, 20, {0.5f, 0.5f}, [](Painter& p) {
        p.glow({10, 10}, 10, kFlashCore);
        p.fill(
            PaintShape::polygon({{10, 0}, {12, 8}, {20, 10}, {12, 12}, {10, 20}, {8, 12}, {0, 10}, {8, 8}}),
            Color::white());
    });
    // A laser's bubble: a thin cyan rim with a glint at the top left, clear in the middle.
    sprite("fx/bubble", 24, 24, {0.5f, 0.5f}, [](Painter& p) {
        p.fill(PaintShape::circle({12, 12}, 10), kLaser.withAlpha(0.15f));
        p.stroke(PaintShape::circle({12, 12}, 9.5f), 2.0f, lighter(kLaser, 0.3f));
        p.fill(PaintShape::ellipse({8, 16}, 3, 2).rotated(-35, {8, 16}), Color::white().withAlpha(0.9f));
    });
    // The pivot is at y 0.4 * 150 = 60 while the ellipse is centred on y 75, so the shield sits 15
    // px higher than the object that carries it. The fill is nearly clear in the middle and denser
    // towards the edge, which keeps whatever is inside visible.
    sprite("fx/shield", 120, 150, {0.5f, 0.4f}, [](Painter& p) {
        p.fill(PaintShape::ellipse({60, 75}, 56, 72),
               Paint::radial({60, 75}, 72, kLaser.withAlpha(0.05f), kLaser.withAlpha(0.35f)));
        p.stroke(PaintShape::ellipse({60, 75}, 55, 71), 3.0f, lighter(kLaser, 0.4f).withAlpha(0.9f));
        p.fill(PaintShape::ellipse({40, 110}, 12, 6).rotated(-30, {40, 110}), Color::white().withAlpha(0.5f));
    });
}

void registerPickups() {
    // The discs shrink from radius 13 to 11.5 to 9, leaving 1.5 px of outline and 2.5 px of rim
    // around the face.
    sprite("coin", 28, 28, {0.5f, 0.5f}, [](Painter& p) {
        p.fill(PaintShape::circle({14, 14}, 13), kOutline);
        p.fill(PaintShape::circle({14, 14}, 11.5f), kCoinRim);
        p.fill(PaintShape::circle({14, 14}, 9),
               Paint::linear({8, 22}, lighter(kCoin, 0.35f), {20, 6}, darker(kCoin, 0.1f)));
        // A moon stamped on the face, and a glint.
        p.fill(PaintShape::circle({13, 14}, 5.0f).subtract(PaintShape::circle({16, 16}, 4.5f)), kCoinRim);
        p.fill(PaintShape::ellipse({9, 20}, 2.5f, 1.5f).rotated(35, {9, 20}),
               Color::white().withAlpha(0.85f));
    });
    // Makes the recipe for either state, so both share the body, straps and lock. The inner lambda
    // must capture `open` by value: the parameter is gone once the outer call returns.
    auto chest = [](bool open) {
        return [open](Painter& p) {
            const Color wood = Color::hex(0x8a5a2e);
            p.part(PaintShape::roundRect({4, 2}, {60, 30}, 4), wood, kMetalPart);
            p.fill(PaintShape::roundRect({4, 14}, {60, 18}, 0), darker(wood, 0.3f));
            if (open) {
                // The order matters here: the glow goes behind the coins, the coins overlap the
                // body's top edge at y 30, and the raised lid then covers whatever part of them is
                // above y 34.
                p.glow({32, 36}, 28, kCoin.withAlpha(0.7f));
                p.part(PaintShape::circle({22, 32}, 5), kCoin, {kCoinRim, 1.5f, 0.1f, 0.3f});
                p.part(PaintShape::circle({34, 34}, 5), kCoin, {kCoinRim, 1.5f, 0.1f, 0.3f});
                p.part(PaintShape::circle({42, 31}, 5), kCoin, {kCoinRim, 1.5f, 0.1f, 0.3f});
                p.part(PaintShape::polygon({{6, 34}, {58, 34}, {62, 52}, {2, 52}}), wood,
                       kMetalPart); // lid up
            } else {
                p.part(PaintShape::roundRect({2, 28}, {62, 44}, 8)
                           .intersect(PaintShape::roundRect({0, 28}, {64, 50}, 0)),
                       wood, kMetalPart);
            }
            // The straps and the lock come after both branches because they lie over the body and
            // the lid in either state.
            p.part(PaintShape::roundRect({8, 2}, {14, 44}, 1), Color::hex(0xc8a24a), kMetalPart);
            p.part(PaintShape::roundRect({50, 2}, {56, 44}, 1), Color::hex(0xc8a24a), kMetalPart);
            p.part(PaintShape::roundRect({27, 20}, {37, 32}, 2), Color::hex(0xe8c45a), kMetalPart); // lock
            p.fill(PaintShape::circle({32, 26}, 1.8f), kOutline);
        };
    };
    // Both pivots land just above the chest's base at y 2: 0.05 * 52 = 2.6 and 0.05 * 56 = 2.8.
    // Swapping to the taller open sprite shifts the chest by only 0.2 px.
    sprite("chest", 64, 52, {0.5f, 0.05f}, chest(false));
    sprite("chest/open", 64, 56, {0.5f, 0.05f}, chest(true));
}

// Registers the art groups once; later calls return at once. The flag is set before the work
// starts, so even a nested call would not register anything twice. The two screen lists at the end
// refer to sprites by name, so renaming one, such as "ui/barBack" in registerInterface, means
// changing it here too.
void registerArt() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    registerFigures();
    registerWeapons();
    registerPickups();
    registerInterface();
    registerBackgrounds();
    registerEnemyShots();
    registerAbilityArt();
    // What the start-up scene's loader shows, painted before its first frame.
    platform::SpriteAtlas::setFirstScreen({"white", "bg/moon", "ui/barBack", "ui/barFill"});
    // What the main menu shows, together on a page or two: it need not wait for the others. With
    // it the engine's own sprites, which count as wanted from the start.
    platform::SpriteAtlas::setNextScreen({
        "bg/sky",           "bg/star",           "bg/graveyard/far",
        "bg/graveyard/mid", "bg/graveyard/near", "bg/graveyard/ground",
        "fx/fog",           "ui/panel",          "ui/button",
        "ui/buttonGreen",   "ui/buttonRed",      "ui/buttonRound",
        "icon/coin",        "icon/sound",        "icon/music",
        "icon/settings",    "gun/pistol",        "player/head",
        "player/torso",     "player/armFront",   "player/armBack",
        "player/legFront",  "player/legBack",    "zombie/head",
        "zombie/torso",     "zombie/armFront",   "zombie/armBack",
        "zombie/legFront",  "zombie/legBack",    "fx/dot",
        "fx/circle",        "missing",
    });
}

} // namespace game::art
