// Text through SDL2_ttf, rasterised once into a glyph atlas: for each face and pixel size in use,
// the printable Latin-1 glyphs are drawn white into one texture, and texts are laid out as quads
// over it. The faces are DejaVu Sans and DejaVu Sans Bold from the system's fonts (Debian's
// fonts-dejavu-core), found when the program runs.
#pragma once

#include "platform/core/Math.h"

#include <SDL_render.h>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace platform {

struct Glyph {
    /// Placement relative to the pen on the baseline, in the set's pixels (y up).
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    float advance = 0;
    /// Texture coordinates in the glyph atlas (v grows downwards).
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    bool present = false;
};

/// The glyphs of one face at one pixel size.
struct GlyphSet {
    bool bold = false;
    int pixelSize = 0;
    float ascent = 0;
    float descent = 0;
    float lineSkip = 0;
    /// Latin-1: code points 0..255; others draw as '?'.
    std::array<Glyph, 256> glyphs{};

    const Glyph& glyph(std::uint32_t codePoint) const {
        const Glyph& g = glyphs[codePoint < 256 ? codePoint : '?'];
        return g.present ? g : glyphs['?'];
    }
};

/// A face and size texts are drawn in, in reference pixels.
struct TextFace {
    bool bold = false;
    float fontSize = 0.0f;
    bool operator==(const TextFace&) const = default;
};

class GlyphAtlas {
  public:
    /// Wide enough for a shelf of the largest title glyphs, tall enough for every face and size the
    /// game's screens draw at the reference scale.
    static constexpr int kWidth = 2048;
    static constexpr int kHeight = 4096;
    /// The texture is only as tall as the first screens' glyphs reach (a power of two, at least
    /// this), so making it is quick; the first glyphs past it make it kHeight tall.
    static constexpr int kFirstTextureHeight = 256;
    /// White glyphs whose alpha is their shape, in the layout the atlas pages use (blue, green,
    /// red, alpha bytes): the one SDL's software blitters are fastest with.
    static constexpr std::uint32_t kPixelFormat = SDL_PIXELFORMAT_BGRA32;

    /// The process's atlas (opened on first use).
    static GlyphAtlas& instance();
    /// Closes fonts and drops textures (before SDL shuts down, and between tests).
    static void shutdown();

    /// Builds the glyph sets of `faces` at `pixelScale` on a worker thread (the first screens'
    /// texts, while the window is made). Whatever asks the atlas anything next waits for it.
    void prepareInBackground(std::vector<TextFace> faces, float pixelScale);

    /// False when the fonts could not be found (logged once, with what to install).
    bool available();
    /// The glyph set for a face and size, made on first use; nullptr when fonts are missing.
    /// When the atlas is full the nearest existing size of the face is returned.
    const GlyphSet* set(bool bold, int pixelSize);
    /// The texture for `renderer`, uploaded again when glyphs were added. Glyph v coordinates are
    /// of the kHeight-tall atlas: times textureVScale() they are the texture's.
    SDL_Texture* texture(SDL_Renderer* renderer);
    /// kHeight over the texture's height: a power of two, so scaled coordinates stay exact.
    float textureVScale() const {
        return m_textureHeight > 0 ? static_cast<float>(kHeight) / static_cast<float>(m_textureHeight) : 1.0f;
    }
    int textureHeight() const { return m_textureHeight; }
    /// Glyph sets made so far (each face and pixel size is one).
    int setCount() {
        finishPreparing();
        return static_cast<int>(m_sets.size());
    }

    /// Drops the texture (before its renderer goes); the glyphs stay and upload again on use.
    void releaseTexture();

    /// Where the fonts were found ("" when not).
    const std::string& fontPath(bool bold) const { return bold ? m_boldPath : m_regularPath; }

    ~GlyphAtlas();

  private:
    GlyphAtlas() = default;
    /// Waits for prepareInBackground's worker, if any.
    void finishPreparing();
    bool openOnce();
    const GlyphSet* findOrBuild(bool bold, int pixelSize);
    bool open();
    GlyphSet* build(bool bold, int pixelSize);
    bool place(int w, int h, int& x, int& y);
    /// Makes the rows above `rows` white (alpha 0), once.
    void fillRowsTo(int rows);
    /// Rows [top, bottom) changed since the texture was last updated.
    void markDirty(int top, int bottom);
    /// Frees the textures outgrown before this frame (the batch may still draw this frame's).
    void freeOutgrown();

    bool m_tried = false;
    bool m_ok = false;
    bool m_ttfInit = false;
    std::string m_regularPath;
    std::string m_boldPath;
    // The font files' bytes, read once: every size opened from them reads memory, not the file
    // (a seek and a read for each glyph otherwise). Empty when a file could not be read whole.
    std::string m_regularBytes;
    std::string m_boldBytes;
    std::vector<std::unique_ptr<GlyphSet>> m_sets;
    struct FreePixels {
        void operator()(std::uint8_t* p) const { std::free(p); }
    };
    std::unique_ptr<std::uint8_t[], FreePixels> m_pixels;
    int m_penX = 1, m_penY = 1, m_shelf = 0;
    bool m_full = false;
    int m_filledRows = 0;
    // The rows to upload next, [m_dirtyTop, m_dirtyBottom); empty when top >= bottom.
    int m_dirtyTop = kHeight;
    int m_dirtyBottom = 0;
    SDL_Texture* m_texture = nullptr;
    // m_pixels seen as a surface, so copies of the texture can read them.
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_textureOwner = nullptr;
    int m_textureHeight = 0;
    bool m_madeTexture = false; // a texture was made before: the next one is kHeight tall
    struct Outgrown {
        SDL_Texture* texture;
        SDL_Surface* surface;
        int frame;
    };
    std::vector<Outgrown> m_outgrown;
    // Until joined, only this thread touches the fonts, the sets and the pixels.
    std::thread m_preparing;
};

/// Decodes one UTF-8 code point at `i` and moves `i` past it; bad bytes read as '?'.
std::uint32_t nextCodePoint(const std::string& text, std::size_t& i);

} // namespace platform
