/*
 * Turns a list of points into a ribbon of triangles. Drawing goes over the points twice: once for
 * the total length, then to place a vertex on either side of each point and join it to the pair
 * before. Texture coordinates stay fixed on the atlas's white sprite, so the colour comes from the
 * vertices.
 */
#include "platform/render/LineRenderer.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/WorldMatrix.h"
#include "platform/render/SpriteAtlas.h"

#include <algorithm>
#include <cmath>

namespace platform {

void LineRenderer::setPositionCount(int count) {
    m_points.resize(static_cast<std::size_t>(std::max(0, count)));
}

void LineRenderer::setPosition(int index, Vec3 p) {
    if (index < 0 || index >= positionCount())
        return;
    m_points[static_cast<std::size_t>(index)] = p;
}

void LineRenderer::setPositions(std::span<const Vec3> points) {
    m_points.assign(points.begin(), points.end());
}

float LineRenderer::sortDepth() const {
    // The first point stands for the whole line in sorting.
    return m_points.empty() ? transform().position().z : m_points.front().z;
}

void LineRenderer::draw(DrawContext& ctx) {
    const std::size_t n = m_points.size();
    if (n < 2)
        return;
    const Material& mat = material ? *material : Material::defaultMaterial();
    const Sprite* white = SpriteAtlas::white();
    SDL_Texture* texture = ctx.page(white->page, false);
    if (!texture)
        return;
    const WorldMatrix m = useWorldSpace ? WorldMatrix{} : WorldMatrix::of(object());
    // The middle of the sprite keeps linear filtering away from its neighbours in the atlas.
    const Vec2 uv{(white->u0 + white->u1) * 0.5f, (white->v0 + white->v1) * 0.5f};

    // Lengths along the line, so width and colour blend by distance rather than by point.
    float total = 0.0f;
    for (std::size_t i = 1; i < n; ++i)
        total += Vec2::distance(m_points[i].xy(), m_points[i - 1].xy());
    // Points that all coincide would make the division by total fail.
    if (total <= 1e-6f)
        return;

    ctx.batch.setTexture(texture);
    ctx.batch.reserve(static_cast<int>(n) * 2);
    float along = 0.0f;
    int previous = -1;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0)
            along += Vec2::distance(m_points[i].xy(), m_points[i - 1].xy());
        const Vec2 here = m.apply(m_points[i].xy());
        // An end point stands in for its missing neighbour, so the direction there follows the
        // single segment.
        const Vec2 before = m.apply(m_points[i > 0 ? i - 1 : i].xy());
        const Vec2 after = m.apply(m_points[i + 1 < n ? i + 1 : i].xy());
        Vec2 dir = (after - before).normalized();
        // Happens when both neighbours coincide, as in a line that doubles back.
        if (dir.lengthSquared() < 1e-12f)
            dir = {1, 0};
        const Vec2 normal{-dir.y, dir.x};
        // Points at distances 0, 1 and 4 give t of 0, 0.25 and 1.
        const float t = along / total;
        const float half = lerp(startWidth, endWidth, t) * 0.5f;
        Color c = Color::lerp(startColor, endColor, t);
        c = {c.r * mat.color.r, c.g * mat.color.g, c.b * mat.color.b, c.a * mat.color.a};
        const int a = ctx.batch.vertex(ctx.toScreen(here + normal * half), uv, c);
        const int b = ctx.batch.vertex(ctx.toScreen(here - normal * half), uv, c);
        // Relies on the batch numbering vertices in sequence: previous + 1 is the other side of
        // the previous point.
        if (previous >= 0) {
            ctx.batch.triangle(previous, previous + 1, a);
            ctx.batch.triangle(previous + 1, b, a);
        }
        previous = a;
        (void)b;
    }
}

} // namespace platform
