/*
 * Draws the glyphs of two DejaVu Sans faces into one atlas in memory and keeps an SDL texture in
 * step with it. A request for a size goes from set() through findOrBuild() to build(), which packs
 * each glyph with place() and marks the touched rows; texture() later uploads just those rows. The
 * first sizes can be built on a worker thread. The atlas has no lock: the entry points used by
 * other threads join that worker before they touch the shared state.
 */
#include "platform/ui/Font.h"

#include "platform/core/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/Graphics.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace platform {

namespace {

// instance() makes a new atlas if it is called after shutdown(), and references taken before
// shutdown() are then dead.
std::unique_ptr<GlyphAtlas>& slot() {
    static std::unique_ptr<GlyphAtlas> atlas;
    return atlas;
}

// The first folder that holds the file wins, so the environment variable overrides the system's
// fonts. Folders are not searched in depth. The error_code form makes a missing or unreadable
// folder count as "not here" instead of throwing. The result is empty when no folder has the file.
std::string findFont(const char* fileName) {
    std::vector<std::filesystem::path> dirs;
    if (const char* env = std::getenv("NIGHTGUARD_FONT_DIR"))
        dirs.emplace_back(env);
    dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
    dirs.emplace_back("/usr/share/fonts/dejavu");
    dirs.emplace_back("/usr/share/fonts/TTF");
    dirs.emplace_back("/usr/local/share/fonts");
    dirs.emplace_back("/usr/share/fonts");
    for (const auto& d : dirs) {
        std::error_code ec;
        const auto candidate = d / fileName;
        if (std::filesystem::is_regular_file(candidate, ec))
            return candidate.string();
    }
    return {};
}

/// The whole file, or nothing when it cannot be read whole (the font is then opened by its path).
std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::error_code ec;
    // file_size runs before ec is tested, since || evaluates left to right. A short read thus ends
    // up the same as a file that could not be opened.
    if (bytes.size() != std::filesystem::file_size(path, ec) || ec)
        return {};
    return bytes;
}

} // namespace

// Decodes one UTF-8 character at i, which must be inside the text, and moves i past it. The bytes
// C3 A9 give 3, then (3 << 6) | 0x29 = 233, "é". At least one byte is consumed whatever the input,
// so a loop over a text ends.
std::uint32_t nextCodePoint(const std::string& text, std::size_t& i) {
    const auto c = static_cast<unsigned char>(text[i]);
    int extra = 0;
    std::uint32_t cp = c;
    if (c < 0x80) {
        extra = 0;
    } else if ((c & 0xe0) == 0xc0) {
        extra = 1;
        cp = c & 0x1f;
    } else if ((c & 0xf0) == 0xe0) {
        extra = 2;
        cp = c & 0x0f;
    } else if ((c & 0xf8) == 0xf0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        ++i;
        return '?';
    }
    ++i;
    for (int k = 0; k < extra; ++k, ++i) {
        // i stays on the byte that broke the sequence, so the next call decodes that byte afresh
        // and a valid character after a cut one is not lost.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xc0) != 0x80)
            return '?';
        cp = (cp << 6) | (static_cast<unsigned char>(text[i]) & 0x3f);
    }
    return cp;
}

GlyphAtlas& GlyphAtlas::instance() {
    auto& s = slot();
    if (!s)
        s.reset(new GlyphAtlas());
    return *s;
}

void GlyphAtlas::shutdown() {
    slot().reset();
}

GlyphAtlas::~GlyphAtlas() {
    // The worker uses this object's members, and destroying a thread that is still joinable ends
    // the program, so the join comes first.
    finishPreparing();
    releaseTexture();
    m_sets.clear();
    if (m_ttfInit)
        TTF_Quit();
}

// The earlier worker is joined first because assigning over a joinable std::thread terminates the
// program. Sizes are rounded to whole pixels: a font size of 18 at scale 1.5 builds the 27-pixel
// set.
void GlyphAtlas::prepareInBackground(std::vector<TextFace> faces, float pixelScale) {
    finishPreparing();
    m_preparing = std::thread([this, faces = std::move(faces), pixelScale] {
        for (const TextFace& face : faces)
            findOrBuild(face.bold, static_cast<int>(std::lround(face.fontSize * pixelScale)));
    });
}

// The join also makes all the worker's writes visible to the caller, which is why the sets and
// pixels can be read afterwards without a lock. It must not be called on the worker itself.
void GlyphAtlas::finishPreparing() {
    if (m_preparing.joinable())
        m_preparing.join();
}

bool GlyphAtlas::available() {
    finishPreparing();
    return openOnce();
}

// Kept apart from available() because the worker comes through here: joining at this point would
// make it wait for itself. A failed open is remembered, so it is not tried or logged again.
bool GlyphAtlas::openOnce() {
    if (!m_tried)
        m_ok = open();
    return m_ok;
}

bool GlyphAtlas::open() {
    m_tried = true;
    m_regularPath = findFont("DejaVuSans.ttf");
    m_boldPath = findFont("DejaVuSans-Bold.ttf");
    if (m_regularPath.empty() || m_boldPath.empty()) {
        log::error("the DejaVu Sans fonts were not found (install the package fonts-dejavu-core, or set "
                   "NIGHTGUARD_FONT_DIR to a folder holding DejaVuSans.ttf and DejaVuSans-Bold.ttf); texts "
                   "are not drawn");
        return false;
    }
    if (TTF_Init() != 0) {
        log::error("could not start the font system: {}; texts are not drawn", TTF_GetError());
        return false;
    }
    // Set only after TTF_Init succeeded, so the destructor's TTF_Quit is matched to it even when a
    // later step here fails.
    m_ttfInit = true;
    m_regularBytes = readWhole(m_regularPath);
    m_boldBytes = readWhole(m_boldPath);
    // Rows are made white as glyphs reach them (fillRowsTo): calloc's zero pages cost nothing
    // until then, and the whole atlas is 32 MB.
    m_pixels.reset(
        static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(kWidth) * kHeight * 4, 1)));
    if (!m_pixels) {
        log::error("no memory for the glyph atlas; texts are not drawn");
        return false;
    }
    m_sets.reserve(32);
    return true;
}

// Rows must be filled before any glyph is written to them, because filling sets alpha to 0 and
// would wipe the shape. m_filledRows only grows, so a row is filled once.
void GlyphAtlas::fillRowsTo(int rows) {
    rows = std::min(rows, kHeight);
    if (rows <= m_filledRows)
        return;
    // White, so filtered glyph edges never darken; only alpha carries the shape.
    const std::size_t rowBytes = static_cast<std::size_t>(kWidth) * 4;
    for (std::size_t i = static_cast<std::size_t>(m_filledRows) * rowBytes;
         i < static_cast<std::size_t>(rows) * rowBytes; i += 4) {
        m_pixels[i] = m_pixels[i + 1] = m_pixels[i + 2] = 255;
        m_pixels[i + 3] = 0;
    }
    markDirty(m_filledRows, rows);
    m_filledRows = rows;
}

// Keeps one half-open range, not a list: marking 10 to 20 and then 50 to 60 uploads 10 to 60. An
// empty range has its top at kHeight and its bottom at 0.
void GlyphAtlas::markDirty(int top, int bottom) {
    m_dirtyTop = std::min(m_dirtyTop, top);
    m_dirtyBottom = std::max(m_dirtyBottom, bottom);
}

// Packs glyphs left to right in shelves as tall as their tallest glyph, with a pixel between
// neighbours so that filtering does not mix them. From pen 1, a glyph 12 wide moves the pen to 14.
// Space is never given back; false means the glyph does not fit below the current shelf, and x and
// y are then left alone.
bool GlyphAtlas::place(int w, int h, int& x, int& y) {
    if (m_penX + w + 1 > kWidth) {
        m_penX = 1;
        m_penY += m_shelf + 1;
        m_shelf = 0;
    }
    if (m_penY + h + 1 > kHeight)
        return false;
    x = m_penX;
    y = m_penY;
    m_penX += w + 1;
    m_shelf = std::max(m_shelf, h);
    fillRowsTo(y + h + 1); // with the gap below, which filtering reads
    markDirty(y, y + h);
    return true;
}

GlyphSet* GlyphAtlas::build(bool bold, int pixelSize) {
    const std::string& bytes = bold ? m_boldBytes : m_regularBytes;
    // SDL_RWFromConstMem does not copy, so the bytes have to outlive the open font; they are
    // members and the font is closed before this method returns. The 1 lets SDL_ttf close the
    // stream along with the font.
    TTF_Font* font =
        bytes.empty()
            ? TTF_OpenFont((bold ? m_boldPath : m_regularPath).c_str(), pixelSize)
            : TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, pixelSize);
    if (!font) {
        log::error("could not open {}: {}", bold ? m_boldPath : m_regularPath, TTF_GetError());
        return nullptr;
    }
    auto set = std::make_unique<GlyphSet>();
    set->bold = bold;
    set->pixelSize = pixelSize;
    set->ascent = static_cast<float>(TTF_FontAscent(font));
    set->descent = static_cast<float>(TTF_FontDescent(font));
    set->lineSkip = static_cast<float>(TTF_FontLineSkip(font));
    const SDL_Color white{255, 255, 255, 255};
    bool fits = true;
    for (std::uint32_t cp = 32; cp < 256 && fits; ++cp) {
        // 127 to 159 are control characters with nothing to draw.
        if (cp >= 127 && cp < 160)
            continue;
        int minx, maxx, miny, maxy, advance;
        if (!TTF_GlyphIsProvided32(font, cp) ||
            TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0)
            continue;
        Glyph& g = set->glyphs[cp];
        g.advance = static_cast<float>(advance);
        // Advance and presence are recorded before drawing, so a character whose picture fails
        // still moves the pen along the line.
        g.present = true;
        SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, cp, white);
        if (!rendered)
            continue;
        // Only the coverage is kept; SDL_ttf hands it over as ARGB8888, read in place.
        SDL_Surface* rgba = rendered->format->format == SDL_PIXELFORMAT_ARGB8888
                                ? rendered
                                : SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        if (rgba != rendered)
            SDL_FreeSurface(rendered);
        if (!rgba)
            continue;
        int x = 0, y = 0;
        if (!place(rgba->w, rgba->h, x, y)) {
            fits = false;
            SDL_FreeSurface(rgba);
            break;
        }
        for (int row = 0; row < rgba->h; ++row) {
            // Rows are stepped by pitch, which may be wider than the glyph. Alpha is the top byte
            // of an ARGB8888 value, hence the shift by 24, and it lands in the fourth byte of each
            // atlas pixel.
            const auto* src = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(rgba->pixels) +
                                                              row * rgba->pitch);
            std::uint8_t* dst = &m_pixels[static_cast<std::size_t>(((y + row) * kWidth + x) * 4 + 3)];
            for (int col = 0; col < rgba->w; ++col)
                dst[col * 4] = static_cast<std::uint8_t>(src[col] >> 24);
        }
        // The rendered glyph is a cell of the font's height whose top is the ascent line.
        g.minX = 0.0f;
        g.maxX = static_cast<float>(rgba->w);
        // Heights are measured up from the baseline: with an ascent of 20 and a cell 26 tall, the
        // glyph spans from -6 to 20.
        g.maxY = set->ascent;
        g.minY = set->ascent - static_cast<float>(rgba->h);
        // These are fractions of the full atlas, not of the texture in use, so they keep their
        // values when a taller texture replaces a short one.
        g.u0 = static_cast<float>(x) / kWidth;
        g.v0 = static_cast<float>(y) / kHeight;
        g.u1 = static_cast<float>(x + rgba->w) / kWidth;
        g.v1 = static_cast<float>(y + rgba->h) / kHeight;
        SDL_FreeSurface(rgba);
    }
    TTF_CloseFont(font);
    if (!fits) {
        log::warn("the glyph atlas is full; text of size {} borrows a nearby size", pixelSize);
        // The half-built set is dropped but its glyphs keep their room in the atlas. From here on
        // findOrBuild() makes no new sizes.
        m_full = true;
        return nullptr;
    }
    m_sets.push_back(std::move(set));
    return m_sets.back().get();
}

const GlyphSet* GlyphAtlas::set(bool bold, int pixelSize) {
    finishPreparing();
    return findOrBuild(bold, pixelSize);
}

// Sizes are clamped to 4 to 256, so 300 gets 256. If the size cannot be built, the nearest one of
// the same weight stands in: with 16 and 24 held, 18 gets 16, and 20 gets whichever was built
// first. Null means the fonts did not open or no set of that weight exists.
const GlyphSet* GlyphAtlas::findOrBuild(bool bold, int pixelSize) {
    if (!openOnce())
        return nullptr;
    pixelSize = std::clamp(pixelSize, 4, 256);
    const GlyphSet* nearest = nullptr;
    for (const auto& s : m_sets) {
        if (s->bold != bold)
            continue;
        if (s->pixelSize == pixelSize)
            return s.get();
        if (!nearest || std::abs(s->pixelSize - pixelSize) < std::abs(nearest->pixelSize - pixelSize))
            nearest = s.get();
    }
    // build() may grow m_sets, but nearest stays valid because the vector moves only the owning
    // pointers, not the sets.
    if (!m_full)
        if (const GlyphSet* made = build(bold, pixelSize))
            return made;
    return nearest;
}

void GlyphAtlas::freeOutgrown() {
    std::erase_if(m_outgrown, [](const Outgrown& o) {
        if (o.frame == Time::frameCount)
            return false;
        forgetTexturePixels(o.texture);
        SDL_DestroyTexture(o.texture);
        SDL_FreeSurface(o.surface);
        return true;
    });
}

void GlyphAtlas::releaseTexture() {
    finishPreparing();
    for (Outgrown& o : m_outgrown)
        o.frame = Time::frameCount + 1; // no frame draws with them once the texture goes
    freeOutgrown();
    forgetTexturePixels(m_texture);
    if (m_texture)
        SDL_DestroyTexture(m_texture);
    if (m_surface)
        SDL_FreeSurface(m_surface);
    m_texture = nullptr;
    m_surface = nullptr;
    m_textureOwner = nullptr;
    m_textureHeight = 0;
}

// Returns a texture holding every glyph built so far, or null when the fonts or the renderer are
// missing or creation fails. Changing it mid-frame does not disturb texts already batched, since
// new glyphs only go where none were before.
SDL_Texture* GlyphAtlas::texture(SDL_Renderer* renderer) {
    if (!available() || !renderer)
        return nullptr;
    // An SDL texture belongs to the renderer that made it. The pixels stay in memory, so the new
    // renderer's texture is refilled from them.
    if (m_texture && m_textureOwner != renderer)
        releaseTexture();
    freeOutgrown();
    if (m_texture && m_filledRows > m_textureHeight) {
        // Outgrown: texts drawn earlier in this frame may still be in the batch, so the old
        // texture lives until a later frame.
        m_outgrown.push_back({m_texture, m_surface, Time::frameCount});
        m_texture = nullptr;
        m_surface = nullptr;
    }
    if (!m_texture) {
        // The first screens' glyphs are made before the first texture (prepareInBackground):
        // it is only as tall as they reach, and the next one holds everything.
        int height = kHeight;
        if (!m_madeTexture)
            for (height = kFirstTextureHeight; height < m_filledRows && height < kHeight;)
                height *= 2;
        m_texture = SDL_CreateTexture(renderer, kPixelFormat, SDL_TEXTUREACCESS_STATIC, kWidth, height);
        if (!m_texture) {
            log::error("could not create the glyph texture: {}", SDL_GetError());
            return nullptr;
        }
        m_madeTexture = true;
        m_textureHeight = height;
        SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(m_texture, SDL_ScaleModeLinear);
        m_textureOwner = renderer;
        markDirty(0, m_filledRows); // a new texture has none of the glyphs
        // The surface wraps the atlas pixels without copying them, so it must be freed before
        // m_pixels is, and it shows later glyphs with no update.
        m_surface =
            SDL_CreateRGBSurfaceWithFormatFrom(m_pixels.get(), kWidth, height, 32, kWidth * 4, kPixelFormat);
        shareTexturePixels(m_texture, m_surface);
    }
    if (m_dirtyTop < m_dirtyBottom) {
        // Only the rows glyphs were added to since the last upload.
        const SDL_Rect rows{0, m_dirtyTop, kWidth, std::min(m_dirtyBottom, m_textureHeight) - m_dirtyTop};
        if (rows.h > 0)
            SDL_UpdateTexture(m_texture, &rows, &m_pixels[static_cast<std::size_t>(m_dirtyTop) * kWidth * 4],
                              kWidth * 4);
        m_dirtyTop = kHeight;
        m_dirtyBottom = 0;
    }
    return m_texture;
}

} // namespace platform
