// Level backgrounds: the sky, the moon, stars and fog, and for each level theme three parallax
// layers and a ground strip. Layers are 1280 design pixels wide and tile side by side (their
// hills are periodic over that width); their pivot is the bottom-left corner, the ground's
// is its top-left corner (the walking line).
#include "game/content/art/Art.h"
#include "game/content/art/ArtKit.h"
#include "game/content/art/Themes.h"

#include <cmath>
#include <cstdint>

namespace game::art {

namespace {

// Both the canvas width of the tiled layers and the period of hills(), so the two change together.
constexpr int kLayerWidth = 1280;
constexpr float kTau = 6.2831853f;

/// Repeatable pseudo-random numbers for prop placement.
float hash01(std::uint32_t n) {
    // Mixes the bits of n so that neighbouring numbers give unrelated results. It keeps no state:
    // the same n gives the same value however often or in whatever order recipes are painted. The
    // multiplications wrap around, which is well defined for unsigned numbers.
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    // The low 24 bits divided by 2^24 give a value from 0 up to, but not including, 1; a float
    // holds 24 bits exactly, so nothing rounds up to 1.
    return static_cast<float>(n & 0xffffffu) / 16777216.0f;
}

/// Rolling land whose top is `base` plus waves that repeat every layer width.
PaintShape hills(float base, float a1, int k1, float a2, int k2, float phase, float height) {
    // k1 and k2 count whole waves across the layer and must stay integers: with k1 = 2 the sine
    // has made two full turns at x = 1280 and meets its height at x = 0, so tiles join without a
    // step. The top stays within base plus or minus the two amplitudes: 150, 40 and 18 give 92 to
    // 208.
    auto h = [=](float x) {
        return base + a1 * std::sin(kTau * static_cast<float>(k1) * x / kLayerWidth + phase) +
               a2 * std::sin(kTau * static_cast<float>(k2) * x / kLayerWidth + phase * 2.3f);
    };
    // The shape is a function that is negative below the line, hence inside, with a bounding box
    // that ends it at `height`. The value is the vertical gap, not the true distance, so on slopes
    // an inflated edge is thinner than the amount asked for. The height function is captured by
    // value and outlives this call.
    return {[h](Vec2 p) { return p.y - h(p.x); }, {0, 0}, {static_cast<float>(kLayerWidth), height}};
}

// Draws a trunk leaning right by 8% of its height, then three branches that start on it at 55, 70
// and 85% of the way up. `root` is the foot, and all sizes scale with `height`: at 100 the trunk's
// radius goes from 6 to 3.
void deadTree(Painter& p, Vec2 root, float height, Color c, bool outline) {
    const PartStyle s{kOutline, outline ? 2.0f : 0.0f, 0.1f, 0.0f};
    const Vec2 top = root + Vec2{height * 0.08f, height};
    // Without an outline the limbs are plain fills of one colour and merge into a flat silhouette,
    // as the far and mid layers need.
    auto branch = [&](Vec2 a, Vec2 b, float r) {
        if (outline)
            p.part(PaintShape::capsule(a, b, r, r * 0.5f), c, s);
        else
            p.fill(PaintShape::capsule(a, b, r, r * 0.5f), c);
    };
    branch(root, top, height * 0.06f);
    // Branches go left, right, left and get thinner towards the top.
    branch(Vec2::lerp(root, top, 0.55f), Vec2::lerp(root, top, 0.55f) + Vec2{-height * 0.35f, height * 0.25f},
           height * 0.03f);
    branch(Vec2::lerp(root, top, 0.7f), Vec2::lerp(root, top, 0.7f) + Vec2{height * 0.3f, height * 0.22f},
           height * 0.028f);
    branch(Vec2::lerp(root, top, 0.85f), Vec2::lerp(root, top, 0.85f) + Vec2{-height * 0.18f, height * 0.18f},
           height * 0.02f);
}

// `at` is the middle of the foot. The slab stops half a width below the top and a circle of that
// radius closes it, so the whole is h high: for w = 34 and h = 56 the circle's centre is at 39 and
// its top at 39 + 17 = 56. Joining both before painting gives one outline with no line across the
// stone.
void tombstone(Painter& p, Vec2 at, float w, float h, Color c) {
    const PaintShape stone = PaintShape::roundRect({at.x - w / 2, at.y}, {at.x + w / 2, at.y + h - w / 2}, 2)
                                 .unite(PaintShape::circle({at.x, at.y + h - w / 2}, w / 2));
    p.part(stone, c);
    // Two darker strokes stand for the inscription; the lower one is shorter on the right.
    p.fill(PaintShape::capsule({at.x - w * 0.25f, at.y + h * 0.55f}, {at.x + w * 0.25f, at.y + h * 0.55f},
                               1.2f, 1.2f),
           darker(c, 0.35f));
    p.fill(PaintShape::capsule({at.x - w * 0.2f, at.y + h * 0.4f}, {at.x + w * 0.15f, at.y + h * 0.4f}, 1.0f,
                               1.0f),
           darker(c, 0.35f));
}

// The arms reach 0.3 h to each side between 62 and 76% of the height; at h = 70 that is 21 pixels
// each way. The upright stays 6 wide at any height.
void cross(Painter& p, Vec2 at, float h, Color c) {
    const PaintShape s = PaintShape::roundRect({at.x - 3, at.y}, {at.x + 3, at.y + h}, 1)
                             .unite(PaintShape::roundRect({at.x - h * 0.3f, at.y + h * 0.62f},
                                                          {at.x + h * 0.3f, at.y + h * 0.76f}, 1));
    p.part(s, c);
}

void fence(Painter& p, float y, float from, float to, float h, Color c) {
    // Posts stand every 26 pixels while they fit: from 40 to 300 gives eleven, the last exactly at
    // 300. From 420 to 720 the last is at 706, while the rails still run to the end. Each tip
    // rises 7 above h.
    for (float x = from; x <= to; x += 26) {
        p.part(PaintShape::polygon({{x - 3, y}, {x + 3, y}, {x + 3, y + h}, {x, y + h + 7}, {x - 3, y + h}}),
               c, {kOutline, 1.5f, 0.1f, 0.0f});
    }
    // The rails come after the posts, so they cross in front of them, and stick out 4 pixels at
    // both ends.
    p.part(PaintShape::roundRect({from - 4, y + h * 0.3f}, {to + 4, y + h * 0.3f + 4}, 1), c,
           {kOutline, 1.5f, 0.1f, 0.0f});
    p.part(PaintShape::roundRect({from - 4, y + h * 0.75f}, {to + 4, y + h * 0.75f + 4}, 1), c,
           {kOutline, 1.5f, 0.1f, 0.0f});
}

void window(Painter& p, Vec2 lo, Vec2 hi, bool lit) {
    const Color glow = Color::hex(0xffc857);
    // The light goes down before the pane, so the pane keeps its full colour and only the halo
    // around it shows. A pane 10 wide glows to a radius of 16.
    if (lit)
        p.glow((lo + hi) * 0.5f, (hi.x - lo.x) * 1.6f, glow.withAlpha(0.35f));
    p.fill(PaintShape::roundRect(lo, hi, 1), lit ? glow : Color::hex(0x1a1630));
}

// (x, y) is the lower left corner of the walls. The roof overhangs 8 pixels on each side and rises
// 0.45 w above h, so a house 90 wide needs 40.5 pixels above its walls. `detailed` turns on the
// outline and shading; without it the house is a silhouette with windows.
void house(Painter& p, float x, float y, float w, float h, Color c, std::uint32_t seed, bool detailed) {
    const PartStyle s{kOutline, detailed ? 2.0f : 0.0f, detailed ? 0.12f : 0.0f, 0.0f};
    p.part(PaintShape::roundRect({x, y}, {x + w, y + h}, 0), c, s);
    p.part(PaintShape::polygon({{x - 8, y + h}, {x + w + 8, y + h}, {x + w * 0.5f, y + h + w * 0.45f}}),
           darker(c, 0.25f), s);
    // The chimney starts below the roof's slope, so no gap opens between the two.
    p.part(PaintShape::roundRect({x + w * 0.7f, y + h + w * 0.1f}, {x + w * 0.82f, y + h + w * 0.42f}, 0),
           darker(c, 0.2f), s);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col) {
            const float wx = x + w * (0.2f + 0.4f * static_cast<float>(col));
            const float wy = y + h * (0.25f + 0.4f * static_cast<float>(row));
            // The four windows use seed to seed + 3, and a value above 0.45 lights one, so a
            // little over half are lit.
            window(p, {wx, wy}, {wx + w * 0.2f, wy + h * 0.22f},
                   hash01(seed + static_cast<std::uint32_t>(row * 2 + col)) > 0.45f);
        }
}

// `at` is the foot of the post; the lantern hangs 14 pixels to its left. The glow is painted
// before the lantern so that it does not wash over the glass.
void lamp(Painter& p, Vec2 at, float h) {
    p.part(PaintShape::roundRect({at.x - 2.5f, at.y}, {at.x + 2.5f, at.y + h}, 1), Color::hex(0x2a2536));
    p.part(PaintShape::capsule({at.x, at.y + h}, {at.x - 14, at.y + h + 4}, 2, 2), Color::hex(0x2a2536));
    p.glow({at.x - 14, at.y + h - 6}, 40, Color::hex(0xffc857, 0.35f));
    p.part(PaintShape::roundRect({at.x - 20, at.y + h - 12}, {at.x - 8, at.y + h + 2}, 3),
           Color::hex(0xffd982));
}

/// A fir under snow: three stacked tiers, each with a white cap on its upper edge.
void snowyPine(Painter& p, Vec2 root, float h, Color c, Color snow, bool outline) {
    const PartStyle s{kOutline, outline ? 2.0f : 0.0f, outline ? 0.1f : 0.0f, 0.0f};
    p.part(PaintShape::roundRect({root.x - h * 0.04f, root.y}, {root.x + h * 0.04f, root.y + h * 0.25f}, 1),
           darker(c, 0.3f), s);
    for (int tier = 0; tier < 3; ++tier) {
        const float k = static_cast<float>(tier);
        // Each tier starts a quarter of h higher, is narrower, and overlaps the one below. At h =
        // 100 the bases are at 15, 40 and 65, the half-widths 30, 23 and 16, and the tips 53, 78
        // and 103, so the tree ends slightly above h.
        const float base = root.y + h * (0.15f + 0.25f * k);
        const float half = h * (0.3f - 0.07f * k);
        const float top = base + h * 0.38f;
        p.part(PaintShape::polygon({{root.x - half, base}, {root.x + half, base}, {root.x, top}}), c, s);
        // The cap's foot is 0.45 of the tier's half-width, while the tier itself is about 0.53
        // wide at that height, so the snow stays on the tree.
        p.fill(PaintShape::polygon({{root.x - half * 0.45f, top - h * 0.2f},
                                    {root.x + half * 0.45f, top - h * 0.2f},
                                    {root.x, top}}),
               snow);
    }
}

/// The far range of the pass: jagged peaks, each capped with snow that catches the moon.
void frozenPeaks(Painter& p, const Theme& t) {
    // Each row holds the middle x, the height of the tip and half the width of the foot.
    const float peaks[][3] = {{80, 330, 150},  {260, 260, 120},  {430, 360, 170}, {640, 300, 140},
                              {820, 380, 180}, {1010, 280, 130}, {1180, 340, 160}};
    for (const auto& k : peaks) {
        const float x = k[0], top = k[1], half = k[2];
        // The tip leans right by 0.15 of the half-width, so the first peak stands at 102.5 instead
        // of 80. The feet lie at 120, and the land painted last does not drop below 130, which
        // hides their straight edge.
        p.fill(PaintShape::polygon({{x - half, 120}, {x + half, 120}, {x + half * 0.15f, top}}), t.far);
        const float cap = top - 60.0f;
        const float capHalf = half * 0.42f;
        // The snow's lower corners lie at different heights around the cap line (0, -12, +4 and
        // -8), which makes the edge ragged.
        p.fill(PaintShape::polygon({{x - capHalf + 10, cap},
                                    {x - capHalf * 0.3f, cap - 12},
                                    {x + capHalf * 0.4f, cap + 4},
                                    {x + capHalf + 14, cap - 8},
                                    {x + half * 0.15f, top}}),
               lighter(t.far, 0.45f));
    }
    // The tiling edges meet: the first and last peaks are cut by the layer's width.
    p.fill(hills(150, 14, 3, 6, 7, 0.4f, 400), t.far);
}

/// The near props of the pass: drifts, ice shards that glint, and a buried signpost.
void frozenProps(Painter& p, const Theme& t, std::uint32_t seed) {
    const PartStyle line{kOutline, 1.5f, 0.12f, 0.0f};
    for (int i = 0; i < 7; ++i) {
        const float x =
            80.0f + static_cast<float>(i) * 180.0f + hash01(seed + static_cast<std::uint32_t>(i)) * 40;
        // The drift is centred 6 pixels above the canvas floor and is 18 high each way, so its
        // lower part is cut off and it seems to rise from the ground. Half-widths run from 60 to
        // 90. Seeds step by 20 between uses, so place, width and shard height get separate
        // numbers.
        p.part(PaintShape::ellipse({x, 6}, 60 + hash01(seed + 20 + static_cast<std::uint32_t>(i)) * 30, 18),
               lighter(t.ground, 0.35f), line);
        // Drifts 0, 2, 4 and 6 carry ice: a shard 40 to 80 tall and a darker one beside it at 60%
        // of that. The glow goes first, behind both.
        if (i % 2 == 0) {
            const float h = 40.0f + hash01(seed + 40 + static_cast<std::uint32_t>(i)) * 40.0f;
            p.glow({x + 30, 18 + h * 0.5f}, 30, t.accent.withAlpha(0.25f));
            p.part(PaintShape::polygon({{x + 20, 10}, {x + 40, 10}, {x + 34, 10 + h}}), t.accent, line);
            p.part(PaintShape::polygon({{x + 38, 10}, {x + 52, 10}, {x + 50, 10 + h * 0.6f}}),
                   darker(t.accent, 0.15f), line);
        }
    }
    const Color wood = Color::hex(0x4a3a30);
    p.part(PaintShape::roundRect({934, 4}, {942, 92}, 1), wood, line);
    p.part(PaintShape::polygon({{900, 70}, {978, 74}, {990, 64}, {978, 54}, {902, 52}}), wood, line);
    // The snow is laid over the board's upper edge, so it has to follow the board.
    p.fill(PaintShape::roundRect({900, 68}, {980, 76}, 2), t.rim);
    snowyPine(p, {220, 2}, 150, Color::hex(0x2a3d55), t.rim, true);
    snowyPine(p, {1150, 2}, 120, Color::hex(0x2a3d55), t.rim, true);
}

// A row holds the name, the colours for far, mid, ground, rim and accent, the sky tint, the embers
// flag and the fog tint; shorter rows leave the last two to the defaults of Theme. Add new rows at
// the end: one put in earlier would shift the scenery of all later themes. A row past the last one
// here gets dead trees in the far and mid layers and jagged rocks in the near one until it has its
// own cases.
const Theme kThemes[] = {
    {"graveyard", kFar1, kFar2, kEarth, kGrass, Color::hex(0x8f8aa3), Color::white()},
    {"oldtown", Color::hex(0x231e42), Color::hex(0x332a55), Color::hex(0x3b3038), Color::hex(0x5a5468),
     Color::hex(0x8a6a4f), Color::white()},
    // The swamp's night is damp; the burnt forest's and the gate's glow; the witch's is violet.
    {"swamp",
     Color::hex(0x1d2a3a),
     Color::hex(0x25384a),
     Color::hex(0x2d3326),
     Color::hex(0x4d6b34),
     Color::hex(0x6b8a4a),
     {0.8f, 1.0f, 0.92f, 1.0f},
     false,
     {0.75f, 1.0f, 0.8f, 1.0f}},
    {"burntforest",
     Color::hex(0x2a1a26),
     Color::hex(0x3a2228),
     Color::hex(0x2e2420),
     Color::hex(0x5a3a2a),
     Color::hex(0xff8a3d),
     {1.0f, 0.8f, 0.75f, 1.0f},
     true,
     {0.75f, 0.65f, 0.6f, 1.0f}}, // smoke
    {"witchhill",
     Color::hex(0x2a1f4a),
     Color::hex(0x3a2a5e),
     Color::hex(0x33263e),
     Color::hex(0x5e4a7a),
     kWitch,
     {0.95f, 0.85f, 1.0f, 1.0f},
     false,
     {0.9f, 0.8f, 1.0f, 0.9f}},
    // The pass is snow under a hard, cold moon: blue-grey rock, white drifts, ice in the accent.
    {"frozenpass",
     Color::hex(0x2b3a5e),
     Color::hex(0x3b5078),
     Color::hex(0x8096b8),
     Color::hex(0xe6f0ff),
     Color::hex(0xa8e0ff),
     {0.78f, 0.9f, 1.0f, 1.0f},
     false,
     {0.85f, 0.95f, 1.0f, 1.0f}},
    {"underworld",
     Color::hex(0x2a1020),
     Color::hex(0x3d1424),
     Color::hex(0x24141a),
     Color::hex(0x8a2a1a),
     kHellBright,
     {1.0f, 0.62f, 0.62f, 1.0f},
     true,
     {1.0f, 0.55f, 0.45f, 1.0f}},
};

// The layers' scenery is picked by the theme's place in the table; its seeds come from it too.
void farLayer(const Theme& t, int index) {
    // The recipe holds its own copy of the theme and index, so it does not depend on the caller's
    // variables when it is painted. The pivot is the bottom left, which Parallax relies on when it
    // lines up a row's left edge.
    backdrop("bg/" + std::string(t.name) + "/far", kLayerWidth, 400, {0, 0}, [t, index](Painter& p) {
        const auto seed = static_cast<std::uint32_t>(index * 1000);
        // The row number also serves as the wave's phase in radians, so the themes share the same
        // kind of ridge but not the same outline.
        p.fill(hills(150, 40, 2, 18, 5, static_cast<float>(index), 400), t.far);
        if (t.embers) // embers or hellfire glow behind the far ridge
            p.fill(hills(160, 40, 2, 18, 5, static_cast<float>(index), 400).inflated(6),
                   t.accent.withAlpha(0.25f));
        switch (index) {
        case 0: { // a church on the hill
            // The whole church is measured from this corner; moving it means changing only these
            // two numbers.
            const float x = 820, y = 170;
            p.fill(PaintShape::roundRect({x, y}, {x + 110, y + 80}, 0), t.far);
            p.fill(PaintShape::polygon({{x - 6, y + 80}, {x + 116, y + 80}, {x + 55, y + 130}}), t.far);
            p.fill(PaintShape::roundRect({x + 80, y + 60}, {x + 110, y + 170}, 0), t.far);
            p.fill(PaintShape::polygon({{x + 76, y + 170}, {x + 114, y + 170}, {x + 95, y + 220}}), t.far);
            p.fill(PaintShape::roundRect({x + 93, y + 220}, {x + 97, y + 245}, 0), t.far);
            p.fill(PaintShape::roundRect({x + 86, y + 232}, {x + 104, y + 236}, 0), t.far);
            window(p, {x + 90, y + 120}, {x + 100, y + 140}, true);
            break;
        }
        case 1: // rooftops and a clock tower
            // Houses stand 140 apart from 40 to 1160, and the last roof ends at 1258, so none is
            // cut at the seam between tiles.
            for (int i = 0; i < 9; ++i) {
                const float x = 40.0f + static_cast<float>(i) * 140.0f;
                const float h = 80.0f + hash01(seed + static_cast<std::uint32_t>(i)) * 80.0f;
                // Seeds seven apart keep each house's four window numbers separate from its
                // neighbours'.
                house(p, x, 140, 90, h, t.far, seed + static_cast<std::uint32_t>(i) * 7, false);
            }
            p.fill(PaintShape::roundRect({600, 140}, {650, 360}, 0), t.far);
            // The spire ends at 396, just under the canvas height of 400.
            p.fill(PaintShape::polygon({{594, 360}, {656, 360}, {625, 396}}), t.far);
            p.fill(PaintShape::circle({625, 320}, 16), Color::hex(0xf2ecd0, 0.8f));
            break;
        case 4: // the crooked house on the witch's hill
            // A single long wave gives one broad rise across the layer, and being a whole wave it
            // still tiles.
            p.fill(hills(190, 60, 1, 8, 3, 1.0f, 400), t.far);
            p.fill(PaintShape::polygon({{560, 240}, {660, 236}, {656, 310}, {566, 318}}), t.far);
            p.fill(PaintShape::polygon({{550, 316}, {676, 304}, {628, 380}}), t.far);
            window(p, {590, 262}, {606, 282}, true);
            window(p, {620, 266}, {634, 284}, true);
            break;
        case 5: // snow-capped peaks of the pass
            frozenPeaks(p, t);
            break;
        case 6: { // the gate: two horned towers and a burning arch between them
            const Color stone = t.far;
            // Painted first, so the towers and the arch stand dark against the glow.
            p.glow({640, 220}, 150, t.accent.withAlpha(0.35f));
            p.fill(PaintShape::roundRect({470, 140}, {540, 330}, 4), stone);
            p.fill(PaintShape::roundRect({740, 140}, {810, 330}, 4), stone);
            p.fill(PaintShape::capsule({480, 330}, {455, 380}, 10, 3), stone);
            p.fill(PaintShape::capsule({800, 330}, {825, 380}, 10, 3), stone);
            // The opening is cut out as an ellipse whose top is at 150 + 120 = 270. The fire below
            // fills the same ellipse and its gradient starts at 270, so a change to the opening
            // has to be made in all three places.
            const PaintShape arch = PaintShape::roundRect({520, 140}, {760, 290}, 0)
                                        .subtract(PaintShape::ellipse({640, 150}, 95, 120));
            p.fill(arch, stone);
            p.fill(PaintShape::ellipse({640, 150}, 95, 120)
                       .intersect(PaintShape::roundRect({540, 140}, {740, 280}, 0)),
                   Paint::linear({640, 270}, t.accent.withAlpha(0.25f), {640, 140},
                                 Color::hex(0xffe36b, 0.85f)));
            for (int i = 0; i < 9; ++i) {
                const float x = 60.0f + static_cast<float>(i) * 140.0f;
                // Rocks stand every 140 pixels from 60; those at 480, 620 and 760 are left out
                // because they would cover the gate, which leaves six.
                if (x > 430 && x < 850)
                    continue;
                p.fill(
                    PaintShape::polygon({{x - 40, 140},
                                         {x + 40, 140},
                                         {x + 8, 200 + hash01(seed + static_cast<std::uint32_t>(i)) * 80}}),
                    stone);
            }
            break;
        }
        default:
            // The swamp and the burnt forest come here. The twelve trees are 105 apart and pushed
            // right by up to 40, so they look unevenly spaced but keep their order; heights run
            // from 110 to 200.
            for (int i = 0; i < 12; ++i) {
                const float x = 50.0f + static_cast<float>(i) * 105.0f +
                                hash01(seed + static_cast<std::uint32_t>(i)) * 40.0f;
                deadTree(p, {x, 150}, 110.0f + hash01(seed + 50 + static_cast<std::uint32_t>(i)) * 90.0f,
                         t.far, false);
            }
            break;
        }
    });
}

void midLayer(const Theme& t, int index) {
    backdrop("bg/" + std::string(t.name) + "/mid", kLayerWidth, 320, {0, 0}, [t, index](Painter& p) {
        const auto seed = static_cast<std::uint32_t>(index * 2000 + 7);
        p.fill(hills(70, 16, 3, 8, 7, static_cast<float>(index) * 0.7f, 320), t.mid);
        // Seven props, 180 apart plus a shift of up to 60, with h from 150 to 260; each case
        // scales h to suit its prop.
        for (int i = 0; i < 7; ++i) {
            const float x =
                70.0f + static_cast<float>(i) * 180.0f + hash01(seed + static_cast<std::uint32_t>(i)) * 60.0f;
            const float h = 150.0f + hash01(seed + 30 + static_cast<std::uint32_t>(i)) * 110.0f;
            switch (index) {
            case 1:
                // At 0.6 h the walls are 90 to 156 high, which leaves room for the roof 45 above
                // them.
                house(p, x - 50, 60, 100, h * 0.6f, t.mid, seed + static_cast<std::uint32_t>(i), false);
                break;
            case 2: // willows
                p.fill(PaintShape::capsule({x, 60}, {x + 8, 60 + h}, 9, 5), t.mid);
                // Seven strands hang from the crown down to 45% of the trunk's height. They are 12
                // apart at the top and 16 at the bottom, so the willow widens downwards.
                for (int k = -3; k <= 3; ++k)
                    p.fill(PaintShape::capsule({x + 8 + static_cast<float>(k) * 12, 60 + h},
                                               {x + 8 + static_cast<float>(k) * 16, 60 + h * 0.45f}, 3, 1.5f),
                           t.mid);
                break;
            case 5: // snowy pines
                // The snow is let through at 0.7, so the tree's colour dulls it and the layer
                // stays behind the bright near one.
                snowyPine(p, {x, 60}, h * 0.8f, t.mid, t.rim.withAlpha(0.7f), false);
                break;
            case 6: // broken pillars
                p.fill(PaintShape::roundRect({x - 18, 60}, {x + 18, 60 + h * 0.8f}, 2), t.mid);
                // The capital is 10 high and overhangs the shaft by 8 on each side.
                p.fill(PaintShape::roundRect({x - 26, 60 + h * 0.8f}, {x + 26, 70 + h * 0.8f}, 2), t.mid);
                p.glow({x, 60 + h * 0.4f}, 40, t.accent.withAlpha(0.18f));
                break;
            default:
                // The graveyard, the burnt forest and the witch's hill share dead trees here and
                // differ by colour, placing and height.
                deadTree(p, {x, 60}, h, t.mid, false);
                break;
            }
        }
    });
}

void nearLayer(const Theme& t, int index) {
    backdrop("bg/" + std::string(t.name) + "/near", kLayerWidth, 220, {0, 0}, [t, index](Painter& p) {
        const auto seed = static_cast<std::uint32_t>(index * 3000 + 11);
        switch (index) {
        case 0:
            fence(p, 8, 40, 300, 70, Color::hex(0x2a2536));
            for (int i = 0; i < 8; ++i) {
                const float x = 360.0f + static_cast<float>(i) * 110.0f +
                                hash01(seed + static_cast<std::uint32_t>(i)) * 30.0f;
                // Graves 1, 4 and 7 are crosses, the other five tombstones. They start at 360,
                // clear of the fence that ends near 300.
                if (i % 3 == 1)
                    cross(p, {x, 6}, 70, t.accent);
                else
                    tombstone(p, {x, 4}, 34 + hash01(seed + 9 + static_cast<std::uint32_t>(i)) * 14, 56,
                              t.accent);
            }
            break;
        case 1:
            lamp(p, {200, 4}, 150);
            lamp(p, {860, 4}, 150);
            fence(p, 6, 420, 720, 50, Color::hex(0x4a3a30));
            p.part(PaintShape::roundRect({1000, 4}, {1040, 56}, 6), t.accent);
            p.part(PaintShape::roundRect({1046, 4}, {1086, 48}, 6), darker(t.accent, 0.2f));
            break;
        case 2:
            // Forty reeds 31 apart reach from 20 to 1229. Each fifth one, eight in all, carries a
            // brown head centred on the reed's tip, so it is painted after the stalk.
            for (int i = 0; i < 40; ++i) {
                const float x = 20.0f + static_cast<float>(i) * 31.0f;
                const float h = 40.0f + hash01(seed + static_cast<std::uint32_t>(i)) * 60.0f;
                p.part(PaintShape::capsule({x, 2}, {x + 6, h}, 2.5f, 1.0f), t.accent,
                       {kOutline, 1.5f, 0.1f, 0.0f});
                if (i % 5 == 0)
                    p.part(PaintShape::ellipse({x + 6, h}, 3.5f, 9), Color::hex(0x6b4a2a),
                           {kOutline, 1.5f, 0.1f, 0.0f});
            }
            break;
        case 3:
            for (int i = 0; i < 6; ++i) {
                const float x = 90.0f + static_cast<float>(i) * 210.0f;
                p.part(PaintShape::roundRect(
                           {x - 16, 2}, {x + 16, 60 + hash01(seed + static_cast<std::uint32_t>(i)) * 50}, 5),
                       Color::hex(0x2a1e1a));
                // The glow at the foot and the two sparks come after the stump, so they light its
                // face.
                p.glow({x, 20}, 30, t.accent.withAlpha(0.35f));
                p.fill(PaintShape::circle({x - 6, 30}, 2.5f), t.accent);
                p.fill(PaintShape::circle({x + 7, 44}, 2.0f), t.accent);
            }
            break;
        case 4:
            fence(p, 6, 60, 360, 56, Color::hex(0x4a3a30));
            for (int i = 0; i < 4; ++i) {
                const float x = 520.0f + static_cast<float>(i) * 170.0f;
                // The eyes mirror each other about x, and the stem starts at 44, two pixels inside
                // the pumpkin's top at 46, so the two join.
                p.part(PaintShape::ellipse({x, 24}, 26, 22), kPumpkin);
                p.fill(PaintShape::polygon({{x - 12, 26}, {x - 4, 32}, {x - 4, 24}}), kGlowEye);
                p.fill(PaintShape::polygon({{x + 4, 24}, {x + 4, 32}, {x + 12, 26}}), kGlowEye);
                p.part(PaintShape::capsule({x, 44}, {x + 4, 54}, 3, 2.5f), Color::hex(0x5a7a2a));
            }
            break;
        case 5:
            frozenProps(p, t, seed);
            break;
        // Only the last theme in the table comes here. The rocks have a slanted top whose left
        // corner is 16 above h, and the glow is painted over their feet.
        default:
            for (int i = 0; i < 9; ++i) {
                const float x = 60.0f + static_cast<float>(i) * 140.0f;
                const float h = 40.0f + hash01(seed + static_cast<std::uint32_t>(i)) * 60.0f;
                p.part(PaintShape::polygon({{x - 26, 2}, {x + 24, 2}, {x + 8, h}, {x - 4, h + 16}}),
                       Color::hex(0x3a1a22));
                p.glow({x, 4}, 26, t.accent.withAlpha(0.4f));
            }
            break;
        }
    });
}

void groundStrip(const Theme& t, int index) {
    backdrop("bg/" + std::string(t.name) + "/ground", kLayerWidth, 200, {0, 1}, [t, index](Painter& p) {
        const auto seed = static_cast<std::uint32_t>(index * 4000 + 3);
        // The earth runs 4 pixels past the left, right and bottom edges, so its soft border falls
        // outside the canvas and leaves no line where tiles meet.
        p.fill(PaintShape::roundRect({-4, -4}, {kLayerWidth + 4.0f, 188}, 0),
               Paint::linear({0, 188}, t.ground, {0, 0}, darker(t.ground, 0.5f)));
        for (int i = 0; i < 26; ++i) {
            // The stones lie between 10 and 160, below the rim. Offsets 0, 100 and 200 give place,
            // depth and size their own numbers; the glints and embers further down use 300 to 600
            // for the same reason.
            const float x = hash01(seed + static_cast<std::uint32_t>(i)) * kLayerWidth;
            const float y = 10.0f + hash01(seed + 100 + static_cast<std::uint32_t>(i)) * 150.0f;
            p.fill(
                PaintShape::ellipse({x, y}, 6 + hash01(seed + 200 + static_cast<std::uint32_t>(i)) * 8, 3.5f),
                darker(t.ground, 0.3f));
        }
        // The rim along the walking line, with tufts.
        p.fill(hills(190, 2.5f, 20, 1.5f, 37, 0.0f, 200).subtract(hills(176, 2.0f, 17, 1.0f, 29, 1.0f, 200)),
               t.rim);
        // A straight light line two pixels thick, laid over the wavy rim where the earth fill ends
        // at 188; it keeps the walking line readable.
        p.fill(PaintShape::roundRect({-4, 187}, {kLayerWidth + 4.0f, 189}, 0), lighter(t.rim, 0.25f));
        // This extra goes by name, not by row, so renaming the theme in the table means changing
        // it here too.
        if (t.name == "frozenpass") // frost glints in the snow
            for (int i = 0; i < 40; ++i)
                p.glow({hash01(seed + 500 + static_cast<std::uint32_t>(i)) * kLayerWidth,
                        20 + hash01(seed + 600 + static_cast<std::uint32_t>(i)) * 150},
                       3, Color::white().withAlpha(0.7f));
        if (t.embers)
            for (int i = 0; i < 30; ++i)
                p.glow({hash01(seed + 300 + static_cast<std::uint32_t>(i)) * kLayerWidth,
                        20 + hash01(seed + 400 + static_cast<std::uint32_t>(i)) * 140},
                       5, t.accent.withAlpha(0.8f));
    });
}

} // namespace

// The span views the static table, so it stays valid for the whole run, and its order is the row
// order the scenery depends on.
std::span<const Theme> levelThemes() {
    return kThemes;
}

// Compares the exact name, case included, and returns a pointer into the static table, or null for
// an unknown theme, which callers must check.
const Theme* findTheme(std::string_view name) {
    for (const Theme& t : kThemes)
        if (t.name == name)
            return &t;
    return nullptr;
}

void registerBackgrounds() {
    // Only 32 pixels wide because the colour changes along y alone; buildBackdrop stretches it
    // over the view and counts on the bottom centre pivot.
    backdrop("bg/sky", 32, 720, {0.5f, 0.0f}, [](Painter& p) {
        p.fill(PaintShape::roundRect({-4, -4}, {36, 724}, 0),
               Paint::linear({0, 720}, kSkyTop, {0, 120}, kSkyHorizon));
    });
    sprite("bg/moon", 160, 160, {0.5f, 0.5f}, [](Painter& p) {
        // The halo's radius of 80 just reaches the canvas edge, so it fades out without being cut.
        // The disc and its craters go on top.
        p.glow({80, 80}, 80, kMoon.withAlpha(0.35f));
        p.fill(PaintShape::circle({80, 80}, 42),
               Paint::linear({60, 110}, lighter(kMoon, 0.4f), {100, 50}, darker(kMoon, 0.08f)));
        p.fill(PaintShape::circle({66, 92}, 8), darker(kMoon, 0.1f));
        p.fill(PaintShape::circle({95, 70}, 11), darker(kMoon, 0.08f));
        p.fill(PaintShape::circle({78, 60}, 5), darker(kMoon, 0.1f));
    });
    sprite("bg/star", 12, 12, {0.5f, 0.5f}, [](Painter& p) {
        p.glow({6, 6}, 6, Color::white());
        p.fill(PaintShape::polygon({{6, 0}, {7, 5}, {12, 6}, {7, 7}, {6, 12}, {5, 7}, {0, 6}, {5, 5}}),
               Color::white());
    });
    backdrop("fx/fog", 256, 64, {0.5f, 0.5f}, [](Painter& p) {
        // Six soft spots 40 apart with a radius of 40 overlap into one bank; alternating heights
        // of 30 and 36 keep its top from looking flat.
        for (int i = 0; i < 6; ++i) {
            const float x = 30.0f + static_cast<float>(i) * 40.0f;
            p.glow({x, 30.0f + static_cast<float>(i % 2) * 6.0f}, 40, Color::hex(0xc9c4e0, 0.22f));
        }
    });
    // Counts the rows in table order. This number picks the scenery and seeds in the four calls
    // below, so it must advance once for each theme.
    int index = 0;
    for (const Theme& t : kThemes) {
        farLayer(t, index);
        midLayer(t, index);
        nearLayer(t, index);
        groundStrip(t, index);
        ++index;
    }
}

} // namespace game::art
