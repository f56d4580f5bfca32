#include "platform/render/SpriteAtlas.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <numeric>
#include <thread>

namespace platform {

namespace {

constexpr int kPadding = 1; // a bled border around every sprite, so filtering never reads a neighbour

std::uint8_t toByte(float v) {
    // Rounds to nearest like lround for these non-negative values, without the library call.
    return static_cast<std::uint8_t>(clamp01(v) * 255.0f + 0.5f);
}

/// Copies the painter's premultiplied pixels into the page as straight alpha, blue first.
void writeSprite(AtlasPage& page, const Painter& painter, int x, int y) {
    const auto& src = painter.pixels();
    for (int row = 0; row < painter.pixelHeight(); ++row) {
        for (int col = 0; col < painter.pixelWidth(); ++col) {
            const std::size_t s = static_cast<std::size_t>((row * painter.pixelWidth() + col) * 4);
            const std::size_t d = static_cast<std::size_t>(((y + row) * page.width + (x + col)) * 4);
            const float a = src[s + 3];
            const float inv = a > 1e-5f ? 1.0f / a : 0.0f;
            page.pixels[d + 0] = toByte(src[s + 2] * inv);
            page.pixels[d + 1] = toByte(src[s + 1] * inv);
            page.pixels[d + 2] = toByte(src[s + 0] * inv);
            page.pixels[d + 3] = toByte(a);
        }
    }
}

/// Gives fully transparent pixels the colour of an opaque neighbour, so a filtered edge keeps
/// its colour instead of fading through black. Only pixels with alpha lend their colour, so one
/// pass is all there is to do.
void bleed(AtlasPage& page, int x0, int y0, int w, int h) {
    const std::size_t stride = static_cast<std::size_t>(page.width) * 4;
    for (int y = y0; y < y0 + h; ++y) {
        std::uint8_t* row = &page.pixels[static_cast<std::size_t>(y) * stride];
        for (int x = x0; x < x0 + w; ++x) {
            std::uint8_t* px = row + static_cast<std::size_t>(x) * 4;
            if (px[3] != 0 || (px[0] | px[1] | px[2]) != 0)
                continue;
            const int yLo = std::max(y - 1, y0), yHi = std::min(y + 1, y0 + h - 1);
            const int xLo = std::max(x - 1, x0), xHi = std::min(x + 1, x0 + w - 1);
            for (int ny = yLo; ny <= yHi; ++ny) {
                const std::uint8_t* n =
                    &page.pixels[static_cast<std::size_t>(ny) * stride + static_cast<std::size_t>(xLo) * 4];
                int nx = xLo;
                for (; nx <= xHi && n[3] == 0; ++nx, n += 4) {
                }
                if (nx <= xHi) {
                    px[0] = n[0];
                    px[1] = n[1];
                    px[2] = n[2];
                    break;
                }
            }
        }
    }
}

/// The same shapes in plain white, keeping the alpha: whole pixels at a time, the colour bytes set.
void makeFlash(AtlasPage& page) {
    page.flashPixels = page.pixels;
    const std::uint8_t whiteBytes[4] = {255, 255, 255, 0};
    std::uint32_t white = 0;
    std::memcpy(&white, whiteBytes, 4);
    std::uint8_t* p = page.flashPixels.data();
    for (std::size_t i = 0; i + 4 <= page.flashPixels.size(); i += 4) {
        std::uint32_t v = 0;
        std::memcpy(&v, p + i, 4);
        v |= white;
        std::memcpy(p + i, &v, 4);
    }
}

/// Runs `job` on the calling thread and on as many workers as there are other cores (at most 7).
template <class Job> void runOnWorkers(Job& job) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> workers;
    for (unsigned i = 1; i < std::min(cores, 8u); ++i)
        workers.emplace_back([&job] { job(); });
    job();
    for (std::thread& t : workers)
        t.join();
}

} // namespace

Vec2 Sprite::worldSize() const {
    return {static_cast<float>(width) / SpriteAtlas::kPixelsPerUnit,
            static_cast<float>(height) / SpriteAtlas::kPixelsPerUnit};
}

SpriteAtlas::State& SpriteAtlas::state() {
    static State s;
    if (!s.builtIns) {
        s.builtIns = true;
        addBuiltIns(s);
    }
    return s;
}

void SpriteAtlas::addBuiltIns(State&) {
    add("white", 4, 4,
        [](Painter& p) {
            p.fill(PaintShape::roundRect({-2, -2}, {6, 6}, 0), Color::white());
        },
        {{0.5f, 0.5f}, {}, 1.0f});
    add("fx/dot", 32, 32, [](Painter& p) { p.glow({16, 16}, 16, Color::white()); }, {{0.5f, 0.5f}, {}, 2.0f});
    add("fx/circle", 32, 32, [](Painter& p) { p.fill(PaintShape::circle({16, 16}, 15), Color::white()); });
    add("missing", 32, 32, [](Painter& p) {
        p.fill(PaintShape::roundRect({1, 1}, {31, 31}, 4), Color::hex(0xff00ff));
        p.fill(PaintShape::capsule({8, 8}, {24, 24}, 3, 3), Color::black());
        p.fill(PaintShape::capsule({8, 24}, {24, 8}, 3, 3), Color::black());
    });
}

void SpriteAtlas::add(std::string name, int width, int height, Recipe recipe, RecipeOptions options) {
    State& s = state();
    if (auto it = s.byName.find(name); it != s.byName.end()) {
        Entry& e = s.sprites[it->second];
        e.sprite.width = width;
        e.sprite.height = height;
        e.sprite.pivot = options.pivot;
        e.sprite.border = options.border;
        e.recipe = std::move(recipe);
        e.options = options;
        s.bakedCount = 0; // a changed recipe needs a new bake
        return;
    }
    Entry e;
    e.sprite.name = name;
    e.sprite.width = std::max(1, width);
    e.sprite.height = std::max(1, height);
    e.sprite.pivot = options.pivot;
    e.sprite.border = options.border;
    e.recipe = std::move(recipe);
    e.options = options;
    s.byName.emplace(std::move(name), s.sprites.size());
    s.sprites.push_back(std::move(e));
}

const Sprite* SpriteAtlas::tryFind(std::string_view name) {
    State& s = state();
    const auto it = s.byName.find(std::string(name));
    return it == s.byName.end() ? nullptr : &s.sprites[it->second].sprite;
}

const Sprite* SpriteAtlas::find(std::string_view name) {
    if (const Sprite* sprite = tryFind(name))
        return sprite;
    State& s = state();
    if (std::find(s.warned.begin(), s.warned.end(), name) == s.warned.end()) {
        s.warned.emplace_back(name);
        log::warn("no sprite named \"{}\"; drawing the placeholder", name);
    }
    return tryFind("missing");
}

const Sprite* SpriteAtlas::white() {
    static const Sprite* w = tryFind("white");
    return w;
}

std::vector<std::string> SpriteAtlas::names() {
    std::vector<std::string> out;
    for (const Entry& e : state().sprites)
        out.push_back(e.sprite.name);
    return out;
}

const std::vector<std::uint8_t>& SpriteAtlas::flashPixels(int page) {
    State& s = state();
    static const std::vector<std::uint8_t> none;
    if (page < 0 || page >= static_cast<int>(s.pages.size()) || !s.painted)
        return none;
    AtlasPage& p = s.pages[static_cast<std::size_t>(page)];
    if (p.flashPixels.empty())
        makeFlash(p);
    return p.flashPixels;
}

void SpriteAtlas::releaseFlashPixels() {
    for (AtlasPage& p : state().pages) {
        p.flashPixels.clear();
        p.flashPixels.shrink_to_fit();
    }
}

int SpriteAtlas::bake(float density) {
    const int pages = layOut(density);
    paint();
    return pages;
}

void SpriteAtlas::setFirstScreen(std::vector<std::string> names) {
    state().firstScreen = std::move(names);
}

int SpriteAtlas::layOut(float density) {
    State& s = state();
    if (s.painter.joinable())
        s.painter.join(); // its pages are about to go
    s.firstScreenPainted = false;
    density = std::max(density, 0.25f);
    struct Slot {
        std::size_t entry;
        float density;
        int w, h;
    };
    std::vector<Slot> slots;
    slots.reserve(s.sprites.size());
    for (std::size_t i = 0; i < s.sprites.size(); ++i) {
        Entry& e = s.sprites[i];
        e.placed = false;
        e.firstScreen =
            std::find(s.firstScreen.begin(), s.firstScreen.end(), e.sprite.name) != s.firstScreen.end();
        const float d = std::min(density, e.options.maxDensity);
        const int w = static_cast<int>(std::ceil(static_cast<float>(e.sprite.width) * d)) + 2 * kPadding;
        const int h = static_cast<int>(std::ceil(static_cast<float>(e.sprite.height) * d)) + 2 * kPadding;
        if (w > kPageSize || h > kPageSize) {
            log::error("sprite \"{}\" is larger than an atlas page; it is left out", e.sprite.name);
            continue;
        }
        slots.push_back({i, d, w, h});
    }
    // Tallest first onto shelves: simple and tight enough for painted parts.
    // The first screen's sprites go first, onto a page of their own.
    std::stable_sort(slots.begin(), slots.end(), [&s](const Slot& a, const Slot& b) {
        const bool fa = s.sprites[a.entry].firstScreen, fb = s.sprites[b.entry].firstScreen;
        if (fa != fb)
            return fa;
        return a.h > b.h;
    });

    s.pages.clear();
    int x = 0, y = 0, shelf = 0;
    auto newPage = [&] {
        AtlasPage page;
        page.width = page.height = kPageSize;
        s.pages.push_back(std::move(page));
        x = y = shelf = 0;
    };
    newPage();
    s.firstScreenPages = 0;
    bool inFirstScreen = !slots.empty() && s.sprites[slots.front().entry].firstScreen;
    for (const Slot& slot : slots) {
        if (inFirstScreen && !s.sprites[slot.entry].firstScreen) {
            inFirstScreen = false;
            s.firstScreenPages = static_cast<int>(s.pages.size());
            newPage();
        }
        if (x + slot.w > kPageSize) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        if (y + slot.h > kPageSize)
            newPage();
        Entry& e = s.sprites[slot.entry];
        // The painter's size: the design size at this density, rounded up as Painter rounds it.
        const int pw = slot.w - 2 * kPadding;
        const int ph = slot.h - 2 * kPadding;
        const float pageW = static_cast<float>(kPageSize);
        const float pageH = static_cast<float>(kPageSize);
        e.sprite.page = static_cast<int>(s.pages.size()) - 1;
        e.sprite.u0 = static_cast<float>(x + kPadding) / pageW;
        e.sprite.v0 = static_cast<float>(y + kPadding) / pageH;
        e.sprite.u1 = static_cast<float>(x + kPadding + pw) / pageW;
        e.sprite.v1 = static_cast<float>(y + kPadding + ph) / pageH;
        e.slotX = x;
        e.slotY = y;
        e.slotW = slot.w;
        e.slotH = slot.h;
        e.density = slot.density;
        e.placed = true;
        x += slot.w;
        shelf = std::max(shelf, slot.h);
    }
    if (inFirstScreen)
        s.firstScreenPages = static_cast<int>(s.pages.size());
    s.bakedCount = s.sprites.size();
    s.bakedDensity = density;
    s.painted = false;
    ++s.generation;
    ++s.layoutGeneration;
    return static_cast<int>(s.pages.size());
}

template <class Which> void SpriteAtlas::paintEntries(State& s, Which which) {
    // The biggest recipes first, so no thread is left with a backdrop at the end.
    std::vector<Entry*> work;
    work.reserve(s.sprites.size());
    for (Entry& e : s.sprites)
        if (e.placed && which(e))
            work.push_back(&e);
    std::stable_sort(work.begin(), work.end(), [](const Entry* a, const Entry* b) {
        return a->slotW * a->slotH > b->slotW * b->slotH;
    });
    std::atomic<std::size_t> next{0};
    auto painter = [&s, &work, &next] {
        for (std::size_t i = next++; i < work.size(); i = next++) {
            Entry& e = *work[i];
            Painter canvas(e.sprite.width, e.sprite.height, e.density);
            e.recipe(canvas);
            AtlasPage& page = s.pages[static_cast<std::size_t>(e.sprite.page)];
            writeSprite(page, canvas, e.slotX + kPadding, e.slotY + kPadding);
            bleed(page, e.slotX, e.slotY, e.slotW, e.slotH);
        }
    };
    runOnWorkers(painter);
}

namespace {
void clearPages(std::vector<AtlasPage>& pages, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to && i < pages.size(); ++i)
        pages[i].pixels.assign(
            static_cast<std::size_t>(pages[i].width) * static_cast<std::size_t>(pages[i].height) * 4, 0);
}
} // namespace

void SpriteAtlas::joinPainter(State& s) {
    if (!s.painter.joinable())
        return;
    s.painter.join();
    s.painted = true;
    ++s.generation;
    log::info("sprite atlas: {} sprites on {} page(s) at {}x", s.sprites.size(), s.pages.size(),
              s.bakedDensity);
}

void SpriteAtlas::paint() {
    State& s = state();
    if (!baked() || s.painted)
        return;
    if (s.painter.joinable()) {
        joinPainter(s);
        return;
    }
    clearPages(s.pages, 0, s.pages.size());
    paintEntries(s, [](const Entry&) { return true; });
    s.painted = true;
    ++s.generation;
    log::info("sprite atlas: {} sprites on {} page(s) at {}x", s.sprites.size(), s.pages.size(),
              s.bakedDensity);
}

void SpriteAtlas::startPainting() {
    State& s = state();
    if (!baked() || s.painted || s.painter.joinable())
        return;
    const auto firstPages = static_cast<std::size_t>(s.firstScreenPages);
    clearPages(s.pages, 0, firstPages);
    paintEntries(s, [](const Entry& e) { return e.firstScreen; });
    s.firstScreenPainted = true;
    ++s.generation;
    s.painterDone = false;
    // The other pages are written only by these workers until they are joined.
    s.painter = std::thread([&s, firstPages] {
        clearPages(s.pages, firstPages, s.pages.size()); // 16 MB each: off the first frame's path too
        paintEntries(s, [](const Entry& e) { return !e.firstScreen; });
        s.painterDone = true;
    });
}

bool SpriteAtlas::pollPainting() {
    State& s = state();
    if (s.painter.joinable() && s.painterDone)
        joinPainter(s);
    return painted();
}

bool SpriteAtlas::pagePainted(int page) {
    const State& s = state();
    if (page < 0 || page >= static_cast<int>(s.pages.size()))
        return false;
    return s.painted || (s.firstScreenPainted && page < s.firstScreenPages);
}

} // namespace platform
