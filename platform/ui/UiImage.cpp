/*
 * Draws a picture as textured quads: one for a plain or stretched image, up to nine for a sliced
 * one. drawUi picks the sprite or the white one, checks that its atlas page is there, sets that
 * page on the batch and then draws, or hands over to drawSliced, which relies on the page being
 * set and on a non-null sprite.
 */
#include "platform/ui/UiImage.h"

#include "platform/render/Batch.h"

#include <algorithm>

namespace platform {

// Leaves size as it is when there is no sprite.
void UiImage::setNativeSize() {
    if (sprite)
        size = {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
}

void UiImage::drawUi(UiDrawContext& ctx, const WorldMatrix& m) {
    if (color.a <= 0.0f)
        return;
    const Sprite* s = sprite ? sprite : SpriteAtlas::white();
    if (!s || s->page < 0 || s->page >= ctx.pageCount || !ctx.pages[s->page])
        return; // not painted yet
    ctx.batch.setTexture(ctx.pages[s->page]);
    if (type == Type::sliced && sprite) {
        drawSliced(ctx, m, color);
        return;
    }
    if (!sprite) {
        // A plain rectangle samples the middle of the white sprite.
        const float u = (s->u0 + s->u1) * 0.5f;
        const float v = (s->v0 + s->v1) * 0.5f;
        quad(ctx, m, rectMin(), rectMax(), u, v, u, v, color);
        return;
    }
    quad(ctx, m, rectMin(), rectMax(), s->u0, s->v0, s->u1, s->v1, color);
}

void UiImage::drawSliced(UiDrawContext& ctx, const WorldMatrix& m, Color c) {
    const Sprite& s = *sprite;
    const Vec2 lo = rectMin();
    const Vec2 hi = rectMax();
    const float w = hi.x - lo.x;
    const float h = hi.y - lo.y;
    // Borders never overlap: a panel smaller than its corners shrinks them evenly.
    const float fit = std::min(
        {1.0f, w / std::max(1.0f, s.border[0] + s.border[2]), h / std::max(1.0f, s.border[1] + s.border[3])});
    // With borders of 20 and 20, a width of 30 and height to spare, fit is 0.75: both sides draw
    // at 15 and nothing is left for the middle.
    const float left = s.border[0] * fit, bottom = s.border[1] * fit;
    const float right = s.border[2] * fit, top = s.border[3] * fit;
    const float xs[4] = {lo.x, lo.x + left, hi.x - right, hi.x};
    const float ys[4] = {lo.y, lo.y + bottom, hi.y - top, hi.y};
    const float du = s.u1 - s.u0;
    const float dv = s.v1 - s.v0;
    const float sw = static_cast<float>(s.width);
    const float sh = static_cast<float>(s.height);
    // The uvs use the borders unshrunk, so a shrunk corner still shows all of its art. A 16 pixel
    // border on a 64 pixel sprite takes a quarter of du.
    const float us[4] = {s.u0, s.u0 + du * s.border[0] / sw, s.u1 - du * s.border[2] / sw, s.u1};
    // v grows downwards: the bottom row of the rectangle is the bottom of the sprite.
    const float vs[4] = {s.v1, s.v1 - dv * s.border[1] / sh, s.v0 + dv * s.border[3] / sh, s.v0};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Skips strips without area, such as a zero border or a middle squeezed away.
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row])
                continue;
            quad(ctx, m, {xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, us[col], vs[row + 1], us[col + 1],
                 vs[row], c);
        }
    }
}

} // namespace platform
