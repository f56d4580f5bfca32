// Figures: the player and one figure of each monster family, one sprite per part, facing left,
// and the table of figure kinds at the end.
#include "game/content/art/Art.h"
#include "game/content/art/ArtKit.h"
#include "game/content/art/FigureKinds.h"

#include <cmath>
#include <string>

namespace game::art {

namespace {

// The default style, used wherever a part needs no special rim. It lives at namespace scope, so a
// painter lambda can name it without capturing it. Styles built inside a function, such as the
// ghost bird's, have to be captured by value instead.
const PartStyle kPart{};

// ---- The player: orange jacket, blue trousers, big friendly head. -------------------------

void playerParts() {
    // Canvas points are in pixels with y upward, while the pivot is a fraction of the canvas. Here
    // 0.5 of 50 and 0.1 of 54 put it at (25, 5.4), just under the chin. Resizing a canvas moves
    // the pivot unless the fraction is worked out again, and the part then shifts against the rest
    // of the body.
    sprite("player/head", 50, 54, {0.5f, 0.1f}, [](Painter& p) {
        // The nose is a circle united with the skull before painting, so one part call outlines
        // both as a single silhouette. Painted on its own it would draw an edge across the face.
        // The skull's left side is at x 6 and the nose reaches x 3, so it sticks out by 3 pixels.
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
        // The hair goes on after the skull and before the eye and brow. Its front edge comes down
        // to about y 36, where the brow is drawn, so painting it later would bury the brow.
        p.part(hair, kHair, kPart);
        p.fill(PaintShape::ellipse({38, 26}, 2.2f, 3.0f), darker(kSkin, 0.25f));
        eye(p, {17, 29}, 4.6f, false, Color::hex(0x3a2f5c));
        p.fill(PaintShape::capsule({12, 36}, {22, 37}, 1.6f, 1.4f), darker(kHair, 0.2f));  // brow
        p.fill(PaintShape::capsule({11, 17}, {17, 16}, 1.4f, 1.2f), darker(kSkin, 0.45f)); // smile
        p.fill(PaintShape::circle({22, 20}, 3.0f), Color::hex(0xf09a8a, 0.5f));            // cheek
    });
    // The pivot sits 3 pixels above the bottom of the canvas, at the belt, so the torso turns
    // about the hips. The parts table hangs it at height 40, which puts the collar at about 40 +
    // 49 - 3 = 86, just where the chin begins.
    sprite("player/torso", 42, 50, {0.5f, 0.06f}, [](Painter& p) {
        const PaintShape jacket =
            PaintShape::blob({{6, 4}, {36, 4}, {38, 26}, {35, 46}, {21, 49}, {7, 46}, {4, 26}});
        p.part(jacket, kJacket, kPart);
        // A dark collar is laid down first and the pale shirt goes inside it, so a dark border is
        // left showing around the shirt. Swapping the two would hide the shirt.
        p.fill(PaintShape::polygon({{12, 46}, {21, 38}, {30, 46}, {26, 49}, {16, 49}}),
               darker(kJacket, 0.25f));
        p.fill(PaintShape::polygon({{16, 47}, {21, 41}, {26, 47}}), Color::hex(0xf3efe4));   // shirt collar
        // The zip's lower end is at y 10 with a radius of 1, so it stops at y 9, the top edge of
        // the belt that is painted next.
        p.fill(PaintShape::capsule({21, 39}, {21, 10}, 1.0f, 1.0f), darker(kJacket, 0.35f)); // zip
        p.fill(PaintShape::roundRect({9, 24}, {16, 28}, 1.5f), darker(kJacket, 0.3f));       // pocket flap
        p.part(PaintShape::roundRect({5, 2}, {37, 9}, 2.5f), Color::hex(0x3b2a26),
               {kOutline, 2.0f, 0.1f, 0.0f});
        p.fill(PaintShape::roundRect({17, 3}, {25, 8}, 1.0f), Color::hex(0xc8a24a)); // buckle
    });
    // The gun arm points 33 degrees below the left horizontal: the aim turns it from there.
    sprite("player/armFront", 40, 34, {0.85f, 0.8f}, [](Painter& p) {
        // This is the pivot in pixels: 0.85 of 40 is 34 and 0.8 of 34 is about 27. The arm has to
        // start there, or its root would swing away from the body when it turns.
        const Vec2 shoulder{34, 27};
        // From shoulder to hand the arm runs 25 left and 16 down, which gives the 33 degrees named
        // above. Moving either point changes that angle, and the aim would be off by the
        // difference.
        const Vec2 hand{9, 11};
        // The sleeve stops at 78 percent of the way, at about (14.5, 14.5). That is 6.5 pixels
        // short of the hand's centre, less than the two radii of 5.5 together, so the fist painted
        // next overlaps the sleeve end and leaves no gap.
        limb(p, shoulder, Vec2::lerp(shoulder, hand, 0.78f), 6.5f, 5.5f, kJacket, kPart);
        p.part(PaintShape::circle(hand, 5.5f), kSkin, kPart);
        // The cuff is placed by the same interpolation as the sleeve, at 70 percent, so it follows
        // if the shoulder or hand moves. It runs from about (16.5, 20.8) to (13.5, 11.8), slanting
        // across the sleeve.
        p.fill(PaintShape::capsule(Vec2::lerp(shoulder, hand, 0.7f) + Vec2{0, 5},
                                   Vec2::lerp(shoulder, hand, 0.7f) - Vec2{3, 4}, 1.3f, 1.3f),
               darker(kJacket, 0.35f)); // cuff
    });
    // The far arm hangs straight down from (9, 38), which matches the pivot of 0.86 of 44. Sleeve
    // and hand are darkened, so it reads as lying behind the body.
    sprite("player/armBack", 18, 44, {0.5f, 0.86f}, [](Painter& p) {
        limb(p, {9, 38}, {9, 14}, 6.5f, 5.5f, darker(kJacket, 0.18f), kPart);
        p.part(PaintShape::circle({9, 8}, 5.5f), darker(kSkin, 0.12f), kPart);
    });
    // Builds a leg painter for given colours, so both legs share one drawing. The inner lambda
    // must capture by value: the colours are parameters of the outer call and are gone once it
    // returns. The other limb helpers in this file work the same way.
    auto leg = [](Color trousers, Color boot) {
        return [trousers, boot](Painter& p) {
            // The trouser leg starts at the pivot, about (12, 41), and its round end reaches down
            // to y 7. The boot painted next is 10 pixels tall from y 2, so it covers that end. The
            // boot runs 11 pixels forward of the ankle and 7 behind it, which makes it point left.
            limb(p, {12, 41}, {12, 13}, 7.5f, 6.0f, trousers, kPart);
            p.part(PaintShape::roundRect({1, 2}, {19, 12}, 4.5f), boot, {kOutline, 2.0f, 0.15f, 0.3f});
            p.fill(PaintShape::roundRect({1, 2}, {19, 4}, 1.5f), darker(boot, 0.4f)); // sole
        };
    };
    // Front and back leg use the same canvas and pivot and differ just in shade, so one hip height
    // in the parts table suits both.
    sprite("player/legFront", 22, 46, {0.55f, 0.9f}, leg(kTrousers, kBoots));
    sprite("player/legBack", 22, 46, {0.55f, 0.9f}, leg(darker(kTrousers, 0.2f), darker(kBoots, 0.2f)));
}

// ---- Undead: the zombie and the walkers built on it. ----------------------------------------

/// What an undead walker wears on its head.
enum class Headgear { hair, cap, helmet, hood, hornedHood, crown };
/// What an undead walker holds in one hand.
enum class Grip { empty, plank, bow, sword, shield, lantern };

/// The colours and kit of one undead walker's figure.
struct UndeadLook {
    // The prefix of the sprite names, so it must match the kind's name in the table of figure
    // kinds. The painters keep a copy of the look, which copies this pointer and not the text. A
    // string literal lives for the whole run, so that works; a pointer into a temporary string
    // would not.
    const char* kind;
    // Used for the face, the front hand and the skin seen through the torn shirt. The back hand
    // takes the same colour darkened by 0.2.
    Color skin;
    // Also the sleeve of the front arm, and the colour of the robe when the figure is hunched.
    Color shirt;
    Color shirtBack;
    Color trousers;
    Color trousersBack;
    // The looks are filled in by position, so the order of these fields is part of their meaning.
    // A new field put in the middle would shift the values of the callers that reach past it;
    // adding it at the end with a default leaves them alone.
    Grip front = Grip::empty;
    Grip back = Grip::empty;
    Headgear headgear = Headgear::hair;
    // Also makes the torso canvas larger, since the quiver and its arrows stand out beyond the
    // shirt.
    bool quiver = false;  // arrows on the back
    // Has no effect on a hunched figure, because the robe's branch returns before the star is
    // painted.
    bool badge = false;   // a gold star on the chest
    bool hunched = false; // a ragged robe bent forward instead of a shirt
};

/// `v` turned by `degrees` (counter-clockwise) about `pivot`.
Vec2 turnAbout(Vec2 v, float degrees, Vec2 pivot) {
    // Standard rotation after converting to radians. For the lantern's glow, an offset of (0, -18)
    // turned by 45 degrees becomes about (12.7, -12.7): down and to the right of the hand in the
    // arm's own frame.
    const float a = degrees * 3.14159265f / 180.0f;
    const Vec2 d = v - pivot;
    return pivot + Vec2{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
}

// Shared by the horns of the ghouls and greedy eaters and by the nightmare's skull, collar and
// claws, so a change shows on several monsters.
const Color kBone = Color::hex(0xe6dcc0);
const Color kLeather = Color::hex(0x7a4a2a);
// Shared by the cryptfreaks' lantern and the light in the old witch's staff.
const Color kGreenFlame = Color::hex(0xc8f06b);

/// The canvas an arm needs for what it holds, and where its shoulder (the pivot) sits in it.
struct GripCanvas {
    // Canvas size in whole pixels. The shoulder below is in pixels too, not a fraction;
    // undeadArmSprite divides it by this size to get the pivot.
    int w, h;
    Vec2 shoulder;
};

// Picks a canvas large enough for the arm and its load. In each case the shoulder lies 6 pixels
// below the top edge, and the hand is taken to be 32 below the shoulder. A new grip needs its own
// case here if its drawing does not fit the small default canvas.
GripCanvas gripCanvas(Grip g) {
    switch (g) {
    // The hand falls at (15, 38), which leaves 38 pixels below it for the plank. The plank is
    // drawn at fixed canvas points, so this size and shoulder cannot change without redrawing it.
    case Grip::plank:
        return {30, 76, {15, 70}};
    // The hand falls at (33, 12), in the middle of the width. The bow reaches 29 pixels to either
    // side, from x 4 to x 62, and so fits the 66 pixels.
    case Grip::bow:
        return {66, 50, {33, 44}};
    // The shoulder is close to the right edge because the blade runs left from the hand. With the
    // hand at x 46 and a blade of 43, the tip lands at x 3.
    case Grip::sword:
        return {56, 50, {46, 44}};
    // The hand is at (20, 18) and the shield's centre at (18, 27). With a radius of 17 the shield
    // covers x 1 to 35 and y 10 to 44.
    case Grip::shield:
        return {40, 56, {20, 50}};
    // The lantern is drawn turned to the right of the arm, so the spare width is on that side. Its
    // farthest corner lies about 25.5 pixels right of the hand at x 16, near x 41.5.
    case Grip::lantern:
        return {54, 66, {16, 60}};
    // Leaves the switch for the common return instead of returning here, so a value that matches
    // no case still gets a usable canvas. There is no default label, which lets compilers that
    // check enum switches report a grip that was forgotten.
    case Grip::empty:
        break;
    }
    // The bare arm: the hand's centre is at y 40 - 32 = 8, and the claw ends 40 below the
    // shoulder, right at the bottom of the canvas.
    return {18, 46, {9, 40}};
}

// Paints over the finished skull and before the eyes, so gear may cover the scalp but not the
// eyes. Tall gear relies on undeadParts for a taller canvas: the cap reaches y 61 and the horns
// about y 69.5, well above the 52 pixels that plain hair gets.
void paintUndeadHeadgear(Painter& p, Headgear g) {
    const Color cloth = Color::hex(0x3557b5);
    switch (g) {
    case Headgear::hair:
        p.part(PaintShape::blob({{18, 44}, {26, 52}, {36, 49}, {30, 44}}), Color::hex(0x3e3a2a), kPart);
        return;
    case Headgear::cap: {
        // A police cap: a tall blue crown, a black band and a visor pulled over the brow.
        p.part(PaintShape::blob({{7, 42}, {6, 54}, {20, 61}, {40, 60}, {48, 50}, {44, 41}}), cloth, kPart);
        // The band spans y 38 to 45 and hides the crown's lower edge at about y 41, so it has to
        // follow the crown.
        p.part(PaintShape::roundRect({6, 38}, {46, 45}, 2.0f), Color::hex(0x1c2240), kPart);
        p.part(PaintShape::polygon({{0, 36}, {18, 38}, {16, 42}, {2, 40}}), Color::hex(0x1c2240), kPart);
        // A dark circle one pixel larger than the gold one leaves a thin ring around the badge.
        // The star on the chest is built the same way.
        p.fill(PaintShape::circle({22, 51}, 3.6f), kOutline);
        p.fill(PaintShape::circle({22, 51}, 2.6f), kPanelRim);
        return;
    }
    // The dome is an ellipse from y 25 to 59, cut off below y 34 by the intersection so it does
    // not cover the face. The brow band painted next spans y 32 to 38 and hides the straight cut.
    case Headgear::helmet: {
        // An iron pot helmet with a nose guard and rivets.
        p.part(PaintShape::ellipse({26, 42}, 22, 17).intersect(PaintShape::roundRect({0, 34}, {50, 64}, 0)),
               kMetal, kPart);
        p.part(PaintShape::roundRect({3, 32}, {49, 38}, 2.0f), kMetalDark, kPart);
        p.part(PaintShape::roundRect({13, 22}, {18, 36}, 1.5f), kMetalDark, kPart);
        // The rivets sit at y 35, the middle of the brow band, and so must be painted after it.
        for (float x : {10.0f, 26.0f, 42.0f})
            p.fill(PaintShape::circle({x, 35}, 1.3f), lighter(kMetal, 0.5f));
        return;
    }
    // The crown repeats the tuft of hair from the first case and then paints over it, so a change
    // to the zombie's hair has to be made in both places.
    case Headgear::crown:
        p.part(PaintShape::blob({{18, 44}, {26, 52}, {36, 49}, {30, 44}}), Color::hex(0x3e3a2a), kPart);
        // The spikes end at different heights, 58, 62 and 60, with the dips at 50, which makes the
        // crown sit crooked. The highest spike at y 62 fits the 64 pixel canvas for headgear.
        p.part(PaintShape::polygon({{8, 40}, {44, 40}, {48, 60}, {38, 50}, {26, 62}, {16, 50}, {6, 58}}),
               kCoin, {kOutline, 2.0f, 0.15f, 0.4f});
        p.fill(PaintShape::circle({26, 46}, 2.6f), kBlood);
        return;
    case Headgear::hood:
    case Headgear::hornedHood: {
        // The horns are painted before the hood, so the cloth covers their roots and they seem to
        // come through it. The rest of the case is shared with the plain hood.
        if (g == Headgear::hornedHood) {
            // Two curled horns burst through the hood.
            p.part(PaintShape::capsule({32, 48}, {45, 68}, 6.0f, 1.5f), darker(kBone, 0.15f), kPart);
            // The near horn keeps the full bone colour and is a little thicker than the far one,
            // which is darkened.
            p.part(PaintShape::capsule({18, 50}, {7, 68}, 6.5f, 1.5f), kBone, kPart);
        }
        // A ragged hood over the crown and the back of the head, the face left bare.
        const PaintShape hood = PaintShape::blob({{3, 30},
                                                  {6, 46},
                                                  {20, 57},
                                                  {38, 56},
                                                  {48, 42},
                                                  {48, 12},
                                                  {42, 2},
                                                  {38, 14},
                                                  {38, 34},
                                                  {28, 43},
                                                  {14, 42}});
        // The hood's inner edge runs through (38, 14), (38, 34), (28, 43) and (14, 42), leaving
        // the face to the left of it open. The front eye spans y 25 to 35, so it stays clear of
        // the cloth.
        p.part(hood, Color::hex(0x4a3d5e), kPart);
        p.fill(PaintShape::capsule({12, 44}, {34, 46}, 1.0f, 1.0f), darker(Color::hex(0x4a3d5e), 0.35f));
        return;
    }
    }
}

// Builds the head from back to front: skull, rot spots, headgear, then eyes, brow and mouth. The
// eye points here must agree with kZombieEyes, which the undead kinds in the table share.
void paintUndeadHead(Painter& p, const UndeadLook& look) {
    // Either kind of hood counts as a ghoul. That selects the green iris and four teeth where the
    // others get a red iris and three.
    const bool ghoul = look.headgear == Headgear::hood || look.headgear == Headgear::hornedHood;
    const PaintShape skull =
        PaintShape::blob({{8, 14}, {6, 32}, {14, 46}, {30, 49}, {43, 40}, {44, 20}, {36, 8}, {20, 6}});
    p.part(skull, look.skin, kPart);
    // The spots are painted before the headgear, so gear that reaches them covers them. The
    // helmet's dome, for one, starts at y 34 and hides this spot, which spans y 34 to 42.
    p.fill(PaintShape::circle({34, 38}, 4), darker(look.skin, 0.2f)); // rot spot
    p.fill(PaintShape::circle({38, 22}, 2.6f), darker(look.skin, 0.25f));
    paintUndeadHeadgear(p, look.headgear);
    // A ghoul's eyes burn the green of its lantern; a zombie's are bloodshot.
    const Color iris = ghoul ? Color::hex(0x4f8a1e) : Color::hex(0x9b1d1d);
    // The pivot is at (27.5, 5.2) whatever the canvas height, so this eye is at (14 - 27.5, 30 -
    // 5.2) = (-13.5, 24.8), the first entry of kZombieEyes. Moving the eye means changing that
    // entry too.
    eye(p, {14, 30}, 5.0f, false, iris);
    eye(p, {26, 31}, 3.6f, false, iris);
    p.fill(PaintShape::capsule({9, 37}, {18, 35}, 1.5f, 1.5f), darker(kUndeadDark, 0.3f)); // sad brow
    // Gaping mouth with crooked teeth.
    p.fill(PaintShape::ellipse({16, 15}, 7, 4.5f), Color::hex(0x2a1020));
    teeth(p, {10, 18}, {22, 18}, ghoul ? 4 : 3, 3.0f);
}

// Paints one of two outfits, a robe or a torn shirt. The quiver comes first in either case, so it
// ends up behind the body.
void paintUndeadTorso(Painter& p, const UndeadLook& look) {
    // The last arrow reaches x 53 and y 58. That is why undeadParts gives figures with a quiver a
    // canvas of 54 by 60 where the others get 44 by 50.
    if (look.quiver) {
        // Slung across the back: a leather quiver, fletchings over the shoulder.
        for (float dx : {0.0f, 4.0f, 8.0f})
            p.part(PaintShape::polygon({{38 + dx, 48}, {42 + dx, 58}, {45 + dx, 48}}),
                   dx == 4.0f ? Color::hex(0xf3efe4) : Color::hex(0xc23b2a), {kOutline, 1.5f, 0.1f, 0.0f});
        p.part(PaintShape::capsule({36, 14}, {44, 48}, 5.0f, 6.0f), kLeather, kPart);
        p.fill(PaintShape::capsule({37, 20}, {43, 44}, 1.0f, 1.0f), darker(kLeather, 0.35f));
    }
    // The robe is a complete outfit. Its return skips the torn hem, the rip, the strap, the star
    // and the belt, which are drawn for the shirt's shape.
    if (look.hunched) {
        // A robe bent forward over a hump, its hem in tatters.
        const PaintShape robe =
            PaintShape::blob({{8, 2}, {38, 2}, {44, 20}, {42, 38}, {30, 48}, {12, 49}, {2, 44}, {0, 26}});
        p.part(robe, look.shirt, kPart);
        p.fill(PaintShape::polygon(
                   {{6, 2}, {10, 9}, {15, 3}, {21, 10}, {27, 3}, {33, 9}, {38, 2}, {38, 1}, {6, 1}}),
               darker(look.shirt, 0.3f));
        p.fill(PaintShape::capsule({30, 40}, {40, 22}, 1.2f, 1.2f), darker(look.shirt, 0.3f)); // spine fold
        // The sash is painted after the hem, whose points end at y 10, below the sash at y 12, so
        // the tatters stay visible under it.
        p.part(PaintShape::roundRect({6, 12}, {40, 17}, 2.0f), Color::hex(0x2a2233),
               {kOutline, 2.0f, 0.1f, 0.0f});
        return;
    }
    const PaintShape shirt =
        PaintShape::blob({{7, 4}, {37, 4}, {40, 28}, {36, 46}, {22, 49}, {8, 46}, {4, 26}});
    p.part(shirt, look.shirt, kPart);
    // Torn hem and a rip showing the skin.
    p.fill(PaintShape::polygon({{6, 4}, {12, 10}, {17, 4}, {24, 11}, {30, 4}, {38, 9}, {38, 3}, {6, 3}}),
           darker(look.shirt, 0.3f));
    // The rip is an ellipse of skin colour with its own thin rim, laid over the shirt. No hole is
    // cut, so whatever lies behind the torso does not show through.
    p.part(PaintShape::ellipse({26, 26}, 5, 7), look.skin, {kOutline, 1.5f, 0.1f, 0.0f});
    // The quiver is tested a second time because the strap lies across the chest, while the quiver
    // itself lies behind the back. The shirt has to be painted between the two.
    if (look.quiver)
        p.fill(PaintShape::capsule({8, 40}, {36, 14}, 2.2f, 2.2f), darker(kLeather, 0.15f)); // strap
    // The star is painted after the strap, which would pass almost through the same spot. A look
    // with both would show the star on top.
    if (look.badge) {
        p.fill(PaintShape::circle({13, 34}, 4.6f), kOutline);
        p.fill(PaintShape::circle({13, 34}, 3.4f), kPanelRim);
        p.fill(PaintShape::circle({12, 35}, 1.2f), lighter(kPanelRim, 0.6f));
    }
    // The belt covers y 2 to 8 and goes last. The torn hem's points rise to about 9, 10 and 11, so
    // just their tips show above it.
    p.part(PaintShape::roundRect({5, 2}, {39, 8}, 2.0f), Color::hex(0x3b2f25), {kOutline, 2.0f, 0.1f, 0.0f});
}

/// What the hand holds that hangs behind the arm.
void paintGripBehind(Painter& p, Grip g, Vec2 hand) {
    if (g == Grip::plank) {
        // A rough plank gripped in the fist, hanging forward, with two nails.
        const Color wood = Color::hex(0x8a5a2e);
        // These points are fixed to the plank's canvas and do not use the hand. They fit because
        // gripCanvas puts the hand at (15, 38), a little below the plank's upper end, where the
        // fist covers it.
        p.part(PaintShape::polygon({{13, 44}, {20, 42}, {9, 2}, {2, 4}}), wood, kPart);
        p.fill(PaintShape::capsule({14, 38}, {6, 8}, 0.8f, 0.8f), darker(wood, 0.3f));
        p.fill(PaintShape::circle({6, 10}, 1.4f), Color::hex(0xc9c9c9));
        p.fill(PaintShape::circle({8, 18}, 1.4f), Color::hex(0xc9c9c9));
    } else if (g == Grip::bow) {
        // Held out at arm's length: the arm's local x runs along the bow, -y points at the target.
        const Vec2 pts[] = {{-29, 13}, {-18, 3}, {0, 0}, {18, 3}, {29, 13}};
        // Starts a chain of four capsules through five points; the loop adds the other three. They
        // are united into one shape so the outline runs around the whole bow and not around each
        // piece. The radius is 1.6 at the two tips and 2.4 elsewhere, which is what the test for i
        // == 3 is about.
        PaintShape bow = PaintShape::capsule(hand + pts[0], hand + pts[1], 1.6f, 2.4f);
        for (int i = 1; i < 4; ++i)
            bow =
                bow.unite(PaintShape::capsule(hand + pts[i], hand + pts[i + 1], 2.4f, i == 3 ? 1.6f : 2.4f));
        // The string is painted before the bow, so the bow's tips cover its ends. It runs 13
        // pixels above the hand, on the shoulder's side, which is the archer's side once the arm
        // is raised.
        p.fill(PaintShape::capsule(hand + pts[0], hand + pts[4], 0.7f, 0.7f), Color::hex(0xe8e0c8)); // string
        p.part(bow, Color::hex(0x8a5a2e), kPart);
    } else if (g == Grip::sword) {
        // The blade leaves the fist across the arm, so a raised arm holds it up and forward.
        const PaintShape blade =
            PaintShape::polygon({hand + Vec2{-5, -3}, hand + Vec2{-36, -3}, hand + Vec2{-43, 0},
                                 hand + Vec2{-36, 3}, hand + Vec2{-5, 3}});
        // The blade points along -x in the arm's frame. With the lord's arm turned by -80 degrees,
        // that direction becomes about (-0.17, 0.98), nearly straight up and slightly forward. The
        // warrior's -60 tilts it further forward.
        p.part(blade, lighter(kMetal, 0.25f), kPart);
        p.fill(PaintShape::capsule(hand + Vec2{-8, 0}, hand + Vec2{-34, 0}, 0.8f, 0.8f),
               lighter(kMetal, 0.6f));
        // The guard crosses the blade's root, 6 pixels in front of the hand, and the pommel sits 7
        // behind it. The fist is painted later by paintUndeadArm and fills the space between, as
        // if it held the hilt.
        p.part(PaintShape::capsule(hand + Vec2{-6, -8}, hand + Vec2{-6, 8}, 2.2f, 2.2f), kMetalDark, kPart);
        p.part(PaintShape::circle(hand + Vec2{7, 0}, 3.0f), kPanelRim, kPart);
    }
}

/// What the hand holds in front of the arm.
void paintGripFront(Painter& p, Grip g, Vec2 hand) {
    // Runs after the arm, so the shield covers the forearm. Its centre is about 9 pixels from the
    // hand and its radius is 17, which hides the fist as well.
    if (g == Grip::shield) {
        // A round wooden shield with an iron rim and boss, strapped to the forearm.
        const Vec2 c = hand + Vec2{-2, 9};
        const Color wood = Color::hex(0x8a5a2e);
        // The iron disc of radius 17 goes under a wooden one of radius 13, leaving a rim 4 pixels
        // wide.
        p.part(PaintShape::circle(c, 17), kMetal, kPart);
        p.part(PaintShape::circle(c, 13), wood, {kOutline, 1.5f, 0.15f, 0.3f});
        // The outer board lines end about 12.5 pixels from the centre, the root of 6 squared plus
        // 11 squared. That keeps them on the wood of radius 13 and off the iron rim.
        for (float dx : {-6.0f, 0.0f, 6.0f})
            p.fill(PaintShape::capsule(c + Vec2{dx, -11}, c + Vec2{dx, 11}, 0.7f, 0.7f), darker(wood, 0.3f));
        p.part(PaintShape::circle(c, 4.5f), lighter(kMetal, 0.2f), {kOutline, 1.5f, 0.2f, 0.4f});
    } else if (g == Grip::lantern) {
        // The lantern hangs straight at the arm's rest angle (45 degrees forward): drawn upright,
        // then turned into the arm's frame.
        const float turn = 45.0f;
        // A glow takes a centre and a radius and is not a shape with its own rotated call, so its
        // centre is turned by hand. A round glow needs no more than that. It goes first, so the
        // light lies behind the lantern.
        p.glow(turnAbout(hand + Vec2{0, -18}, turn, hand), 16, kGreenFlame.withAlpha(0.55f));
        p.fill(PaintShape::capsule(hand, hand + Vec2{0, -6}, 1.2f, 1.2f).rotated(turn, hand), kOutline);
        // The lantern's shapes are turned by the same angle about the hand, which keeps them lined
        // up with each other. The parts table then turns the arm by -45 degrees, which cancels the
        // 45 here and leaves the lantern upright. Changing one angle without the other would make
        // it hang crooked.
        p.part(PaintShape::polygon(
                   {hand + Vec2{-5, -6}, hand + Vec2{5, -6}, hand + Vec2{7, -10}, hand + Vec2{-7, -10}})
                   .rotated(turn, hand),
               kMetalDark, {kOutline, 1.5f, 0.1f, 0.0f});
        p.part(PaintShape::roundRect(hand + Vec2{-6, -26}, hand + Vec2{6, -10}, 2.5f).rotated(turn, hand),
               kGreenFlame, {kOutline, 2.0f, 0.1f, 0.0f});
        p.fill(PaintShape::ellipse(hand + Vec2{0, -19}, 2.6f, 4.5f).rotated(turn, hand), Color::white());
        // The bar is painted after the flame, so it runs in front of the light. The base that
        // follows covers its lower end.
        p.fill(PaintShape::capsule(hand + Vec2{0, -10}, hand + Vec2{0, -26}, 0.8f, 0.8f).rotated(turn, hand),
               kMetalDark);
        p.part(PaintShape::roundRect(hand + Vec2{-7, -29}, hand + Vec2{7, -25}, 1.5f).rotated(turn, hand),
               kMetalDark, {kOutline, 1.5f, 0.1f, 0.0f});
    }
}

/// An arm hanging from `shoulder`, sleeve then bare forearm and a clawed hand.
void paintUndeadArm(Painter& p, Vec2 shoulder, Color sleeve, Color skin) {
    // The sleeve takes the first 18 pixels and the forearm the next 12. The hand's centre is at
    // 32, and undeadArmSprite uses the same 32 to place what is held. The two have to change
    // together, or the weapon leaves the fist.
    limb(p, shoulder, shoulder + Vec2{0, -18}, 6.5f, 5.5f, sleeve, kPart);
    limb(p, shoulder + Vec2{0, -18}, shoulder + Vec2{0, -30}, 4.5f, 4.5f, skin, kPart);
    p.part(PaintShape::circle(shoulder + Vec2{0, -32}, 5.5f), skin, kPart);
    p.part(PaintShape::capsule(shoulder + Vec2{-3, -35}, shoulder + Vec2{-6, -40}, 1.5f, 1.0f), skin,
           {kOutline, 1.5f, 0.0f, 0.0f});
}

// Makes one arm sprite of any grip. The canvas's shoulder becomes the pivot: for the sword, 46 /
// 56 and 44 / 50 give about (0.82, 0.88). The parts table can then hang each arm by its shoulder
// without knowing how large its canvas is.
void undeadArmSprite(const std::string& name, Grip grip, Color sleeve, Color skin) {
    const GripCanvas c = gripCanvas(grip);
    const Vec2 pivot{c.shoulder.x / static_cast<float>(c.w), c.shoulder.y / static_cast<float>(c.h)};
    sprite(name, c.w, c.h, pivot, [c, grip, sleeve, skin](Painter& p) {
        const Vec2 hand = c.shoulder + Vec2{0, -32};
        // One call behind the arm and one in front of it put the held thing on the right side of
        // the hand. Plank, bow and sword are handled by the first, shield and lantern by the
        // second, and an empty hand by neither.
        paintGripBehind(p, grip, hand);
        paintUndeadArm(p, c.shoulder, sleeve, skin);
        paintGripFront(p, grip, hand);
    });
}

// Registers the six sprites of an undead walker from one look. The canvases change with the kit,
// but the head's chin and the torso's hips stay at the same pixels, which is what lets the undead
// kinds share attachment points.
void undeadParts(const UndeadLook& look) {
    // A std::string is needed for the names below, since a plain character pointer and a literal
    // cannot be joined with +.
    const std::string kind = look.kind;
    // Hats and horns need head room; the pivot stays at the chin.
    const int headH = look.headgear == Headgear::hair ? 52 : look.headgear == Headgear::hornedHood ? 70 : 64;
    // Dividing 5.2 by the actual height keeps the pivot 5.2 pixels above the bottom for heights of
    // 52, 64 and 70. A fixed fraction such as 0.1 would put it at 5.2, 6.4 and 7.0, and heads with
    // tall gear would sink into the body.
    sprite(kind + "/head", 50, headH, {0.55f, 5.2f / static_cast<float>(headH)},
           [look](Painter& p) { paintUndeadHead(p, look); });
    const int torsoW = look.quiver ? 54 : 44;
    const int torsoH = look.quiver ? 60 : 50;
    // The same method for both sizes: the pivot stays at (22, 3) pixels. The larger canvas adds
    // its room at the right and the top, where the quiver is.
    sprite(kind + "/torso", torsoW, torsoH,
           {22.0f / static_cast<float>(torsoW), 3.0f / static_cast<float>(torsoH)},
           [look](Painter& p) { paintUndeadTorso(p, look); });
    // The front arm has the shirt's own colour and the back arm the darker shirtBack. The skin of
    // the back arm is darkened here, since the look has no separate value for it.
    undeadArmSprite(kind + "/armFront", look.front, look.shirt, look.skin);
    undeadArmSprite(kind + "/armBack", look.back, look.shirtBack, darker(look.skin, 0.2f));
    auto leg = [](Color c) {
        return [c](Painter& p) {
            limb(p, {12, 41}, {12, 12}, 7.5f, 6.5f, c, kPart);
            p.part(PaintShape::roundRect({2, 2}, {19, 11}, 4.0f), Color::hex(0x3a2f2a), kPart);
        };
    };
    // The look carries separate trouser colours for front and back. The shoes have one fixed
    // colour, so they are not shaded by side.
    sprite(kind + "/legFront", 22, 46, {0.55f, 0.9f}, leg(look.trousers));
    sprite(kind + "/legBack", 22, 46, {0.55f, 0.9f}, leg(look.trousersBack));
}

void zombieParts() {
    // The plainest look: the fields not given here fall back to empty hands, hair, and no quiver,
    // star or robe.
    undeadParts({"zombie", kUndead, Color::hex(0x6b5a7e), Color::hex(0x4f4360), Color::hex(0x4b5a6e),
                 Color::hex(0x374457)});
}

// The beater: a heavier zombie in a butcher's red shirt, a plank in its fist.
void beaterParts() {
    // Just the front grip is given, so the back hand stays empty. The plank's low swing comes from
    // kBeaterParts, which turns the front arm by -30 degrees instead of the zombie's -80.
    undeadParts({"beater", darker(kUndead, 0.12f), Color::hex(0x9a3b2e), Color::hex(0x6e2a21),
                 Color::hex(0x4a3e30), Color::hex(0x352c22), Grip::plank});
}

// The archer: a hunter's ochre jerkin, a bow held out and a quiver on its back.
void archerParts() {
    // The back grip and the headgear repeat their defaults because the quiver's flag comes after
    // them and values are matched by position.
    undeadParts({"archer", kUndead, Color::hex(0x8f7a3e), Color::hex(0x6a5a2c), Color::hex(0x4a3e30),
                 Color::hex(0x352c22), Grip::bow, Grip::empty, Headgear::hair, true});
}

// The police: a blue uniform with a star, and the cap.
void policeParts() {
    // The false is for the quiver and the true for the star. Swapping them would still compile and
    // would give the officer arrows.
    undeadParts({"police", kUndead, Color::hex(0x3d5a9e), Color::hex(0x2c4276), Color::hex(0x262c44),
                 Color::hex(0x1b2033), Grip::empty, Grip::empty, Headgear::cap, false, true});
}

// The warrior: steel helmet, a round shield in front and a sword raised behind it.
void warriorParts() {
    // The shield is in the front hand and the sword in the back one. The back arm is drawn behind
    // the torso, so the blade rises from behind the body while the shield lies over the chest.
    undeadParts({"warrior", darker(kUndead, 0.06f), Color::hex(0x6e7a8c), Color::hex(0x4e5868),
                 Color::hex(0x4a3e30), Color::hex(0x352c22), Grip::shield, Grip::sword, Headgear::helmet});
}

// The zombie lord: a crown on its rotten head, a royal purple coat and a raised sword.
void lordParts() {
    // The sword is in the front hand here, with the crown and the star added. The quiver's flag
    // has to be written out as false to reach the star's.
    undeadParts({"lord", darker(kUndead, 0.1f), Color::hex(0x5a2f7a), Color::hex(0x40205a),
                 Color::hex(0x2a2238), Color::hex(0x1e1828), Grip::sword, Grip::empty, Headgear::crown, false,
                 true});
}

// The cryptfreak: a hunched, hooded ghoul with a green-burning lantern.
void cryptfreakParts() {
    // The last flag selects the robe. A hooded head also brings the green eyes, so the lantern and
    // the eyes match without a separate setting.
    undeadParts({"cryptfreak", Color::hex(0xa9b98a), Color::hex(0x4f4266), Color::hex(0x3a3050),
                 Color::hex(0x3a3346), Color::hex(0x2a2535), Grip::lantern, Grip::empty, Headgear::hood,
                 false, false, true});
}

// The horned cryptfreak: the same ghoul in a wine-red robe, horns through the hood.
void hornedCryptfreakParts() {
    undeadParts({"hornedcryptfreak", Color::hex(0x9fae80), Color::hex(0x6a2f4f), Color::hex(0x4e2239),
                 Color::hex(0x3a3346), Color::hex(0x2a2535), Grip::lantern, Grip::empty, Headgear::hornedHood,
                 false, false, true});
}

// ---- Undead mud: the soiling, a hopping blob with eyes. --------------------------------------

void soilingParts() {
    const Color mud = Color::hex(0x6f5b34);
    // The pivot is about 2 pixels above the bottom, so the body rests on the ground and grows
    // upward from there when it is turned or squashed.
    sprite("soiling/torso", 64, 44, {0.5f, 0.05f}, [mud](Painter& p) {
        // An ellipse with two bumps united into it, one to y 41 and one to y 40, under the canvas
        // height of 44. As one shape it gets one outline, and the bumps do not look like separate
        // balls.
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
    // There is no skull here: the eyes and grin are painted on an empty canvas. The parts table
    // places it at (-2, 26) with a higher order than the torso, so the face lies on the mud and
    // can move a little by itself.
    sprite("soiling/head", 44, 30, {0.5f, 0.3f}, [](Painter& p) {
        // Two goggling eyes and a wide, toothy grin.
        eye(p, {14, 16}, 6.0f, false, Color::hex(0x9b1d1d));
        eye(p, {30, 16}, 5.0f, false, Color::hex(0x9b1d1d));
        p.fill(PaintShape::ellipse({22, 5}, 9, 3.5f), Color::hex(0x2a1408));
        teeth(p, {15, 7}, {29, 7}, 4, 2.6f);
    });
    // The arms are drips of mud. They are registered as armFront and armBack, the names that
    // kSoilingParts asks for.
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
        // The head goes between the two ears: the far one, painted before, has its root covered,
        // and the near one is painted over the skull. Keeping this order is what gives the head
        // its depth.
        p.part(head, kHell, kPart);
        p.part(PaintShape::polygon({{26, 38}, {30, 56}, {40, 38}}), kHell, kPart); // front ear
        p.fill(PaintShape::polygon({{29, 40}, {31, 50}, {36, 40}}), kHellBright);
        // Pale muzzle, black nose, a grin.
        p.fill(PaintShape::blob({{4, 19}, {14, 24}, {28, 18}, {26, 10}, {12, 11}}),
               lighter(kHellBright, 0.45f));
        p.fill(PaintShape::circle({5, 21}, 3.0f), kOutline);
        p.fill(PaintShape::capsule({9, 13}, {24, 12}, 1.3f, 1.3f), kOutline);
        teeth(p, {12, 13}, {22, 13}, 3, 3.0f);
        // The true flag and the missing iris colour set this eye apart. The hellfox, the hellfairy
        // and the nightmare call it this way, and those three have an empty eye list in
        // kFigureKinds.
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
        // The tail's root at (6, 12) lies beside the pivot, which is 0.1 of 50 and 0.3 of 40, or
        // (5, 12). It therefore swings from its root, while the tip at (46, 34) moves the most.
        const PaintShape tail =
            PaintShape::blob({{6, 12}, {16, 6}, {32, 8}, {44, 20}, {46, 34}, {36, 30}, {24, 22}, {10, 18}});
        // The glow comes before the tail, so it shines from behind. The bright tip is painted last
        // and covers the end of the fur.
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
        // Thigh and shank meet at (13, 18), behind both the hip at x 11 and the foot at x 9, which
        // gives the bend of an animal's hind leg. Both limbs must keep that shared point, or the
        // joint would come apart.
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
        // The far horn is already painted and loses its root behind this circle. The near horn
        // follows and stays in front.
        p.part(PaintShape::circle({22, 22}, 16), kHellBright, kPart);
        p.part(PaintShape::capsule({14, 32}, {8, 43}, 4, 1.5f), Color::hex(0x3a1a1a), kPart);
        eye(p, {14, 24}, 4.0f, true);
        p.fill(PaintShape::capsule({10, 13}, {19, 14}, 1.4f, 1.2f), kOutline);
        teeth(p, {12, 14}, {18, 14}, 2, 2.8f);
    });
    // There are no leg sprites for this kind; kHellfairyParts lists wings, arms, torso and head.
    // The small tail is part of the torso and moves with it.
    sprite("hellfairy/torso", 30, 34, {0.5f, 0.1f}, [](Painter& p) {
        p.part(PaintShape::blob({{8, 4}, {22, 4}, {26, 18}, {20, 32}, {10, 32}, {4, 18}}), kHell, kPart);
        p.part(PaintShape::capsule({18, 5}, {28, 0}, 2.5f, 1.0f), kHell, kPart); // little tail
    });
    // Both ribs begin at (6, 8), next to the wing's root and close to the pivot at about (5.6,
    // 6.2). The wing so beats about the point where the ribs meet.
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
    // The arm is so thin that it is a single limb with no separate hand. The back arm repeats it
    // in a darker shade.
    sprite("hellfairy/armFront", 12, 26, {0.5f, 0.85f}, [](Painter& p) {
        limb(p, {6, 22}, {6, 6}, 3.8f, 3.2f, kHellBright, kPart);
    });
    sprite("hellfairy/armBack", 12, 26, {0.5f, 0.85f}, [](Painter& p) {
        limb(p, {6, 22}, {6, 6}, 3.8f, 3.2f, darker(kHellBright, 0.25f), kPart);
    });
}

// ---- Witches and spectres. -------------------------------------------------------------------

/// The witch's green face under a crooked hat of `hat` with a `brim` brim and band.
void paintWitchHead(Painter& p, Color hat, Color brim) {
    // The hair is painted first, so the face and the hat cover all but its trailing edge. This
    // function serves the witch and the flying witch, which differ just in the two colours passed
    // in.
    p.part(PaintShape::blob({{40, 8}, {50, 22}, {48, 40}, {42, 30}}), Color::hex(0x2a2238),
           kPart); // hair
    const PaintShape face =
        PaintShape::ellipse({30, 24}, 16, 18).unite(PaintShape::polygon({{14, 26}, {3, 18}, {15, 20}}), 2.0f);
    p.part(face, Color::hex(0x9fd18b), kPart);
    p.fill(PaintShape::circle({6, 19}, 2.4f), darker(Color::hex(0x9fd18b), 0.3f)); // wart
    // The iris takes the hat's colour. The eye's place gives kWitchEyes: with the pivot at (32,
    // 6.4), the point (22, 29) becomes (-10, 22.6). Both witches use the same canvas and pivot, so
    // one entry serves both.
    eye(p, {22, 29}, 4.0f, false, hat);
    p.fill(PaintShape::capsule({17, 35}, {28, 36}, 1.6f, 1.4f), kOutline);
    p.fill(PaintShape::capsule({15, 14}, {26, 12}, 1.3f, 1.3f), kOutline); // sly grin
    // The hat: brim and a crooked cone with a band.
    p.part(PaintShape::ellipse({32, 40}, 30, 6), brim, kPart);
    // The cone starts at y 42 and so stands on the brim, whose centre is at y 40. Its bent tip
    // reaches y 79, one pixel below the top of the canvas.
    p.part(PaintShape::polygon({{16, 42}, {48, 42}, {40, 62}, {50, 79}, {30, 66}}), hat, kPart);
    p.fill(PaintShape::polygon({{18, 44}, {46, 44}, {44, 50}, {20, 50}}), brim);
    p.fill(PaintShape::roundRect({28, 44}, {34, 50}, 1.0f), Color::hex(0xf0b43c));
}

void witchParts() {
    sprite("witch/head", 64, 80, {0.5f, 0.08f},
           [](Painter& p) { paintWitchHead(p, kWitch, Color::hex(0x3a2356)); });
    // The robe is widest at the hem. kWitchParts draws it after both legs, unlike most walkers,
    // where the front leg is drawn over the torso.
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
    // The legs are short because the robe hides most of them. The hip hangs at height 20 and the
    // hem sits at about 14 + 2 - 2.8 = 13.2, so just the boots and a little stocking show below
    // it.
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
        // The body is slightly see-through, and its rim is a dark shade of the ghost's own colour,
        // not the common outline. The other spectre parts use the same rim, so they look made of
        // one stuff.
        p.part(PaintShape::ellipse({26, 26}, 20, 21), lighter(kSpectre, 0.35f).withAlpha(0.92f),
               {darker(kSpectre, 0.65f), 2.0f, 0.2f, 0.4f});
        // A sorrowful face: sagging eyes and a long, open mouth.
        p.fill(PaintShape::ellipse({16, 30}, 4.2f, 6), Color::hex(0x1b2a44));
        // The eyes are plain dark ellipses without the eye helper. Their centres, measured from
        // the pivot at (26, 7.8), give (-10, 22.2) and (4, 22.2) in kSpectreEyes.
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
    // The pivot is near the top edge, so the wisp hangs down from it and sways at its lower end.
    // The table puts it at height 36 behind the cloak, whose ragged hem hides the join.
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
    // The opacity is set after the shade is chosen, so each arm gets exactly the value written
    // here: 0.85 in front and 0.8 behind.
    sprite("spectre/armFront", 16, 44, {0.5f, 0.88f}, arm(kSpectre.withAlpha(0.85f)));
    sprite("spectre/armBack", 16, 44, {0.5f, 0.88f}, arm(darker(kSpectre, 0.2f).withAlpha(0.8f)));
}

// ---- Beasts: the fur beast and the bad duck. -------------------------------------------------

/// A ram's horn curling back from the crown and round behind the ear, thick at the root.
void ramHorn(Painter& p, Vec2 centre, float scale, Color horn) {
    // The curve is built from 14 straight pieces between 15 points. More steps make it smoother
    // and bring the ridges closer together, since one ridge is drawn for each piece.
    constexpr int kSteps = 14;
    Vec2 previous{};
    for (int i = 0; i <= kSteps; ++i) {
        // Runs from 0 at the root to 1 at the tip. The cast comes before the division; with two
        // integers the result would be 0 until the last step.
        const float t = static_cast<float>(i) / kSteps;
        // The angle falls from 130 to -200 degrees, not quite a full turn. One step is about 23.6
        // degrees, so the second point is at about 106.4.
        const float a = (130.0f - 330.0f * t) * 3.14159265f / 180.0f; // clockwise: back, down, forward
        // The radius shrinks from 21 to 8 while the angle turns, which makes a spiral and not a
        // ring. At i = 1 and scale 1 it is about 20.1.
        const float r = scale * (21.0f - 13.0f * t);
        const Vec2 at = centre + Vec2{r * std::cos(a), r * std::sin(a)};
        // The first pass has no earlier point to join to, so it just records its position. Without
        // this test a piece would be drawn from the corner of the canvas to the horn.
        if (i > 0) {
            // The thickness goes from nearly 7.5 at the root to 3 at the tip, and the capsule
            // narrows by another tenth within a piece. Later pieces are painted over earlier ones,
            // so the tip lies on top.
            const float thick = scale * (7.5f - 4.5f * t);
            p.part(PaintShape::capsule(previous, at, thick, thick * 0.9f), horn,
                   {kOutline, 2.0f, 0.15f, 0.0f});
            // The ridge is a short diagonal stroke through the middle of the piece. Its length
            // depends on the thickness, so the ridges shorten along with the horn.
            p.fill(PaintShape::capsule(Vec2::lerp(previous, at, 0.5f) + Vec2{0.6f, 0.6f} * thick,
                                       Vec2::lerp(previous, at, 0.5f) - Vec2{0.6f, 0.6f} * thick, 0.7f, 0.7f),
                   darker(horn, 0.35f)); // a ridge
        }
        // Has to run on the first pass too, because the second one joins to it.
        previous = at;
    }
}

/// A yeti: the fur beast, and the horned one with ram's horns in icy white fur.
void yetiParts(const char* kind, Color fur, bool horned) {
    const std::string k = kind;
    // Horns need room above and behind: the canvas grows that way, the chin pivot stays put.
    const int headW = horned ? 84 : 62;
    const int headH = horned ? 74 : 58;
    // The pivot is kept at (37.2, 7) pixels for both sizes. The face is drawn at the same points
    // too, so both beasts can share kFurbeastParts and kFurbeastEyes.
    sprite(k + "/head", headW, headH, {37.2f / static_cast<float>(headW), 7.0f / static_cast<float>(headH)},
           [fur, horned](Painter& p) {
               // The far horn is smaller and darker and goes before the head, which then covers
               // part of it. The near one is painted at the very end, over ear and fur.
               if (horned)
                   ramHorn(p, {54, 36}, 0.8f, darker(Color::hex(0xc9b48a), 0.2f)); // the far horn
               p.part(PaintShape::polygon({{40, 38}, {48, 57}, {54, 36}}), darker(fur, 0.2f), kPart);
               const PaintShape head = PaintShape::blob(
                   {{3, 18}, {14, 28}, {22, 42}, {40, 46}, {54, 36}, {54, 14}, {38, 4}, {14, 8}});
               p.part(head, fur, kPart);
               p.fill(PaintShape::blob({{3, 17}, {16, 22}, {28, 16}, {24, 8}, {10, 9}}), lighter(fur, 0.3f));
               p.fill(PaintShape::circle({5, 19}, 3.4f), kOutline);
               p.fill(PaintShape::capsule({8, 11}, {26, 10}, 1.4f, 1.4f), kOutline);
               teeth(p, {10, 11}, {24, 11}, 4, 3.2f);
               // Measured from the pivot at (37.2, 7), this point is (-9.2, 21), the entry in
               // kFurbeastEyes.
               eye(p, {28, 28}, 4.4f, false, Color::hex(0xc2501d));
               p.fill(PaintShape::capsule({21, 35}, {33, 32}, 2.0f, 1.6f), darker(fur, 0.55f));
               // Shaggy tufts on the crown and cheek.
               p.part(PaintShape::polygon({{30, 44}, {36, 52}, {40, 45}, {46, 50}, {48, 41}}),
                      darker(fur, 0.15f), kPart);
               if (horned)
                   ramHorn(p, {48, 32}, 1.0f, Color::hex(0xc9b48a));
           });
    sprite(k + "/torso", 52, 56, {0.5f, 0.06f}, [fur](Painter& p) {
        const PaintShape body =
            PaintShape::blob({{8, 4}, {44, 4}, {50, 26}, {44, 50}, {26, 54}, {8, 48}, {3, 26}});
        p.part(body, fur, kPart);
        p.fill(PaintShape::blob({{12, 10}, {28, 8}, {30, 30}, {22, 44}, {12, 38}}), lighter(fur, 0.25f));
        // The shorts are painted last, over the fur and the pale belly patch, and cover the body's
        // lower edge.
        p.part(PaintShape::roundRect({6, 2}, {46, 10}, 3), Color::hex(0x4a3a5e), kPart); // ragged shorts
    });
    auto arm = [](Color c) {
        return [c](Painter& p) {
            limb(p, {10, 44}, {10, 14}, 8.0f, 6.5f, c, kPart);
            p.part(PaintShape::circle({10, 9}, 7.0f), darker(c, 0.1f), kPart);
            // Three claws, 4 pixels apart, starting at x 5, 9 and 13 and leaning 2 pixels forward.
            // The casts are needed because an int variable may not be narrowed to float inside
            // braces.
            for (int i = 0; i < 3; ++i)
                p.fill(PaintShape::capsule({static_cast<float>(5 + i * 4), 4},
                                           {static_cast<float>(3 + i * 4), -1}, 1.4f, 0.6f),
                       Color::hex(0xefe8d8));
        };
    };
    sprite(k + "/armFront", 20, 50, {0.5f, 0.88f}, arm(fur));
    sprite(k + "/armBack", 20, 50, {0.5f, 0.88f}, arm(darker(fur, 0.25f)));
    auto leg = [](Color c) {
        return [c](Painter& p) {
            limb(p, {13, 38}, {15, 18}, 9.0f, 6.0f, c, kPart);
            limb(p, {15, 18}, {10, 6}, 5.0f, 4.5f, c, kPart);
            p.part(PaintShape::ellipse({8, 5}, 8, 4), darker(c, 0.3f), kPart);
        };
    };
    sprite(k + "/legFront", 26, 44, {0.5f, 0.88f}, leg(fur));
    sprite(k + "/legBack", 26, 44, {0.5f, 0.88f}, leg(darker(fur, 0.25f)));
}

void furbeastParts() {
    // Both yetis go through the same function. The flag changes the head's canvas and adds the
    // horns, while the body, arms and legs differ just in fur colour.
    yetiParts("furbeast", kBeast, false);
}
void hornFurbeastParts() {
    yetiParts("hornfurbeast", Color::hex(0xcfdcec), true);
}

void badduckParts() {
    // The pivot is at (33.6, 5), right of the canvas's middle, because the bill takes up the left
    // side.
    sprite("badduck/head", 56, 50, {0.6f, 0.1f}, [](Painter& p) {
        p.part(PaintShape::circle({32, 26}, 18), Color::hex(0xf2f0e8), kPart);
        // A big orange bill, set in a scowl.
        p.part(PaintShape::blob({{2, 20}, {8, 26}, {20, 27}, {22, 16}, {8, 14}}), kHellBright, kPart);
        p.fill(PaintShape::capsule({5, 20}, {20, 21}, 0.9f, 0.9f), darker(kHellBright, 0.4f));
        // The only eye listed for this bird: (26, 31) less the pivot gives (-7.6, 26), as in
        // kBadduckEyes.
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
    // The wings are registered as armFront and armBack, because the duck's parts list has arms
    // where the flying kinds also have wing parts.
    auto wing = [](Color c) {
        return [c](Painter& p) {
            p.part(PaintShape::blob({{6, 30}, {20, 32}, {24, 20}, {18, 6}, {8, 10}}), c, kPart);
            p.fill(PaintShape::capsule({10, 14}, {18, 24}, 0.9f, 0.9f), darker(c, 0.2f));
        };
    };
    sprite("badduck/armFront", 28, 36, {0.45f, 0.85f}, wing(Color::hex(0xe4e1d6)));
    sprite("badduck/armBack", 28, 36, {0.45f, 0.85f}, wing(Color::hex(0xb9b6ad)));
    // Leg and foot share one colour, the bill's. The foot is a flat shape with its toes reaching
    // forward to x 1, 11 pixels ahead of the ankle.
    auto leg = [](Color c) {
        return [c](Painter& p) {
            limb(p, {12, 26}, {12, 8}, 2.6f, 2.4f, c, kPart);
            p.part(PaintShape::polygon({{1, 2}, {20, 2}, {14, 9}, {8, 9}}), c, kPart);
        };
    };
    sprite("badduck/legFront", 22, 30, {0.55f, 0.88f}, leg(kHellBright));
    sprite("badduck/legBack", 22, 30, {0.55f, 0.88f}, leg(darker(kHellBright, 0.25f)));
}

// ---- Beasts: the greedy eater, all belly and mouth. -----------------------------------------

void greedyEaterParts(const char* kind, Color fur, bool horned) {
    const std::string k = kind;
    // The belly follows the fur colour, so a new variant needs just the one colour.
    const Color belly = lighter(fur, 0.35f);
    // The height is 66 with horns and 54 without, and the pivot is 5 pixels up in both. The horn
    // tips reach about y 64.5. With the chin fixed, the eyes listed in kGreedyeaterEyes fit both
    // variants.
    sprite(k + "/head", 70, horned ? 66 : 54, {0.5f, 5.0f / (horned ? 66.0f : 54.0f)},
           [fur, horned](Painter& p) {
               // The horns go before the head, so the skull covers their roots.
               if (horned) {
                   p.part(PaintShape::capsule({46, 40}, {60, 62}, 6.0f, 1.5f), darker(kBone, 0.15f), kPart);
                   p.part(PaintShape::capsule({26, 42}, {14, 63}, 6.5f, 1.5f), kBone, kPart);
               }
               const PaintShape head = PaintShape::blob(
                   {{4, 22}, {8, 40}, {24, 50}, {46, 50}, {62, 40}, {66, 20}, {56, 6}, {30, 3}, {10, 8}});
               p.part(head, fur, kPart);
               // The mouth takes the whole front of the face: open wide, two rows of teeth, a tongue.
               const PaintShape mouth = PaintShape::ellipse({24, 20}, 20, 13);
               // The mouth's shape grown by 2 pixels is filled first, and the mouth itself goes on
               // top. What is left is a dark lip of even width that follows the mouth if its size
               // changes.
               p.fill(mouth.inflated(2.0f), kOutline);
               p.fill(mouth, Color::hex(0x3a0f1e));
               // The tongue is clipped to the mouth. Its lower edge would otherwise stick out
               // slightly: at x 32 the tongue goes down to about y 7.7 while the mouth ends near y
               // 8.1.
               p.fill(PaintShape::ellipse({26, 12}, 12, 5).intersect(mouth), Color::hex(0xd0586a));
               teeth(p, {7, 32}, {41, 32}, 6, 4.5f);
               // The lower row stands on y 9 with its points up, at x 10, 17, 24, 31 and 38. It is
               // drawn by hand here because the upper row, from the teeth helper, hangs down from
               // y 32.
               for (int i = 0; i < 5; ++i) {
                   const float x = 10.0f + static_cast<float>(i) * 7.0f;
                   p.fill(PaintShape::polygon({{x - 2.2f, 9}, {x + 2.2f, 9}, {x, 14}}), Color::hex(0xf3efd9));
               }
               // Less the pivot at (35, 5), the two eyes are at (-13, 35) and (-1, 36). They lie
               // above the mouth, whose top is at y 33.
               eye(p, {22, 40}, 3.6f, false, Color::hex(0xc2501d));
               eye(p, {34, 41}, 3.0f, false, Color::hex(0xc2501d));
               p.fill(PaintShape::capsule({16, 46}, {28, 44}, 1.6f, 1.3f), darker(fur, 0.55f));
           });
    sprite(k + "/torso", 80, 70, {0.5f, 0.05f}, [fur, belly](Painter& p) {
        p.part(PaintShape::ellipse({40, 35}, 36, 32), fur, kPart);
        // The belly lies left of the body's centre, toward the front, which helps the round shape
        // to face left. Its style has zero for the second value, where the outlined parts have 1
        // or more.
        p.part(PaintShape::ellipse({34, 31}, 24, 23), belly, {kOutline, 0.0f, 0.12f, 0.0f});
        p.fill(PaintShape::capsule({30, 24}, {34, 22}, 1.4f, 1.4f), darker(belly, 0.35f)); // navel
        p.fill(PaintShape::capsule({20, 44}, {44, 48}, 1.0f, 1.0f), darker(belly, 0.15f));
        p.part(PaintShape::polygon({{56, 60}, {62, 68}, {66, 58}, {72, 62}, {72, 50}}), darker(fur, 0.15f),
               kPart);
    });
    auto arm = [](Color c) {
        return [c](Painter& p) {
            limb(p, {10, 32}, {10, 12}, 7.0f, 6.0f, c, kPart);
            p.part(PaintShape::circle({10, 8}, 6.5f), darker(c, 0.1f), kPart);
            for (int i = 0; i < 3; ++i)
                p.fill(PaintShape::capsule({static_cast<float>(6 + i * 4), 3},
                                           {static_cast<float>(4 + i * 4), -1}, 1.3f, 0.6f),
                       Color::hex(0xefe8d8));
        };
    };
    sprite(k + "/armFront", 20, 38, {0.5f, 0.85f}, arm(fur));
    sprite(k + "/armBack", 20, 38, {0.5f, 0.85f}, arm(darker(fur, 0.25f)));
    // The legs are short and thick, with a hip 28 pixels above the canvas's bottom, so they carry
    // the wide belly close to the ground.
    auto leg = [](Color c) {
        return [c](Painter& p) {
            limb(p, {14, 28}, {14, 10}, 10.0f, 8.0f, c, kPart);
            p.part(PaintShape::ellipse({11, 6}, 11, 5), darker(c, 0.3f), kPart);
        };
    };
    sprite(k + "/legFront", 28, 34, {0.5f, 0.85f}, leg(fur));
    sprite(k + "/legBack", 28, 34, {0.5f, 0.85f}, leg(darker(fur, 0.25f)));
}

void greedyeaterParts() {
    greedyEaterParts("greedyeater", Color::hex(0xb07a4a), false);
}
void hornedGreedyeaterParts() {
    greedyEaterParts("hornedgreedyeater", Color::hex(0x9a5a3e), true);
}

// ---- Beasts: the greiveling, a grey gremlin with a lit fuse, and its king on a powder barrel. --

void paintGremlinHead(Painter& p, bool king) {
    const Color grey = kBeastGrey;
    // Big bat ears, the back one first.
    p.part(PaintShape::polygon({{34, 30}, {58, 44}, {44, 22}}), darker(grey, 0.25f), kPart);
    // Painted between the ears: the far ear is already there and its root is hidden, while the
    // near ear comes next and lies over the head.
    p.part(PaintShape::ellipse({24, 22}, 18, 16), grey, kPart);
    p.part(PaintShape::polygon({{14, 30}, {0, 46}, {22, 34}}), grey, kPart);
    p.fill(PaintShape::polygon({{12, 32}, {4, 42}, {18, 34}}), Color::hex(0xc98a9a));
    eye(p, {14, 24}, 5.0f, false, Color::hex(0xd9a400));
    eye(p, {27, 25}, 4.2f, false, Color::hex(0xd9a400));
    p.fill(PaintShape::capsule({8, 31}, {20, 28}, 1.6f, 1.4f), kOutline); // wicked brow
    // A wide grin from ear to ear.
    p.fill(PaintShape::capsule({6, 14}, {30, 12}, 2.4f, 2.0f), Color::hex(0x2a1020));
    teeth(p, {8, 15}, {28, 13}, 5, 2.6f);
    // A crown or a fuse, not both: the king's branch returns before the fuse is drawn. His fuse is
    // on the barrel instead, in gremlinParts.
    if (king) {
        // A gold crown set crooked on the bald head.
        p.part(PaintShape::polygon({{14, 36}, {36, 36}, {40, 52}, {33, 44}, {26, 54}, {20, 44}, {12, 51}}),
               kCoin, {kOutline, 2.0f, 0.15f, 0.4f});
        p.fill(PaintShape::circle({26, 40}, 2.2f), kBlood);
        return;
    }
    // The fuse sticks out of its skull, lit.
    p.part(PaintShape::capsule({30, 36}, {36, 48}, 2.2f, 1.6f), Color::hex(0xd8c8a0),
           {kOutline, 1.5f, 0.1f, 0.0f});
    // The glow is painted before the spark, so the bright core stays sharp on top of the soft
    // light.
    p.glow({37, 50}, 9, kFlashEdge.withAlpha(0.8f));
    p.fill(PaintShape::circle({37, 50}, 2.6f), kFlashCore);
}

// The king and the common gremlin share the head's canvas, the arms and the legs. The torso
// differs, 60 by 72 for the barrel against 34 by 34, and so each has its own parts list.
void gremlinParts(const char* kind, bool king) {
    const std::string k = kind;
    const Color grey = kBeastGrey;
    sprite(k + "/head", 60, 56, {0.45f, 0.1f}, [king](Painter& p) { paintGremlinHead(p, king); });
    if (king) {
        // The king sits in a barrel of powder: the barrel is its body, the fuse trailing from the bung.
        sprite(k + "/torso", 60, 72, {0.5f, 0.03f}, [grey](Painter& p) {
            // The belly goes first and reaches down to y 50. The barrel, which rises to y 54, is
            // painted over it, so the king appears to sit inside.
            p.part(PaintShape::roundRect({16, 50}, {44, 70}, 8), grey, kPart); // the king's belly
            const Color wood = Color::hex(0x8a5a2e);
            p.part(
                PaintShape::ellipse({30, 28}, 26, 26).intersect(PaintShape::roundRect({0, 2}, {60, 56}, 4)),
                wood, kPart);
            for (float y : {10.0f, 44.0f})
                p.part(PaintShape::roundRect({4, y - 3}, {56, y + 3}, 2), kMetalDark,
                       {kOutline, 1.5f, 0.1f, 0.3f});
            for (float x : {18.0f, 30.0f, 42.0f})
                p.fill(PaintShape::capsule({x, 14}, {x, 40}, 0.8f, 0.8f), darker(wood, 0.3f));
            p.fill(PaintShape::roundRect({20, 22}, {40, 32}, 2), Color::hex(0xf3efe4));
            p.fill(PaintShape::capsule({23, 27}, {37, 27}, 1.3f, 1.3f), kOutline); // the powder mark
            // The barrel's fuse in three layers: light, cord, spark. The cord ends at (56, 58),
            // the centre of the other two.
            p.glow({56, 58}, 8, kFlashEdge.withAlpha(0.8f));
            p.fill(PaintShape::capsule({50, 44}, {56, 58}, 1.3f, 1.3f), Color::hex(0xd8c8a0));
            p.fill(PaintShape::circle({56, 58}, 2.0f), kFlashCore);
        });
    } else {
        sprite(k + "/torso", 34, 34, {0.5f, 0.08f}, [grey](Painter& p) {
            p.part(PaintShape::blob({{6, 4}, {28, 4}, {31, 18}, {24, 32}, {10, 32}, {3, 18}}), grey, kPart);
            p.fill(PaintShape::ellipse({15, 16}, 7, 9), lighter(grey, 0.3f)); // pale belly
            p.part(PaintShape::roundRect({4, 2}, {30, 8}, 2), Color::hex(0x4a3a5e), kPart);
        });
    }
    auto arm = [](Color c) {
        return [c](Painter& p) {
            limb(p, {7, 28}, {7, 8}, 4.0f, 3.5f, c, kPart);
            p.part(PaintShape::circle({7, 6}, 4.0f), darker(c, 0.1f), kPart);
        };
    };
    sprite(k + "/armFront", 14, 32, {0.5f, 0.87f}, arm(grey));
    sprite(k + "/armBack", 14, 32, {0.5f, 0.87f}, arm(darker(grey, 0.25f)));
    // The king uses these legs as well. His parts list hangs them from the barrel's rim and turns
    // the front one by 40 degrees, so no separate drawing is needed.
    auto leg = [](Color c) {
        return [c](Painter& p) {
            limb(p, {9, 24}, {9, 8}, 4.5f, 3.8f, c, kPart);
            p.part(PaintShape::polygon({{0, 2}, {16, 2}, {14, 8}, {4, 8}}), darker(c, 0.3f), kPart);
        };
    };
    sprite(k + "/legFront", 18, 28, {0.5f, 0.87f}, leg(grey));
    sprite(k + "/legBack", 18, 28, {0.5f, 0.87f}, leg(darker(grey, 0.25f)));
}

void greivelingParts() {
    gremlinParts("greiveling", false);
}
void grievelingKingParts() {
    gremlinParts("grievelingking", true);
}

// ---- The pumpkin with a grudge (a hopper: no legs). ------------------------------------------

void pumpkinParts() {
    sprite("pumpkin/torso", 70, 60, {0.5f, 0.05f}, [](Painter& p) {
        // Three overlapping lobes, about x 6 to 38, 32 to 64 and 17 to 53, joined into one body.
        // The grooves painted after it bring back the look of separate ribs without outlines
        // between them.
        const PaintShape body = PaintShape::ellipse({22, 27}, 16, 24)
                                    .unite(PaintShape::ellipse({48, 27}, 16, 24), 6.0f)
                                    .unite(PaintShape::ellipse({35, 28}, 18, 26), 6.0f);
        p.part(body, kPumpkin, kPart);
        p.fill(PaintShape::capsule({35, 50}, {35, 8}, 1.2f, 1.2f), darker(kPumpkin, 0.3f));
        p.fill(PaintShape::capsule({22, 46}, {20, 10}, 1.0f, 1.0f), darker(kPumpkin, 0.25f));
        p.fill(PaintShape::capsule({48, 46}, {50, 10}, 1.0f, 1.0f), darker(kPumpkin, 0.25f));
    });
    // Like the soiling's, this head is just a face on an empty canvas. It lies over the torso, at
    // (-4, 24), a little toward the front.
    sprite("pumpkin/head", 60, 44, {0.5f, 0.3f}, [](Painter& p) {
        // The face, carved: it glows from inside.
        p.glow({26, 20}, 26, kGlowEye.withAlpha(0.35f));
        p.fill(PaintShape::polygon({{8, 22}, {18, 30}, {22, 20}}), Color::hex(0x2a1408));
        p.fill(PaintShape::polygon({{30, 20}, {34, 30}, {44, 22}}), Color::hex(0x2a1408));
        // The glowing triangles are drawn inside the dark ones, so a dark edge remains, as if the
        // rind had been cut through. The mouth gets the same edge by growing its shape by 1.5
        // pixels.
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
    // The arms are vines that taper to a leaf. The lighter leaf is painted last, over the vine's
    // end.
    auto vine = [](Color c) {
        return [c](Painter& p) {
            p.part(PaintShape::capsule({8, 30}, {6, 6}, 3.5f, 2.5f), c, kPart);
            p.part(PaintShape::ellipse({6, 5}, 5, 3.5f), lighter(c, 0.1f), kPart);
        };
    };
    sprite("pumpkin/armFront", 16, 34, {0.5f, 0.88f}, vine(Color::hex(0x5a7a2a)));
    sprite("pumpkin/armBack", 16, 34, {0.5f, 0.88f}, vine(Color::hex(0x3f5a1e)));
}

// ---- The nasty lily: a carnivorous flower, rooted where it stands. --------------------------

void lilyParts() {
    // One green for the stalk, the jaws and the leaves. The darker parts are derived from it, so
    // the plant can be recoloured here.
    const Color stem = Color::hex(0x5a7a2a);
    sprite("lily/torso", 44, 66, {0.5f, 0.02f}, [stem](Painter& p) {
        p.part(PaintShape::ellipse({22, 6}, 20, 6), Color::hex(0x4a3322), kPart); // the dug-up earth
        // The stalk starts inside the mound of earth and leans forward to (18, 64). Measured from
        // the pivot, that tip is at about (-4, 63), and the parts table hangs the head at (-4,
        // 60), so it sits on the stalk's end.
        p.part(PaintShape::capsule({22, 8}, {18, 64}, 5.0f, 4.0f), stem, kPart);
        p.fill(PaintShape::capsule({21, 12}, {18, 58}, 1.0f, 1.0f), lighter(stem, 0.35f));
        for (float x : {8.0f, 34.0f})
            p.part(PaintShape::polygon({{x, 4}, {x + 4, 14}, {x + 6, 3}}), darker(stem, 0.2f),
                   kPart); // thorns
    });
    sprite("lily/head", 66, 58, {0.55f, 0.12f}, [stem](Painter& p) {
        // Petals flare behind the maw.
        const Vec2 c{40, 30};
        for (int i = 0; i < 6; ++i) {
            // The petals stand at 20, 80, 140, 200, 260 and 320 degrees. Each is drawn straight
            // above the centre and then turned about it, and even and odd ones alternate in
            // colour.
            const float a = 60.0f * static_cast<float>(i) + 20.0f;
            p.part(PaintShape::ellipse(c + Vec2{0, 17}, 8, 13).rotated(a, c), i % 2 ? kHell : kHellBright,
                   kPart);
        }
        // The trap: two green jaws open toward the target, lined with teeth, pink inside.
        p.fill(PaintShape::ellipse({24, 28}, 22, 15), kOutline);
        // Two pixels smaller each way than the dark ellipse beneath it, which leaves a rim around
        // the mouth. The dark throat goes inside this one.
        p.fill(PaintShape::ellipse({24, 28}, 20, 13), Color::hex(0xd0586a));
        p.fill(PaintShape::ellipse({22, 28}, 13, 5), Color::hex(0x5a0f2a));
        // The upper teeth are painted before the jaw that follows, so the jaw covers their roots
        // and just the points hang into the mouth.
        teeth(p, {6, 38}, {38, 40}, 6, 4.5f);
        p.part(PaintShape::blob({{2, 38}, {14, 48}, {34, 50}, {50, 40}, {40, 34}, {20, 38}}), stem, kPart);
        p.part(PaintShape::blob({{2, 18}, {18, 15}, {40, 20}, {50, 16}, {36, 6}, {14, 6}}),
               darker(stem, 0.1f), kPart);
        // The lower teeth come after the lower jaw and stand on it, from y 17 to y 22, at x 8 to
        // 36 in steps of 7.
        for (int i = 0; i < 5; ++i) {
            const float x = 8.0f + static_cast<float>(i) * 7.0f;
            p.fill(PaintShape::polygon({{x - 2.2f, 17}, {x + 2.2f, 17}, {x, 22}}), Color::hex(0xf3efd9));
        }
        // The eye sits on top of the upper jaw. Less the pivot at about (36.3, 7), it gives (-6.3,
        // 40), the entry in kLilyEyes.
        eye(p, {30, 47}, 4.2f, false, kHell);
        p.fill(PaintShape::capsule({22, 52}, {34, 50}, 1.6f, 1.4f), kOutline);
    });
    auto leaf = [](Color c) {
        return [c](Painter& p) {
            p.part(PaintShape::blob({{8, 34}, {14, 24}, {12, 8}, {4, 2}, {2, 16}}), c, kPart);
            p.fill(PaintShape::capsule({8, 32}, {5, 6}, 0.8f, 0.8f), darker(c, 0.3f));
        };
    };
    sprite("lily/armFront", 18, 38, {0.45f, 0.9f}, leaf(stem));
    sprite("lily/armBack", 18, 38, {0.45f, 0.9f}, leaf(darker(stem, 0.25f)));
}

// ---- The ghost bird: a pale crow with a spectre's glow. -------------------------------------

void ghostbirdParts() {
    const Color pale = Color::hex(0xdfe4ee);
    // A style with a rim of dark ghost blue. It is a local, so each painter that uses it has to
    // capture it; the wing helper passes it through both of its lambdas.
    const PartStyle ghost{darker(kSpectre, 0.7f), 2.0f, 0.18f, 0.35f};
    sprite("ghostbird/head", 52, 40, {0.55f, 0.15f}, [pale, ghost](Painter& p) {
        p.glow({28, 20}, 24, kSpectre.withAlpha(0.3f));
        p.part(PaintShape::circle({30, 20}, 14), pale, ghost);
        // A long, hooked beak and a hollow glowing eye.
        p.part(PaintShape::polygon({{18, 24}, {1, 16}, {6, 12}, {18, 12}}), Color::hex(0x8b8796), ghost);
        p.fill(PaintShape::circle({26, 24}, 4.4f), kOutline);
        // The eye is a dark circle with a glowing one inside. This kind has an empty eye list in
        // kFigureKinds, so the light in its eye is the one painted here.
        p.fill(PaintShape::circle({26, 24}, 2.8f), kSpectre);
        p.fill(PaintShape::capsule({20, 30}, {31, 28}, 1.5f, 1.2f), kOutline);
        p.part(PaintShape::polygon({{36, 32}, {44, 38}, {44, 30}}), pale, ghost); // crest
    });
    sprite("ghostbird/torso", 50, 32, {0.4f, 0.2f}, [pale, ghost](Painter& p) {
        // The tail feathers are painted before the body, which covers their root.
        p.part(PaintShape::polygon({{30, 14}, {49, 4}, {48, 12}, {50, 20}}), darker(pale, 0.2f),
               ghost); // tail
        p.part(PaintShape::ellipse({20, 15}, 16, 11), pale, ghost);
        p.fill(PaintShape::ellipse({15, 12}, 8, 5), lighter(pale, 0.5f));
    });
    auto wing = [ghost](Color c) {
        return [c, ghost](Painter& p) {
            const PaintShape w = PaintShape::polygon(
                {{4, 6}, {12, 44}, {20, 36}, {26, 46}, {32, 36}, {40, 44}, {44, 30}, {52, 34}, {52, 10}});
            p.part(w, c, ghost);
            // The ribs fan out from (8, 8), close to the wing's pivot at about (5.6, 6), and so
            // stay joined to the shoulder while the wing beats.
            for (float x : {14.0f, 26.0f, 40.0f})
                p.fill(PaintShape::capsule({8, 8}, {x, 38}, 0.9f, 0.9f), darker(c, 0.2f));
        };
    };
    sprite("ghostbird/wingFront", 56, 50, {0.1f, 0.12f}, wing(pale.withAlpha(0.95f)));
    sprite("ghostbird/wingBack", 56, 50, {0.1f, 0.12f}, wing(darker(pale, 0.3f).withAlpha(0.9f)));
    // The talons take the arm names in the parts list, since the bird has no leg parts. They hang
    // from a hip at y 14 of an 18 pixel canvas.
    auto talon = [](Color c) {
        return [c](Painter& p) {
            limb(p, {6, 14}, {6, 6}, 2.2f, 2.0f, c, kPart);
            p.part(PaintShape::polygon({{0, 2}, {12, 2}, {8, 6}, {4, 6}}), c, kPart);
        };
    };
    sprite("ghostbird/armFront", 12, 18, {0.5f, 0.8f}, talon(Color::hex(0x8b8796)));
    sprite("ghostbird/armBack", 12, 18, {0.5f, 0.8f}, talon(darker(Color::hex(0x8b8796), 0.25f)));
}

// ---- The fle: a tiny flea on two big jumping legs. -------------------------------------------

void fleParts() {
    const Color shell = Color::hex(0x6a3f2a);
    sprite("fle/torso", 48, 34, {0.5f, 0.2f}, [shell](Painter& p) {
        p.part(PaintShape::ellipse({26, 17}, 20, 14), shell, kPart);
        for (float x : {18.0f, 26.0f, 34.0f}) // the shell's plates
            p.fill(PaintShape::capsule({x, 5}, {x + 3, 29}, 0.9f, 0.9f), darker(shell, 0.35f));
        p.fill(PaintShape::ellipse({20, 23}, 6, 3), lighter(shell, 0.5f).withAlpha(0.8f)); // gloss
    });
    sprite("fle/head", 34, 28, {0.6f, 0.3f}, [shell](Painter& p) {
        // The sucker goes before the round head, which hides its thick end. The feeler goes after,
        // so it lies on top.
        p.part(PaintShape::capsule({14, 12}, {1, 4}, 2.0f, 1.0f), darker(shell, 0.2f), kPart); // the sucker
        p.part(PaintShape::circle({20, 14}, 11), lighter(shell, 0.1f), kPart);
        p.part(PaintShape::capsule({22, 22}, {30, 27}, 1.2f, 0.8f), darker(shell, 0.2f),
               {kOutline, 1.5f, 0.0f, 0.0f}); // feeler
        eye(p, {16, 16}, 4.4f, false, kBlood);
        p.fill(PaintShape::capsule({11, 21}, {21, 20}, 1.4f, 1.2f), kOutline);
    });
    // The hind legs, folded to spring: thigh up, shin down to a hooked foot.
    auto leg = [](Color c) {
        return [c](Painter& p) {
            // The thigh climbs from the hip at (8, 22) to a knee at (18, 30), higher than the hip,
            // and the shin drops to (14, 4). The pivot of 0.33 and 0.61 lies on the hip, so the
            // whole folded leg turns there.
            limb(p, {8, 22}, {18, 30}, 4.5f, 3.5f, c, kPart);
            limb(p, {18, 30}, {14, 4}, 3.0f, 2.0f, c, kPart);
            p.part(PaintShape::polygon({{14, 2}, {4, 2}, {8, 6}}), darker(c, 0.3f),
                   {kOutline, 1.5f, 0.0f, 0.0f});
        };
    };
    // The jumping legs are registered as arms, the names used in kFleParts. The far leg has the
    // same shape in a darker shade.
    sprite("fle/armFront", 24, 36, {0.33f, 0.61f}, leg(shell));
    sprite("fle/armBack", 24, 36, {0.33f, 0.61f}, leg(darker(shell, 0.3f)));
}

// ---- The stink seeker: a green gas bag on two thin legs, ready to burst. -------------------

void stinkseekerParts() {
    const Color gas = Color::hex(0x8fbf4a);
    sprite("stinkseeker/torso", 60, 56, {0.5f, 0.06f}, [gas](Painter& p) {
        // A faint green haze behind the body. It is painted first, so the skin stays solid in
        // front of it.
        p.glow({30, 30}, 30, Color::hex(0xb5e06a, 0.3f));
        p.part(PaintShape::ellipse({30, 30}, 26, 25), gas, kPart);
        p.fill(PaintShape::ellipse({22, 38}, 9, 6), lighter(gas, 0.5f).withAlpha(0.8f));
        for (const Vec2 at : {Vec2{40, 20}, Vec2{18, 16}, Vec2{36, 40}}) // patches
            p.fill(PaintShape::circle(at, 3.2f), darker(gas, 0.25f));
        // The knot closes the bag at the bottom, around the pivot at about y 3.4, and is painted
        // last to cover the body's lower edge.
        p.part(PaintShape::capsule({10, 4}, {50, 4}, 3.0f, 3.0f), Color::hex(0x5a4a2a), kPart); // tied off
    });
    sprite("stinkseeker/head", 46, 42, {0.5f, 0.15f}, [gas](Painter& p) {
        p.part(PaintShape::ellipse({23, 20}, 20, 16), lighter(gas, 0.1f), kPart);
        // A valve on top, hissing.
        p.part(PaintShape::roundRect({26, 32}, {34, 40}, 2), kMetal, kPart);
        // The puff of gas sits on the valve's upper end at y 40 and is partly see-through, so the
        // metal's edge remains visible beneath it.
        p.fill(PaintShape::circle({30, 41}, 2.0f), Color::hex(0xd8f0a0, 0.7f));
        eye(p, {14, 22}, 4.0f, false, Color::hex(0x4f6b1e));
        eye(p, {26, 23}, 3.4f, false, Color::hex(0x4f6b1e));
        p.fill(PaintShape::capsule({8, 11}, {24, 9}, 2.2f, 1.6f), Color::hex(0x2a1020)); // grimace
        teeth(p, {10, 12}, {22, 10}, 3, 2.4f);
    });
    // A thin arm with a small round hand. The table turns the front one by -40 degrees, while the
    // back one hangs straight.
    auto arm = [](Color c) {
        return [c](Painter& p) {
            limb(p, {6, 24}, {6, 8}, 3.0f, 2.6f, c, kPart);
            p.part(PaintShape::circle({6, 6}, 3.4f), darker(c, 0.1f), kPart);
        };
    };
    sprite("stinkseeker/armFront", 12, 28, {0.5f, 0.86f}, arm(gas));
    sprite("stinkseeker/armBack", 12, 28, {0.5f, 0.86f}, arm(darker(gas, 0.25f)));
    auto leg = [](Color c) {
        return [c](Painter& p) {
            limb(p, {10, 30}, {10, 8}, 3.0f, 2.6f, c, kPart);
            p.part(PaintShape::roundRect({1, 2}, {17, 8}, 3.0f), Color::hex(0x3a2f2a), kPart);
        };
    };
    sprite("stinkseeker/legFront", 20, 34, {0.5f, 0.88f}, leg(Color::hex(0x4d6b34)));
    sprite("stinkseeker/legBack", 20, 34, {0.5f, 0.88f}, leg(darker(Color::hex(0x4d6b34), 0.25f)));
}

// ---- The nightmare: a horse-skull demon with a burning mane. --------------------------------

void nightmareParts() {
    const Color hide = Color::hex(0x4a1e2a);
    // The pivot is well to the right, at about x 46, under the back of the skull. The muzzle takes
    // up the left half of the canvas, so the head nods about the neck and not about its middle.
    sprite("nightmare/head", 74, 60, {0.62f, 0.12f}, [](Painter& p) {
        // The burning mane behind the skull.
        p.glow({58, 30}, 24, kHellBright.withAlpha(0.5f));
        p.part(
            PaintShape::polygon(
                {{46, 46}, {56, 58}, {58, 46}, {68, 54}, {66, 38}, {73, 34}, {64, 24}, {70, 12}, {56, 14}}),
            kHell, kPart);
        p.fill(PaintShape::polygon({{54, 42}, {60, 50}, {62, 40}, {66, 36}, {60, 28}, {64, 18}, {56, 20}}),
               kHellBright);
        // A long horse's skull, muzzle forward.
        const PaintShape skull = PaintShape::blob(
            {{2, 16}, {6, 26}, {24, 30}, {38, 44}, {54, 46}, {62, 34}, {58, 16}, {44, 8}, {24, 6}, {6, 8}});
        // The skull is painted over the mane, whose inner flames would otherwise cover the back of
        // the head.
        p.part(skull, kBone, kPart);
        p.fill(PaintShape::capsule({10, 24}, {36, 34}, 1.0f, 1.0f),
               darker(kBone, 0.25f));                                         // bridge of the nose
        p.fill(PaintShape::ellipse({7, 20}, 2.6f, 1.6f), kOutline);           // nostril
        p.fill(PaintShape::capsule({4, 11}, {36, 12}, 1.2f, 1.2f), kOutline); // jaw line
        teeth(p, {6, 12}, {32, 13}, 6, 3.2f);
        // The socket is a dark ellipse larger than the eye, and the eye sits one pixel forward in
        // it, so darkness shows around it.
        p.fill(PaintShape::ellipse({44, 32}, 7, 6), kOutline); // eye socket
        eye(p, {43, 32}, 3.4f, true);
        // Two horns sweep back over the mane.
        p.part(PaintShape::capsule({46, 42}, {62, 58}, 5.0f, 1.5f), Color::hex(0x2a1a22), kPart);
    });
    sprite("nightmare/torso", 50, 54, {0.5f, 0.06f}, [hide](Painter& p) {
        p.part(PaintShape::blob({{8, 4}, {40, 4}, {46, 26}, {42, 48}, {24, 52}, {6, 46}, {3, 24}}), hide,
               kPart);
        // Cracks glowing with the fire inside.
        p.fill(PaintShape::capsule({14, 40}, {20, 26}, 1.4f, 1.0f), kHellBright);
        // This crack begins at (20, 26), where the one before it ended, so the two read as one
        // bent line that grows thinner.
        p.fill(PaintShape::capsule({20, 26}, {16, 14}, 1.2f, 0.8f), kHellBright);
        p.fill(PaintShape::capsule({30, 44}, {34, 30}, 1.2f, 0.8f), kHellBright);
        p.fill(PaintShape::polygon({{8, 46}, {16, 52}, {24, 46}, {32, 52}, {40, 46}, {40, 50}, {8, 50}}),
               kBone); // a collar of teeth
    });
    // It has the same canvas and pivot as the hellfox's tail, with the root at the left. The flame
    // is painted after the thin tail and covers its end.
    sprite("nightmare/tail", 50, 40, {0.1f, 0.3f}, [hide](Painter& p) {
        p.glow({40, 28}, 14, kHellBright.withAlpha(0.6f));
        p.part(PaintShape::capsule({6, 12}, {36, 24}, 4.0f, 2.0f), hide, kPart);
        p.part(PaintShape::polygon({{34, 18}, {46, 36}, {40, 22}, {48, 24}}), kHellBright, kPart);
    });
    auto arm = [](Color c) {
        return [c](Painter& p) {
            limb(p, {9, 38}, {9, 12}, 6.5f, 5.0f, c, kPart);
            p.part(PaintShape::circle({9, 8}, 5.5f), darker(c, 0.1f), kPart);
            for (int i = 0; i < 3; ++i)
                p.fill(PaintShape::capsule({static_cast<float>(5 + i * 4), 4},
                                           {static_cast<float>(3 + i * 4), -1}, 1.4f, 0.6f),
                       kBone);
        };
    };
    sprite("nightmare/armFront", 18, 44, {0.5f, 0.86f}, arm(hide));
    sprite("nightmare/armBack", 18, 44, {0.5f, 0.86f}, arm(darker(hide, 0.3f)));
    // Hind legs bent like a horse's, ending in hooves.
    auto leg = [](Color c) {
        return [c](Painter& p) {
            // The two pieces meet at (14, 20), behind both hip and hoof, which gives the horse's
            // backward joint. The hoof is painted last, over the lower end.
            limb(p, {11, 38}, {14, 20}, 7.5f, 5.0f, c, kPart);
            limb(p, {14, 20}, {10, 8}, 4.5f, 4.0f, c, kPart);
            p.part(PaintShape::roundRect({3, 1}, {17, 8}, 2.0f), Color::hex(0x1e1418), kPart);
        };
    };
    sprite("nightmare/legFront", 22, 42, {0.5f, 0.9f}, leg(hide));
    sprite("nightmare/legBack", 22, 42, {0.5f, 0.9f}, leg(darker(hide, 0.3f)));
}

// ---- The flying witch: a teal witch riding side-saddle on her broom. ------------------------

void flyingWitchParts() {
    const Color robe = Color::hex(0x1f5f6a);
    const Color hat = Color::hex(0x2f9aa6);
    // Reuses the witch's head with the same canvas and pivot, so kWitchEyes holds for this kind as
    // well. The robe's colour serves as the brim and band.
    sprite("flyingwitch/head", 64, 80, {0.5f, 0.08f},
           [hat, robe](Painter& p) { paintWitchHead(p, hat, robe); });
    // The broom runs the whole length under her: handle forward, bristles trailing behind.
    sprite("flyingwitch/torso", 110, 60, {0.45f, 0.2f}, [robe](Painter& p) {
        const Color wood = Color::hex(0x8a5a2e);
        const Color straw = Color::hex(0xd8b45a);
        p.part(PaintShape::polygon({{76, 14}, {108, 2}, {106, 12}, {109, 22}, {104, 30}, {76, 20}}), straw,
               kPart);
        for (float y : {8.0f, 14.0f, 20.0f, 26.0f})
            p.fill(PaintShape::capsule({80, 16}, {104, y}, 0.7f, 0.7f), darker(straw, 0.3f));
        p.part(PaintShape::roundRect({72, 12}, {80, 22}, 2.0f), Color::hex(0xa0342a), kPart); // the binding
        // The stick goes over the binding and under the robe. It has to be painted before the
        // seat, or the rider would appear to sit behind her broom.
        p.part(PaintShape::capsule({2, 20}, {76, 16}, 2.6f, 3.0f), wood, kPart);
        // Seated on it: the robe bunched over the stick.
        const PaintShape seat =
            PaintShape::blob({{34, 14}, {30, 34}, {38, 56}, {62, 56}, {66, 34}, {62, 14}});
        p.part(seat, robe, kPart);
        p.fill(PaintShape::polygon({{40, 54}, {58, 54}, {49, 44}}), lighter(robe, 0.35f));
        p.fill(PaintShape::roundRect({36, 30}, {62, 34}, 1.5f), Color::hex(0x3a2356));
    });
    // Her cape streams out behind her.
    sprite("flyingwitch/tail", 50, 40, {0.08f, 0.8f}, [robe](Painter& p) {
        // The cape is joined at its left edge, near the pivot at (4, 32), and streams to the
        // right, away from the direction of flight.
        p.part(PaintShape::polygon({{2, 34}, {48, 26}, {40, 18}, {48, 10}, {30, 12}, {4, 24}}),
               darker(robe, 0.3f), kPart);
    });
    auto arm = [](Color c) {
        return [c](Painter& p) {
            limb(p, {8, 36}, {8, 12}, 6.0f, 6.5f, c, kPart);
            p.part(PaintShape::circle({8, 7}, 4.5f), Color::hex(0x9fd18b), kPart);
        };
    };
    sprite("flyingwitch/armFront", 16, 42, {0.5f, 0.86f}, arm(lighter(robe, 0.15f)));
    sprite("flyingwitch/armBack", 16, 42, {0.5f, 0.86f}, arm(darker(robe, 0.3f)));
    // Striped stockings dangling off the broom, pointed boots.
    auto leg = [](Color boot) {
        return [boot](Painter& p) {
            // The stocking is a plain pale limb, and the red stripes are laid across it at y 14,
            // 20 and 26. They are 6 pixels apart, and the boot covers what is below y 9.
            limb(p, {9, 30}, {9, 9}, 4.0f, 3.5f, Color::hex(0xe8e0d0), kPart);
            for (float y : {14.0f, 20.0f, 26.0f})
                p.fill(PaintShape::capsule({5, y}, {13, y}, 1.2f, 1.2f), Color::hex(0xb0303a));
            p.part(PaintShape::polygon({{2, 2}, {16, 2}, {16, 9}, {6, 9}, {0, 14}}), boot, kPart);
        };
    };
    sprite("flyingwitch/legFront", 18, 34, {0.5f, 0.88f}, leg(Color::hex(0x2a2238)));
    sprite("flyingwitch/legBack", 18, 34, {0.5f, 0.88f}, leg(Color::hex(0x1e1828)));
}

// ---- The old witch: bent double over a crooked staff, under an enormous hat. ----------------

void oldWitchParts() {
    const Color skin = Color::hex(0xa8b88a);
    const Color cloak = Color::hex(0x2b1f3a);
    const Color hat = Color::hex(0x3a2a4e);
    // The canvas is large because of the hat, which reaches x 108 and y 96. The pivot fractions
    // are small to keep the chin low on the left, at about (35.2, 7.7).
    sprite("oldwitch/head", 110, 110, {0.32f, 0.07f}, [skin, hat](Painter& p) {
        // Wild white hair out from under the hat.
        p.part(PaintShape::blob({{30, 12}, {52, 6}, {62, 22}, {58, 40}, {36, 42}}), Color::hex(0xe4e2ea),
               kPart);
        // Nose and chin are united with the face, so there is one outline around the whole
        // profile. The nose reaches x 2, which is 17 pixels in front of the round face's edge at x
        // 19.
        const PaintShape face =
            PaintShape::ellipse({34, 26}, 15, 17)
                .unite(PaintShape::polygon({{22, 30}, {2, 16}, {6, 12}, {22, 20}}), 2.0f) // nose
                .unite(PaintShape::ellipse({26, 8}, 7, 6), 3.0f);                         // chin
        p.part(face, skin, kPart);
        p.fill(PaintShape::circle({8, 15}, 2.4f), darker(skin, 0.35f)); // wart
        for (float y : {20.0f, 24.0f})
            p.fill(PaintShape::capsule({38, y}, {46, y + 2}, 0.7f, 0.7f), darker(skin, 0.3f)); // wrinkles
        // Less the pivot, this eye is at (-9.2, 23.3), the entry in kOldWitchEyes. The brow above
        // it has the colour of the hair.
        eye(p, {26, 31}, 3.4f, false, Color::hex(0x7a1a2a));
        p.fill(PaintShape::capsule({19, 37}, {31, 35}, 2.0f, 1.5f), Color::hex(0xe4e2ea)); // bushy brow
        p.fill(PaintShape::capsule({16, 14}, {28, 16}, 1.3f, 1.3f), kOutline);             // toothless grin
        // Painted over the grin's dark line, which runs from y 14 to 16 here, so the tooth shows
        // against it.
        p.fill(PaintShape::roundRect({20, 14}, {23, 17}, 0.5f), Color::hex(0xf3efd9));     // the one tooth
        // The hat: a brim wider than she is tall and a cone that bends over twice.
        p.part(PaintShape::ellipse({40, 42}, 40, 7), darker(hat, 0.2f), kPart);
        const PaintShape cone = PaintShape::polygon({{16, 44},
                                                     {64, 44},
                                                     {62, 70},
                                                     {72, 88},
                                                     {96, 96},
                                                     {108, 90},
                                                     {84, 82},
                                                     {70, 66},
                                                     {56, 76},
                                                     {40, 72}});
        // The cone is painted over the brim and its outline bends over to the right, coming back
        // under itself between (108, 90) and (70, 66). The order of the points gives this fold, so
        // they cannot be sorted or swapped.
        p.part(cone, hat, kPart);
        p.fill(PaintShape::polygon({{18, 46}, {63, 46}, {62, 54}, {20, 54}}), Color::hex(0x6a2a3a)); // band
        // The buckle is a gold plate with a smaller square in the band's colour on top, which
        // looks like a hole through which the band shows.
        p.part(PaintShape::roundRect({34, 45}, {44, 55}, 1.5f), kCoin, {kOutline, 1.5f, 0.1f, 0.0f});
        p.fill(PaintShape::roundRect({37, 48}, {41, 52}, 0.5f), Color::hex(0x6a2a3a));
        p.fill(PaintShape::roundRect({46, 60}, {54, 68}, 1.0f), darker(hat, 0.35f)); // a patch
    });
    // Bent forward over a hump, a shawl on the shoulders, the hem ragged.
    sprite("oldwitch/torso", 56, 60, {0.5f, 0.05f}, [cloak](Painter& p) {
        const PaintShape body =
            PaintShape::blob({{8, 2}, {48, 2}, {54, 24}, {50, 48}, {36, 58}, {14, 56}, {4, 40}, {2, 20}});
        p.part(body, cloak, kPart);
        p.fill(PaintShape::polygon({{6, 2}, {12, 9}, {18, 3}, {25, 10}, {32, 3}, {39, 9}, {46, 3}, {50, 2}}),
               darker(cloak, 0.4f));
        p.part(PaintShape::polygon({{4, 44}, {52, 48}, {40, 30}, {28, 38}, {16, 30}}), Color::hex(0x6a2a3a),
               kPart); // the shawl
    });
    // The staff: a gnarled stick taller than her, a green light in its fork.
    sprite("oldwitch/armFront", 40, 80, {0.5f, 0.75f}, [cloak, skin](Painter& p) {
        // Equal to the pivot: 0.5 of 40 and 0.75 of 80. The staff is part of this sprite, so it
        // turns with the arm about the shoulder.
        const Vec2 shoulder{20, 60};
        const Vec2 hand{14, 36};
        const Color wood = Color::hex(0x6a4a2a);
        // The staff's foot is at y 2, which is 58 below the shoulder. kOldWitchParts hangs the
        // shoulder at height 58, so the foot rests at height 0. Changing one of these lengths
        // would lift the staff or push it into the ground.
        p.part(PaintShape::capsule({6, 2}, {16, 56}, 2.6f, 3.2f), wood, kPart);
        p.part(PaintShape::capsule({16, 56}, {8, 72}, 2.6f, 1.5f), wood, kPart);
        p.part(PaintShape::capsule({16, 56}, {24, 74}, 2.4f, 1.4f), wood, kPart);
        // The light is painted after the two prongs, so it seems to be held between them. The
        // prongs both start at (16, 56), where the stick ends.
        p.glow({16, 66}, 12, kGreenFlame.withAlpha(0.7f));
        p.part(PaintShape::circle({16, 65}, 4.5f), kGreenFlame, {kOutline, 1.5f, 0.1f, 0.4f});
        // The arm follows the staff, so the hand closes over the wood. At the hand's height of 36
        // the staff's centre is at about x 12.3, well inside the hand's circle of radius 4.5
        // around x 14.
        limb(p, shoulder, hand, 6.0f, 5.0f, lighter(cloak, 0.1f), kPart);
        p.part(PaintShape::circle(hand, 4.5f), skin, kPart);
    });
    sprite("oldwitch/armBack", 16, 42, {0.5f, 0.86f}, [cloak, skin](Painter& p) {
        limb(p, {8, 36}, {8, 12}, 6.0f, 5.0f, darker(cloak, 0.2f), kPart);
        p.part(PaintShape::circle({8, 7}, 4.0f), darker(skin, 0.2f), kPart);
    });
    auto leg = [](Color stocking) {
        return [stocking](Painter& p) {
            limb(p, {9, 22}, {9, 8}, 3.5f, 3.0f, stocking, kPart);
            p.part(PaintShape::polygon({{3, 2}, {16, 2}, {16, 8}, {6, 8}, {0, 14}}), Color::hex(0x1e1828),
                   kPart);
        };
    };
    sprite("oldwitch/legFront", 18, 26, {0.5f, 0.85f}, leg(Color::hex(0x4a6a3a)));
    sprite("oldwitch/legBack", 18, 26, {0.5f, 0.85f}, leg(Color::hex(0x34502a)));
}

// ---- The soul sweeper: a hooded wraith that sweeps souls with its broom. -------------------

void soulSweeperParts() {
    const Color robe = Color::hex(0x5b4a7e);
    const Color hood = Color::hex(0x3a2c58);
    // The wraith's own dark rim, captured by the painters of its body. The broom uses the common
    // style, which keeps wood and straw apart from the ghostly parts.
    const PartStyle wraith{Color::hex(0x120c1e), 2.0f, 0.2f, 0.3f};
    sprite("soulsweeper/head", 56, 62, {0.5f, 0.12f}, [hood, wraith](Painter& p) {
        // A deep pointed hood, its tip falling back; inside it only darkness and two cold eyes.
        const PaintShape cowl = PaintShape::blob(
            {{4, 18}, {8, 40}, {22, 54}, {40, 58}, {54, 60}, {48, 48}, {48, 24}, {40, 6}, {14, 4}});
        p.part(cowl, hood, wraith);
        // The hollow of the hood is a near-black ellipse over the cloth. The violet glow and the
        // two eyes come after it, since it would cover them.
        p.fill(PaintShape::ellipse({20, 26}, 12, 15), Color::hex(0x0c0814));
        p.glow({20, 28}, 14, Color::hex(0xc7a6ff, 0.5f));
        // The eyes are painted by hand, without the eye helper, and the kind has no entry in an
        // eye list.
        p.fill(PaintShape::ellipse({15, 29}, 2.6f, 1.8f), Color::hex(0xe8dcff));
        p.fill(PaintShape::ellipse({25, 29}, 2.2f, 1.6f), Color::hex(0xe8dcff));
    });
    sprite("soulsweeper/torso", 50, 60, {0.5f, 0.1f}, [robe, wraith](Painter& p) {
        const PaintShape body = PaintShape::blob(
            {{8, 4}, {16, 12}, {24, 3}, {34, 12}, {44, 4}, {46, 30}, {40, 56}, {12, 56}, {4, 30}});
        p.part(body, robe, wraith);
        p.fill(PaintShape::capsule({10, 30}, {40, 28}, 1.6f, 1.6f), Color::hex(0x8a7a5a)); // rope belt
        p.fill(PaintShape::capsule({14, 28}, {12, 18}, 1.2f, 0.8f), Color::hex(0x8a7a5a));
    });
    sprite("soulsweeper/tail", 30, 36, {0.5f, 0.95f}, [robe, wraith](Painter& p) {
        p.part(PaintShape::blob({{4, 34}, {26, 34}, {20, 18}, {24, 4}, {10, 14}}),
               darker(robe, 0.25f).withAlpha(0.85f), wraith);
    });
    // The broom, held upright before it, bristles down.
    sprite("soulsweeper/armFront", 44, 96, {0.6f, 0.9f}, [robe, wraith](Painter& p) {
        // The pivot in pixels: 0.6 of 44 and 0.9 of 96 give about (26.4, 86.4). Nearly the whole
        // canvas lies below the shoulder, as the broom hangs down.
        const Vec2 shoulder{26, 86};
        const Vec2 hand{18, 62};
        const Color straw = Color::hex(0xb89a52);
        // The stick passes through about (18, 62), which is where the hand is. The two have to
        // move together, or the fist would close on nothing.
        p.part(PaintShape::capsule({24, 94}, {10, 18}, 2.2f, 2.4f), Color::hex(0x6a4a2a), kPart);
        p.part(PaintShape::polygon({{4, 22}, {16, 22}, {26, 2}, {14, 0}, {0, 2}}), straw, kPart);
        for (float x : {6.0f, 12.0f, 18.0f})
            p.fill(PaintShape::capsule({10, 20}, {x, 3}, 0.7f, 0.7f), darker(straw, 0.3f));
        // The binding is painted over the place where stick and bristles meet. Arm and fingers
        // come last, in front of the broom.
        p.part(PaintShape::roundRect({5, 18}, {17, 24}, 1.5f), Color::hex(0x3a2c58), kPart);
        limb(p, shoulder, hand, 6.0f, 5.0f, robe, wraith);
        p.part(PaintShape::capsule(hand, hand + Vec2{-3, -5}, 3.0f, 2.0f), Color::hex(0xd8d0e8), wraith);
    });
    sprite("soulsweeper/armBack", 16, 44, {0.5f, 0.88f}, [robe, wraith](Painter& p) {
        limb(p, {8, 38}, {6, 10}, 5.0f, 3.5f, darker(robe, 0.25f), wraith);
        p.part(PaintShape::capsule({6, 10}, {2, 2}, 3.0f, 1.0f), Color::hex(0xb8b0c8), wraith);
    });
}

// ---- The sorrow face: a weeping porcelain mask trailing a dark veil. ------------------------

void sorrowFaceParts() {
    const Color porcelain = Color::hex(0xe8eef8);
    const Color veil = Color::hex(0x2a3a6a);
    const Color tear = Color::hex(0x5fa8ff);
    sprite("sorrowface/head", 64, 76, {0.5f, 0.1f}, [porcelain, tear](Painter& p) {
        p.glow({32, 38}, 34, Color::hex(0x8fb6ff, 0.3f));
        const PaintShape mask = PaintShape::ellipse({32, 40}, 27, 34);
        // The mask has a dark blue rim, a little wider than most parts have. The brows, eyes and
        // mouth reuse that blue, so they look like openings in the same porcelain.
        p.part(mask, porcelain, {Color::hex(0x1b2a44), 2.5f, 0.18f, 0.45f});
        // Brows raised in the middle, eyes drooping, the mouth a deep frown.
        p.fill(PaintShape::capsule({10, 52}, {26, 58}, 2.2f, 1.6f), Color::hex(0x1b2a44));
        p.fill(PaintShape::capsule({38, 58}, {54, 52}, 1.6f, 2.2f), Color::hex(0x1b2a44));
        // Each eye is an ellipse with a second one, 4 pixels higher, cut out of it. At the centre
        // that leaves y 42 to 46.5 of the original 42 to 50: a crescent that hangs down.
        for (const Vec2 at : {Vec2{20, 46}, Vec2{44, 46}})
            p.fill(PaintShape::ellipse(at, 6, 4).subtract(PaintShape::ellipse(at + Vec2{0, 4}, 7, 3.5f)),
                   Color::hex(0x1b2a44));
        // The frown is made the same way, but the part cut away lies below. At the middle y 20 to
        // 26 remains, and 9 pixels to the side about 18 to 22.6, so the corners turn down.
        p.fill(PaintShape::ellipse({32, 20}, 10, 6).subtract(PaintShape::ellipse({32, 14}, 12, 6)),
               Color::hex(0x1b2a44));
        // Tears run from both eyes down the cheeks.
        for (const float x : {19.0f, 45.0f}) {
            // The tears start at y 43, within the eyes, and are painted after them. The narrow end
            // runs into the drop at y 16, which shares its x.
            p.fill(PaintShape::capsule({x, 43}, {x - 1.0f, 18}, 1.8f, 1.2f), tear);
            p.fill(PaintShape::circle({x - 1.0f, 16}, 2.6f), tear);
        }
        p.fill(PaintShape::capsule({50, 70}, {44, 60}, 0.8f, 0.6f), darker(porcelain, 0.35f)); // a crack
        p.fill(PaintShape::capsule({44, 60}, {48, 54}, 0.7f, 0.5f), darker(porcelain, 0.35f));
    });
    // Below the mask hangs only a veil, in rags.
    sprite("sorrowface/torso", 46, 44, {0.5f, 0.05f}, [veil](Painter& p) {
        // The veil's lower edge alternates between points at y 0 to 4 and gaps at y 12 to 14,
        // which gives the rags. Its straight top lies behind the mask.
        p.part(
            PaintShape::polygon({{4, 42}, {42, 42}, {40, 20}, {34, 2}, {28, 14}, {22, 0}, {16, 12}, {8, 4}}),
            veil.withAlpha(0.9f), {Color::hex(0x101830), 2.0f, 0.2f, 0.2f});
    });
    sprite("sorrowface/tail", 30, 36, {0.5f, 0.95f}, [veil](Painter& p) {
        p.part(PaintShape::blob({{4, 34}, {26, 34}, {20, 18}, {24, 4}, {10, 14}}),
               darker(veil, 0.2f).withAlpha(0.8f), {Color::hex(0x101830), 1.5f, 0.2f, 0.0f});
    });
    // Two ribbons flutter where arms would be.
    auto ribbon = [](Color c) {
        // The ribbons are registered as arms, so they hang from the top and can swing like arms.
        return [c](Painter& p) {
            p.part(PaintShape::polygon({{4, 40}, {12, 40}, {10, 24}, {14, 10}, {6, 2}, {4, 14}, {2, 26}}), c,
                   {Color::hex(0x101830), 1.5f, 0.2f, 0.0f});
        };
    };
    sprite("sorrowface/armFront", 16, 42, {0.5f, 0.9f}, ribbon(Color::hex(0x3f5aa0)));
    sprite("sorrowface/armBack", 16, 42, {0.5f, 0.9f}, ribbon(Color::hex(0x2a3a6a)));
}

// ---- The dark spectres: shadows with burning red eyes, and their crowned, caped lord. --------

const Color kShadow = Color::hex(0x231a36);
// The colour of the rim around the smoky parts and of the glow behind both dark heads.
const Color kShadowRim = Color::hex(0x8a5ad0);
const Color kRedEye = Color::hex(0xff3b3b);

/// A pair of slanted red eyes, `r` their size, glowing.
void redEyes(Painter& p, Vec2 a, Vec2 b, float r) {
    // Treats the eyes as a pair, since the tilt depends on which side of their midpoint an eye
    // lies. For x 16 and 30 the midpoint is 23, so the left one turns by -18 degrees and the right
    // one by 18, and both slope down toward the nose. With equal x both would tilt the same way.
    for (const Vec2 at : {a, b}) {
        p.glow(at, r * 3.5f, kRedEye.withAlpha(0.6f));
        // The size follows from r: with r = 4 the glow has radius 14, the eye is 5.2 by 2.8, and
        // the pale centre has radius 1.4.
        p.fill(PaintShape::ellipse(at, r * 1.3f, r * 0.7f)
                   .rotated(at.x < (a.x + b.x) * 0.5f ? -18.0f : 18.0f, at),
               kRedEye);
        p.fill(PaintShape::circle(at, r * 0.35f), Color::hex(0xffe0d0));
    }
}

// Uses the same parts list as the spectre. The canvases differ in size, but each pivot lies at the
// same joint (shoulder, hips or chin), so the positions still fit.
void darkSpectreParts() {
    const PartStyle smoke{kShadowRim, 2.0f, 0.25f, 0.0f};
    sprite("darkspectre/head", 52, 56, {0.5f, 0.12f}, [smoke](Painter& p) {
        p.glow({26, 26}, 28, kShadowRim.withAlpha(0.25f));
        // A hood of smoke that rises to a ragged point.
        p.part(PaintShape::blob({{6, 10}, {4, 30}, {14, 46}, {30, 54}, {44, 46}, {48, 24}, {40, 6}, {22, 2}}),
               kShadow, smoke);
        redEyes(p, {16, 28}, {30, 28}, 4.0f);
    });
    sprite("darkspectre/torso", 54, 62, {0.5f, 0.1f}, [smoke](Painter& p) {
        const PaintShape body = PaintShape::polygon({{4, 60},
                                                     {50, 60},
                                                     {52, 34},
                                                     {44, 2},
                                                     {38, 16},
                                                     {30, 0},
                                                     {24, 14},
                                                     {16, 2},
                                                     {10, 18},
                                                     {2, 8},
                                                     {2, 34}});
        p.part(body, kShadow, smoke);
        p.fill(PaintShape::ellipse({27, 40}, 10, 12), lighter(kShadow, 0.12f));
    });
    sprite("darkspectre/tail", 30, 40, {0.5f, 0.95f}, [smoke](Painter& p) {
        p.part(PaintShape::polygon({{4, 38}, {26, 38}, {22, 20}, {28, 4}, {14, 16}, {8, 2}}),
               kShadow.withAlpha(0.8f), smoke);
    });
    // Long arms ending in claws.
    auto arm = [smoke](Color c) {
        return [c, smoke](Painter& p) {
            limb(p, {10, 44}, {8, 14}, 5.0f, 3.5f, c, smoke);
            // The claws spread from one point at (8, 12) to x 3, 8 and 13. They are drawn as parts
            // with the smoky rim, so each stays visible where they overlap.
            for (float dx : {-5.0f, 0.0f, 5.0f})
                p.part(PaintShape::capsule({8, 12}, {8 + dx, 1}, 1.8f, 0.6f), c, smoke);
        };
    };
    sprite("darkspectre/armFront", 20, 50, {0.5f, 0.88f}, arm(kShadow));
    sprite("darkspectre/armBack", 20, 50, {0.5f, 0.88f}, arm(darker(kShadow, 0.3f)));
}

void spectreLordParts() {
    const PartStyle smoke{kShadowRim, 2.0f, 0.25f, 0.0f};
    const Color lining = Color::hex(0x8a1a2a);
    sprite("spectrelord/head", 70, 78, {0.5f, 0.08f}, [smoke](Painter& p) {
        p.glow({35, 30}, 36, kShadowRim.withAlpha(0.3f));
        // Two great horns sweep up out of the crown.
        p.part(PaintShape::capsule({16, 44}, {2, 76}, 5.5f, 1.2f), Color::hex(0x140e1e), smoke);
        // The horns are painted before the hood and the crown, which cover their roots.
        p.part(PaintShape::capsule({54, 44}, {68, 76}, 5.5f, 1.2f), Color::hex(0x140e1e), smoke);
        p.part(
            PaintShape::blob({{8, 10}, {6, 32}, {16, 50}, {35, 56}, {54, 50}, {64, 32}, {60, 10}, {35, 2}}),
            kShadow, smoke);
        // A jagged iron crown.
        p.part(
            PaintShape::polygon(
                {{14, 44}, {56, 44}, {58, 62}, {50, 52}, {42, 66}, {35, 52}, {28, 66}, {20, 52}, {12, 62}}),
            kMetalDark, {kOutline, 2.0f, 0.2f, 0.4f});
        // The jewel is in the middle of the crown, at x 35, and in the colour of the eyes. It has
        // to follow the crown to be seen.
        p.fill(PaintShape::circle({35, 48}, 3.0f), kRedEye);
        redEyes(p, {22, 28}, {44, 28}, 6.0f);
        p.fill(PaintShape::polygon({{20, 14}, {50, 14}, {44, 8}, {40, 12}, {35, 6}, {30, 12}, {26, 8}}),
               kRedEye);
    });
    // A high-collared cape, red inside, falls behind the shadow's body.
    sprite("spectrelord/torso", 80, 76, {0.45f, 0.1f}, [smoke, lining](Painter& p) {
        // The red cape is the first layer and is wider than the body to the right, up to x 80
        // against 58. That strip stays visible behind the shadow, while the body covers the front
        // of the cape.
        p.part(PaintShape::polygon(
                   {{14, 74}, {78, 66}, {76, 40}, {80, 4}, {60, 14}, {50, 2}, {36, 12}, {20, 4}, {14, 40}}),
               lining, {kOutline, 2.0f, 0.15f, 0.0f});
        p.part(PaintShape::polygon({{6, 72},
                                    {56, 72},
                                    {58, 36},
                                    {50, 2},
                                    {42, 16},
                                    {34, 0},
                                    {26, 14},
                                    {16, 2},
                                    {10, 18},
                                    {2, 8},
                                    {2, 36}}),
               kShadow, smoke);
        // The collar's points are painted over the body, though the cape they belong to lies
        // behind it. This makes the cape appear to wrap around the neck.
        p.part(PaintShape::polygon({{4, 68}, {0, 76}, {20, 72}}), lining, kPart); // the collar's points
        p.part(PaintShape::polygon({{54, 68}, {62, 78}, {40, 72}}), lining, kPart);
    });
    sprite("spectrelord/tail", 40, 46, {0.5f, 0.95f}, [smoke, lining](Painter& p) {
        p.part(PaintShape::polygon({{4, 44}, {36, 44}, {30, 22}, {38, 4}, {20, 16}, {10, 2}}), lining, smoke);
    });
    auto arm = [smoke](Color c) {
        return [c, smoke](Painter& p) {
            limb(p, {12, 52}, {10, 16}, 6.5f, 4.5f, c, smoke);
            // Four claws, 5 pixels apart, that end at x 3, 8, 13 and 18. They are a darker colour
            // than the arm and do not change between front and back.
            for (float dx : {-7.0f, -2.0f, 3.0f, 8.0f})
                p.part(PaintShape::capsule({10, 14}, {10 + dx, 1}, 2.0f, 0.6f), Color::hex(0x140e1e), smoke);
        };
    };
    sprite("spectrelord/armFront", 24, 58, {0.5f, 0.9f}, arm(kShadow));
    sprite("spectrelord/armBack", 24, 58, {0.5f, 0.9f}, arm(darker(kShadow, 0.3f)));
}

// ---- The bad duck: a small black duck with a punk's crest and murder in its eye. ------------

void blackDuckParts() {
    const Color black = Color::hex(0x2a2834);
    const Color sheen = Color::hex(0x2f6a5a);
    // The canvas is 58 high for the crest, where the white duck's is 50. The pivot fraction drops
    // to 0.09, which is about 5.2 pixels, close to the white duck's 5, so both can share
    // kBadduckParts.
    sprite("blackduck/head", 56, 58, {0.6f, 0.09f}, [black, sheen](Painter& p) {
        // Three spiky crest feathers, standing straight up.
        p.part(PaintShape::polygon({{24, 38}, {20, 57}, {30, 42}, {34, 58}, {38, 42}, {46, 54}, {44, 36}}),
               black, kPart);
        // The round head is painted over the crest's lower ends, so the feathers seem to grow out
        // of it.
        p.part(PaintShape::circle({32, 26}, 17), black, kPart);
        p.fill(PaintShape::ellipse({36, 30}, 10, 8), sheen.withAlpha(0.8f)); // the green gloss
        p.part(PaintShape::blob({{2, 20}, {6, 27}, {20, 28}, {22, 16}, {6, 14}}), Color::hex(0xf0a020),
               kPart);
        // Not a real gap: a small triangle in the body's colour painted over the bill's tip. It
        // has to come after the bill.
        p.fill(PaintShape::polygon({{2, 20}, {8, 18}, {6, 22}}), black); // a chip out of the bill
        p.fill(PaintShape::capsule({5, 20}, {20, 21}, 0.9f, 0.9f), darker(Color::hex(0xf0a020), 0.4f));
        // Three circles, dark, red and dark, of radius 5, 3.8 and 1.6, make the ringed eye. The
        // first centre, less the pivot at about (33.6, 5.2), is the point in kBlackDuckEyes.
        p.fill(PaintShape::circle({25, 30}, 5.0f), kOutline);
        p.fill(PaintShape::circle({25, 30}, 3.8f), Color::hex(0xff3b3b));
        p.fill(PaintShape::circle({24, 30}, 1.6f), kOutline);
        p.fill(PaintShape::capsule({16, 40}, {32, 34}, 2.4f, 2.0f), Color::hex(0x0c0a12)); // furious brow
    });
    sprite("blackduck/torso", 56, 48, {0.5f, 0.1f}, [black](Painter& p) {
        p.part(PaintShape::blob({{6, 22}, {14, 6}, {36, 4}, {50, 14}, {52, 26}, {40, 40}, {18, 42}}), black,
               kPart);
        // A spiky tail cocked high.
        p.part(PaintShape::polygon({{44, 22}, {55, 44}, {50, 30}, {56, 34}, {50, 16}}), black, kPart);
        p.fill(PaintShape::ellipse({22, 18}, 10, 7), lighter(black, 0.2f));
    });
    auto wing = [](Color c) {
        return [c](Painter& p) {
            p.part(PaintShape::blob({{6, 30}, {20, 32}, {24, 20}, {18, 6}, {8, 10}}), c, kPart);
            // The feather line is lighter than the wing, while the white duck's is darker, because
            // a darker line would hardly show on feathers this dark.
            p.fill(PaintShape::capsule({10, 14}, {18, 24}, 0.9f, 0.9f), lighter(c, 0.25f));
        };
    };
    sprite("blackduck/armFront", 28, 36, {0.45f, 0.85f}, wing(Color::hex(0x34323f)));
    sprite("blackduck/armBack", 28, 36, {0.45f, 0.85f}, wing(Color::hex(0x1e1c26)));
    auto leg = [](Color c) {
        return [c](Painter& p) {
            limb(p, {12, 26}, {12, 8}, 2.6f, 2.4f, c, kPart);
            p.part(PaintShape::polygon({{1, 2}, {20, 2}, {14, 9}, {8, 9}}), c, kPart);
        };
    };
    sprite("blackduck/legFront", 22, 30, {0.55f, 0.88f}, leg(Color::hex(0xf0a020)));
    sprite("blackduck/legBack", 22, 30, {0.55f, 0.88f}, leg(darker(Color::hex(0xf0a020), 0.25f)));
}

// Back parts first: they draw behind.
constexpr FigurePart kPlayerParts[] = {{"legBack", 4, 42, 0}, {"armBack", 7, 80, 1},
                                       {"torso", 0, 40, 2},   {"legFront", -4, 42, 3},
                                       {"head", 0, 84, 4},    {"armFront", -5, 79, 6}};
// An entry gives the part's name, where its pivot hangs on the figure, its drawing order and, if
// needed, a resting turn in degrees. The front arm's -80 swings it forward: its hand, 32 below the
// shoulder, moves to about (-36.5, 73.4), stretched out ahead. The names leave out the kind, so
// the police can use this list too.
constexpr FigurePart kZombieParts[] = {{"legBack", 5, 42, 0}, {"armBack", 8, 80, 1, -70},
                                       {"torso", 0, 40, 2},   {"legFront", -4, 42, 3},
                                       {"head", 2, 84, 4},    {"armFront", -5, 79, 5, -80}};
// Eye centres measured from the head's pivot. The undead kinds share this pair because undeadParts
// keeps the chin at the same pixels for any headgear.
constexpr Vec2 kZombieEyes[] = {{-13.5f, 24.8f}, {-1.5f, 25.8f}};
// Differs from the zombie's list in the front arm alone, which is held low at -30 degrees with the
// plank.
constexpr FigurePart kBeaterParts[] = {{"legBack", 5, 42, 0}, {"armBack", 8, 80, 1, -70},
                                       {"torso", 0, 40, 2},   {"legFront", -4, 42, 3},
                                       {"head", 2, 84, 4},    {"armFront", -5, 79, 5, -30}};
// The archer holds its bow straight out; the warrior's shield covers its chest, the sword rising
// behind it.
constexpr FigurePart kArcherParts[] = {{"legBack", 5, 42, 0}, {"armBack", 8, 80, 1, -75},
                                       {"torso", 0, 40, 2},   {"legFront", -4, 42, 3},
                                       {"head", 2, 84, 4},    {"armFront", -5, 79, 5, -88}};
// The shield arm at -25 degrees stays close to the body and, as the part with the highest order,
// covers it. The sword arm is raised further but has order 1, so the torso hides its root.
constexpr FigurePart kWarriorParts[] = {{"legBack", 5, 42, 0}, {"armBack", 8, 80, 1, -60},
                                        {"torso", 0, 40, 2},   {"legFront", -4, 42, 3},
                                        {"head", 2, 84, 4},    {"armFront", -5, 79, 5, -25}};
// The reverse of the warrior: the front arm is raised, because the lord's sword is in it, and the
// empty back arm hangs at -30 degrees.
constexpr FigurePart kLordParts[] = {{"legBack", 5, 42, 0}, {"armBack", 8, 80, 1, -30},
                                     {"torso", 0, 40, 2},   {"legFront", -4, 42, 3},
                                     {"head", 2, 84, 4},    {"armFront", -5, 79, 5, -80}};
// Bent forward: the robe leans 18 degrees, the head and shoulders sit low and ahead of the hips.
constexpr FigurePart kCryptfreakParts[] = {{"legBack", 5, 42, 0},   {"armBack", -5, 76, 1, -60},
                                           {"torso", 0, 36, 2, 18}, {"legFront", -4, 42, 3},
                                           {"head", -15, 75, 4},    {"armFront", -17, 71, 5, -45}};
// A body on the ground with no leg parts, as for the other hoppers in this table.
constexpr FigurePart kSoilingParts[] = {
    {"armBack", 18, 16, 0}, {"torso", 0, 0, 1}, {"head", -2, 26, 2}, {"armFront", -18, 16, 3}};
constexpr Vec2 kSoilingEyes[] = {{-8.0f, 7.0f}, {8.0f, 7.0f}};
// The tail comes first, behind even the back leg, and is attached at x 12 on the rear side. That
// shifts the order of the other parts up by one compared with the zombie.
constexpr FigurePart kHellfoxParts[] = {
    {"tail", 12, 44, 0},     {"legBack", 5, 35, 1}, {"armBack", 6, 68, 2},  {"torso", 0, 33, 3},
    {"legFront", -4, 35, 4}, {"head", -2, 70, 5},   {"armFront", -5, 67, 6}};
// Heights start at the torso's own base and not at the ground, since this figure has no legs to
// stand on.
constexpr FigurePart kHellfairyParts[] = {{"wingBack", 6, 22, 0}, {"armBack", 5, 20, 1},
                                          {"torso", 0, 0, 2},     {"wingFront", 2, 20, 3},
                                          {"head", 0, 28, 4},     {"armFront", -5, 20, 5}};
constexpr FigurePart kWitchParts[] = {{"legBack", 5, 20, 0}, {"armBack", 7, 62, 1}, {"legFront", -4, 20, 2},
                                      {"torso", 0, 14, 3},   {"head", 0, 64, 4},    {"armFront", -6, 62, 5}};
constexpr Vec2 kWitchEyes[] = {{-10.0f, 22.6f}};
// The tail hangs where the legs would be. The dark spectre uses this list as well, so a moved
// shoulder or head affects both.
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
// Shared by the white and the black duck. The head is attached 10 pixels ahead of the body, and
// the legs at height 27 are shorter than a zombie's at 42.
constexpr FigurePart kBadduckParts[] = {{"legBack", 5, 27, 0}, {"armBack", 8, 46, 1},
                                        {"torso", 0, 22, 2},   {"legFront", -4, 27, 3},
                                        {"head", -10, 54, 4},  {"armFront", -2, 46, 5}};
constexpr Vec2 kBadduckEyes[] = {{-7.6f, 26.0f}};
// The arms are attached far out, at x 22 and -20, to clear the round belly, whose radius is 36.
constexpr FigurePart kGreedyeaterParts[] = {{"legBack", 10, 28, 0}, {"armBack", 22, 72, 1},
                                            {"torso", 0, 24, 2},    {"legFront", -10, 28, 3},
                                            {"head", -4, 84, 4},    {"armFront", -20, 70, 5, -40}};
constexpr Vec2 kGreedyeaterEyes[] = {{-13.0f, 35.0f}, {-1.0f, 36.0f}};
constexpr FigurePart kGremlinParts[] = {{"legBack", 4, 22, 0}, {"armBack", 6, 48, 1},
                                        {"torso", 0, 21, 2},   {"legFront", -4, 22, 3},
                                        {"head", -1, 50, 4},   {"armFront", -6, 48, 5, -30}};
// The king's legs dangle over the barrel's rim; the barrel stands on the ground.
constexpr FigurePart kGremlinKingParts[] = {{"legBack", 8, 52, 0}, {"armBack", 6, 70, 1},
                                            {"torso", 0, 2, 2},    {"legFront", -12, 50, 3, 40},
                                            {"head", -1, 72, 4},   {"armFront", -8, 68, 5, -60}};
// One pair for the common gremlin and the king, whose heads are painted by the same function on
// the same canvas.
constexpr Vec2 kGremlinEyes[] = {{-13.0f, 18.8f}, {0.0f, 19.8f}};
constexpr FigurePart kLilyParts[] = {
    {"armBack", 10, 30, 0}, {"torso", 0, 0, 1}, {"head", -4, 60, 2}, {"armFront", -10, 26, 3}};
constexpr Vec2 kLilyEyes[] = {{-6.3f, 40.0f}};
// The near wing has a higher order than the torso and the far one a lower, so the body lies
// between them. The talons take the arm entries.
constexpr FigurePart kGhostbirdParts[] = {{"wingBack", 6, 20, 0}, {"armBack", 5, 12, 1},
                                          {"torso", 0, 4, 2},     {"wingFront", 2, 18, 3},
                                          {"head", -10, 20, 4},   {"armFront", -3, 12, 5}};
constexpr FigurePart kFleParts[] = {
    {"armBack", 8, 14, 0}, {"torso", 0, 8, 1}, {"head", -20, 18, 2}, {"armFront", 4, 12, 3}};
constexpr FigurePart kStinkseekerParts[] = {{"legBack", 5, 30, 0}, {"armBack", 16, 46, 1},
                                            {"torso", 0, 28, 2},   {"legFront", -5, 30, 3},
                                            {"head", -2, 70, 4},   {"armFront", -16, 46, 5, -40}};
// The front arm has the highest order and a turn of -50 degrees, so the claws reach forward in
// front of the head.
constexpr FigurePart kNightmareParts[] = {
    {"tail", 14, 50, 0},     {"legBack", 5, 38, 1}, {"armBack", 8, 80, 2},       {"torso", 0, 36, 3},
    {"legFront", -4, 38, 4}, {"head", -4, 82, 5},   {"armFront", -6, 79, 6, -50}};
// The vines are attached at x 24 and -24, near the sides of the wide body, and the face lies over
// it with order 2.
constexpr FigurePart kPumpkinParts[] = {
    {"armBack", 24, 30, 0}, {"torso", 0, 3, 1}, {"head", -4, 24, 2}, {"armFront", -24, 30, 3}};

constexpr FigurePart kSoulSweeperParts[] = {{"tail", 0, 36, 0},
                                            {"armBack", 10, 76, 1},
                                            {"torso", 0, 30, 2},
                                            {"head", 0, 80, 3},
                                            {"armFront", -12, 76, 4}};
// The mask floats in front of its veil and ribbons.
constexpr FigurePart kSorrowFaceParts[] = {{"tail", 0, 36, 0},
                                           {"armBack", 12, 56, 1},
                                           {"torso", 0, 34, 2},
                                           {"armFront", -12, 56, 3},
                                           {"head", 0, 52, 4}};
// Symmetrical about the mask's middle: the eyes painted at x 20 and 44 are 12 pixels to either
// side of the pivot at x 32, and 46 - 7.6 gives the height.
constexpr Vec2 kSorrowFaceEyes[] = {{-12.0f, 38.4f}, {12.0f, 38.4f}};
// A wider version of the spectre's list, with shoulders at 14 and height 84 and the head at 90, to
// suit the larger canvases.
constexpr FigurePart kSpectreLordParts[] = {{"tail", 0, 36, 0},
                                            {"armBack", 14, 84, 1},
                                            {"torso", 0, 30, 2},
                                            {"head", 0, 90, 3},
                                            {"armFront", -14, 84, 4}};
// Seated on the broom (the torso), legs dangling below it, the cape streaming behind.
constexpr FigurePart kFlyingWitchParts[] = {
    {"tail", 16, 46, 0},     {"legBack", 0, 24, 1}, {"armBack", 4, 50, 2},       {"torso", 0, 10, 3},
    {"legFront", -8, 24, 4}, {"head", 0, 52, 5},    {"armFront", -8, 50, 6, -40}};
// Bent over: the body leans 20 degrees, the head hangs forward, the staff reaches the ground.
constexpr FigurePart kOldWitchParts[] = {{"legBack", 5, 22, 0},   {"armBack", 8, 50, 1, -30},
                                         {"legFront", -4, 22, 2}, {"torso", 0, 16, 3, 20},
                                         {"head", -14, 62, 4},    {"armFront", -20, 58, 5}};
constexpr Vec2 kOldWitchEyes[] = {{-9.2f, 23.3f}};
// Needed apart from kBadduckEyes because the black duck's eye and pivot are placed slightly
// differently, though both birds share one parts list.
constexpr Vec2 kBlackDuckEyes[] = {{-8.6f, 24.8f}};

using Style = game::Animator::Style;

// A kind without eyes here glows from its own painted eyes already.
constexpr FigureKind kFigureKinds[] = {
    {"player", Style::walker, 126, kPlayerParts, {}, playerParts},
    {"zombie", Style::walker, 132, kZombieParts, kZombieEyes, zombieParts},
    {"beater", Style::walker, 132, kBeaterParts, kZombieEyes, beaterParts},
    {"archer", Style::walker, 132, kArcherParts, kZombieEyes, archerParts},
    {"police", Style::walker, 136, kZombieParts, kZombieEyes, policeParts},
    {"warrior", Style::walker, 134, kWarriorParts, kZombieEyes, warriorParts},
    {"lord", Style::walker, 136, kLordParts, kZombieEyes, lordParts},
    {"cryptfreak", Style::walker, 126, kCryptfreakParts, kZombieEyes, cryptfreakParts},
    {"hornedcryptfreak", Style::walker, 132, kCryptfreakParts, kZombieEyes, hornedCryptfreakParts},
    {"soiling", Style::hopper, 64, kSoilingParts, kSoilingEyes, soilingParts},
    {"hellfox", Style::walker, 118, kHellfoxParts, {}, hellfoxParts},
    {"hellfairy", Style::flyer, 76, kHellfairyParts, {}, hellfairyParts},
    {"witch", Style::walker, 140, kWitchParts, kWitchEyes, witchParts},
    {"spectre", Style::floater, 128, kSpectreParts, kSpectreEyes, spectreParts},
    {"furbeast", Style::walker, 146, kFurbeastParts, kFurbeastEyes, furbeastParts},
    {"badduck", Style::walker, 104, kBadduckParts, kBadduckEyes, badduckParts},
    {"pumpkin", Style::hopper, 96, kPumpkinParts, {}, pumpkinParts},
    {"lily", Style::hopper, 110, kLilyParts, kLilyEyes, lilyParts},
    {"ghostbird", Style::flyer, 70, kGhostbirdParts, {}, ghostbirdParts},
    {"fle", Style::hopper, 40, kFleParts, {}, fleParts},
    {"stinkseeker", Style::walker, 108, kStinkseekerParts, {}, stinkseekerParts},
    {"nightmare", Style::walker, 136, kNightmareParts, {}, nightmareParts},
    {"greedyeater", Style::walker, 134, kGreedyeaterParts, kGreedyeaterEyes, greedyeaterParts},
    {"hornedgreedyeater", Style::walker, 144, kGreedyeaterParts, kGreedyeaterEyes, hornedGreedyeaterParts},
    {"greiveling", Style::walker, 100, kGremlinParts, kGremlinEyes, greivelingParts},
    {"grievelingking", Style::walker, 130, kGremlinKingParts, kGremlinEyes, grievelingKingParts},
    {"hornfurbeast", Style::walker, 160, kFurbeastParts, kFurbeastEyes, hornFurbeastParts},
    {"soulsweeper", Style::floater, 132, kSoulSweeperParts, {}, soulSweeperParts},
    {"sorrowface", Style::floater, 120, kSorrowFaceParts, kSorrowFaceEyes, sorrowFaceParts},
    {"darkspectre", Style::floater, 128, kSpectreParts, {}, darkSpectreParts},
    {"spectrelord", Style::floater, 160, kSpectreLordParts, {}, spectreLordParts},
    {"flyingwitch", Style::flyer, 126, kFlyingWitchParts, kWitchEyes, flyingWitchParts},
    {"oldwitch", Style::walker, 150, kOldWitchParts, kOldWitchEyes, oldWitchParts},
    {"blackduck", Style::walker, 108, kBadduckParts, kBlackDuckEyes, blackDuckParts},
};

} // namespace

// Returns a view of the table, not a copy. The table is a constant with static lifetime, so the
// view stays valid for the whole run.
std::span<const FigureKind> figureKinds() {
    return kFigureKinds;
}

// Looks a kind up by its exact name, case included. The pointer refers to the table itself, so it
// stays valid and must not be deleted. Callers have to be ready for null when the name is unknown.
const FigureKind* findFigureKind(std::string_view kind) {
    // A plain search from the front. With this few kinds it is cheap, and if a name were entered
    // twice the first entry would be returned.
    for (const FigureKind& k : kFigureKinds)
        if (k.kind == kind)
            return &k;
    // Reached for any name that is not in the table, an empty one included.
    return nullptr;
}

// Registers the sprites of the figures in the table. A painter function that is not named there is
// not called, so a new figure needs both its function and its table entry.
void registerFigures() {
    // Goes through the table in order, and the player's parts are first. The kinds use different
    // name prefixes, so none of these calls registers a sprite under another kind's name.
    for (const FigureKind& k : kFigureKinds)
        k.paint();
}

} // namespace game::art
