#include "platform/render/Batch.h"

#include "platform/core/Log.h"

namespace platform {

SDL_Color toSdl(Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(clamp01(v) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Batch::Batch(SDL_Renderer* renderer) : m_renderer(renderer) {
    m_vertices.reserve(kMaxVertices);
    m_indices.reserve(kMaxVertices * 3 / 2);
}

void Batch::setTexture(SDL_Texture* texture) {
    if (texture == m_texture)
        return;
    flush();
    m_texture = texture;
}

void Batch::reserve(int vertices) {
    if (static_cast<int>(m_vertices.size()) + vertices > kMaxVertices)
        flush();
}

int Batch::vertex(Vec2 p, Vec2 uv, Color c) {
    const float x = m_mapping.offsetX + p.x * m_mapping.scale;
    const float y = m_mapping.offsetY + (720.0f - p.y) * m_mapping.scale;
    m_vertices.push_back({{x, y}, toSdl(c), {uv.x, uv.y}});
    return static_cast<int>(m_vertices.size()) - 1;
}

void Batch::triangle(int a, int b, int c) {
    m_indices.push_back(a);
    m_indices.push_back(b);
    m_indices.push_back(c);
}

void Batch::quad(const Vec2 (&p)[4], const Vec2 (&uv)[4], Color c) {
    reserve(4);
    const int i = vertex(p[0], uv[0], c);
    vertex(p[1], uv[1], c);
    vertex(p[2], uv[2], c);
    vertex(p[3], uv[3], c);
    triangle(i, i + 1, i + 2);
    triangle(i, i + 2, i + 3);
}

void Batch::quad(const Vec2 (&p)[4], const Vec2 (&uv)[4], const Color (&c)[4]) {
    reserve(4);
    const int i = vertex(p[0], uv[0], c[0]);
    vertex(p[1], uv[1], c[1]);
    vertex(p[2], uv[2], c[2]);
    vertex(p[3], uv[3], c[3]);
    triangle(i, i + 1, i + 2);
    triangle(i, i + 2, i + 3);
}

void Batch::flush() {
    if (m_indices.empty() || !m_renderer) {
        m_vertices.clear();
        m_indices.clear();
        return;
    }
    if (SDL_RenderGeometry(m_renderer, m_texture, m_vertices.data(), static_cast<int>(m_vertices.size()),
                           m_indices.data(), static_cast<int>(m_indices.size())) != 0) {
        static bool warned = false;
        if (!warned)
            log::error("drawing failed: {}", SDL_GetError());
        warned = true;
    }
    ++m_drawCalls;
    m_vertices.clear();
    m_indices.clear();
}

} // namespace platform
