/*
 * Rasterizes shapes described by signed distance functions into a float RGBA buffer with smooth
 * edges. A shape pairs a function, negative inside, with a box that limits which pixels are
 * visited, so the box must enclose whatever is to be seen. Shape operations wrap copies of
 * existing functions in new ones and adjust the box to match. Painter turns the distance at each
 * pixel centre into coverage and lays colour over what is there, so the order of calls is the
 * stacking order. Design units have y going up, while rows are stored from the top.
 */
#include "platform/render/Painter.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

Vec2 vmin(Vec2 a, Vec2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}
Vec2 vmax(Vec2 a, Vec2 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Counterclockwise with y up: 90 degrees takes (1, 0) to (0, 1).
Vec2 rotate(Vec2 v, float degrees) {
    const float c = std::cos(degrees * kDegToRad);
    const float s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

} // namespace

// Moves each channel part of the way to 1 and keeps alpha: 0.4 lightened by 0.5 becomes 0.7.
Color lighten(Color c, float amount) {
    return {c.r + (1.0f - c.r) * amount, c.g + (1.0f - c.g) * amount, c.b + (1.0f - c.b) * amount, c.a};
}

Color darken(Color c, float amount) {
    const float k = 1.0f - amount;
    return {c.r * k, c.g * k, c.b * k, c.a};
}

PaintShape PaintShape::circle(Vec2 centre, float radius) {
    return {[=](Vec2 p) { return (p - centre).length() - radius; }, centre - Vec2{radius, radius},
            centre + Vec2{radius, radius}};
}

PaintShape PaintShape::ellipse(Vec2 centre, float rx, float ry) {
    // The radii are divisors below, so they are kept above zero.
    rx = std::max(rx, 0.01f);
    ry = std::max(ry, 0.01f);
    return {[=](Vec2 p) {
                // A close approximation of the true distance, good enough for anti-aliased edges.
                const Vec2 q = p - centre;
                // k0 is 1 on the edge, and dividing by k1 turns the excess into a length. With
                // radii 4 and 2, the point (6, 0) from the centre gives k0 1.5 and k1 0.375, so
                // the distance is 2.
                const float k0 = Vec2{q.x / rx, q.y / ry}.length();
                const float k1 = Vec2{q.x / (rx * rx), q.y / (ry * ry)}.length();
                // At the centre k1 vanishes; the smaller radius is the depth there.
                if (k1 < 1e-6f)
                    return -std::min(rx, ry);
                return k0 * (k0 - 1.0f) / k1;
            },
            centre - Vec2{rx, ry}, centre + Vec2{rx, ry}};
}

PaintShape PaintShape::roundRect(Vec2 lo, Vec2 hi, float radius) {
    const Vec2 c = (lo + hi) * 0.5f;
    const Vec2 half = (hi - lo) * 0.5f;
    // A radius beyond half the shorter side would turn the inner rectangle inside out: a 20 by 8
    // box limits it to 4. The corners must come as low then high, since std::clamp needs an upper
    // bound no less than the lower.
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    return {
        [=](Vec2 p) {
            // Symmetry folds all four corners into one. For half sizes 10 and 4 and radius 1, a
            // point 12 to the right of the centre gives q (3, -3), and 3 - 1 leaves a distance of
            // 2.
            const Vec2 q{std::fabs(p.x - c.x) - (half.x - radius), std::fabs(p.y - c.y) - (half.y - radius)};
            const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
            return outside.length() + std::min(std::max(q.x, q.y), 0.0f) - radius;
        },
        lo, hi};
}

PaintShape PaintShape::capsule(Vec2 a, Vec2 b, float ra, float rb) {
    const float r = std::max(ra, rb);
    return {[=](Vec2 p) {
                const Vec2 ab = b - a;
                const float len2 = ab.lengthSquared();
                // The position of the nearest point on the axis, from 0 at a to 1 at b. If both
                // ends coincide it stays 0 and the shape is a circle of radius ra.
                const float t = len2 > 1e-9f ? std::clamp(Vec2::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
                return (p - (a + ab * t)).length() - (ra + (rb - ra) * t);
            },
            vmin(a, b) - Vec2{r, r}, vmax(a, b) + Vec2{r, r}};
}

PaintShape PaintShape::polygon(std::vector<Vec2> pts) {
    Vec2 lo{1e9f, 1e9f};
    Vec2 hi{-1e9f, -1e9f};
    for (Vec2 v : pts) {
        lo = vmin(lo, v);
        hi = vmax(hi, v);
    }
    return {[pts = std::move(pts)](Vec2 p) {
                // Distance to the nearest edge, signed by the crossing rule.
                const std::size_t n = pts.size();
                // Fewer than three points enclose nothing, and the huge distance gives no coverage
                // anywhere.
                if (n < 3)
                    return 1e9f;
                // Squared distances are compared throughout, so one square root at the end is
                // enough.
                float d = Vec2::dot(p - pts[0], p - pts[0]);
                float sign = 1.0f;
                for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
                    const Vec2 e = pts[j] - pts[i];
                    const Vec2 w = p - pts[i];
                    // The lower bound on the divisor covers repeated points, whose edge has no
                    // length.
                    const float t =
                        std::clamp(Vec2::dot(w, e) / std::max(Vec2::dot(e, e), 1e-9f), 0.0f, 1.0f);
                    const Vec2 b = w - e * t;
                    d = std::min(d, Vec2::dot(b, b));
                    // Each edge that a horizontal ray from p crosses flips the sign, so either
                    // winding order works. One end is compared inclusively and the other strictly,
                    // so a vertex shared by two edges is not counted twice.
                    const bool c1 = p.y >= pts[i].y;
                    const bool c2 = p.y < pts[j].y;
                    const bool c3 = e.x * w.y > e.y * w.x;
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
                        sign = -sign;
                }
                return sign * std::sqrt(d);
            },
            lo, hi};
}

// Runs a closed Catmull-Rom curve through the points and samples it into a polygon: 5 points at 8
// steps give 40 corners. No points, or zero steps, give an empty polygon.
PaintShape PaintShape::blob(const std::vector<Vec2>& points, int steps) {
    std::vector<Vec2> out;
    const std::size_t n = points.size();
    out.reserve(n * static_cast<std::size_t>(steps));
    for (std::size_t i = 0; i < n; ++i) {
        // Adding n before subtracting keeps the unsigned index from wrapping below zero at the
        // first point.
        const Vec2 p0 = points[(i + n - 1) % n];
        const Vec2 p1 = points[i];
        const Vec2 p2 = points[(i + 1) % n];
        const Vec2 p3 = points[(i + 2) % n];
        // Stops short of t = 1, which is the next segment's t = 0, so no corner is repeated.
        for (int s = 0; s < steps; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            const float t2 = t * t;
            const float t3 = t2 * t;
            out.push_back((p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
                           (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
                          0.5f);
        }
    }
    return polygon(std::move(out));
}

PaintShape PaintShape::rotated(float degrees, Vec2 pivot) const {
    Distance d = m_distance;
    Vec2 lo{1e9f, 1e9f};
    Vec2 hi{-1e9f, -1e9f};
    // The new box encloses the turned old box, so it can be roomier than the shape: a 10 by 10 box
    // at 45 degrees becomes about 14.1 wide.
    const Vec2 corners[4] = {m_min, {m_max.x, m_min.y}, m_max, {m_min.x, m_max.y}};
    for (Vec2 c : corners) {
        const Vec2 r = pivot + rotate(c - pivot, degrees);
        lo = vmin(lo, r);
        hi = vmax(hi, r);
    }
    // The sample point is turned the opposite way, which makes the shape appear turned forwards.
    return {[d, degrees, pivot](Vec2 p) { return d(pivot + rotate(p - pivot, -degrees)); }, lo, hi};
}

PaintShape PaintShape::translated(Vec2 offset) const {
    Distance d = m_distance;
    return {[d, offset](Vec2 p) { return d(p - offset); }, m_min + offset, m_max + offset};
}

PaintShape PaintShape::unite(const PaintShape& other, float blend) const {
    Distance a = m_distance;
    Distance b = other.m_distance;
    const Vec2 pad{blend, blend};
    return {[a, b, blend](Vec2 p) {
                const float da = a(p);
                const float db = b(p);
                if (blend <= 0.0f)
                    return std::min(da, db);
                // Where the distances differ by blend or more, h is 0 or 1 and the plain minimum
                // remains. Where both are 1 and blend is 4, h is 0.5 and the result is 0, so the
                // seam is filled outwards; the padded box leaves room for that.
                const float h = std::clamp(0.5f + 0.5f * (db - da) / blend, 0.0f, 1.0f);
                return db + (da - db) * h - blend * h * (1.0f - h);
            },
            vmin(m_min, other.m_min) - pad, vmax(m_max, other.m_max) + pad};
}

PaintShape PaintShape::subtract(const PaintShape& other) const {
    Distance a = m_distance;
    Distance b = other.m_distance;
    // Negating the other distance swaps its inside and outside. Cutting cannot enlarge the shape,
    // so its own box still serves.
    return {[a, b](Vec2 p) { return std::max(a(p), -b(p)); }, m_min, m_max};
}

PaintShape PaintShape::intersect(const PaintShape& other) const {
    Distance a = m_distance;
    Distance b = other.m_distance;
    return {[a, b](Vec2 p) { return std::max(a(p), b(p)); }, vmax(m_min, other.m_min),
            vmin(m_max, other.m_max)};
}

PaintShape PaintShape::inflated(float amount) const {
    Distance d = m_distance;
    // Shrinking leaves the box alone, which costs some extra pixels but cuts nothing off.
    const Vec2 pad{std::max(amount, 0.0f), std::max(amount, 0.0f)};
    return {[d, amount](Vec2 p) { return d(p) - amount; }, m_min - pad, m_max + pad};
}

Color Paint::at(Vec2 p) const {
    switch (kind) {
    case Kind::solid:
        return c0;
    case Kind::linear: {
        const Vec2 d = p1 - p0;
        const float len2 = d.lengthSquared();
        // Positions beyond either end take that end's colour; if the two ends coincide, c0 fills
        // everything.
        const float t = len2 > 1e-9f ? clamp01(Vec2::dot(p - p0, d) / len2) : 0.0f;
        return Color::lerp(c0, c1, t);
    }
    case Kind::radial:
        return Color::lerp(c0, c1, clamp01((p - p0).length() / std::max(radius, 1e-6f)));
    }
    return c0;
}

// Sizes round up so a partial pixel is kept: 33 units at density 1.5 make 50 pixels. Members are
// initialized in declaration order, so m_pw and m_ph must be declared before m_pixels. The zeros
// mean fully transparent.
Painter::Painter(int width, int height, float density)
    : m_width(width), m_height(height), m_density(density),
      m_pw(std::max(1, static_cast<int>(std::ceil(static_cast<float>(width) * density)))),
      m_ph(std::max(1, static_cast<int>(std::ceil(static_cast<float>(height) * density)))),
      m_pixels(static_cast<std::size_t>(m_pw) * static_cast<std::size_t>(m_ph) * 4, 0.0f) {}

template <class F> void Painter::forEachPixel(Vec2 boxMin, Vec2 boxMax, F&& f) {
    // One spare pixel on each side absorbs rounding, and clipping to the image keeps every index
    // passed to f inside the buffer.
    const int x0 = std::max(0, static_cast<int>(std::floor(boxMin.x * m_density)) - 1);
    const int x1 = std::min(m_pw - 1, static_cast<int>(std::ceil(boxMax.x * m_density)) + 1);
    // Rows count from the top; design y counts from the bottom.
    const int y0 = std::max(0, m_ph - 1 - static_cast<int>(std::ceil(boxMax.y * m_density)) - 1);
    const int y1 = std::min(m_ph - 1, m_ph - static_cast<int>(std::floor(boxMin.y * m_density)) + 1);
    for (int iy = y0; iy <= y1; ++iy) {
        for (int ix = x0; ix <= x1; ++ix) {
            // Sampled at the pixel's centre. With 20 rows at density 2, row 0 is at y 9.75 and row
            // 19 at y 0.25.
            const Vec2 p{(static_cast<float>(ix) + 0.5f) / m_density,
                         (static_cast<float>(m_ph - iy) - 0.5f) / m_density};
            f(p, (iy * m_pw + ix) * 4);
        }
    }
}

void Painter::blend(int index, Color c, float coverage) {
    // Takes a colour not yet multiplied by alpha and stores the result multiplied: white at 0.5
    // over opaque black gives 0.5 in each colour channel and alpha 1.
    const float a = clamp01(c.a * coverage);
    if (a <= 0.0f)
        return;
    float* px = &m_pixels[static_cast<std::size_t>(index)];
    const float keep = 1.0f - a;
    px[0] = c.r * a + px[0] * keep;
    px[1] = c.g * a + px[1] * keep;
    px[2] = c.b * a + px[2] * keep;
    px[3] = a + px[3] * keep;
}

void Painter::fill(const PaintShape& shape, const Paint& paint, float feather) {
    // The edge fades over one pixel, measured in design units, plus the feather.
    const float aa = 1.0f / m_density + std::max(feather, 0.0f);
    const Vec2 pad{aa + 1.0f, aa + 1.0f};
    forEachPixel(shape.boxMin() - pad, shape.boxMax() + pad, [&](Vec2 p, int index) {
        const float d = shape.distance(p);
        // Coverage is one half right on the edge. At density 2 without feather, aa is 0.5, so it
        // reaches 1 at a distance of -0.25 and 0 at 0.25.
        const float coverage = clamp01(0.5f - d / aa);
        if (coverage > 0.0f)
            blend(index, paint.at(p), coverage);
    });
}

void Painter::stroke(const PaintShape& shape, float width, Color c) {
    const float aa = 1.0f / m_density;
    const float half = width * 0.5f;
    const Vec2 pad{half + 2.0f, half + 2.0f};
    forEachPixel(shape.boxMin() - pad, shape.boxMax() + pad, [&](Vec2 p, int index) {
        // Taking the absolute distance makes a band centred on the edge, half the width to each
        // side.
        const float d = std::fabs(shape.distance(p)) - half;
        const float coverage = clamp01(0.5f - d / aa);
        if (coverage > 0.0f)
            blend(index, c, coverage);
    });
}

void Painter::part(const PaintShape& shape, Color base, const PartStyle& style) {
    const Vec2 lo = shape.boxMin();
    const Vec2 hi = shape.boxMax();
    // Outline first, the fill inset by its width on top.
    if (style.outlineWidth > 0.0f)
        fill(shape.inflated(style.outlineWidth * 0.5f), style.outline);
    // The outline straddles the shape's edge: with width 2 it reaches 1 unit outwards, and this
    // fill begins 1 unit inwards, leaving a band of 2 visible.
    const PaintShape inner = shape.inflated(-style.outlineWidth * 0.5f);
    // With y up, (lo.x, hi.y) is the top left, so the light runs from there down to the bottom
    // right.
    fill(inner,
         Paint::linear({lo.x, hi.y}, lighten(base, style.shade), {hi.x, lo.y}, darken(base, style.shade)));
    if (style.rim <= 0.0f)
        return;
    // The rim: inside the part, but where the part moved down by the rim width is not.
    const PaintShape below = inner.translated({0.0f, -style.rimWidth});
    const Color rim = lighten(base, 0.55f).withAlpha(style.rim);
    // The further inset of 0.6 keeps the highlight off the outline's soft edge.
    fill(inner.subtract(below).intersect(inner.inflated(-0.6f)), rim);
}

void Painter::glow(Vec2 centre, float radius, Color c) {
    const Vec2 pad{radius, radius};
    forEachPixel(centre - pad, centre + pad, [&](Vec2 p, int index) {
        // The radius is a divisor and should be positive. Squaring t softens the falloff: halfway
        // out, a quarter of the colour's alpha is left.
        const float t = clamp01(1.0f - (p - centre).length() / radius);
        if (t > 0.0f)
            blend(index, c, t * t);
    });
}

} // namespace platform
