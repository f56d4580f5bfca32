// Figures: the player and one figure of each monster family, one sprite per part, facing left,
// and the table of figure kinds at the end.
#include "game/content/art/Art.h"
#include "game/content/art/ArtKit.h"
#include "game/content/art/FigureKinds.h"

#include <string>

namespace game::art {

namespace {

const PartStyle kPart{};

// ---- The player: orange jacket, blue trousers, big friendly head. -------------------------

void playerParts() {
    sprite("player/head", 50, 54, {0.5f, 0.1f}, [](Painter& p) {
        const PaintShape skull =
            PaintShape::ellipse({26, 28}, 20, 21).unite(PaintShape::circle({7, 24}, 4.0f), 3.0f);
        p.part(PaintShape::circle({38, 25}, 5), darker(kSkin, 0.08f), kPart); // ear, behind
        p.part(skull, kSkin, kPart);
        // Hair: swept forward over the brow, cut short at the back of the neck.
        const PaintShape hair = PaintShape::blob({{8, 36},
                                                  {14, 46},
                                                  {27, 51},
                                                  {40, 47},
                                                  {46, 36},
                                                  {45, 24},
                                                  {40, 23},
                                                  {38, 33},
                                                  {29, 38},
                                                  {17, 38}});
        p.part(hair, kHair, kPart);
        p.fill(PaintShape::ellipse({38, 26}, 2.2f, 3.0f), darker(kSkin, 0.25f));
        eye(p, {17, 29}, 4.6f, false, Color::hex(0x3a2f5c));
        p.fill(PaintShape::capsule({12, 36}, {22, 37}, 1.6f, 1.4f), darker(kHair, 0.2f));  // brow
        p.fill(PaintShape::capsule({11, 17}, {17, 16}, 1.4f, 1.2f), darker(kSkin, 0.45f)); // smile
        p.fill(PaintShape::circle({22, 20}, 3.0f), Color::hex(0xf09a8a, 0.5f));            // cheek
    });
    sprite("player/torso", 42, 50, {0.5f, 0.06f}, [](Painter& p) {
        const PaintShape jacket =
            PaintShape::blob({{6, 4}, {36, 4}, {38, 26}, {35, 46}, {21, 49}, {7, 46}, {4, 26}});
        p.part(jacket, kJacket, kPart);
        p.fill(PaintShape::polygon({{12, 46}, {21, 38}, {30, 46}, {26, 49}, {16, 49}}),
               darker(kJacket, 0.25f));
        p.fill(PaintShape::polygon({{16, 47}, {21, 41}, {26, 47}}), Color::hex(0xf3efe4));   // shirt collar
        p.fill(PaintShape::capsule({21, 39}, {21, 10}, 1.0f, 1.0f), darker(kJacket, 0.35f)); // zip
        p.fill(PaintShape::roundRect({9, 24}, {16, 28}, 1.5f), darker(kJacket, 0.3f));       // pocket flap
        p.part(PaintShape::roundRect({5, 2}, {37, 9}, 2.5f), Color::hex(0x3b2a26),
               {kOutline, 2.0f, 0.1f, 0.0f});
        p.fill(PaintShape::roundRect({17, 3}, {25, 8}, 1.0f), Color::hex(0xc8a24a)); // buckle
    });
    // The gun arm points 33 degrees below the left horizontal: the aim turns it from there.
    sprite("player/armFront", 40, 34, {0.85f, 0.8f}, [](Painter& p) {
        const Vec2 shoulder{34, 27};
        const Vec2 hand{9, 11};
        limb(p, shoulder, Vec2::lerp(shoulder, hand, 0.78f), 6.5f, 5.5f, kJacket, kPart);
        p.part(PaintShape::circle(hand, 5.5f), kSkin, kPart);
        p.fill(PaintShape::capsule(Vec2::lerp(shoulder, hand, 0.7f) + Vec2{0, 5},
                                   Vec2::lerp(shoulder, hand, 0.7f) - Vec2{3, 4}, 1.3f, 1.3f),
               darker(kJacket, 0.35f)); // cuff
    });
    sprite("player/armBack", 18, 44, {0.5f, 0.86f}, [](Painter& p) {
        limb(p, {9, 38}, {9, 14}, 6.5f, 5.5f, darker(kJacket, 0.18f), kPart);
        p.part(PaintShape::circle({9, 8}, 5.5f), darker(kSkin, 0.12f), kPart);
    });
    auto leg = [](Color trousers, Color boot) {
        return [trousers, boot](Painter& p) {
            limb(p, {12, 41}, {12, 13}, 7.5f, 6.0f, trousers, kPart);
            p.part(PaintShape::roundRect({1, 2}, {19, 12}, 4.5f), boot, {kOutline, 2.0f, 0.15f, 0.3f});
            p.fill(PaintShape::roundRect({1, 2}, {19, 4}, 1.5f), darker(boot, 0.4f)); // sole
        };
    };
    sprite("player/legFront", 22, 46, {0.55f, 0.9f}, leg(kTrousers, kBoots));
    sprite("player/legBack", 22, 46, {0.55f, 0.9f}, leg(darker(kTrousers, 0.2f), darker(kBoots, 0.2f)));
}

// ---- Undead: the zombie. ---------------------------------------------------------------------

/// The colours of one undead walker's figure.
struct UndeadLook {
    const char* kind;
    Color skin;
    Color shirt;
    Color shirtBack;
    Color trousers;
    Color trousersBack;
    bool plank; // a plank in the front hand
};

void undeadParts(const UndeadLook& look) {
    const std::string kind = look.kind;
    sprite(kind + "/head", 50, 52, {0.55f, 0.1f}, [look](Painter& p) {
        const PaintShape skull =
            PaintShape::blob({{8, 14}, {6, 32}, {14, 46}, {30, 49}, {43, 40}, {44, 20}, {36, 8}, {20, 6}});
        p.part(skull, look.skin, kPart);
        p.fill(PaintShape::circle({34, 38}, 4), darker(look.skin, 0.2f)); // rot spot
        p.fill(PaintShape::circle({38, 22}, 2.6f), darker(look.skin, 0.25f));
        // Tufts of hair left on top.
        p.part(PaintShape::blob({{18, 44}, {26, 52}, {36, 49}, {30, 44}}), Color::hex(0x3e3a2a), kPart);
        eye(p, {14, 30}, 5.0f, false, Color::hex(0x9b1d1d));
        eye(p, {26, 31}, 3.6f, false, Color::hex(0x9b1d1d));
        p.fill(PaintShape::capsule({9, 37}, {18, 35}, 1.5f, 1.5f), darker(kUndeadDark, 0.3f)); // sad brow
        // Gaping mouth with crooked teeth.
        p.fill(PaintShape::ellipse({16, 15}, 7, 4.5f), Color::hex(0x2a1020));
        teeth(p, {10, 18}, {22, 18}, 3, 3.0f);
    });
    sprite(kind + "/torso", 44, 50, {0.5f, 0.06f}, [look](Painter& p) {
        const PaintShape shirt =
            PaintShape::blob({{7, 4}, {37, 4}, {40, 28}, {36, 46}, {22, 49}, {8, 46}, {4, 26}});
        p.part(shirt, look.shirt, kPart);
        // Torn hem and a rip showing the skin.
        p.fill(PaintShape::polygon({{6, 4}, {12, 10}, {17, 4}, {24, 11}, {30, 4}, {38, 9}, {38, 3}, {6, 3}}),
               darker(look.shirt, 0.3f));
        p.part(PaintShape::ellipse({26, 26}, 5, 7), look.skin, {kOutline, 1.5f, 0.1f, 0.0f});
        p.part(PaintShape::roundRect({5, 2}, {39, 8}, 2.0f), Color::hex(0x3b2f25),
               {kOutline, 2.0f, 0.1f, 0.0f});
    });
    // The arm hangs from its shoulder; `lift` raises it inside a taller canvas (room for a plank).
    auto arm = [](Color sleeve, Color skin, float lift, bool plank) {
        return [sleeve, skin, lift, plank](Painter& p) {
            const Vec2 up{0, lift};
            const Vec2 right{plank ? 6.0f : 0.0f, 0};
            if (plank) {
                // A rough plank gripped in the fist, hanging forward, with two nails.
                const Color wood = Color::hex(0x8a5a2e);
                p.part(PaintShape::polygon({{13, 44}, {20, 42}, {9, 2}, {2, 4}}), wood, kPart);
                p.fill(PaintShape::capsule({14, 38}, {6, 8}, 0.8f, 0.8f), darker(wood, 0.3f));
                p.fill(PaintShape::circle({6, 10}, 1.4f), Color::hex(0xc9c9c9));
                p.fill(PaintShape::circle({8, 18}, 1.4f), Color::hex(0xc9c9c9));
            }
            limb(p, Vec2{9, 40} + up + right, Vec2{9, 22} + up + right, 6.5f, 5.5f, sleeve, kPart);
            limb(p, Vec2{9, 22} + up + right, Vec2{9, 10} + up + right, 4.5f, 4.5f, skin, kPart);
            // A clawed hand.
            p.part(PaintShape::circle(Vec2{9, 8} + up + right, 5.5f), skin, kPart);
            p.part(PaintShape::capsule(Vec2{6, 5} + up + right, Vec2{3, 0} + up + right, 1.5f, 1.0f), skin,
                   {kOutline, 1.5f, 0.0f, 0.0f});
        };
    };
    if (look.plank)
        sprite(kind + "/armFront", 30, 76, {0.5f, 0.92f}, arm(look.shirt, look.skin, 30.0f, true));
    else
        sprite(kind + "/armFront", 18, 46, {0.5f, 0.87f}, arm(look.shirt, look.skin, 0.0f, false));
    sprite(kind + "/armBack", 18, 46, {0.5f, 0.87f},
           arm(look.shirtBack, darker(look.skin, 0.2f), 0.0f, false));
    auto leg = [](Color c) {
        return [c](Painter& p) {
            limb(p, {12, 41}, {12, 12}, 7.5f, 6.5f, c, kPart);
            p.part(PaintShape::roundRect({2, 2}, {19, 11}, 4.0f), Color::hex(0x3a2f2a), kPart);
        };
    };
    sprite(kind + "/legFront", 22, 46, {0.55f, 0.9f}, leg(look.trousers));
    sprite(kind + "/legBack", 22, 46, {0.55f, 0.9f}, leg(look.trousersBack));
}

void zombieParts() {
    undeadParts({"zombie", kUndead, Color::hex(0x6b5a7e), Color::hex(0x4f4360), Color::hex(0x4b5a6e),
                 Color::hex(0x374457), false});
}

// The beater: a heavier zombie in a butcher's red shirt, a plank in its fist.
void beaterParts() {
    undeadParts({"beater", darker(kUndead, 0.12f), Color::hex(0x9a3b2e), Color::hex(0x6e2a21),
                 Color::hex(0x4a3e30), Color::hex(0x352c22), true});
}

// ---- Undead mud: the soiling, a hopping blob with eyes. --------------------------------------

void soilingParts() {
    const Color mud = Color::hex(0x6f5b34);
    sprite("soiling/torso", 64, 44, {0.5f, 0.05f}, [mud](Painter& p) {
        const PaintShape body = PaintShape::ellipse({32, 20}, 29, 18)
                                    .unite(PaintShape::circle({20, 30}, 11), 5.0f)
                                    .unite(PaintShape::circle({42, 31}, 9), 5.0f);
        p.part(body, mud, kPart);
        // Wet highlights and clumps of moss from the grave it crawled out of.
        p.fill(PaintShape::ellipse({22, 28}, 6, 3), lighter(mud, 0.3f).withAlpha(0.8f));
        p.fill(PaintShape::circle({44, 14}, 3.5f), darker(mud, 0.25f));
        p.fill(PaintShape::circle({14, 10}, 2.5f), darker(mud, 0.25f));
        p.part(PaintShape::blob({{30, 36}, {36, 42}, {44, 38}, {40, 34}}), kUndeadDark, kPart);
    });
    sprite("soiling/head", 44, 30, {0.5f, 0.3f}, [](Painter& p) {
        // Two goggling eyes and a wide, toothy grin.
        eye(p, {14, 16}, 6.0f, false, Color::hex(0x9b1d1d));
        eye(p, {30, 16}, 5.0f, false, Color::hex(0x9b1d1d));
        p.fill(PaintShape::ellipse({22, 5}, 9, 3.5f), Color::hex(0x2a1408));
        teeth(p, {15, 7}, {29, 7}, 4, 2.6f);
    });
    auto drip = [](Color c) {
        return [c](Painter& p) {
            p.part(PaintShape::capsule({7, 20}, {6, 6}, 4.5f, 3.0f), c, kPart);
            p.part(PaintShape::ellipse({6, 4}, 5, 3), darker(c, 0.1f), kPart);
        };
    };
    sprite("soiling/armFront", 14, 24, {0.5f, 0.85f}, drip(mud));
    sprite("soiling/armBack", 14, 24, {0.5f, 0.85f}, drip(darker(mud, 0.25f)));
}

// ---- Hell-kin: the hellfox, on two legs with a burning tail. --------------------------------

void hellfoxParts() {
    sprite("hellfox/head", 60, 56, {0.6f, 0.12f}, [](Painter& p) {
        p.part(PaintShape::polygon({{36, 36}, {44, 55}, {50, 34}}), darker(kHell, 0.15f), kPart); // back ear
        const PaintShape head =
            PaintShape::blob({{4, 20}, {10, 26}, {22, 40}, {38, 44}, {50, 34}, {48, 14}, {34, 6}, {16, 10}});
        p.part(head, kHell, kPart);
        p.part(PaintShape::polygon({{26, 38}, {30, 56}, {40, 38}}), kHell, kPart); // front ear
        p.fill(PaintShape::polygon({{29, 40}, {31, 50}, {36, 40}}), kHellBright);
        // Pale muzzle, black nose, a grin.
        p.fill(PaintShape::blob({{4, 19}, {14, 24}, {28, 18}, {26, 10}, {12, 11}}),
               lighter(kHellBright, 0.45f));
        p.fill(PaintShape::circle({5, 21}, 3.0f), kOutline);
        p.fill(PaintShape::capsule({9, 13}, {24, 12}, 1.3f, 1.3f), kOutline);
        teeth(p, {12, 13}, {22, 13}, 3, 3.0f);
        eye(p, {25, 28}, 4.2f, true);
        p.fill(PaintShape::capsule({19, 34}, {30, 31}, 1.8f, 1.5f), kOutline); // angry brow
    });
    sprite("hellfox/torso", 40, 46, {0.5f, 0.06f}, [](Painter& p) {
        p.part(PaintShape::blob({{8, 4}, {32, 4}, {36, 24}, {30, 43}, {18, 45}, {8, 40}, {5, 22}}), kHell,
               kPart);
        p.fill(PaintShape::blob({{10, 8}, {20, 6}, {22, 24}, {18, 38}, {10, 34}}),
               lighter(kHellBright, 0.45f)); // chest fur
    });
    // The tail trails behind (to +x): its pivot is the root at the left.
    sprite("hellfox/tail", 50, 40, {0.1f, 0.3f}, [](Painter& p) {
        const PaintShape tail =
            PaintShape::blob({{6, 12}, {16, 6}, {32, 8}, {44, 20}, {46, 34}, {36, 30}, {24, 22}, {10, 18}});
        p.glow({40, 28}, 14, kHellBright.withAlpha(0.6f));
        p.part(tail, kHell, kPart);
        p.fill(PaintShape::blob({{46, 34}, {41, 24}, {34, 26}, {38, 32}}), kFlashCore);
    });
    auto arm = [](Color c) {
        return [c](Painter& p) {
            limb(p, {8, 34}, {8, 10}, 5.5f, 4.5f, c, kPart);
            p.part(PaintShape::circle({8, 7}, 4.5f), darker(c, 0.1f), kPart);
        };
    };
    sprite("hellfox/armFront", 16, 40, {0.5f, 0.85f}, arm(kHell));
    sprite("hellfox/armBack", 16, 40, {0.5f, 0.85f}, arm(darker(kHell, 0.25f)));
    auto leg = [](Color c) {
        return [c](Painter& p) {
            limb(p, {11, 34}, {13, 18}, 7.0f, 5.0f, c, kPart);
            limb(p, {13, 18}, {9, 6}, 4.5f, 4.0f, c, kPart);
            p.part(PaintShape::ellipse({7, 5}, 6, 3.5f), kOutline, {kOutline, 1.0f, 0.0f, 0.0f});
        };
    };
    sprite("hellfox/legFront", 22, 38, {0.5f, 0.9f}, leg(kHell));
    sprite("hellfox/legBack", 22, 38, {0.5f, 0.9f}, leg(darker(kHell, 0.25f)));
}

// ---- Hell-kin that fly: the hellfairy. -------------------------------------------------------

void hellfairyParts() {
    sprite("hellfairy/head", 44, 44, {0.5f, 0.15f}, [](Painter& p) {
        p.part(PaintShape::capsule({30, 30}, {40, 42}, 4, 1.5f), Color::hex(0x3a1a1a), kPart); // horn
        p.part(PaintShape::circle({22, 22}, 16), kHellBright, kPart);
        p.part(PaintShape::capsule({14, 32}, {8, 43}, 4, 1.5f), Color::hex(0x3a1a1a), kPart);
        eye(p, {14, 24}, 4.0f, true);
        p.fill(PaintShape::capsule({10, 13}, {19, 14}, 1.4f, 1.2f), kOutline);
        teeth(p, {12, 14}, {18, 14}, 2, 2.8f);
    });
    sprite("hellfairy/torso", 30, 34, {0.5f, 0.1f}, [](Painter& p) {
        p.part(PaintShape::blob({{8, 4}, {22, 4}, {26, 18}, {20, 32}, {10, 32}, {4, 18}}), kHell, kPart);
        p.part(PaintShape::capsule({18, 5}, {28, 0}, 2.5f, 1.0f), kHell, kPart); // little tail
    });
    auto wing = [](Color c) {
        return [c](Painter& p) {
            const PaintShape w =
                PaintShape::polygon({{4, 6}, {16, 46}, {26, 40}, {34, 48}, {44, 30}, {50, 34}, {52, 12}});
            p.part(w, c, kPart);
            p.fill(PaintShape::capsule({6, 8}, {16, 44}, 1.0f, 1.0f), darker(c, 0.35f));
            p.fill(PaintShape::capsule({6, 8}, {34, 46}, 1.0f, 1.0f), darker(c, 0.35f));
        };
    };
    sprite("hellfairy/wingFront", 56, 52, {0.1f, 0.12f}, wing(Color::hex(0x8a2a3a, 0.95f)));
    sprite("hellfairy/wingBack", 56, 52, {0.1f, 0.12f}, wing(Color::hex(0x5a1a2a, 0.95f)));
    sprite("hellfairy/armFront", 12, 26, {0.5f, 0.85f}, [](Painter& p) {
        limb(p, {6, 22}, {6, 6}, 3.8f, 3.2f, kHellBright, kPart);
    });
    sprite("hellfairy/armBack", 12, 26, {0.5f, 0.85f}, [](Painter& p) {
        limb(p, {6, 22}, {6, 6}, 3.8f, 3.2f, darker(kHellBright, 0.25f), kPart);
    });
}

// ---- Witches and spectres. -------------------------------------------------------------------

void witchParts() {
    sprite("witch/head", 64, 80, {0.5f, 0.08f}, [](Painter& p) {
        p.part(PaintShape::blob({{40, 8}, {50, 22}, {48, 40}, {42, 30}}), Color::hex(0x2a2238),
               kPart); // hair
        const PaintShape face = PaintShape::ellipse({30, 24}, 16, 18)
                                    .unite(PaintShape::polygon({{14, 26}, {3, 18}, {15, 20}}), 2.0f);
        p.part(face, Color::hex(0x9fd18b), kPart);
        p.fill(PaintShape::circle({6, 19}, 2.4f), darker(Color::hex(0x9fd18b), 0.3f)); // wart
        eye(p, {22, 29}, 4.0f, false, kWitch);
        p.fill(PaintShape::capsule({17, 35}, {28, 36}, 1.6f, 1.4f), kOutline);
        p.fill(PaintShape::capsule({15, 14}, {26, 12}, 1.3f, 1.3f), kOutline); // sly grin
        // The hat: brim and a crooked cone with a band.
        p.part(PaintShape::ellipse({32, 40}, 30, 6), Color::hex(0x3a2356), kPart);
        p.part(PaintShape::polygon({{16, 42}, {48, 42}, {40, 62}, {50, 79}, {30, 66}}), kWitch, kPart);
        p.fill(PaintShape::polygon({{18, 44}, {46, 44}, {44, 50}, {20, 50}}), Color::hex(0x3a2356));
        p.fill(PaintShape::roundRect({28, 44}, {34, 50}, 1.0f), Color::hex(0xf0b43c));
    });
    sprite("witch/torso", 46, 56, {0.5f, 0.05f}, [](Painter& p) {
        const PaintShape robe = PaintShape::polygon({{2, 2}, {44, 2}, {34, 50}, {12, 50}});
        p.part(robe, Color::hex(0x3a2356), kPart);
        p.fill(PaintShape::polygon({{16, 48}, {30, 48}, {23, 36}}), kWitch);
        p.fill(PaintShape::roundRect({12, 24}, {34, 28}, 1.5f), darker(kWitch, 0.2f));
    });
    auto arm = [](Color c) {
        return [c](Painter& p) {
            limb(p, {8, 36}, {8, 12}, 6.0f, 6.5f, c, kPart);
            p.part(PaintShape::circle({8, 7}, 4.5f), Color::hex(0x9fd18b), kPart);
        };
    };
    sprite("witch/armFront", 16, 42, {0.5f, 0.86f}, arm(Color::hex(0x4a2f6a)));
    sprite("witch/armBack", 16, 42, {0.5f, 0.86f}, arm(Color::hex(0x2e1e44)));
    auto leg = [](Color c) {
        return [c](Painter& p) {
            limb(p, {9, 20}, {9, 8}, 4.0f, 4.0f, Color::hex(0x2a2238), kPart);
            p.part(PaintShape::polygon({{1, 2}, {16, 2}, {16, 9}, {6, 9}, {0, 12}}), c, kPart);
        };
    };
    sprite("witch/legFront", 18, 24, {0.5f, 0.85f}, leg(Color::hex(0x5a3522)));
    sprite("witch/legBack", 18, 24, {0.5f, 0.85f}, leg(Color::hex(0x3e2418)));
}

void spectreParts() {
    sprite("spectre/head", 52, 52, {0.5f, 0.15f}, [](Painter& p) {
        p.glow({26, 26}, 30, kSpectre.withAlpha(0.35f));
        p.part(PaintShape::ellipse({26, 26}, 20, 21), lighter(kSpectre, 0.35f).withAlpha(0.92f),
               {darker(kSpectre, 0.65f), 2.0f, 0.2f, 0.4f});
        // A sorrowful face: sagging eyes and a long, open mouth.
        p.fill(PaintShape::ellipse({16, 30}, 4.2f, 6), Color::hex(0x1b2a44));
        p.fill(PaintShape::ellipse({30, 30}, 4.2f, 6), Color::hex(0x1b2a44));
        p.fill(PaintShape::capsule({10, 39}, {19, 37}, 1.4f, 1.4f), Color::hex(0x1b2a44));
        p.fill(PaintShape::capsule({27, 37}, {36, 39}, 1.4f, 1.4f), Color::hex(0x1b2a44));
        p.fill(PaintShape::ellipse({22, 14}, 5, 7), Color::hex(0x1b2a44));
    });
    sprite("spectre/torso", 50, 60, {0.5f, 0.1f}, [](Painter& p) {
        const PaintShape cloak = PaintShape::blob(
            {{6, 6}, {14, 14}, {22, 4}, {32, 14}, {44, 6}, {44, 36}, {36, 56}, {14, 56}, {6, 34}});
        p.part(cloak, kSpectre.withAlpha(0.88f), {darker(kSpectre, 0.65f), 2.0f, 0.25f, 0.35f});
        p.fill(PaintShape::ellipse({25, 34}, 10, 14), lighter(kSpectre, 0.4f).withAlpha(0.4f));
    });
    sprite("spectre/tail", 30, 36, {0.5f, 0.95f}, [](Painter& p) {
        p.part(PaintShape::blob({{4, 34}, {26, 34}, {20, 18}, {24, 4}, {10, 14}}), kSpectre.withAlpha(0.7f),
               {darker(kSpectre, 0.6f), 1.5f, 0.2f, 0.0f});
    });
    auto arm = [](Color c) {
        return [c](Painter& p) {
            limb(p, {8, 38}, {6, 10}, 5.0f, 3.0f, c, {darker(kSpectre, 0.65f), 2.0f, 0.2f, 0.2f});
            p.part(PaintShape::capsule({6, 10}, {2, 2}, 3.0f, 1.0f), c,
                   {darker(kSpectre, 0.65f), 1.5f, 0.0f, 0.0f});
        };
    };
    sprite("spectre/armFront", 16, 44, {0.5f, 0.88f}, arm(kSpectre.withAlpha(0.85f)));
    sprite("spectre/armBack", 16, 44, {0.5f, 0.88f}, arm(darker(kSpectre, 0.2f).withAlpha(0.8f)));
}

// ---- Beasts: the fur beast and the bad duck. -------------------------------------------------

void furbeastParts() {
    sprite("furbeast/head", 62, 58, {0.6f, 0.12f}, [](Painter& p) {
        p.part(PaintShape::polygon({{40, 38}, {48, 57}, {54, 36}}), darker(kBeast, 0.2f), kPart);
        const PaintShape head =
            PaintShape::blob({{3, 18}, {14, 28}, {22, 42}, {40, 46}, {54, 36}, {54, 14}, {38, 4}, {14, 8}});
        p.part(head, kBeast, kPart);
        p.fill(PaintShape::blob({{3, 17}, {16, 22}, {28, 16}, {24, 8}, {10, 9}}), lighter(kBeast, 0.3f));
        p.fill(PaintShape::circle({5, 19}, 3.4f), kOutline);
        p.fill(PaintShape::capsule({8, 11}, {26, 10}, 1.4f, 1.4f), kOutline);
        teeth(p, {10, 11}, {24, 11}, 4, 3.2f);
        eye(p, {28, 28}, 4.4f, false, Color::hex(0xc2501d));
        p.fill(PaintShape::capsule({21, 35}, {33, 32}, 2.0f, 1.6f), darker(kBeast, 0.55f));
        // Shaggy tufts on the crown and cheek.
        p.part(PaintShape::polygon({{30, 44}, {36, 52}, {40, 45}, {46, 50}, {48, 41}}), darker(kBeast, 0.15f),
               kPart);
    });
    sprite("furbeast/torso", 52, 56, {0.5f, 0.06f}, [](Painter& p) {
        const PaintShape body =
            PaintShape::blob({{8, 4}, {44, 4}, {50, 26}, {44, 50}, {26, 54}, {8, 48}, {3, 26}});
        p.part(body, kBeast, kPart);
        p.fill(PaintShape::blob({{12, 10}, {28, 8}, {30, 30}, {22, 44}, {12, 38}}), lighter(kBeast, 0.25f));
        p.part(PaintShape::roundRect({6, 2}, {46, 10}, 3), Color::hex(0x4a3a5e), kPart); // ragged shorts
    });
    auto arm = [](Color c) {
        return [c](Painter& p) {
            limb(p, {10, 44}, {10, 14}, 8.0f, 6.5f, c, kPart);
            p.part(PaintShape::circle({10, 9}, 7.0f), darker(c, 0.1f), kPart);
            for (int i = 0; i < 3; ++i)
                p.fill(PaintShape::capsule({static_cast<float>(5 + i * 4), 4},
                                           {static_cast<float>(3 + i * 4), -1}, 1.4f, 0.6f),
                       Color::hex(0xefe8d8));
        };
    };
    sprite("furbeast/armFront", 20, 50, {0.5f, 0.88f}, arm(kBeast));
    sprite("furbeast/armBack", 20, 50, {0.5f, 0.88f}, arm(darker(kBeast, 0.25f)));
    auto leg = [](Color c) {
        return [c](Painter& p) {
            limb(p, {13, 38}, {15, 18}, 9.0f, 6.0f, c, kPart);
            limb(p, {15, 18}, {10, 6}, 5.0f, 4.5f, c, kPart);
            p.part(PaintShape::ellipse({8, 5}, 8, 4), darker(c, 0.3f), kPart);
        };
    };
    sprite("furbeast/legFront", 26, 44, {0.5f, 0.88f}, leg(kBeast));
    sprite("furbeast/legBack", 26, 44, {0.5f, 0.88f}, leg(darker(kBeast, 0.25f)));
}

void badduckParts() {
    sprite("badduck/head", 56, 50, {0.6f, 0.1f}, [](Painter& p) {
        p.part(PaintShape::circle({32, 26}, 18), Color::hex(0xf2f0e8), kPart);
        // A big orange bill, set in a scowl.
        p.part(PaintShape::blob({{2, 20}, {8, 26}, {20, 27}, {22, 16}, {8, 14}}), kHellBright, kPart);
        p.fill(PaintShape::capsule({5, 20}, {20, 21}, 0.9f, 0.9f), darker(kHellBright, 0.4f));
        eye(p, {26, 31}, 4.0f, false);
        p.fill(PaintShape::capsule({18, 41}, {32, 36}, 2.2f, 1.8f), kOutline); // furious brow
        p.part(PaintShape::polygon({{34, 42}, {40, 50}, {44, 41}}), Color::hex(0xf2f0e8), kPart); // tuft
    });
    sprite("badduck/torso", 54, 46, {0.5f, 0.1f}, [](Painter& p) {
        p.part(PaintShape::blob({{6, 22}, {14, 6}, {36, 4}, {50, 14}, {52, 26}, {40, 40}, {18, 42}}),
               Color::hex(0xf2f0e8), kPart);
        p.part(PaintShape::polygon({{46, 20}, {53, 32}, {50, 16}}), Color::hex(0xdedbd0),
               kPart); // tail feathers
    });
    auto wing = [](Color c) {
        return [c](Painter& p) {
            p.part(PaintShape::blob({{6, 30}, {20, 32}, {24, 20}, {18, 6}, {8, 10}}), c, kPart);
            p.fill(PaintShape::capsule({10, 14}, {18, 24}, 0.9f, 0.9f), darker(c, 0.2f));
        };
    };
    sprite("badduck/armFront", 28, 36, {0.45f, 0.85f}, wing(Color::hex(0xe4e1d6)));
    sprite("badduck/armBack", 28, 36, {0.45f, 0.85f}, wing(Color::hex(0xb9b6ad)));
    auto leg = [](Color c) {
        return [c](Painter& p) {
            limb(p, {12, 26}, {12, 8}, 2.6f, 2.4f, c, kPart);
            p.part(PaintShape::polygon({{1, 2}, {20, 2}, {14, 9}, {8, 9}}), c, kPart);
        };
    };
    sprite("badduck/legFront", 22, 30, {0.55f, 0.88f}, leg(kHellBright));
    sprite("badduck/legBack", 22, 30, {0.55f, 0.88f}, leg(darker(kHellBright, 0.25f)));
}

// ---- The pumpkin with a grudge (a hopper: no legs). ------------------------------------------

void pumpkinParts() {
    sprite("pumpkin/torso", 70, 60, {0.5f, 0.05f}, [](Painter& p) {
        const PaintShape body = PaintShape::ellipse({22, 27}, 16, 24)
                                    .unite(PaintShape::ellipse({48, 27}, 16, 24), 6.0f)
                                    .unite(PaintShape::ellipse({35, 28}, 18, 26), 6.0f);
        p.part(body, kPumpkin, kPart);
        p.fill(PaintShape::capsule({35, 50}, {35, 8}, 1.2f, 1.2f), darker(kPumpkin, 0.3f));
        p.fill(PaintShape::capsule({22, 46}, {20, 10}, 1.0f, 1.0f), darker(kPumpkin, 0.25f));
        p.fill(PaintShape::capsule({48, 46}, {50, 10}, 1.0f, 1.0f), darker(kPumpkin, 0.25f));
    });
    sprite("pumpkin/head", 60, 44, {0.5f, 0.3f}, [](Painter& p) {
        // The face, carved: it glows from inside.
        p.glow({26, 20}, 26, kGlowEye.withAlpha(0.35f));
        p.fill(PaintShape::polygon({{8, 22}, {18, 30}, {22, 20}}), Color::hex(0x2a1408));
        p.fill(PaintShape::polygon({{30, 20}, {34, 30}, {44, 22}}), Color::hex(0x2a1408));
        p.fill(PaintShape::polygon({{10, 24}, {17, 28}, {20, 22}}), kGlowEye);
        p.fill(PaintShape::polygon({{32, 22}, {35, 28}, {42, 23}}), kGlowEye);
        const PaintShape mouth = PaintShape::polygon({{6, 14},
                                                      {12, 8},
                                                      {18, 12},
                                                      {24, 6},
                                                      {30, 12},
                                                      {36, 6},
                                                      {44, 14},
                                                      {36, 12},
                                                      {30, 16},
                                                      {24, 12},
                                                      {18, 16},
                                                      {12, 12}});
        p.fill(mouth.inflated(1.5f), Color::hex(0x2a1408));
        p.fill(mouth, kGlowEye);
        // Stem and a leaf on top.
        p.part(PaintShape::capsule({30, 36}, {34, 43}, 4.0f, 3.0f), Color::hex(0x5a7a2a), kPart);
    });
    auto vine = [](Color c) {
        return [c](Painter& p) {
            p.part(PaintShape::capsule({8, 30}, {6, 6}, 3.5f, 2.5f), c, kPart);
            p.part(PaintShape::ellipse({6, 5}, 5, 3.5f), lighter(c, 0.1f), kPart);
        };
    };
    sprite("pumpkin/armFront", 16, 34, {0.5f, 0.88f}, vine(Color::hex(0x5a7a2a)));
    sprite("pumpkin/armBack", 16, 34, {0.5f, 0.88f}, vine(Color::hex(0x3f5a1e)));
}

// Back parts first: they draw behind.
constexpr FigurePart kPlayerParts[] = {{"legBack", 4, 42, 0}, {"armBack", 7, 80, 1},
                                       {"torso", 0, 40, 2},   {"legFront", -4, 42, 3},
                                       {"head", 0, 84, 4},    {"armFront", -5, 79, 6}};
constexpr FigurePart kZombieParts[] = {{"legBack", 5, 42, 0}, {"armBack", 8, 80, 1, -70},
                                       {"torso", 0, 40, 2},   {"legFront", -4, 42, 3},
                                       {"head", 2, 84, 4},    {"armFront", -5, 79, 5, -80}};
constexpr Vec2 kZombieEyes[] = {{-13.5f, 24.8f}, {-1.5f, 25.8f}};
constexpr FigurePart kBeaterParts[] = {{"legBack", 5, 42, 0}, {"armBack", 8, 80, 1, -70},
                                       {"torso", 0, 40, 2},   {"legFront", -4, 42, 3},
                                       {"head", 2, 84, 4},    {"armFront", -5, 79, 5, -30}};
constexpr FigurePart kSoilingParts[] = {
    {"armBack", 18, 16, 0}, {"torso", 0, 0, 1}, {"head", -2, 26, 2}, {"armFront", -18, 16, 3}};
constexpr Vec2 kSoilingEyes[] = {{-8.0f, 7.0f}, {8.0f, 7.0f}};
constexpr FigurePart kHellfoxParts[] = {
    {"tail", 12, 44, 0},     {"legBack", 5, 35, 1}, {"armBack", 6, 68, 2},  {"torso", 0, 33, 3},
    {"legFront", -4, 35, 4}, {"head", -2, 70, 5},   {"armFront", -5, 67, 6}};
constexpr FigurePart kHellfairyParts[] = {{"wingBack", 6, 22, 0}, {"armBack", 5, 20, 1},
                                          {"torso", 0, 0, 2},     {"wingFront", 2, 20, 3},
                                          {"head", 0, 28, 4},     {"armFront", -5, 20, 5}};
constexpr FigurePart kWitchParts[] = {{"legBack", 5, 20, 0}, {"armBack", 7, 62, 1}, {"legFront", -4, 20, 2},
                                      {"torso", 0, 14, 3},   {"head", 0, 64, 4},    {"armFront", -6, 62, 5}};
constexpr Vec2 kWitchEyes[] = {{-10.0f, 22.6f}};
constexpr FigurePart kSpectreParts[] = {{"tail", 0, 36, 0},
                                        {"armBack", 10, 76, 1},
                                        {"torso", 0, 30, 2},
                                        {"head", 0, 80, 3},
                                        {"armFront", -10, 76, 4}};
constexpr Vec2 kSpectreEyes[] = {{-10.0f, 22.2f}, {4.0f, 22.2f}};
constexpr FigurePart kFurbeastParts[] = {{"legBack", 6, 40, 0}, {"armBack", 10, 84, 1},
                                         {"torso", 0, 38, 2},   {"legFront", -5, 40, 3},
                                         {"head", -4, 86, 4},   {"armFront", -8, 84, 5}};
constexpr Vec2 kFurbeastEyes[] = {{-9.2f, 21.0f}};
constexpr FigurePart kBadduckParts[] = {{"legBack", 5, 27, 0}, {"armBack", 8, 46, 1},
                                        {"torso", 0, 22, 2},   {"legFront", -4, 27, 3},
                                        {"head", -10, 54, 4},  {"armFront", -2, 46, 5}};
constexpr Vec2 kBadduckEyes[] = {{-7.6f, 26.0f}};
constexpr FigurePart kPumpkinParts[] = {
    {"armBack", 24, 30, 0}, {"torso", 0, 3, 1}, {"head", -4, 24, 2}, {"armFront", -24, 30, 3}};

using Style = game::Animator::Style;

// A kind without eyes here glows from its own painted eyes already.
constexpr FigureKind kFigureKinds[] = {
    {"player", Style::walker, 126, kPlayerParts, {}, playerParts},
    {"zombie", Style::walker, 132, kZombieParts, kZombieEyes, zombieParts},
    {"beater", Style::walker, 132, kBeaterParts, kZombieEyes, beaterParts},
    {"soiling", Style::hopper, 64, kSoilingParts, kSoilingEyes, soilingParts},
    {"hellfox", Style::walker, 118, kHellfoxParts, {}, hellfoxParts},
    {"hellfairy", Style::flyer, 76, kHellfairyParts, {}, hellfairyParts},
    {"witch", Style::walker, 140, kWitchParts, kWitchEyes, witchParts},
    {"spectre", Style::floater, 128, kSpectreParts, kSpectreEyes, spectreParts},
    {"furbeast", Style::walker, 146, kFurbeastParts, kFurbeastEyes, furbeastParts},
    {"badduck", Style::walker, 104, kBadduckParts, kBadduckEyes, badduckParts},
    {"pumpkin", Style::hopper, 96, kPumpkinParts, {}, pumpkinParts},
};

} // namespace

std::span<const FigureKind> figureKinds() {
    return kFigureKinds;
}

const FigureKind* findFigureKind(std::string_view kind) {
    for (const FigureKind& k : kFigureKinds)
        if (k.kind == kind)
            return &k;
    return nullptr;
}

void registerFigures() {
    for (const FigureKind& k : kFigureKinds)
        k.paint();
}

} // namespace game::art
