#include "platform/render/Batch.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace platform {

Batch::Batch(SDL_Renderer* renderer)
    : m_renderer(nullptr), m_vertices(std::make_unique<SDL_Vertex[]>(kMaxVertices)),
      m_indices(std::make_unique<int[]>(kMaxIndices)) {
    setRenderer(renderer);
}

Batch::~Batch() {
    releaseScratch();
}

void Batch::setRenderer(SDL_Renderer* renderer) {
    releaseScratch();
    m_renderer = renderer;
    SDL_RendererInfo info{};
    m_blitUpright =
        renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (m_blitUpright && m_separate.capacity() == 0) {
        m_separate.reserve(kMaxIndices);
        m_separateIndices.reserve(kMaxIndices);
    }
}

bool Batch::copyQuad(const Vec2 (&p)[4], const Vec2 (&uv)[4], Color c) {
    // Upright: the corners line up with the axes the way the texture does.
    auto dev = [this](Vec2 q) {
        return Vec2{m_mapping.offsetX + q.x * m_mapping.scale,
                    m_mapping.offsetY + (ReferenceScreen::kHeight - q.y) * m_mapping.scale};
    };
    const Vec2 d0 = dev(p[0]), d1 = dev(p[1]), d2 = dev(p[2]), d3 = dev(p[3]);
    constexpr float eps = 0.01f;
    if (std::fabs(d0.y - d1.y) > eps || std::fabs(d1.x - d2.x) > eps || std::fabs(d0.x - d3.x) > eps)
        return false;
    if (!(d3.y < d0.y) || !(uv[3].y <= uv[0].y) || d1.x == d0.x)
        return false;
    // Mirrored: SDL's software flip makes a rotated copy of the region each draw, so the mirror
    // image of the page is drawn instead, from the mirrored place.
    const bool mirrored = (d1.x < d0.x) != (uv[1].x < uv[0].x);
    int tw = 0, th = 0;
    if (!m_texture || SDL_QueryTexture(m_texture, nullptr, nullptr, &tw, &th) != 0)
        return false;
    flush();
    const SDL_Color col = toSdl(c);
    const float uLo = std::min(uv[0].x, uv[1].x);
    const float uHi = std::max(uv[0].x, uv[1].x);
    int sx = static_cast<int>(std::lround(uLo * static_cast<float>(tw)));
    const int sy = static_cast<int>(std::lround(uv[3].y * static_cast<float>(th)));
    const int sw = std::max(1, static_cast<int>(std::lround((uHi - uLo) * static_cast<float>(tw))));
    const int sh = std::max(1, static_cast<int>(std::lround((uv[0].y - uv[3].y) * static_cast<float>(th))));
    if (mirrored)
        sx = tw - sx - sw;
    const SDL_Rect src{sx, sy, sw, sh};
    const SDL_FRect dst{std::min(d0.x, d1.x), d3.y, std::fabs(d1.x - d0.x), d0.y - d3.y};
    // Where the software renderer puts it: it truncates the corner and the size.
    const SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                      static_cast<int>(dst.h)};
    if (at.w <= 0 || at.h <= 0)
        return true; // less than a pixel: the software renderer draws nothing either
    // Only the part inside the clip (and the picture) is ever drawn: a copy far past an edge is
    // stretched where it shows, never at its whole size.
    SDL_Rect shown{};
    if (!visiblePart(at, shown))
        return true;
    // A tinted linear stretch goes through temporary surfaces in the software renderer; within a
    // pixel of the source size nearest sampling reads the same texels and blits in place.
    const bool nearSize = std::fabs(dst.w - static_cast<float>(sw)) <= 1.0f &&
                          std::fabs(dst.h - static_cast<float>(sh)) <= 1.0f;
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(m_texture, &mode);
    const bool linear = !nearSize && mode != SDL_ScaleModeNearest;
    const bool stretched = at.w != sw || at.h != sh;
    const bool tinted = (col.r & col.g & col.b & col.a) != 255;
    // SDL rebuilds a texture's blit, allocating, whenever a copy's tint or stretching differs
    // from the one before, and makes temporary surfaces for linear stretches and stretches over
    // the picture's edge. So pages see only plain 1:1 copies: the rest are stretched and tinted
    // into the scratch picture (the same pixels SDL's temporary surface would hold) and copied
    // from there 1:1. Mirrored ones too: read reversed from the page itself, they need no
    // mirror image of it (16 MB each, made at the first turned sprite of the page).
    if ((stretched || tinted || mirrored) && stretchCopy(m_texture, src, mirrored, linear, at, shown, col)) {
        ++m_drawCalls;
        return true;
    }
    // The mirror image of the page (made on first use) is needed only here.
    SDL_Texture* texture = mirrored ? (m_source ? m_source->mirrored(m_texture) : nullptr) : m_texture;
    if (!texture)
        return false;
    SDL_SetTextureColorMod(texture, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(texture, col.a);
    if (nearSize)
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_RenderCopyF(m_renderer, texture, &src, &dst);
    if (nearSize) {
        SDL_RenderFlush(m_renderer); // a queued copy reads the scale mode when it runs
        SDL_SetTextureScaleMode(texture, mode);
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    ++m_drawCalls;
    return true;
}

bool Batch::ensureScratch(int w, int h, Uint32 format) {
    if (m_scratch && m_scratch->w >= w && m_scratch->h >= h && m_scratch->format->format == format)
        return true;
    // Grown to the largest stretch seen so far, rounded up so growing stays rare.
    const int sw = (std::max(w, m_scratch ? m_scratch->w : 0) + 63) & ~63;
    const int sh = (std::max(h, m_scratch ? m_scratch->h : 0) + 63) & ~63;
    releaseScratch();
    m_scratch = SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, format);
    m_scratchTexture = SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_STREAMING, sw, sh);
    if (!m_scratch || !m_scratchTexture) {
        releaseScratch();
        return false;
    }
    SDL_SetTextureBlendMode(m_scratchTexture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(m_scratchTexture, SDL_ScaleModeNearest);
    return true;
}

void Batch::releaseScratch() {
    if (m_scratchTexture)
        SDL_DestroyTexture(m_scratchTexture);
    if (m_scratch)
        SDL_FreeSurface(m_scratch);
    m_scratchTexture = nullptr;
    m_scratch = nullptr;
}

bool Batch::visiblePart(const SDL_Rect& at, SDL_Rect& shown) const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &w, &h) != 0)
        return SDL_IntersectRect(&at, &at, &shown) == SDL_TRUE;
    SDL_Rect bounds{0, 0, w, h};
    if (SDL_RenderIsClipEnabled(m_renderer)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(m_renderer, &clip);
        SDL_IntersectRect(&bounds, &clip, &bounds);
    }
    return SDL_IntersectRect(&at, &bounds, &shown) == SDL_TRUE;
}

bool Batch::stretchCopy(SDL_Texture* texture, const SDL_Rect& src, bool mirrored, bool linear,
                        const SDL_Rect& dst, const SDL_Rect& shown, SDL_Color col) {
    SDL_Surface* from = m_source ? m_source->pixels(texture) : nullptr;
    if (!from || from->format->BytesPerPixel != 4)
        return false;
    // A mirrored copy reads the plain region, reversed.
    SDL_Rect region = src;
    if (mirrored)
        region.x = from->w - src.x - src.w;
    if (region.x < 0 || region.y < 0 || region.x + region.w > from->w || region.y + region.h > from->h)
        return false;
    const bool sameSize = region.w == dst.w && region.h == dst.h;
    // SDL's own stretch is vectorised: a copy up to a few pictures' size is stretched whole with
    // it and only its shown part copied; a larger one only where it shows, by the windowed
    // stretch, which samples the same pixels.
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(m_renderer, &outW, &outH);
    const bool whole = !sameSize && region.w <= 0xffff && region.h <= 0xffff && dst.w <= 0xffff &&
                       dst.h <= 0xffff &&
                       static_cast<std::int64_t>(dst.w) * dst.h <= 4 * static_cast<std::int64_t>(outW) * outH;
    if (!ensureScratch(whole ? dst.w : shown.w, whole ? dst.h : shown.h, from->format->format))
        return false;
    const StretchWindow window{dst.w, dst.h, shown.x - dst.x, shown.y - dst.y, shown.w, shown.h};
    // Where the shown part lies in the scratch picture.
    const SDL_Rect part{whole ? window.x : 0, whole ? window.y : 0, shown.w, shown.h};
    auto row = [this](int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(m_scratch->pixels) + y * m_scratch->pitch);
    };
    const PixelRect source{
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from->pixels) + region.y * from->pitch) +
            region.x,
        from->pitch / 4, region.w, region.h};
    if (sameSize) {
        // Tinted only: the shown rows as they are (reversed when mirrored).
        for (int y = 0; y < shown.h; ++y) {
            const Uint32* from_row = source.pixels + static_cast<std::ptrdiff_t>(window.y + y) * source.pitch;
            if (mirrored)
                std::reverse_copy(from_row + (dst.w - window.x - shown.w), from_row + (dst.w - window.x),
                                  row(y));
            else
                std::copy_n(from_row + window.x, shown.w, row(y));
        }
    } else if (whole) {
        SDL_Rect all{0, 0, dst.w, dst.h};
        if ((linear ? SDL_SoftStretchLinear(from, &region, m_scratch, &all)
                    : SDL_SoftStretch(from, &region, m_scratch, &all)) != 0)
            return false;
        if (mirrored)
            for (int y = part.y; y < part.y + part.h; ++y)
                std::reverse(row(y), row(y) + dst.w);
    } else {
        m_stretcher.stretch(source, window, mirrored, linear, row(0), m_scratch->pitch / 4);
    }
    if ((col.r & col.g & col.b & col.a) != 255) {
        // As SDL's blitter tints: each channel times its modulation, over 255 (by table: texts
        // and effects tint run after run of copies the same).
        const SDL_PixelFormat& f = *from->format;
        const Uint32 key = static_cast<Uint32>(col.r) | static_cast<Uint32>(col.g) << 8 |
                           static_cast<Uint32>(col.b) << 16 | static_cast<Uint32>(col.a) << 24;
        if (!m_tint.valid || m_tint.key != key || m_tint.format != f.format) {
            const Uint8 mod[4] = {col.r, col.g, col.b, col.a};
            const Uint8 shifts[4] = {f.Rshift, f.Gshift, f.Bshift, f.Ashift};
            for (int c = 0; c < 4; ++c)
                for (Uint32 v = 0; v < 256; ++v)
                    m_tint.table[c][v] = (v * mod[c] / 255) << shifts[c];
            m_tint.shifts[0] = f.Rshift;
            m_tint.shifts[1] = f.Gshift;
            m_tint.shifts[2] = f.Bshift;
            m_tint.shifts[3] = f.Ashift;
            m_tint.key = key;
            m_tint.format = f.format;
            m_tint.valid = true;
        }
        const auto& t = m_tint.table;
        const int s0 = m_tint.shifts[0], s1 = m_tint.shifts[1], s2 = m_tint.shifts[2], s3 = m_tint.shifts[3];
        for (int y = part.y; y < part.y + part.h; ++y) {
            Uint32* p = row(y);
            for (int x = part.x; x < part.x + part.w; ++x) {
                const Uint32 v = p[x];
                if (v == 0)
                    continue; // clear stays clear
                p[x] = t[0][(v >> s0) & 0xff] | t[1][(v >> s1) & 0xff] | t[2][(v >> s2) & 0xff] |
                       t[3][(v >> s3) & 0xff];
            }
        }
    }
    SDL_UpdateTexture(m_scratchTexture, &part, row(part.y) + part.x, m_scratch->pitch);
    SDL_RenderCopy(m_renderer, m_scratchTexture, &part, &shown);
    SDL_RenderFlush(m_renderer); // the next stretch reuses the scratch picture
    return true;
}

void Batch::setTexture(SDL_Texture* texture) {
    if (texture == m_texture)
        return;
    flush();
    m_texture = texture;
}

void Batch::reserve(int vertices) {
    if (m_vertexCount + vertices > kMaxVertices || m_indexCount + 3 * vertices > kMaxIndices)
        flush();
}

int Batch::vertex(Vec2 p, Vec2 uv, Color c) {
    if (m_vertexCount == kMaxVertices)
        flush();
    m_vertices[static_cast<std::size_t>(m_vertexCount)] = {toDevice(p), toSdl(c), {uv.x, uv.y}};
    return m_vertexCount++;
}

void Batch::triangle(int a, int b, int c) {
    if (m_indexCount + 3 > kMaxIndices)
        return; // three corners a vertex is the most reserve makes room for
    const auto fits = [this](int i) { return i >= 0 && i < m_vertexCount; };
    if (!fits(a) || !fits(b) || !fits(c))
        return;
    int* out = m_indices.get() + m_indexCount;
    out[0] = a;
    out[1] = b;
    out[2] = c;
    m_indexCount += 3;
}

void Batch::quad(const Vec2 (&p)[4], const Vec2 (&uv)[4], Color c) {
    if (m_blitUpright && copyQuad(p, uv, c))
        return;
    const SDL_Color col = toSdl(c);
    reserve(4);
    SDL_Vertex* v = m_vertices.get() + m_vertexCount;
    for (int k = 0; k < 4; ++k)
        v[k] = {toDevice(p[k]), col, {uv[k].x, uv[k].y}};
    writeQuadIndices();
}

void Batch::quad(const Vec2 (&p)[4], const Vec2 (&uv)[4], const Color (&c)[4]) {
    reserve(4);
    SDL_Vertex* v = m_vertices.get() + m_vertexCount;
    for (int k = 0; k < 4; ++k)
        v[k] = {toDevice(p[k]), toSdl(c[k]), {uv[k].x, uv[k].y}};
    writeQuadIndices();
}

void Batch::writeQuadIndices() {
    // Two triangles over the four corners just written.
    const int i = m_vertexCount;
    int* out = m_indices.get() + m_indexCount;
    out[0] = i;
    out[1] = i + 1;
    out[2] = i + 2;
    out[3] = i;
    out[4] = i + 2;
    out[5] = i + 3;
    m_vertexCount += 4;
    m_indexCount += 6;
}

void Batch::flush() {
    if (m_indexCount == 0 || !m_renderer) {
        m_vertexCount = 0;
        m_indexCount = 0;
        return;
    }
    const SDL_Vertex* vertices = m_vertices.get();
    int vertexCount = m_vertexCount;
    const int* indices = m_indices.get();
    if (m_blitUpright) {
        // SDL's software renderer takes two triangles that share an edge and form an upright
        // rectangle for a copy: it draws a quarter-turned sprite unturned (reading the texture
        // from two corners), and flipped, tinted or stretched copies through temporary surfaces.
        // Triangles that share no corners are always drawn as triangles.
        m_separate.clear();
        m_separateIndices.clear();
        for (int k = 0; k < m_indexCount; ++k) {
            m_separateIndices.push_back(k);
            m_separate.push_back(
                m_vertices[static_cast<std::size_t>(m_indices[static_cast<std::size_t>(k)])]);
        }
        vertices = m_separate.data();
        vertexCount = static_cast<int>(m_separate.size());
        indices = m_separateIndices.data();
    }
    if (SDL_RenderGeometry(m_renderer, m_texture, vertices, vertexCount, indices, m_indexCount) != 0) {
        static bool warned = false;
        if (!warned)
            log::error("drawing failed: {}", SDL_GetError());
        warned = true;
    }
    ++m_drawCalls;
    m_vertexCount = 0;
    m_indexCount = 0;
}

} // namespace platform
