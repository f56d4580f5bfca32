// Triangles on their way to SDL_RenderGeometry. Everything drawn in a frame goes through one
// batch; it sends a draw call only when the texture changes or its buffers fill. Points are in
// the reference screen (1280x720, y up); the batch maps them to the window's pixels through the
// letterbox.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/ReferenceScreen.h"
#include "platform/render/Stretch.h"

#include <SDL_render.h>
#include <memory>
#include <vector>

namespace platform {

struct DeviceMapping {
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    /// Window pixels per reference pixel.
    float scale = 1.0f;
};

/// What the software renderer's copies need to know about a texture beyond SDL's view of it.
class TextureSource {
  public:
    virtual ~TextureSource() = default;
    /// The mirror image of `texture` (same size, rows reversed left to right), or nullptr.
    virtual SDL_Texture* mirrored(SDL_Texture* texture) = 0;
    /// The pixels `texture` was uploaded from, as a surface of its size and format, or nullptr.
    virtual SDL_Surface* pixels(SDL_Texture* texture) = 0;
};

class Batch {
  public:
    static constexpr int kMaxVertices = 1 << 16;
    /// Room for three corners a vertex: a line's strip uses that many, a quad half of it.
    static constexpr int kMaxIndices = kMaxVertices * 3;

    explicit Batch(SDL_Renderer* renderer = nullptr);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    void setRenderer(SDL_Renderer* renderer);
    /// Null while the batch builds its draw calls and sends none of them.
    SDL_Renderer* renderer() const { return m_renderer; }
    void setMapping(DeviceMapping mapping) { m_mapping = mapping; }
    /// Where upright quads find mirrored art and source pixels on the software renderer (may be
    /// null).
    void setTextureSource(TextureSource* source) { m_source = source; }
    const DeviceMapping& mapping() const { return m_mapping; }

    void setTexture(SDL_Texture* texture);
    /// Four corners in order (bottom-left, bottom-right, top-right, top-left) with their uvs.
    void quad(const Vec2 (&p)[4], const Vec2 (&uv)[4], Color c);
    void quad(const Vec2 (&p)[4], const Vec2 (&uv)[4], const Color (&c)[4]);
    /// Adds a vertex; returns its index in the current draw. Call reserve first for a shape's
    /// vertices: a vertex that finds the buffer full sends what is queued and starts a new draw.
    int vertex(Vec2 p, Vec2 uv, Color c);
    /// A triangle of vertices in the current draw; one naming a vertex outside it (sent by a
    /// full buffer) is left out.
    void triangle(int a, int b, int c);
    /// Makes room for `vertices` more (and three corners each), sending what is queued if they
    /// would not fit.
    void reserve(int vertices);
    /// Vertices and triangle corners queued for the next draw call.
    int queuedVertices() const { return m_vertexCount; }
    int queuedIndices() const { return m_indexCount; }
    /// Queued vertex `index` (0 <= index < queuedVertices()), in window pixels.
    const SDL_Vertex& queuedVertex(int index) const { return m_vertices[static_cast<std::size_t>(index)]; }
    void flush();

    /// Draw calls sent since the last resetStats.
    int drawCalls() const { return m_drawCalls; }
    void resetStats() { m_drawCalls = 0; }

  private:
    /// The indices of two triangles over the four vertices at the end of the queue, which it
    /// then takes in.
    void writeQuadIndices();
    bool copyQuad(const Vec2 (&p)[4], const Vec2 (&uv)[4], Color c);
    /// Stretches `src` of `texture` to `dst`'s size, as SDL does through a temporary surface for
    /// each such copy, but only the part `shown` (inside `dst`), into the scratch picture, and
    /// copies that 1:1.
    bool stretchCopy(SDL_Texture* texture, const SDL_Rect& src, bool mirrored, bool linear,
                     const SDL_Rect& dst, const SDL_Rect& shown, SDL_Color col);
    /// The part of `at` inside the picture and its clip; false when none is.
    bool visiblePart(const SDL_Rect& at, SDL_Rect& shown) const;
    bool ensureScratch(int w, int h, Uint32 format);
    void releaseScratch();

    SDL_Renderer* m_renderer;
    /// On the software renderer an upright quad is much cheaper as a blit than as triangles.
    bool m_blitUpright = false;
    SDL_Texture* m_texture = nullptr;
    TextureSource* m_source = nullptr;
    // Reused by stretched copies: the stretched pixels and the texture they are copied from.
    SDL_Surface* m_scratch = nullptr;
    SDL_Texture* m_scratchTexture = nullptr;
    Stretcher m_stretcher;
    // The last tint's channel products, shifted into place: each channel value times the tint's
    // over 255.
    struct TintTable {
        bool valid = false;
        Uint32 key = 0;
        Uint32 format = 0;
        int shifts[4] = {};
        Uint32 table[4][256] = {};
    } m_tint;
    /// A reference point in window pixels.
    SDL_FPoint toDevice(Vec2 p) const {
        return {m_mapping.offsetX + p.x * m_mapping.scale,
                m_mapping.offsetY + (ReferenceScreen::kHeight - p.y) * m_mapping.scale};
    }

    DeviceMapping m_mapping;
    // The queued draw, in buffers sized once: quads write their corners straight in.
    std::unique_ptr<SDL_Vertex[]> m_vertices;
    std::unique_ptr<int[]> m_indices;
    int m_vertexCount = 0;
    int m_indexCount = 0;
    // The software renderer's triangles, each with corners of its own (see flush).
    std::vector<SDL_Vertex> m_separate;
    std::vector<int> m_separateIndices;
    int m_drawCalls = 0;
};

/// Each channel to 0..255, rounded (inline: every quad converts its colour).
inline SDL_Color toSdl(Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(clamp01(v) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

} // namespace platform
