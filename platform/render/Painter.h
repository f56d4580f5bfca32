// The brush of the procedural art: shapes as signed distance fields, filled with solid colours
// and gradients, outlined, lit from the top left. A recipe paints one sprite into its own canvas;
// the atlas bakes every recipe at start-up.
//
// Coordinates are design pixels (the 1280x720 reference size), x to the right, y up, origin at
// the canvas's bottom-left corner. Edges are anti-aliased from the distance field.
#pragma once

#include "platform/core/Math.h"

#include <functional>
#include <vector>

namespace platform {

/// A closed shape: a signed distance (negative inside, in design pixels) and a bounding box.
class PaintShape {
  public:
    using Distance = std::function<float(Vec2)>;
    PaintShape(Distance distance, Vec2 boxMin, Vec2 boxMax)
        : m_distance(std::move(distance)), m_min(boxMin), m_max(boxMax) {}

    float distance(Vec2 p) const { return m_distance(p); }
    Vec2 boxMin() const { return m_min; }
    Vec2 boxMax() const { return m_max; }

    static PaintShape circle(Vec2 centre, float radius);
    static PaintShape ellipse(Vec2 centre, float rx, float ry);
    /// Axis-aligned box from its corners, with rounded corners.
    static PaintShape roundRect(Vec2 min, Vec2 max, float radius);
    /// A stroke from a to b whose radius goes from ra to rb (limbs, horns, tails).
    static PaintShape capsule(Vec2 a, Vec2 b, float ra, float rb);
    /// A simple polygon, points in order (either winding).
    static PaintShape polygon(std::vector<Vec2> points);
    /// A smooth closed outline through the points (Catmull-Rom), for organic silhouettes.
    static PaintShape blob(const std::vector<Vec2>& points, int stepsPerSegment = 6);

    /// This shape turned by `degrees` about `pivot`.
    PaintShape rotated(float degrees, Vec2 pivot) const;
    PaintShape translated(Vec2 offset) const;
    /// Both shapes as one (sharp union, or smooth with `blend` pixels).
    PaintShape unite(const PaintShape& other, float blend = 0.0f) const;
    /// This shape with `other` cut away.
    PaintShape subtract(const PaintShape& other) const;
    /// Only where both are.
    PaintShape intersect(const PaintShape& other) const;
    /// Grown (positive) or shrunk (negative) by `amount` pixels.
    PaintShape inflated(float amount) const;

  private:
    Distance m_distance;
    Vec2 m_min;
    Vec2 m_max;
};

/// How a shape is filled.
struct Paint {
    enum class Kind { solid, linear, radial };
    Kind kind = Kind::solid;
    Color c0;
    Color c1;
    Vec2 p0;
    Vec2 p1;
    float radius = 1.0f;

    static Paint solid(Color c) { return {Kind::solid, c, c, {}, {}, 1.0f}; }
    static Paint linear(Vec2 from, Color cFrom, Vec2 to, Color cTo) {
        return {Kind::linear, cFrom, cTo, from, to, 1.0f};
    }
    static Paint radial(Vec2 centre, float radius, Color inner, Color outer) {
        return {Kind::radial, inner, outer, centre, centre, radius};
    }
    Color at(Vec2 p) const;
};

/// The look of one part of a figure: outline, two-stop gradient, top rim.
struct PartStyle {
    Color outline = Color::hex(0x15121f);
    /// Outline width in design pixels (2 px at the reference size).
    float outlineWidth = 2.0f;
    /// How much lighter the top-left stop and darker the bottom-right stop are (0..1).
    float shade = 0.18f;
    /// Strength of the lighter rim along the top edge (0 for none).
    float rim = 0.35f;
    float rimWidth = 2.5f;
};

Color lighten(Color c, float amount);
Color darken(Color c, float amount);

class Painter {
  public:
    /// A canvas of `width` x `height` design pixels drawn at `density` pixels per design pixel.
    Painter(int width, int height, float density);

    int width() const { return m_width; }
    int height() const { return m_height; }
    float density() const { return m_density; }
    int pixelWidth() const { return m_pw; }
    int pixelHeight() const { return m_ph; }

    void fill(const PaintShape& shape, const Paint& paint, float feather = 0.0f);
    void fill(const PaintShape& shape, Color c) { fill(shape, Paint::solid(c)); }
    /// A band of `width` pixels centred on the shape's edge.
    void stroke(const PaintShape& shape, float width, Color c);
    /// A figure part: dark outline, gradient lit from the top left, lighter rim on top.
    void part(const PaintShape& shape, Color base, const PartStyle& style = {});
    /// A soft glow (halo, muzzle flash, eyes).
    void glow(Vec2 centre, float radius, Color c);

    /// Premultiplied RGBA, rows from the top, `pixelWidth()` x `pixelHeight()`.
    const std::vector<float>& pixels() const { return m_pixels; }

  private:
    template <class F> void forEachPixel(Vec2 boxMin, Vec2 boxMax, F&& f);
    void blend(int index, Color c, float coverage);

    int m_width;
    int m_height;
    float m_density;
    int m_pw;
    int m_ph;
    std::vector<float> m_pixels;
};

} // namespace platform
