// Small helpers shared by the recipes: shorthand for points and shapes, and the faces, limbs and
// eyes that many figures share. Recipe coordinates are design pixels, y up.
#pragma once

#include "game/content/art/Palette.h"
#include "platform/render/Painter.h"
#include "platform/render/SpriteAtlas.h"

#include <string>

namespace game::art {

using platform::Painter;
using platform::PaintShape;
using platform::PartStyle;
using platform::Vec2;
using Paint = platform::Paint;

inline Color lighter(Color c, float k) {
    return platform::lighten(c, k);
}
inline Color darker(Color c, float k) {
    return platform::darken(c, k);
}

/// Adds a recipe with its pivot (fractions of the canvas).
template <class F> void sprite(const std::string& name, int w, int h, Vec2 pivot, F&& recipe) {
    platform::SpriteAtlas::RecipeOptions o;
    o.pivot = pivot;
    platform::SpriteAtlas::add(name, w, h, std::forward<F>(recipe), o);
}

/// Adds a nine-slice recipe for the interface.
template <class F> void slicedSprite(const std::string& name, int w, int h, float border, F&& recipe) {
    platform::SpriteAtlas::RecipeOptions o;
    o.border = {border, border, border, border};
    platform::SpriteAtlas::add(name, w, h, std::forward<F>(recipe), o);
}

/// Adds a large soft background recipe (painted at most at the reference density).
template <class F> void backdrop(const std::string& name, int w, int h, Vec2 pivot, F&& recipe) {
    platform::SpriteAtlas::RecipeOptions o;
    o.pivot = pivot;
    o.maxDensity = 1.0f;
    platform::SpriteAtlas::add(name, w, h, std::forward<F>(recipe), o);
}

/// An eye looking left: white, pupil, glint; `glow` gives boss eyes their yellow light.
inline void eye(Painter& p, Vec2 c, float r, bool glow = false, Color iris = kOutline) {
    if (glow) {
        p.glow(c, r * 3.0f, kGlowEye.withAlpha(0.55f));
        p.fill(PaintShape::circle(c, r + 1.0f), kOutline);
        p.fill(PaintShape::circle(c, r), kGlowEye);
        p.fill(PaintShape::circle(c + Vec2{-r * 0.25f, 0}, r * 0.45f), lighter(kGlowEye, 0.7f));
        return;
    }
    p.fill(PaintShape::ellipse(c, r + 1.2f, r * 1.15f + 1.2f), kOutline);
    p.fill(PaintShape::ellipse(c, r, r * 1.15f), Color::hex(0xf7f3ea));
    p.fill(PaintShape::circle(c + Vec2{-r * 0.35f, -r * 0.1f}, r * 0.55f), iris);
    p.fill(PaintShape::circle(c + Vec2{-r * 0.55f, r * 0.25f}, r * 0.2f), Color::white());
}

/// A limb from `top` to `bottom` (a sleeve or a trouser leg).
inline void limb(Painter& p, Vec2 top, Vec2 bottom, float rTop, float rBottom, Color c,
                 const PartStyle& s = {}) {
    p.part(PaintShape::capsule(top, bottom, rTop, rBottom), c, s);
}

/// A tooth row: small light triangles along a mouth.
inline void teeth(Painter& p, Vec2 from, Vec2 to, int count, float size, Color c = Color::hex(0xf3efd9)) {
    for (int i = 0; i < count; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        const Vec2 at = Vec2::lerp(from, to, t);
        p.fill(
            PaintShape::polygon({at + Vec2{-size * 0.5f, 0}, at + Vec2{size * 0.5f, 0}, at + Vec2{0, -size}}),
            c);
    }
}

} // namespace game::art
