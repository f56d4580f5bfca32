/*
 * Keeps one SDL texture per atlas page in step with the painted pixels and draws the scene's
 * drawables into the batch. prepareAtlas lays out, paints and uploads, comparing its stored
 * generation counters with the atlas's to tell whether a pass is due. The page, flash, mirror and
 * surface lists share one index, so entry i of each belongs to atlas page i. Flash looks and
 * mirror images are built from those pages on demand, while uploadNextPage sends the remaining
 * pages up in strips. drawWorld then collects, sorts and draws, handing its order back to the
 * registry for the next frame.
 */
#include "platform/render/Graphics.h"

#include "platform/core/Log.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteAtlas.h"

#include <algorithm>

namespace platform {

namespace {
// The latest Graphics constructed wins; a destructor clears this only if it still points at
// itself, so an older object going away leaves a newer one in place.
Graphics* g_current = nullptr;

// A function-local static is built on first use, so callers need not care about the order in which
// other statics start. The pairs are borrowed pointers: nothing here frees them.
std::vector<std::pair<SDL_Texture*, SDL_Surface*>>& sharedPixels() {
    static std::vector<std::pair<SDL_Texture*, SDL_Surface*>> shared;
    return shared;
}

// The new texture's contents are undefined until rows are uploaded, so it must not be drawn from
// before that. Returns nullptr when SDL refuses.
SDL_Texture* pageTexture(SDL_Renderer* r, const AtlasPage& page) {
    SDL_Texture* t =
        SDL_CreateTexture(r, AtlasPage::kPixelFormat, SDL_TEXTUREACCESS_STATIC, page.width, page.height);
    if (!t) {
        log::error("could not create an atlas texture: {}", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

/// Rows [from, to) of the page's pixels into `t`.
void uploadRows(SDL_Texture* t, const AtlasPage& page, const std::vector<std::uint8_t>& pixels, int from,
                int to) {
    // The range is half open: from 256 to 512 gives y 256 and height 256. An empty range uploads
    // nothing.
    const SDL_Rect rows{0, from, page.width, to - from};
    if (rows.h > 0)
        SDL_UpdateTexture(t, &rows, pixels.data() + static_cast<std::size_t>(from) * page.width * 4,
                          page.width * 4);
}

SDL_Texture* upload(SDL_Renderer* r, const AtlasPage& page, const std::vector<std::uint8_t>& pixels) {
    SDL_Texture* t = pageTexture(r, page);
    // A failed creation passes through as nullptr, which leaves the caller's slot empty.
    if (t)
        uploadRows(t, page, pixels, 0, page.height);
    return t;
}
/// The page's pixels as a surface, for stretching from; the atlas keeps the buffer.
SDL_Surface* wrap(const AtlasPage& page, const std::vector<std::uint8_t>& pixels) {
    if (pixels.empty())
        return nullptr;
    // SDL neither copies nor frees a buffer passed this way, so the surface must be freed before
    // the vector is resized or released. The cast is there because SDL takes a non-const pointer.
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.data()), page.width,
                                              page.height, 32, page.width * 4, AtlasPage::kPixelFormat);
}
} // namespace

Graphics::Graphics(SDL_Renderer* renderer) : m_renderer(renderer), m_batch(renderer) {
    m_items.reserve(8192);
    m_batch.setTextureSource(this);
    g_current = this;
}

Graphics::~Graphics() {
    SpriteAtlas::waitForPainting(); // its recipes must not outlive the program's other statics
    // The renderer must still exist here: SDL_DestroyRenderer frees its textures too, and these
    // pointers would then dangle.
    releaseTextures();
    if (g_current == this)
        g_current = nullptr;
}

Graphics* Graphics::current() {
    return g_current;
}

void Graphics::releaseTextures() {
    // A page going up in strips is not in m_pages yet, so it has to be destroyed separately.
    if (m_partial)
        SDL_DestroyTexture(m_partial);
    m_partial = nullptr;
    for (SDL_Texture* t : m_pages)
        if (t)
            SDL_DestroyTexture(t);
    for (SDL_Texture* t : m_flashPages)
        if (t)
            SDL_DestroyTexture(t);
    for (SDL_Texture* t : m_mirroredPages)
        if (t)
            SDL_DestroyTexture(t);
    for (SDL_Texture* t : m_mirroredFlashPages)
        if (t)
            SDL_DestroyTexture(t);
    for (SDL_Surface* s : m_pageSurfaces)
        if (s)
            SDL_FreeSurface(s);
    for (SDL_Surface* s : m_flashSurfaces)
        if (s)
            SDL_FreeSurface(s);
    // The lists are emptied rather than left with stale pointers, because the resize in
    // prepareAtlas sets only newly added entries to null.
    m_pages.clear();
    m_flashPages.clear();
    m_pageSurfaces.clear();
    m_flashSurfaces.clear();
    m_mirroredPages.clear();
    m_mirroredFlashPages.clear();
}

SDL_Texture* Graphics::mirrored(SDL_Texture* texture) {
    const auto& atlasPages = SpriteAtlas::pages();
    // Pass 0 looks among the plain pages and pass 1 among the flash pages; the list that holds the
    // texture decides which pixels are flipped and where the result is kept.
    for (int flash = 0; flash < 2; ++flash) {
        const auto& pages = flash ? m_flashPages : m_pages;
        auto& mirrors = flash ? m_mirroredFlashPages : m_mirroredPages;
        const auto it = std::find(pages.begin(), pages.end(), texture);
        if (it == pages.end())
            continue;
        const auto index = static_cast<std::size_t>(it - pages.begin());
        if (!mirrors[index] && index < atlasPages.size()) {
            const AtlasPage& page = atlasPages[index];
            const auto& pixels = flash ? page.flashPixels : page.pixels;
            std::vector<std::uint8_t> flipped(pixels.size());
            const std::size_t rowBytes = static_cast<std::size_t>(page.width) * 4;
            for (int y = 0; y < page.height; ++y) {
                const std::uint8_t* src = pixels.data() + static_cast<std::size_t>(y) * rowBytes;
                std::uint8_t* dst = flipped.data() + static_cast<std::size_t>(y) * rowBytes;
                // Whole four-byte pixels are moved, so the channel order survives. In a page 4
                // wide, column 0 lands in column 3 and column 1 in column 2.
                for (int x = 0; x < page.width; ++x)
                    std::copy_n(src + static_cast<std::size_t>(x) * 4, 4,
                                dst + static_cast<std::size_t>(page.width - 1 - x) * 4);
            }
            // SDL_UpdateTexture copies the rows, so the flipped buffer may go out of scope. After
            // a failed upload the slot stays null and the next request tries again.
            mirrors[index] = upload(m_renderer, page, flipped);
        }
        return mirrors[index];
    }
    return nullptr;
}

void shareTexturePixels(SDL_Texture* texture, SDL_Surface* pixels) {
    // Dropping the old entry first keeps at most one per texture, and makes a call with null
    // pixels a plain removal.
    forgetTexturePixels(texture);
    if (texture && pixels)
        sharedPixels().emplace_back(texture, pixels);
}

void forgetTexturePixels(SDL_Texture* texture) {
    // This has to happen before the texture is destroyed: a later texture could get the same
    // address and would be matched with the wrong pixels.
    std::erase_if(sharedPixels(), [texture](const auto& entry) { return entry.first == texture; });
}

SDL_Surface* Graphics::pixels(SDL_Texture* texture) {
    if (!texture)
        return nullptr;
    // Shared textures are looked up before atlas pages, by address alone.
    for (const auto& [shared, surface] : sharedPixels())
        if (shared == texture)
            return surface;
    for (int flash = 0; flash < 2; ++flash) {
        const auto& pages = flash ? m_flashPages : m_pages;
        const auto it = std::find(pages.begin(), pages.end(), texture);
        if (it == pages.end())
            continue;
        const auto index = static_cast<std::size_t>(it - pages.begin());
        const auto& surfaces = flash ? m_flashSurfaces : m_pageSurfaces;
        return index < surfaces.size() ? surfaces[index] : nullptr;
    }
    return nullptr;
}

void Graphics::wantPixels(float density) {
    m_wantsPixels = true;
    prepareAtlas(density);
}

void Graphics::prepareAtlas(float density) {
    // A density already in use wins over the argument, so adding sprites does not change the
    // scale: with a baked density of 2, a call with 3 still lays out at 2.
    if (!SpriteAtlas::baked())
        SpriteAtlas::layOut(SpriteAtlas::bakedDensity() > 0 ? SpriteAtlas::bakedDensity() : density);
    // Without wanted pixels the work ends at the layout, and the page lists stay as they are.
    if (!m_wantsPixels)
        return;
    if (m_paintInBackground) {
        SpriteAtlas::startPainting();
        // Polled before the generations are compared, so a change it brings is acted on in this
        // same call.
        SpriteAtlas::pollPainting();
        // A page something is about to draw from is waited for: the next screen's pages are
        // painted before the rest, which the first screens never wait for.
        if (m_wantedGeneration != SpriteAtlas::wantedGeneration() ||
            m_atlasGeneration != SpriteAtlas::generation()) {
            // The lowest page that is wanted but not painted, or -1 when there is none.
            int unpainted = -1;
            for (int i = 0; i < static_cast<int>(SpriteAtlas::pages().size()) && unpainted < 0; ++i)
                if (SpriteAtlas::pageWanted(i) && !SpriteAtlas::pagePainted(i))
                    unpainted = i;
            if (unpainted >= 0 && unpainted < SpriteAtlas::screenPageCount())
                SpriteAtlas::waitForNextScreen();
            // The scan is repeated because the wait may have painted some pages. With two screen
            // pages and pages 1 and 4 missing, page 1 leads to the shorter wait, and page 4, if
            // still missing, makes paint finish the work. At -1 the loop does not run.
            for (int i = unpainted; i >= 0 && i < static_cast<int>(SpriteAtlas::pages().size()); ++i)
                if (SpriteAtlas::pageWanted(i) && !SpriteAtlas::pagePainted(i)) {
                    SpriteAtlas::paint();
                    break;
                }
        }
    } else {
        SpriteAtlas::paint();
    }
    // Outside on-demand mode a changed wish needs no pass, as every painted page goes up anyway.
    // When that mode ends, the pages left out need one although no generation has moved.
    const bool wantedChanged = m_uploadOnDemand && m_wantedGeneration != SpriteAtlas::wantedGeneration();
    const bool onDemandEnded = m_lastPassOnDemand && !m_uploadOnDemand;
    const bool flashChanged = m_flashAhead && m_flashGeneration != SpriteAtlas::flashGeneration();
    if (m_atlasGeneration == SpriteAtlas::generation() && !wantedChanged && !onDemandEnded && !flashChanged)
        return;
    // A new layout makes the old page textures useless, and they must go before the lists are
    // resized below.
    if (m_layoutGeneration != SpriteAtlas::layoutGeneration())
        releaseTextures();
    const auto& pages = SpriteAtlas::pages();
    // Entries already filled are kept. All six lists get the same length, which mirrored and
    // flashPage rely on when they reuse an index from one list in another.
    m_pages.resize(pages.size(), nullptr);
    m_pageSurfaces.resize(pages.size(), nullptr);
    m_flashPages.resize(pages.size(), nullptr);
    m_flashSurfaces.resize(pages.size(), nullptr);
    m_mirroredPages.resize(pages.size(), nullptr);
    m_mirroredFlashPages.resize(pages.size(), nullptr);
    // Plain pages go first, because a flash page is made only where the plain one is already up.
    uploadPages();
    makeFlashPages();
    m_layoutGeneration = SpriteAtlas::layoutGeneration();
    m_atlasGeneration = SpriteAtlas::generation();
    m_wantedGeneration = SpriteAtlas::wantedGeneration();
    m_lastPassOnDemand = m_uploadOnDemand;
}

void Graphics::uploadPage(std::size_t i) {
    const auto& pages = SpriteAtlas::pages();
    if (i >= pages.size() || i >= m_pages.size() || m_pages[i] ||
        !SpriteAtlas::pagePainted(static_cast<int>(i)))
        return;
    // If the layout has changed, the strip texture is dropped, the call returns false and the page
    // is uploaded whole below.
    if (m_partial && m_partialPage == i && continuePartialUpload(true))
        return; // wanted now: the rest of its rows at once
    m_pages[i] = upload(m_renderer, pages[i], pages[i].pixels);
    m_pageSurfaces[i] = wrap(pages[i], pages[i].pixels);
}

// Needs a live m_partial. The layout generation noted at the start shows whether the page index
// still means the same page.
bool Graphics::continuePartialUpload(bool all) {
    const std::size_t i = m_partialPage;
    if (m_partialLayout != SpriteAtlas::layoutGeneration() || i >= SpriteAtlas::pages().size() ||
        i >= m_pages.size()) {
        SDL_DestroyTexture(m_partial); // laid out anew since: its page is gone
        m_partial = nullptr;
        return false;
    }
    const AtlasPage& page = SpriteAtlas::pages()[i];
    // A page 600 rows high goes up in three calls, ending at rows 256, 512 and 600.
    const int to = all ? page.height : std::min(page.height, m_partialRows + kUploadRows);
    uploadRows(m_partial, page, page.pixels, m_partialRows, to);
    m_partialRows = to;
    if (m_partialRows < page.height)
        return false;
    // Ownership passes to m_pages; m_partial is then nulled so that the texture is not destroyed
    // twice.
    m_pages[i] = m_partial;
    m_pageSurfaces[i] = wrap(page, page.pixels);
    m_partial = nullptr;
    return true;
}

void Graphics::uploadPages() {
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        if (!m_uploadOnDemand || SpriteAtlas::pageWanted(static_cast<int>(i)))
            uploadPage(i);
}

void Graphics::makeFlashPages() {
    if (!m_flashAhead)
        return; // the pages a hit asks for are made then
    m_flashGeneration = SpriteAtlas::flashGeneration();
    // A page that finishes in strips after this pass gets its flash look in a later pass or when
    // it is first asked for.
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i] && !m_flashPages[i] && SpriteAtlas::pageMayFlash(static_cast<int>(i)))
            flashPage(static_cast<int>(i));
}

bool Graphics::uploadNextPage() {
    if (m_partial) {
        // The result is not needed: whether the page was finished, continued or dropped, there may
        // be more to do, and the next call finds out.
        continuePartialUpload(false);
        return true;
    }
    bool unpainted = false;
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        if (m_pages[i])
            continue;
        if (!SpriteAtlas::pagePainted(static_cast<int>(i))) {
            unpainted = true; // still being painted: its turn comes
            continue;
        }
        // Held outside m_pages until complete, so page() returns nullptr for it rather than a
        // half-filled texture.
        m_partial = pageTexture(m_renderer, SpriteAtlas::pages()[i]);
        if (!m_partial)
            return false; // logged; the pages left go up when a screen asks for them
        m_partialPage = i;
        m_partialRows = 0;
        m_partialLayout = SpriteAtlas::layoutGeneration();
        continuePartialUpload(false);
        return true;
    }
    // True here tells the caller to keep asking, even though nothing was uploaded this time.
    return unpainted;
}

int Graphics::uploadedPageCount() const {
    return static_cast<int>(std::count_if(m_pages.begin(), m_pages.end(), [](SDL_Texture* t) { return t; }));
}

SDL_Texture* Graphics::page(int index, bool flash) {
    // A flash request may create a texture, while a plain one is only a lookup and gives nullptr
    // until the page is up.
    if (flash)
        return flashPage(index);
    return index >= 0 && index < static_cast<int>(m_pages.size()) ? m_pages[static_cast<std::size_t>(index)]
                                                                  : nullptr;
}

SDL_Texture* Graphics::flashPage(int index) {
    if (index < 0 || index >= static_cast<int>(m_flashPages.size()))
        return nullptr;
    const auto i = static_cast<std::size_t>(index);
    if (!m_flashPages[i] && m_pages[i] && i < SpriteAtlas::pages().size()) {
        const AtlasPage& page = SpriteAtlas::pages()[i];
        const auto& pixels = SpriteAtlas::flashPixels(index);
        // The slot stays null, so a later request can try again.
        if (pixels.empty())
            return nullptr;
        m_flashPages[i] = upload(m_renderer, page, pixels);
        m_flashSurfaces[i] = wrap(page, pixels);
    }
    return m_flashPages[i];
}

void Graphics::releaseFlashPages() {
    // Slots are nulled in place, not removed, so the lists keep their length and index i still
    // means page i.
    for (auto* list : {&m_flashPages, &m_mirroredFlashPages})
        for (SDL_Texture*& t : *list) {
            if (t)
                SDL_DestroyTexture(t);
            t = nullptr;
        }
    for (SDL_Surface*& s : m_flashSurfaces) {
        if (s)
            SDL_FreeSurface(s);
        s = nullptr;
    }
    // Comes last because the surfaces freed above point into these buffers.
    SpriteAtlas::releaseFlashPixels();
}

namespace {
// With equal layer and order, depth 5 is drawn before depth 2, so the nearer one ends up on top.
// The sequence settles what is left.
bool drawsBefore(const Graphics::Item& a, const Graphics::Item& b) {
    if (a.layer != b.layer)
        return a.layer < b.layer;
    if (a.order != b.order)
        return a.order < b.order;
    if (a.depth != b.depth)
        return a.depth > b.depth;
    return a.sequence < b.sequence;
}
} // namespace

void Graphics::sortItems() {
    // Sequences differ, so the order is total and any sort gives the same one. Left in last
    // frame's order, the items are sorted but for newcomers and the few moved by a removal or
    // a change of depth: then moving those few into place is much cheaper than sorting.
    constexpr int kFewOutOfPlace = 32;
    int outOfPlace = 0;
    // Counts neighbouring pairs in the wrong order and gives up at 33, when a full sort is chosen.
    for (std::size_t i = 1; i < m_items.size() && outOfPlace <= kFewOutOfPlace; ++i)
        outOfPlace += drawsBefore(m_items[i], m_items[i - 1]) ? 1 : 0;
    if (outOfPlace > kFewOutOfPlace) {
        std::sort(m_items.begin(), m_items.end(), drawsBefore);
        return;
    }
    for (std::size_t i = 1; i < m_items.size(); ++i) {
        if (!drawsBefore(m_items[i], m_items[i - 1]))
            continue;
        // Copied out because the shifting overwrites its slot. In 1, 2, 9, 3, 4 the 3 slips past
        // the 9 and then the 4 does the same, each by one shift.
        const Item item = m_items[i];
        std::size_t j = i;
        for (; j > 0 && drawsBefore(item, m_items[j - 1]); --j)
            m_items[j] = m_items[j - 1];
        m_items[j] = item;
    }
}

void Graphics::drawWorld(const Camera* camera) {
    // Reset first, so a null camera leaves a count of zero.
    m_lastCount = 0;
    if (!camera)
        return;
    if (!SpriteAtlas::baked())
        prepareAtlas(SpriteAtlas::bakedDensity() > 0 ? SpriteAtlas::bakedDensity() : 1.0f);
    // The items hold plain pointers, so the drawables must stay alive until the draw loop below
    // has ended.
    m_items.clear();
    for (Drawable* d : Drawable::all())
        m_items.push_back({d, d->sortingLayer, d->orderInLayer, d->sortDepth(), d->drawSequence()});
    sortItems();
    // The registry takes the drawing order: next frame's sort starts from it.
    for (std::size_t i = 0; i < m_items.size(); ++i)
        Drawable::placeAt(*m_items[i].drawable, i);
    const Vec3 eye = camera->transform().position();
    // The context points straight into m_pages, so that list must not be resized while drawing. It
    // is built after prepareAtlas, which may resize it; flash pages made during drawing only fill
    // existing slots of another list.
    DrawContext ctx{m_batch,        eye.xy(), camera->pixelsPerUnit(),
                    m_pages.data(), this,     static_cast<int>(m_pages.size())};
    for (const Item& item : m_items)
        item.drawable->draw(ctx);
    m_lastCount = static_cast<int>(m_items.size());
}

} // namespace platform
