#include "platform/render/SpriteAtlas.h"

#include "platform/core/Log.h"
#include "platform/core/ThreadPriority.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <numeric>
#include <optional>
#include <thread>

namespace platform {

namespace {

constexpr int kPadding = 1; // a bled border around every sprite, so filtering never reads a neighbour

std::uint8_t toByte(float v) {
    // Rounds to nearest like lround for these non-negative values, without the library call.
    return static_cast<std::uint8_t>(clamp01(v) * 255.0f + 0.5f);
}

// The page pixels are stored as they are, blue first: a file of another layout is another version.
constexpr char kKeptMagic[8] = {'N', 'G', 'A', 'T', 'L', 'A', 'S', '2'};

/// FNV-1a, for names and small fields.
std::uint64_t hashBytes(const void* data, std::size_t size, std::uint64_t h = 1469598103934665603ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

/// A checksum of a page's pixels, eight bytes at a time in four lanes: fast enough for 16 MB at
/// start-up, and any torn or flipped byte changes it.
std::uint64_t checksum(const AtlasPage& page) {
    std::uint64_t lane[4] = {1, 2, 3, 4};
    const std::size_t words = page.pixels.size() / 8;
    const auto* bytes = page.pixels.data();
    for (std::size_t i = 0; i < words; ++i) {
        std::uint64_t w;
        std::memcpy(&w, bytes + i * 8, 8);
        std::uint64_t& h = lane[i & 3];
        h = (h ^ w) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    return hashBytes(lane, sizeof lane);
}

std::size_t pageBytes(const AtlasPage& page) {
    return static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height) * 4;
}

/// Reads pages [from, to) of the pages stored from `offset` on, several at once; false when one is
/// short or its checksum differs.
bool readPages(const std::filesystem::path& file, std::vector<AtlasPage>& pages, std::size_t offset,
               const std::vector<std::uint64_t>& sums, std::size_t from, std::size_t to) {
    std::vector<std::size_t> offsets;
    for (const AtlasPage& page : pages) {
        offsets.push_back(offset);
        offset += pageBytes(page);
    }
    to = std::min(to, pages.size());
    if (from >= to)
        return true;
    std::atomic<std::size_t> next{from};
    std::atomic<bool> good{true};
    auto reader = [&] {
        std::ifstream in(file, std::ios::binary);
        for (std::size_t i = next++; i < to && good; i = next++) {
            AtlasPage& page = pages[i];
            page.pixels.resize(pageBytes(page));
            in.seekg(static_cast<std::streamoff>(offsets[i]));
            if (!in.read(reinterpret_cast<char*>(page.pixels.data()),
                         static_cast<std::streamsize>(page.pixels.size())) ||
                checksum(page) != sums[i])
                good = false;
        }
    };
    std::vector<std::thread> readers;
    for (std::size_t i = from + 1; i < std::min<std::size_t>(to, from + 4); ++i)
        readers.emplace_back(reader);
    reader();
    for (std::thread& t : readers)
        t.join();
    return good;
}

template <class T> void writeValue(std::ostream& out, T value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}
template <class T> bool readValue(std::istream& in, T& value) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&value), sizeof value));
}

/// The key a kept file of any version was written for, or nothing for a file that is not one.
std::optional<std::string> keptKeyOf(const std::filesystem::path& file) {
    constexpr std::size_t kVersionless = sizeof kKeptMagic - 1; // "NGATLAS", then its version
    constexpr std::uint32_t kLongestKey = 4096;
    std::ifstream in(file, std::ios::binary);
    char magic[sizeof kKeptMagic] = {};
    std::uint32_t keyLength = 0;
    if (!in.read(magic, sizeof magic) || std::memcmp(magic, kKeptMagic, kVersionless) != 0 ||
        !readValue(in, keyLength) || keyLength == 0 || keyLength > kLongestKey)
        return std::nullopt;
    std::string key(keyLength, '\0');
    if (!in.read(key.data(), keyLength))
        return std::nullopt;
    return key;
}

/// Every build keeps its pages in a file of its own (tens of MB), and a build tree or an install
/// that is gone never comes back for its file: remove the kept files of keys `keyGone` says are
/// gone, and the leftovers of writes cut short. Never `file` itself, which is in use.
void removeGoneKeptFiles(const std::filesystem::path& file, const SpriteAtlas::KeyGone& keyGone) {
    namespace fs = std::filesystem;
    if (!keyGone)
        return;
    // A write takes seconds; a leftover this old was cut short, not being written now.
    constexpr auto kLeftoverAge = std::chrono::hours(1);
    const std::string extension = file.extension().string();
    const std::string leftoverMark = extension + ".tmp";
    std::error_code ec;
    fs::directory_iterator it(file.parent_path(), ec);
    for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        std::error_code fileEc;
        if (p == file || !it->is_regular_file(fileEc))
            continue;
        const bool leftover = p.filename().string().find(leftoverMark) != std::string::npos;
        if (!leftover && p.extension().string() != extension)
            continue;
        if (leftover) {
            const auto written = fs::last_write_time(p, fileEc);
            if (fileEc || fs::file_time_type::clock::now() - written < kLeftoverAge)
                continue;
        }
        // A leftover is never read, whoever wrote it; a kept file goes with its build.
        const std::optional<std::string> key = keptKeyOf(p);
        if (!key || (!leftover && !keyGone(*key)))
            continue;
        const auto bytes = fs::file_size(p, fileEc);
        const double megabytes = fileEc ? 0.0 : static_cast<double>(bytes) / (1024.0 * 1024.0);
        if (fs::remove(p, fileEc))
            log::info("sprite atlas: removed {} ({:.1f} MB), {}", p.string(), megabytes,
                      leftover ? "left by a write cut short" : "kept for a build that is gone");
    }
}

/// Bottom-left skyline packing of one page: each rectangle goes where it sits lowest (leftmost
/// among equals), on top of what is already there.
class Skyline {
  public:
    Skyline(int width, int height) : m_width(width), m_height(height), m_segments{{0, 0, width}} {}

    /// Takes the lowest place for w x h; false (nothing taken) when it does not fit.
    bool place(int w, int h, int& outX, int& outY) {
        std::size_t best = m_segments.size();
        int bestY = m_height;
        for (std::size_t i = 0; i < m_segments.size() && m_segments[i].x + w <= m_width; ++i) {
            int y = 0;
            for (std::size_t j = i; j < m_segments.size() && m_segments[j].x < m_segments[i].x + w; ++j)
                y = std::max(y, m_segments[j].y);
            if (y + h <= m_height && (best == m_segments.size() || y < bestY)) {
                best = i;
                bestY = y;
            }
        }
        if (best == m_segments.size())
            return false;
        outX = m_segments[best].x;
        outY = bestY;
        raise(best, w, bestY + h);
        return true;
    }

  private:
    struct Segment {
        int x, y, w; // the skyline is at height y over [x, x + w)
    };

    /// The skyline over [segment `i`'s x, + w) becomes `top`.
    void raise(std::size_t i, int w, int top) {
        const int x = m_segments[i].x;
        const int end = x + w;
        std::size_t j = i;
        while (j < m_segments.size() && m_segments[j].x < end) {
            const int segmentEnd = m_segments[j].x + m_segments[j].w;
            if (segmentEnd <= end) {
                m_segments.erase(m_segments.begin() + static_cast<std::ptrdiff_t>(j));
            } else {
                m_segments[j].w = segmentEnd - end;
                m_segments[j].x = end;
                break;
            }
        }
        m_segments.insert(m_segments.begin() + static_cast<std::ptrdiff_t>(i), Segment{x, top, w});
        for (std::size_t k = 0; k + 1 < m_segments.size();) {
            if (m_segments[k].y == m_segments[k + 1].y) {
                m_segments[k].w += m_segments[k + 1].w;
                m_segments.erase(m_segments.begin() + static_cast<std::ptrdiff_t>(k) + 1);
            } else {
                ++k;
            }
        }
    }

    int m_width;
    int m_height;
    std::vector<Segment> m_segments; // left to right, covering [0, m_width)
};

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

void SpriteAtlas::addBuiltIns(State& s) {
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
    // The engine's own drawing may look these up while it draws (a particle without a sprite),
    // too late for that frame's uploads: they count as wanted from the start.
    for (Entry& e : s.sprites)
        e.wanted = true;
    s.builtInCount = s.sprites.size();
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
    const auto it = s.byName.find(name);
    if (it == s.byName.end())
        return nullptr;
    Entry& e = s.sprites[it->second];
    if (!e.wanted) {
        e.wanted = true;
        ++s.wantedGeneration;
    }
    return &e.sprite;
}

void SpriteAtlas::mayFlash(const Sprite* sprite) {
    if (!sprite)
        return;
    State& s = state();
    for (Entry& e : s.sprites) {
        if (&e.sprite != sprite)
            continue;
        if (!e.mayFlash) {
            e.mayFlash = true;
            ++s.flashGeneration;
        }
        return;
    }
}

bool SpriteAtlas::pageMayFlash(int page) {
    for (const Entry& e : state().sprites)
        if (e.mayFlash && e.placed && e.sprite.page == page)
            return true;
    return false;
}

bool SpriteAtlas::pageWanted(int page) {
    for (const Entry& e : state().sprites)
        if (e.wanted && e.placed && e.sprite.page == page)
            return true;
    return false;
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
    return &state().sprites.front().sprite; // the first built-in
}

void SpriteAtlas::forgetWanted() {
    State& s = state();
    for (std::size_t i = s.builtInCount; i < s.sprites.size(); ++i)
        s.sprites[i].wanted = false;
    ++s.wantedGeneration;
}

void SpriteAtlas::reset() {
    State& s = state();
    const int generations[] = {s.generation, s.layoutGeneration, s.wantedGeneration, s.flashGeneration};
    std::destroy_at(&s); // waits for painting and for the kept pages' write
    std::construct_at(&s);
    // Counters go on from where they were, so nothing that read them before takes the new atlas
    // for the one it saw.
    s.generation = generations[0] + 1;
    s.layoutGeneration = generations[1] + 1;
    s.wantedGeneration = generations[2] + 1;
    s.flashGeneration = generations[3] + 1;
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

void SpriteAtlas::setNextScreen(std::vector<std::string> names) {
    state().nextScreen = std::move(names);
}

int SpriteAtlas::layOut(float density) {
    State& s = state();
    if (s.painter.joinable())
        s.painter.join(); // its pages are about to go
    if (s.keeper.joinable())
        s.keeper.join();
    s.firstScreenPainted = false;
    s.nextScreenPainted = false;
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
        const bool next =
            std::find(s.nextScreen.begin(), s.nextScreen.end(), e.sprite.name) != s.nextScreen.end();
        e.group = e.firstScreen ? 0 : next ? 1 : 2;
        const float d = std::min(density, e.options.maxDensity);
        const int w = static_cast<int>(std::ceil(static_cast<float>(e.sprite.width) * d)) + 2 * kPadding;
        const int h = static_cast<int>(std::ceil(static_cast<float>(e.sprite.height) * d)) + 2 * kPadding;
        if (w > kPageSize || h > kPageSize) {
            log::error("sprite \"{}\" is larger than an atlas page; it is left out", e.sprite.name);
            continue;
        }
        slots.push_back({i, d, w, h});
    }
    // Tallest first, each where it sits lowest on a page's skyline.
    // The first screen's sprites go first, onto a page of their own, then the next screen's.
    std::stable_sort(slots.begin(), slots.end(), [&s](const Slot& a, const Slot& b) {
        const int ga = s.sprites[a.entry].group, gb = s.sprites[b.entry].group;
        if (ga != gb)
            return ga < gb;
        return a.h > b.h;
    });

    s.pages.clear();
    std::vector<Skyline> skylines;
    auto newPage = [&] {
        AtlasPage page;
        page.width = page.height = kPageSize;
        s.pages.push_back(std::move(page));
        skylines.emplace_back(kPageSize, kPageSize);
    };
    // Each group's pages take no sprites of a later group. groupEnd[g]: the pages up to the last
    // one holding group g.
    int groupEnd[3] = {0, 0, 0};
    int group = 0;
    std::size_t firstOpenPage = 0;
    for (const Slot& slot : slots) {
        for (; group < s.sprites[slot.entry].group; ++group) {
            groupEnd[group] = static_cast<int>(s.pages.size());
            firstOpenPage = s.pages.size();
        }
        int x = 0, y = 0;
        std::size_t page = firstOpenPage;
        while (page < skylines.size() && !skylines[page].place(slot.w, slot.h, x, y))
            ++page;
        if (page == skylines.size()) {
            newPage();
            skylines.back().place(slot.w, slot.h, x, y); // a sprite fits an empty page: checked above
        }
        Entry& e = s.sprites[slot.entry];
        e.sprite.page = static_cast<int>(page);
        e.slotX = x;
        e.slotY = y;
        e.slotW = slot.w;
        e.slotH = slot.h;
        e.density = slot.density;
        e.placed = true;
    }
    if (s.pages.empty())
        newPage();
    for (; group < 3; ++group)
        groupEnd[group] = static_cast<int>(s.pages.size());
    s.firstScreenPages = groupEnd[0];
    s.nextScreenPages = groupEnd[1];
    trimPages(s);
    for (Entry& e : s.sprites)
        if (e.placed)
            setTextureCoordinates(e, s.pages[static_cast<std::size_t>(e.sprite.page)]);
    s.bakedCount = s.sprites.size();
    s.bakedDensity = density;
    s.painted = false;
    ++s.generation;
    ++s.layoutGeneration;
    return static_cast<int>(s.pages.size());
}

void SpriteAtlas::trimPages(State& s) {
    // A few small sprites need no 16 MB page: the first and next screens' pages and the last one are only
    // as tall as their sprites reach, so painting and uploading them is quick.
    auto trim = [&s](int page) {
        int used = 1;
        for (const Entry& e : s.sprites)
            if (e.placed && e.sprite.page == page)
                used = std::max(used, e.slotY + e.slotH);
        const int height = (used + kPageHeightStep - 1) / kPageHeightStep * kPageHeightStep;
        s.pages[static_cast<std::size_t>(page)].height = std::min(height, kPageSize);
    };
    for (int page = 0; page < s.nextScreenPages; ++page)
        trim(page);
    if (static_cast<int>(s.pages.size()) > s.nextScreenPages)
        trim(static_cast<int>(s.pages.size()) - 1);
}

void SpriteAtlas::setTextureCoordinates(Entry& e, const AtlasPage& page) {
    // The painter's size: the design size at this density, rounded up as Painter rounds it.
    const int pw = e.slotW - 2 * kPadding;
    const int ph = e.slotH - 2 * kPadding;
    const float pageW = static_cast<float>(page.width);
    const float pageH = static_cast<float>(page.height);
    e.sprite.u0 = static_cast<float>(e.slotX + kPadding) / pageW;
    e.sprite.v0 = static_cast<float>(e.slotY + kPadding) / pageH;
    e.sprite.u1 = static_cast<float>(e.slotX + kPadding + pw) / pageW;
    e.sprite.v1 = static_cast<float>(e.slotY + kPadding + ph) / pageH;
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
    log::info("sprite atlas: {} sprites on {} page(s) at {}x{}", s.sprites.size(), s.pages.size(),
              s.bakedDensity, s.keptRead ? ", kept from an earlier run" : "");
}

void SpriteAtlas::keepPagesIn(std::filesystem::path file, std::string key, KeyGone keyGone) {
    State& s = state();
    s.keptFile = std::move(file);
    s.keptKey = std::move(key);
    s.keptKeyGone = std::move(keyGone);
}

std::uint64_t SpriteAtlas::layoutFingerprint(const State& s) {
    std::uint64_t h = hashBytes(&s.bakedDensity, sizeof s.bakedDensity);
    for (const AtlasPage& page : s.pages) {
        h = hashBytes(&page.width, sizeof page.width, h);
        h = hashBytes(&page.height, sizeof page.height, h);
    }
    for (const Entry& e : s.sprites) {
        if (!e.placed)
            continue;
        h = hashBytes(e.sprite.name.data(), e.sprite.name.size(), h);
        const int place[] = {e.sprite.page, e.slotX,        e.slotY,        e.slotW,
                             e.slotH,       e.sprite.width, e.sprite.height};
        h = hashBytes(place, sizeof place, h);
        h = hashBytes(&e.density, sizeof e.density, h);
    }
    return h;
}

bool SpriteAtlas::openKeptPages(State& s, std::uint64_t fingerprint, KeptHeader& header) {
    if (s.keptFile.empty() || s.keptKey.empty())
        return false;
    std::ifstream in(s.keptFile, std::ios::binary);
    if (!in)
        return false; // not kept yet: the usual first run
    char magic[sizeof kKeptMagic] = {};
    std::uint32_t keyLength = 0;
    in.read(magic, sizeof magic);
    if (!in || std::memcmp(magic, kKeptMagic, sizeof magic) != 0 || !readValue(in, keyLength) ||
        keyLength != s.keptKey.size()) {
        return false; // another kind of file, or another build's
    }
    std::string key(keyLength, '\0');
    std::uint64_t keptFingerprint = 0;
    if (!in.read(key.data(), keyLength) || key != s.keptKey || !readValue(in, keptFingerprint) ||
        keptFingerprint != fingerprint)
        return false; // another build, or another layout: painted afresh
    header.sums.assign(s.pages.size(), 0);
    for (std::uint64_t& sum : header.sums)
        readValue(in, sum);
    const std::streamoff headerEnd = in.tellg();
    header.pagesStart = static_cast<std::size_t>(std::max<std::streamoff>(headerEnd, 0));
    std::size_t expected = header.pagesStart;
    for (const AtlasPage& page : s.pages)
        expected += pageBytes(page);
    std::error_code ec;
    if (!in || std::filesystem::file_size(s.keptFile, ec) != expected || ec) {
        logDamagedKeptPages(s);
        return false;
    }
    return true;
}

bool SpriteAtlas::readKeptPages(State& s, const KeptHeader& header, std::size_t from, std::size_t to) {
    if (readPages(s.keptFile, s.pages, header.pagesStart, header.sums, from, to))
        return true;
    logDamagedKeptPages(s);
    return false;
}

bool SpriteAtlas::readKeptPages(State& s, std::uint64_t fingerprint) {
    KeptHeader header;
    s.keptRead = openKeptPages(s, fingerprint, header) && readKeptPages(s, header, 0, s.pages.size());
    return s.keptRead;
}

void SpriteAtlas::logDamagedKeptPages(const State& s) {
    log::warn("sprite atlas: the pages kept in {} are damaged; painting them again", s.keptFile.string());
}

void SpriteAtlas::keepPages(State& s, std::uint64_t fingerprint) {
    if (s.keptFile.empty() || s.keptKey.empty())
        return;
    if (s.keeper.joinable())
        s.keeper.join();
    s.keeper = std::thread([&s, fingerprint] {
        std::error_code ec;
        std::filesystem::create_directories(s.keptFile.parent_path(), ec);
        // A file of its own, renamed into place: a reader never sees half of one.
        std::filesystem::path temp = s.keptFile;
        temp += ".tmp" + std::to_string(static_cast<unsigned long long>(
                             std::hash<std::thread::id>{}(std::this_thread::get_id())));
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(kKeptMagic, sizeof kKeptMagic);
            writeValue(out, static_cast<std::uint32_t>(s.keptKey.size()));
            out.write(s.keptKey.data(), static_cast<std::streamsize>(s.keptKey.size()));
            writeValue(out, fingerprint);
            for (const AtlasPage& page : s.pages)
                writeValue(out, checksum(page));
            for (const AtlasPage& page : s.pages)
                out.write(reinterpret_cast<const char*>(page.pixels.data()),
                          static_cast<std::streamsize>(page.pixels.size()));
            out.flush();
            if (!out) {
                log::warn("sprite atlas: could not keep the pages in {}", s.keptFile.string());
                std::filesystem::remove(temp, ec);
                return;
            }
        }
        std::filesystem::rename(temp, s.keptFile, ec);
        if (ec) {
            log::warn("sprite atlas: could not keep the pages in {}: {}", s.keptFile.string(), ec.message());
            std::filesystem::remove(temp, ec);
            return;
        }
        removeGoneKeptFiles(s.keptFile, s.keptKeyGone);
    });
}

void SpriteAtlas::paint() {
    State& s = state();
    if (!baked() || s.painted)
        return;
    if (s.painter.joinable()) {
        joinPainter(s);
        return;
    }
    const std::uint64_t fingerprint = layoutFingerprint(s);
    if (!readKeptPages(s, fingerprint)) {
        clearPages(s.pages, 0, s.pages.size());
        paintEntries(s, [](const Entry&) { return true; });
        keepPages(s, fingerprint);
    }
    s.painted = true;
    ++s.generation;
    log::info("sprite atlas: {} sprites on {} page(s) at {}x{}", s.sprites.size(), s.pages.size(),
              s.bakedDensity, s.keptRead ? ", kept from an earlier run" : "");
}

void SpriteAtlas::startPainting() {
    State& s = state();
    if (!baked() || s.painted || s.painter.joinable())
        return;
    const auto firstPages = static_cast<std::size_t>(s.firstScreenPages);
    const auto nextPages = static_cast<std::size_t>(s.nextScreenPages);
    s.painterDone = false;
    s.keptFound = 0;
    s.firstScreenReady = false;
    s.nextScreenReady = false;
    // The pages are written only by these workers until they are joined (the first screen's
    // pages once firstScreenReady is seen).
    const std::uint64_t fingerprint = layoutFingerprint(s);
    s.painter = std::thread([&s, firstPages, nextPages, fingerprint] {
        // Kept pages are read a screen at a time too, so the first screen waits only for its
        // own. A damaged page is painted afresh with the rest of its screen, and so is every
        // later screen; the file is then written again.
        KeptHeader header;
        bool kept = openKeptPages(s, fingerprint, header);
        s.keptFound = kept ? 1 : 2;
        s.keptFound.notify_all();
        auto fill = [&s, &header, &kept](std::size_t from, std::size_t to, auto which) {
            if (kept && readKeptPages(s, header, from, to))
                return;
            kept = false;
            clearPages(s.pages, from, to); // 16 MB each
            paintEntries(s, which);
        };
        fill(0, firstPages, [](const Entry& e) { return e.firstScreen; });
        s.firstScreenReady = true;
        s.firstScreenReady.notify_all();
        fill(firstPages, nextPages, [](const Entry& e) { return e.group == 1; });
        s.nextScreenReady = true;
        s.nextScreenReady.notify_all();
        // No screen waits for the rest yet: it yields to the game thread, which on a machine of
        // few cores is still bringing the first screens up.
        runThisThreadInBackground();
        fill(nextPages, s.pages.size(), [](const Entry& e) { return e.group == 2; });
        s.keptRead = kept;
        if (!kept)
            keepPages(s, fingerprint);
        s.painterDone = true;
    });
}

void SpriteAtlas::waitForPainting() {
    State& s = state();
    joinPainter(s);
    if (s.keeper.joinable())
        s.keeper.join();
}

bool SpriteAtlas::pollPainting() {
    State& s = state();
    if (s.painter.joinable() && !s.firstScreenPainted) {
        s.firstScreenReady.wait(false); // its few sprites are needed now
        s.firstScreenPainted = true;
        ++s.generation;
    }
    if (s.painter.joinable() && s.painterDone)
        joinPainter(s);
    return painted();
}

void SpriteAtlas::waitForNextScreen() {
    State& s = state();
    pollPainting();
    if (s.painter.joinable() && !s.nextScreenPainted) {
        s.nextScreenReady.wait(false);
        s.nextScreenPainted = true;
        ++s.generation;
    }
}

bool SpriteAtlas::nextScreenComesSoon() {
    State& s = state();
    if (!s.painter.joinable())
        return painted();
    s.keptFound.wait(0);
    return s.keptFound == 1 || s.nextScreenReady;
}

bool SpriteAtlas::pagePainted(int page) {
    const State& s = state();
    if (page < 0 || page >= static_cast<int>(s.pages.size()))
        return false;
    return s.painted || (s.firstScreenPainted && page < s.firstScreenPages) ||
           (s.nextScreenPainted && page < s.nextScreenPages);
}

} // namespace platform
