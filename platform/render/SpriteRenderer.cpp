/*
 * Turns one sprite into textured quads for the frame's batch. draw() settles tint and texture
 * first and leaves early when nothing would show. It then builds each copy's corners in local
 * units, takes them through the object's world matrix to the screen, and queues the copies that
 * touch it.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/ReferenceScreen.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/WorldMatrix.h"

#include <algorithm>

namespace platform {

float SpriteRenderer::sortDepth() const {
    return transform().position().z;
}

void SpriteRenderer::draw(DrawContext& ctx) {
    if (!sprite)
        return;
    const Material& mat = sharedMaterial();
    const Color tint{color.r * mat.color.r, color.g * mat.color.g, color.b * mat.color.b,
                     color.a * mat.color.a};
    if (tint.a <= 0.0f)
        return;
    SDL_Texture* texture = ctx.page(sprite->page, mat.look == Material::Look::flash);
    if (!texture)
        return;

    const WorldMatrix m = WorldMatrix::of(object());
    const Vec2 size = sprite->worldSize();
    // The pivot is a fraction of the size: 0.5 on a sprite 2 wide puts the left edge at -1.
    const float x0 = -sprite->pivot.x * size.x;
    const float y0 = -sprite->pivot.y * size.y;
    // Flipping swaps texture coordinates only, so the quad stays where its pivot puts it.
    const float u0 = flipX ? sprite->u1 : sprite->u0;
    const float u1 = flipX ? sprite->u0 : sprite->u1;
    const float vTop = flipY ? sprite->v1 : sprite->v0;
    const float vBottom = flipY ? sprite->v0 : sprite->v1;
    // Same corner order as `corners` below; changing one without the other twists the picture.
    const Vec2 uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};

    // Zero or a negative count still draws one copy.
    const int copies = std::max(1, repeatX);
    for (int i = 0; i < copies; ++i) {
        const float left = x0 + size.x * static_cast<float>(i);
        const Vec2 corners[4] = {
            {left, y0}, {left + size.x, y0}, {left + size.x, y0 + size.y}, {left, y0 + size.y}};
        Vec2 p[4];
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (int k = 0; k < 4; ++k) {
            p[k] = ctx.toScreen(m.apply(corners[k]));
            minX = std::min(minX, p[k].x);
            maxX = std::max(maxX, p[k].x);
            minY = std::min(minY, p[k].y);
            maxY = std::max(maxY, p[k].y);
        }
        if (maxX < 0.0f || minX > ReferenceScreen::kWidth || maxY < 0.0f || minY > ReferenceScreen::kHeight)
            continue; // off screen
        ctx.batch.setTexture(texture);
        ctx.batch.quad(p, uv, tint);
    }
}

} // namespace platform
