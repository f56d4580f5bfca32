// Triangles on their way to SDL_RenderGeometry. Everything drawn in a frame goes through one
// batch; it sends a draw call only when the texture changes or its buffers fill. Points are in
// the reference screen (1280x720, y up); the batch maps them to the window's pixels through the
// letterbox.
#pragma once

#include "platform/core/Math.h"

#include <SDL_render.h>
#include <vector>

namespace platform {

struct DeviceMapping {
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    /// Window pixels per reference pixel.
    float scale = 1.0f;
};

/// Supplies a texture's left-right mirror image, for renderers that flip by copying.
class MirrorSource {
  public:
    virtual ~MirrorSource() = default;
    /// The mirror image of `texture` (same size, rows reversed left to right), or nullptr.
    virtual SDL_Texture* mirrored(SDL_Texture* texture) = 0;
};

class Batch {
  public:
    static constexpr int kMaxVertices = 1 << 16;

    explicit Batch(SDL_Renderer* renderer = nullptr);
    void setRenderer(SDL_Renderer* renderer);
    void setMapping(DeviceMapping mapping) { m_mapping = mapping; }
    /// Where mirrored upright quads find mirrored art on the software renderer (may be null).
    void setMirrorSource(MirrorSource* source) { m_mirrors = source; }
    const DeviceMapping& mapping() const { return m_mapping; }

    void setTexture(SDL_Texture* texture);
    /// Four corners in order (bottom-left, bottom-right, top-right, top-left) with their uvs.
    void quad(const Vec2 (&p)[4], const Vec2 (&uv)[4], Color c);
    void quad(const Vec2 (&p)[4], const Vec2 (&uv)[4], const Color (&c)[4]);
    /// Adds a vertex; returns its index in the current draw.
    int vertex(Vec2 p, Vec2 uv, Color c);
    void triangle(int a, int b, int c);
    /// Makes room for `vertices` more, sending what is queued if it would not fit.
    void reserve(int vertices);
    void flush();

    /// Draw calls sent since the last resetStats.
    int drawCalls() const { return m_drawCalls; }
    void resetStats() { m_drawCalls = 0; }

  private:
    bool copyQuad(const Vec2 (&p)[4], const Vec2 (&uv)[4], Color c);

    SDL_Renderer* m_renderer;
    /// On the software renderer an upright quad is much cheaper as a blit than as triangles.
    bool m_blitUpright = false;
    SDL_Texture* m_texture = nullptr;
    MirrorSource* m_mirrors = nullptr;
    DeviceMapping m_mapping;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    int m_drawCalls = 0;
};

SDL_Color toSdl(Color c);

} // namespace platform
