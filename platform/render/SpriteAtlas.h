// The sprite atlas: every sprite of the game is painted by a recipe at start-up and packed into
// a few texture pages. Sprites are found by name ("hero/head"); an unknown name is logged once
// and answered with a visible placeholder, never null.
//
// Sizes: a recipe paints a canvas of design pixels (the 1280x720 reference size). In the world,
// kPixelsPerUnit design pixels make one unit, which is 1:1 on screen for a camera whose
// orthographic size is 10 (20 units of height on 720 pixels).
#pragma once

#include "platform/core/Math.h"
#include "platform/render/Painter.h"

#include <SDL_pixels.h>
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace platform {

struct Sprite {
    std::string name;
    /// The canvas in design pixels.
    int width = 0;
    int height = 0;
    /// Point of the sprite that sits on its object's position, as fractions of the canvas (0..1).
    Vec2 pivot{0.5f, 0.5f};
    /// Nine-slice borders in design pixels: left, bottom, right, top (0 for a plain sprite).
    std::array<float, 4> border{};

    // Where baking put it.
    int page = 0;
    /// Texture coordinates (0..1) of the canvas's corners in its page; v grows downwards.
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;

    /// Size in world units.
    Vec2 worldSize() const;
};

struct AtlasPage {
    /// SDL's name for the pixels' layout (ARGB8888 on a little-endian machine).
    static constexpr std::uint32_t kPixelFormat = SDL_PIXELFORMAT_BGRA32;
    int width = 0;
    int height = 0;
    /// Straight alpha, rows from the top, each pixel the bytes blue, green, red, alpha
    /// (kPixelFormat): the layout SDL's software blitters are fastest with.
    std::vector<std::uint8_t> pixels;
    /// The same shapes in white with the same alpha: the flash look of a hit. Empty until
    /// SpriteAtlas::flashPixels asks for it.
    std::vector<std::uint8_t> flashPixels;
};

class SpriteAtlas {
  public:
    static constexpr float kPixelsPerUnit = 36.0f;
    static constexpr int kPageSize = 2048;
    /// The first and next screens' pages and the last page are kPageSize wide and only as tall as their
    /// sprites reach, in steps of this many rows.
    static constexpr int kPageHeightStep = 64;

    using Recipe = std::function<void(Painter&)>;

    struct RecipeOptions {
        Vec2 pivot{0.5f, 0.5f};
        std::array<float, 4> border{};
        /// Caps the baking density (large backgrounds are soft and need no more than 1).
        float maxDensity = 4.0f;
    };

    /// Adds (or replaces, before baking) the recipe of a named sprite of width x height design px.
    static void add(std::string name, int width, int height, Recipe recipe, RecipeOptions options);
    static void add(std::string name, int width, int height, Recipe recipe) {
        add(std::move(name), width, height, std::move(recipe), RecipeOptions{});
    }

    /// The sprite by name; an unknown name is logged once and gives the placeholder.
    static const Sprite* find(std::string_view name);
    /// The sprite by name, or nullptr. A sprite asked for by either counts as wanted from then on.
    static const Sprite* tryFind(std::string_view name);
    static bool has(std::string_view name) { return tryFind(name) != nullptr; }
    /// A plain white square (lines, plain quads, images without a sprite).
    static const Sprite* white();
    /// Every name, in the order added (tools and the sandbox list them).
    static std::vector<std::string> names();

    /// Lays out and paints every recipe at `density` pixels per design pixel. Sprites added later
    /// are baked on the next call. Returns the number of pages.
    static int bake(float density);
    /// Places every sprite on its page (its page and texture coordinates become final) without
    /// painting: a run that never shows a picture needs where sprites are, not their pixels.
    /// (Pages are 16 MB each; their flash copies are made only when first asked for.)
    /// Pages have their size and empty pixel buffers until paint().
    static int layOut(float density);
    /// Paints every laid-out sprite into its place, recipes in parallel on worker threads (each
    /// writes only its own rectangle). Recipes must not touch shared
    /// state: they only draw into their own Painter.
    static void paint();
    /// Every sprite added so far is laid out (painted or not).
    static bool baked() {
        return state().bakedCount == state().sprites.size() && state().bakedDensity > 0.0f;
    }
    /// Keeps the painted pages in `file` between runs of the build named by `key` (one that
    /// changes with every build, so a changed recipe is never read back stale): the first painting
    /// of a layout the file holds reads it instead of running the recipes. A file of another build
    /// or layout is painted over; a damaged one is logged and painted over. An empty key keeps
    /// nothing.
    ///
    /// Each time the pages are written, other builds' kept pages beside `file` (files of its
    /// extension that begin like a kept file, of any version) whose key `keyGone` says is gone
    /// are removed and logged, and so are leftovers of writes cut short an hour ago or more.
    /// Without `keyGone` nothing else is touched. It runs on the writing thread.
    using KeyGone = std::function<bool(std::string_view key)>;
    static void keepPagesIn(std::filesystem::path file, std::string key, KeyGone keyGone = {});
    /// The sprites the first screen shows: laid out on a page of their own, so they can be
    /// painted before it while the rest follow on worker threads (startPainting).
    static void setFirstScreen(std::vector<std::string> names);
    /// The sprites the screen after the first shows: laid out next, on pages of their
    /// own, so that screen has few pages to upload (see Graphics::setUploadOnDemand).
    static void setNextScreen(std::vector<std::string> names);
    /// The pages holding only the first and the next screens' sprites: the first ones.
    static int screenPageCount() { return state().nextScreenPages; }
    /// Paints every page on worker threads, the first screen's first, and returns at once (start
    /// it early: the first screen's page is soon ready). paint() waits for all of them.
    static void startPainting();
    /// Waits for the first screen's pages the first time (they are needed now), then says whether
    /// the painting started by startPainting is done (and the atlas painted).
    static bool pollPainting();
    /// Waits for the next screen's pages (painted after the first screen's, before the rest).
    static void waitForNextScreen();
    /// Whether the next screen's pages are soon there: painted already, or being read from the
    /// pages an earlier run kept (keepPagesIn) by the painting startPainting began. Waits only
    /// until the kept file's header has been looked at. False while they are painted afresh.
    static bool nextScreenComesSoon();
    /// Waits for the painting startPainting left running, if any, and for the kept pages' write.
    static void waitForPainting();
    /// Every sprite on the page is painted (all of them once painted()); the first screen's pages
    /// count once pollPainting has seen them, the next screen's once waitForNextScreen has.
    static bool pagePainted(int page);
    /// The laid-out sprites are painted too.
    static bool painted() { return baked() && state().painted; }
    static float bakedDensity() { return state().bakedDensity; }
    static const std::vector<AtlasPage>& pages() { return state().pages; }
    /// The flash pixels of a painted page, made on first use (empty for an unknown page).
    static const std::vector<std::uint8_t>& flashPixels(int page);
    /// Frees every page's flash pixels; they are made again when next asked for.
    static void releaseFlashPixels();
    /// Some sprite placed on `page` was asked for by name (find, tryFind, has): something may draw
    /// it. Pages nothing asked for can be uploaded later.
    static bool pageWanted(int page);
    /// Bumped whenever a sprite is first asked for, so uploads know to look at pageWanted again.
    static int wantedGeneration() { return state().wantedGeneration; }
    /// `sprite` may be drawn in the flash look (the figure of something that flashes when hit):
    /// its page's flash copy is made before the next frame is drawn, not at the first hit.
    static void mayFlash(const Sprite* sprite);
    /// Some sprite placed on `page` may flash (mayFlash).
    static bool pageMayFlash(int page);
    /// Bumped whenever a sprite is first said to flash.
    static int flashGeneration() { return state().flashGeneration; }
    /// Bumped at every layout and paint, so textures know to upload again.
    static int generation() { return state().generation; }
    /// Bumped at every layout: places (and page textures) from before are gone.
    static int layoutGeneration() { return state().layoutGeneration; }

  private:
    friend struct AtlasTestAccess;
    /// Forgets every sprite, page and setting, as at start-up (tests only: every Sprite pointer
    /// handed out before is gone).
    static void reset();
    /// Every sprite but the engine's own counts as never asked for (tests only).
    static void forgetWanted();

    struct Entry {
        Sprite sprite;
        Recipe recipe;
        RecipeOptions options;
        // Where layout put its padded rectangle, and the density it is painted at.
        int slotX = 0, slotY = 0, slotW = 0, slotH = 0;
        float density = 1.0f;
        bool placed = false;
        bool firstScreen = false;
        int group = 2;       // 0: the first screen's, 1: the next screen's, 2: the rest
        bool wanted = false; // asked for by name at least once
        bool mayFlash = false;
    };
    /// Hashes a name as a string or a view alike, so a lookup by view builds no string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    struct State {
        std::deque<Entry> sprites; // stable addresses: callers keep Sprite pointers
        std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> byName;
        std::vector<std::string> warned;
        std::vector<AtlasPage> pages;
        std::size_t bakedCount = 0;
        float bakedDensity = 0.0f;
        int generation = 0;
        int layoutGeneration = 0;
        int wantedGeneration = 0;
        int flashGeneration = 0;
        bool painted = false;
        bool builtIns = false;
        std::size_t builtInCount = 0; // the first sprites, the engine's own
        std::vector<std::string> firstScreen;
        // Pages up to this one hold only first-screen sprites (-1: none), painted before the rest.
        int firstScreenPages = 0;
        std::vector<std::string> nextScreen;
        // Pages from firstScreenPages up to this one hold only the next screen's sprites.
        int nextScreenPages = 0;
        bool firstScreenPainted = false; // seen by the game thread
        bool nextScreenPainted = false;  // seen by the game thread
        // Where painted pages are kept between runs (keepPagesIn), and the build they belong to.
        std::filesystem::path keptFile;
        std::string keptKey;
        KeyGone keptKeyGone;
        bool keptRead = false; // the last painting came from the file
        // Writes the kept pages; reads the pages, so it is joined before they change.
        std::thread keeper;
        // The painting of the pages, while it runs.
        std::thread painter;
        std::atomic<bool> firstScreenReady{false};
        std::atomic<bool> nextScreenReady{false};
        std::atomic<bool> painterDone{false};
        // What the painter found in the kept file: 0 not looked yet, 1 this layout's pages, 2 none.
        std::atomic<int> keptFound{0};
        ~State() {
            if (painter.joinable())
                painter.join();
            if (keeper.joinable())
                keeper.join();
        }
    };
    /// Paints the placed sprites `which` accepts, on worker threads.
    template <class Which> static void paintEntries(State& s, Which which);
    static void joinPainter(State& s);
    /// Where the kept file's pages start, and their checksums.
    struct KeptHeader {
        std::size_t pagesStart = 0;
        std::vector<std::uint64_t> sums;
    };
    /// Reads the kept file's header: false when there is no file, or it is another build's or
    /// layout's, or not whole (this last one logged as damaged).
    static bool openKeptPages(State& s, std::uint64_t fingerprint, KeptHeader& header);
    /// Fills pages [from, to) from the kept file; false (logged) when one of them is damaged.
    static bool readKeptPages(State& s, const KeptHeader& header, std::size_t from, std::size_t to);
    /// Fills every page from the kept file when it holds this layout; false when it does not.
    static bool readKeptPages(State& s, std::uint64_t fingerprint);
    static void logDamagedKeptPages(const State& s);
    /// Writes the pages to the kept file on a thread of its own.
    static void keepPages(State& s, std::uint64_t fingerprint);
    /// What the kept file must match: the layout (every place and density) and the page sizes.
    static std::uint64_t layoutFingerprint(const State& s);
    static void trimPages(State& s);
    static void setTextureCoordinates(Entry& e, const AtlasPage& page);
    static State& state();
    static void addBuiltIns(State& s);
};

} // namespace platform
