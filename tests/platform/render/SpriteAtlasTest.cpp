/*
 * Drives the sprite atlas and the painter, then checks places, pixels, log lines and files. A test
 * adds named sprites with paint callbacks, may name the screens that come first and a file to keep
 * pages in, then lays out, paints and waits before it reads pixels. The atlas is static state
 * shared by the tests, so a guard in each atlas test resets it before and after. Page pixels are
 * four bytes, blue, green, red and alpha, and counters in some callbacks tell painted pages from
 * pages read back from a file.
 */
#include "platform/render/SpriteAtlas.h"

#include "tests/support/AtlasTestAccess.h"
#include "tests/support/TestRuntime.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

using namespace platform;

namespace {
/// The atlas is the process's: each test starts from the one start-up has and leaves it so,
/// whatever ran before it.
struct FreshAtlas {
    FreshAtlas() { AtlasTestAccess::resetAtlas(); }
    // Runs on a failed ASSERT too, since that returns from the test body early.
    ~FreshAtlas() { AtlasTestAccess::resetAtlas(); }
    // A copy's destructor would reset the atlas in the middle of a test.
    FreshAtlas(const FreshAtlas&) = delete;
    FreshAtlas& operator=(const FreshAtlas&) = delete;
};
} // namespace

TEST(SpriteAtlas, UnknownNameGivesThePlaceholderAndIsLoggedOnce) {
    const FreshAtlas fresh;
    TestRuntime rt;
    const Sprite* a = SpriteAtlas::find("no/such/sprite");
    const Sprite* b = SpriteAtlas::find("no/such/sprite");
    ASSERT_NE(a, nullptr);
    // The placeholder is itself a sprite, registered as "missing", so the pointers can be
    // compared.
    EXPECT_EQ(a, SpriteAtlas::tryFind("missing"));
    EXPECT_EQ(a, b);
    // Asked after two calls of find, this also shows that find does not register the unknown name.
    EXPECT_EQ(SpriteAtlas::tryFind("no/such/sprite"), nullptr);
    int lines = 0;
    for (const auto& l : rt.logLines())
        lines += l.find("no/such/sprite") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

TEST(SpriteAtlas, BakedSpritesNeverOverlapAndKeepTheirPaint) {
    const FreshAtlas fresh;
    // Sizes vary so that the packing has uneven pieces to place: sprite 0 is 20x30, sprite 7 is
    // 69x31 (30 + 91 % 90). The callback takes i by value because it runs in bake, after the loop
    // has ended.
    for (int i = 0; i < 40; ++i)
        SpriteAtlas::add("atlas-test/" + std::to_string(i), 20 + i * 7, 30 + (i * 13) % 90, [i](Painter& p) {
            // The shape starts outside the sprite's corner, which keeps its soft edge away from
            // the middle pixel sampled below. Red rises by 1/40 per sprite, so a sprite painted in
            // another's place shows.
            p.fill(PaintShape::roundRect(
                       {-1, -1}, {static_cast<float>(p.width() + 1), static_cast<float>(p.height() + 1)}, 0),
                   Color{static_cast<float>(i) / 40.0f, 0.5f, 1.0f, 1.0f});
        });
    SpriteAtlas::bake(2.0f);
    const auto& pages = SpriteAtlas::pages();
    ASSERT_FALSE(pages.empty());
    // Has to come before the flashPixels calls below, which ask for the flash.
    for (const AtlasPage& page : pages)
        EXPECT_TRUE(page.flashPixels.empty()) << "the flash is made only when asked for";
    std::vector<const Sprite*> sprites;
    for (int i = 0; i < 40; ++i)
        sprites.push_back(SpriteAtlas::find("atlas-test/" + std::to_string(i)));
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const Sprite& a = *sprites[i];
        // Twice the density: twice the pixels of the design size.
        EXPECT_NEAR((a.u1 - a.u0) * SpriteAtlas::kPageSize, a.width * 2.0f, 1.0f);
        for (std::size_t j = i + 1; j < sprites.size(); ++j) {
            const Sprite& b = *sprites[j];
            // Coordinates are relative to a page, so equal ranges on two pages do not collide.
            if (a.page != b.page)
                continue;
            // Two boxes are apart if one ends before the other begins on either axis. Touching
            // edges count as apart, hence <= and not <.
            const bool apart = a.u1 <= b.u0 || b.u1 <= a.u0 || a.v1 <= b.v0 || b.v1 <= a.v0;
            EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
        }
        // The middle of each sprite holds its own colour.
        const AtlasPage& page = pages[static_cast<std::size_t>(a.page)];
        // Half the sum of the two edges is the middle in page fractions: 0.25 and 0.75 on a page
        // 1000 pixels wide give x = 500.
        const int x = static_cast<int>((a.u0 + a.u1) * 0.5f * page.width);
        const int y = static_cast<int>((a.v0 + a.v1) * 0.5f * page.height);
        const auto* px = &page.pixels[static_cast<std::size_t>((y * page.width + x) * 4)];
        // Sprite 20 has red 0.5, which is 127.5 of 255; the tolerance takes either way of rounding
        // it.
        EXPECT_NEAR(px[2], static_cast<float>(i) / 40.0f * 255.0f, 1.5f) << a.name; // red: blue comes first
        EXPECT_EQ(px[0], 255) << a.name;
        EXPECT_EQ(px[3], 255);
        // The flash is indexed like the page itself, so the same offset finds the same spot of the
        // sprite.
        EXPECT_EQ(SpriteAtlas::flashPixels(a.page)[static_cast<std::size_t>((y * page.width + x) * 4)], 255)
            << "the flash is white";
        EXPECT_EQ(SpriteAtlas::flashPixels(a.page)[static_cast<std::size_t>((y * page.width + x) * 4) + 3],
                  255)
            << "with the sprite's alpha";
    }
}

TEST(Painter, EdgesAreAntiAliasedAndGradientsRunBetweenTheirStops) {
    Painter p(20, 20, 1.0f);
    p.fill(PaintShape::circle({10, 10}, 5), Color::white());
    // Counts rows from the bottom while the buffer is indexed from the other end: y = 10 reads row
    // 9 of 20. The painter's own pixels are floats from 0 to 1, unlike the bytes of a page.
    auto alpha = [&](int x, int yFromBottom) {
        return p.pixels()[static_cast<std::size_t>(((19 - yFromBottom) * 20 + x) * 4 + 3)];
    };
    EXPECT_FLOAT_EQ(alpha(10, 10), 1.0f);
    EXPECT_FLOAT_EQ(alpha(1, 1), 0.0f);
    // That pixel's centre is about 4.53 from the circle's centre and its far corner about 5.1, so
    // the radius of 5 cuts through it and its alpha must lie strictly between none and full.
    const float edge = alpha(14, 10); // the pixel centre 4.5 from the centre: half covered
    EXPECT_GT(edge, 0.3f);
    EXPECT_LT(edge, 1.0f);

    // The colour depends on the position along the line from 0 to 10: x = 5 is halfway whatever y
    // is, and points before the start or past the end take the nearer stop's colour.
    const Paint g = Paint::linear({0, 0}, Color{0, 0, 0, 1}, {10, 0}, Color{1, 1, 1, 1});
    EXPECT_FLOAT_EQ(g.at({5, 3}).r, 0.5f);
    EXPECT_FLOAT_EQ(g.at({-5, 0}).r, 0.0f);
    EXPECT_FLOAT_EQ(g.at({50, 0}).r, 1.0f);
}

TEST(SpriteAtlas, TheFirstScreenIsPaintedFirstOnAShortPageOfItsOwnAndTheRestOnWorkers) {
    const FreshAtlas fresh;
    // Makes a callback that holds its colour by value, because it runs later and perhaps on a
    // worker thread.
    auto plain = [](Color c) {
        return [c](Painter& p) {
            p.fill(PaintShape::roundRect(
                       {-1, -1}, {static_cast<float>(p.width() + 1), static_cast<float>(p.height() + 1)}, 0),
                   c);
        };
    };
    // Red for the first screen and green for the rest, so a page painted with the wrong sprites
    // shows in the channels.
    SpriteAtlas::add("first-test/loader", 40, 20, plain(Color::hex(0xff0000)));
    for (int i = 0; i < 12; ++i)
        SpriteAtlas::add("first-test/later" + std::to_string(i), 300, 200, plain(Color::hex(0x00ff00)));
    // Has to be set before layOut, which decides the pages.
    SpriteAtlas::setFirstScreen({"first-test/loader"});
    SpriteAtlas::layOut(1.0f);
    auto middle = [](const Sprite& s) {
        const AtlasPage& page = SpriteAtlas::pages()[static_cast<std::size_t>(s.page)];
        const int x = static_cast<int>((s.u0 + s.u1) * 0.5f * page.width);
        // Scaled by the page's own height, since pages may be shorter than they are wide.
        const int y = static_cast<int>((s.v0 + s.v1) * 0.5f * page.height);
        return &page.pixels[static_cast<std::size_t>((y * page.width + x) * 4)];
    };
    const Sprite& loader = *SpriteAtlas::find("first-test/loader");
    EXPECT_EQ(loader.page, 0);
    // 40x20 at 1x with its padding fits the shortest page; the last page is as tall as its
    // sprites reach (two rows of 202 here), the pages between are full-size.
    const auto& pages = SpriteAtlas::pages();
    EXPECT_EQ(pages[0].height, SpriteAtlas::kPageHeightStep);
    EXPECT_EQ(pages[0].width, SpriteAtlas::kPageSize);
    // Written as p + 1 < size to leave out the last page without subtracting from an unsigned
    // size. With two pages the loop has nothing to check.
    for (std::size_t p = 1; p + 1 < pages.size(); ++p)
        EXPECT_EQ(pages[p].height, SpriteAtlas::kPageSize);
    EXPECT_EQ(pages.back().width, SpriteAtlas::kPageSize);
    // Two rows of 202 are 404 pixels, which no whole number of steps need match, so the height is
    // checked as a multiple and as a lower bound.
    EXPECT_EQ(pages.back().height % SpriteAtlas::kPageHeightStep, 0);
    EXPECT_GE(pages.back().height, 2 * 202);
    // v is a fraction of this short page's height, not of kPageSize; multiplied back it gives the
    // 20 design pixels at density 1.
    EXPECT_NEAR((loader.v1 - loader.v0) * SpriteAtlas::kPageHeightStep, 20.0f, 1e-3f);
    for (int i = 0; i < 12; ++i)
        EXPECT_GT(SpriteAtlas::find("first-test/later" + std::to_string(i))->page, 0)
            << "not on the first page";

    SpriteAtlas::startPainting();
    // The result is not checked here: the workers may or may not have finished the other pages by
    // now.
    SpriteAtlas::pollPainting(); // waits for the first screen, not for the rest
    EXPECT_TRUE(SpriteAtlas::pagePainted(0));
    EXPECT_EQ(middle(loader)[2], 255); // red (blue, green, red, alpha)
    EXPECT_EQ(middle(loader)[0], 0);
    EXPECT_EQ(middle(loader)[3], 255);

    SpriteAtlas::waitForPainting();
    EXPECT_TRUE(SpriteAtlas::painted());
    // Once everything is painted, polling reports true and has nothing left to wait for.
    EXPECT_TRUE(SpriteAtlas::pollPainting());
    for (int i = 0; i < 12; ++i) {
        const Sprite& later = *SpriteAtlas::find("first-test/later" + std::to_string(i));
        EXPECT_TRUE(SpriteAtlas::pagePainted(later.page));
        EXPECT_EQ(middle(later)[1], 255) << later.name;
        EXPECT_EQ(middle(later)[3], 255) << later.name;
    }
    SpriteAtlas::setFirstScreen({});
}

TEST(SpriteAtlas, TheNextScreenFollowsTheFirstOnShortPagesOfItsOwn) {
    const FreshAtlas fresh;
    // Only layOut is called in this test, so it looks at places and the painted shape does not
    // matter.
    auto plain = [](Painter& p) { p.fill(PaintShape::circle({1, 1}, 1), Color::white()); };
    SpriteAtlas::add("next-test/loader", 40, 20, plain);
    for (int i = 0; i < 3; ++i)
        SpriteAtlas::add("next-test/menu" + std::to_string(i), 300, 200, plain);
    for (int i = 0; i < 12; ++i)
        SpriteAtlas::add("next-test/later" + std::to_string(i), 300, 200, plain);
    SpriteAtlas::setFirstScreen({"next-test/loader"});
    SpriteAtlas::setNextScreen({"next-test/menu0", "next-test/menu1", "next-test/menu2"});
    SpriteAtlas::layOut(1.0f);
    const auto& pages = SpriteAtlas::pages();
    EXPECT_EQ(SpriteAtlas::find("next-test/loader")->page, 0);
    // One page for the first screen and one for the next; the pages of the rest are not counted.
    EXPECT_EQ(SpriteAtlas::screenPageCount(), 2);
    // Three 302x202 slots side by side: one row, so the page is 256 rows tall.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(SpriteAtlas::find("next-test/menu" + std::to_string(i))->page, 1) << i;
    // Four steps are 256 rows, so a step is 64: three steps make 192, too few for a slot of 202.
    EXPECT_EQ(pages[1].height, 4 * SpriteAtlas::kPageHeightStep);
    EXPECT_EQ(pages[1].width, SpriteAtlas::kPageSize);
    for (int i = 0; i < 12; ++i)
        EXPECT_GE(SpriteAtlas::find("next-test/later" + std::to_string(i))->page, 2) << i;

    // Without a first screen the next screen's pages come first.
    SpriteAtlas::setFirstScreen({});
    // The changed lists take effect with a new layout. The sprites stay registered, but their
    // pages move, so they are looked up again below.
    SpriteAtlas::layOut(1.0f);
    EXPECT_EQ(SpriteAtlas::find("next-test/menu0")->page, 0);
    EXPECT_EQ(SpriteAtlas::screenPageCount(), 1);
    // No longer named by a screen, the loader now goes with the rest, behind the menu's page.
    EXPECT_GE(SpriteAtlas::find("next-test/loader")->page, 1);
    SpriteAtlas::setNextScreen({});
    SpriteAtlas::layOut(1.0f);
    EXPECT_EQ(SpriteAtlas::screenPageCount(), 0);
}

TEST(SpriteAtlas, SmallSpritesFillTheRoomBesideAndAboveALargeOne) {
    const FreshAtlas fresh;
    auto plain = [](Painter& p) { p.fill(PaintShape::circle({1, 1}, 1), Color::white()); };
    // 1.96 M pixels and 58 x 33 K: 92 % of one page, if nothing is wasted beside the big one.
    SpriteAtlas::add("pack-test/big", 1400, 1400, plain);
    // A packer that gave the big sprite a row of its own would waste the strip beside it, and some
    // of the small ones would spill onto a second page.
    for (int i = 0; i < 58; ++i)
        SpriteAtlas::add("pack-test/small" + std::to_string(i), 320, 100, plain);
    SpriteAtlas::layOut(1.0f);
    const Sprite& big = *SpriteAtlas::find("pack-test/big");
    std::vector<const Sprite*> sprites{&big};
    for (int i = 0; i < 58; ++i) {
        sprites.push_back(SpriteAtlas::find("pack-test/small" + std::to_string(i)));
        EXPECT_EQ(sprites.back()->page, big.page) << sprites.back()->name;
    }
    // Compares each pair once, so the tight fit is not bought with an overlap.
    for (std::size_t i = 0; i < sprites.size(); ++i)
        for (std::size_t j = i + 1; j < sprites.size(); ++j) {
            const Sprite& a = *sprites[i];
            const Sprite& b = *sprites[j];
            const bool apart =
                a.page != b.page || a.u1 <= b.u0 || b.u1 <= a.u0 || a.v1 <= b.v0 || b.v1 <= a.v0;
            EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
        }
}

namespace {
// Atomic because paint callbacks can run on worker threads. It outlives a test, so the test that
// uses it sets it to zero first.
std::atomic<int> g_keptTestPaints{0};

/// The colour in the middle of a sprite, from its page.
const std::uint8_t* middleOf(const Sprite& s) {
    const AtlasPage& page = SpriteAtlas::pages()[static_cast<std::size_t>(s.page)];
    const int x = static_cast<int>((s.u0 + s.u1) * 0.5f * page.width);
    const int y = static_cast<int>((s.v0 + s.v1) * 0.5f * page.height);
    // Points into the page's own storage, so the tests call this again after each painting instead
    // of keeping the pointer.
    return &page.pixels[static_cast<std::size_t>((y * page.width + x) * 4)];
}

// Counts over the whole log of the runtime, so the expected number is a running total and not the
// lines since the last step.
int damagedLines(TestRuntime& rt) {
    int lines = 0;
    for (const auto& l : rt.logLines())
        lines += l.find("damaged") != std::string::npos ? 1 : 0;
    return lines;
}
} // namespace

TEST(SpriteAtlas, KeptPagesAreReadBackInsteadOfPaintedAndADamagedOrForeignFileIsPaintedOver) {
    const FreshAtlas fresh;
    TestRuntime rt;
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("ng-kept-atlas-" + std::to_string(::getpid()));
    // Clears what an aborted run with the same id may have left. The folder is not created here,
    // so the write has to make it.
    std::filesystem::remove_all(dir);
    const auto file = dir / "atlas.pages";
    g_keptTestPaints = 0;
    SpriteAtlas::keepPagesIn(file, "build-1");
    SpriteAtlas::add("kept-test/a", 64, 32, [](Painter& p) {
        ++g_keptTestPaints;
        p.fill(PaintShape::roundRect({-1, -1}, {65, 33}, 0), Color::hex(0x3366cc));
    });
    // One start of the program in small. Waiting for the write as well means the file is complete
    // before the test reads or damages it.
    auto paintAgain = [] {
        SpriteAtlas::layOut(1.0f);
        SpriteAtlas::paint();
        SpriteAtlas::waitForPainting(); // and the write
    };
    paintAgain();
    ASSERT_EQ(g_keptTestPaints, 1);
    ASSERT_TRUE(std::filesystem::exists(file));

    paintAgain(); // the same build and layout: read back
    EXPECT_EQ(g_keptTestPaints, 1);
    // This reference is used again after later layouts, so a sprite's object has to stay where it
    // is when the atlas is laid out anew.
    const Sprite& a = *SpriteAtlas::find("kept-test/a");
    EXPECT_EQ(middleOf(a)[0], 0xcc); // blue first
    EXPECT_EQ(middleOf(a)[2], 0x33);
    EXPECT_EQ(middleOf(a)[3], 255);

    // In the background too, first screen and all.
    SpriteAtlas::layOut(1.0f);
    SpriteAtlas::startPainting();
    SpriteAtlas::waitForPainting();
    EXPECT_TRUE(SpriteAtlas::painted());
    EXPECT_EQ(g_keptTestPaints, 1);
    EXPECT_EQ(middleOf(a)[0], 0xcc);

    {
        // Opening for reading and writing keeps the contents; put then replaces a single byte and
        // leaves the length as it was. The block closes the file before the atlas opens it.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(std::filesystem::file_size(file) / 2));
        f.put('\x5a');
    }
    paintAgain();
    // The count going from 1 to 2 shows that the damaged page was not used, and the log says so
    // once.
    EXPECT_EQ(g_keptTestPaints, 2);
    EXPECT_EQ(damagedLines(rt), 1);
    EXPECT_EQ(middleOf(a)[0], 0xcc);
    paintAgain(); // rewritten
    EXPECT_EQ(g_keptTestPaints, 2);

    {
        // Only the beginning of a file, so reading must cope with an end that comes too early.
        std::ofstream f(file, std::ios::binary | std::ios::trunc);
        f << "NGATLAS2 cut short";
    }
    paintAgain();
    EXPECT_EQ(g_keptTestPaints, 3);

    SpriteAtlas::keepPagesIn(file, "build-2"); // another build's file: painted over, quietly
    paintAgain();
    EXPECT_EQ(g_keptTestPaints, 4);
    // Still the one line from the changed byte: neither the short file nor the other build's file
    // is logged as damaged.
    EXPECT_EQ(damagedLines(rt), 1);
    paintAgain();
    EXPECT_EQ(g_keptTestPaints, 4);

    // Takes the file away from the atlas before its folder is deleted.
    SpriteAtlas::keepPagesIn({}, {});
    std::filesystem::remove_all(dir);
}

TEST(SpriteAtlas, WritingThePagesRemovesOnlyTheKeptFilesOfBuildsThatAreGone) {
    const FreshAtlas fresh;
    TestRuntime rt;
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("ng-gone-atlas-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    SpriteAtlas::add("gone-test/a", 64, 32, [](Painter& p) {
        p.fill(PaintShape::circle({32, 16}, 10), Color::white());
    });
    // Without a keyGone the atlas has no one to ask which builds are gone, so the first two writes
    // leave each other's files alone.
    auto writePages = [](const fs::path& file, std::string key, SpriteAtlas::KeyGone keyGone = {}) {
        SpriteAtlas::keepPagesIn(file, std::move(key), std::move(keyGone));
        SpriteAtlas::layOut(1.0f);
        SpriteAtlas::paint();
        SpriteAtlas::waitForPainting(); // and the write
    };
    // Other builds' files, as the atlas writes them.
    writePages(dir / "atlas-1.pages", "gone-1");
    writePages(dir / "atlas-2.pages", "alive-2");
    ASSERT_TRUE(fs::exists(dir / "atlas-1.pages"));
    // Copies of atlas-1 carry the key gone-1, so any copy that survives does so for another reason
    // than its key.
    auto copy = [&](const char* name) {
        fs::copy_file(dir / "atlas-1.pages", dir / name);
        return dir / name;
    };
    {
        // An older version of the file, of a gone build.
        std::fstream f(copy("atlas-3.pages"), std::ios::in | std::ios::out | std::ios::binary);
        // Offset 7 is the digit in a header such as NGATLAS2, so this turns the 2 into a 1 and
        // leaves the rest of the copy alone.
        f.seekp(7);
        f.put('1');
    }
    const fs::path oldLeftover = copy("atlas-2.pages.tmp77"); // a write cut short long ago
    // Age is what tells this leftover from the .tmp88 copy below, which has just been made and
    // must stay.
    fs::last_write_time(oldLeftover, fs::file_time_type::clock::now() - std::chrono::hours(2));
    copy("atlas-4.pages.tmp88"); // being written now
    copy("atlas-5.clip");        // not of the atlas's kind
    { std::ofstream(dir / "notes.pages") << "a player's own file"; }

    // Lines logged before this point belong to the set-up and are skipped in the count of
    // removals.
    const int before = static_cast<int>(rt.logLines().size());
    // Even a key that says it is gone keeps the file it is written to: that one is in use.
    writePages(dir / "atlas-9.pages", "gone-but-in-use",
               [](std::string_view key) { return key.starts_with("gone"); });
    for (const char* name : {"atlas-1.pages", "atlas-3.pages", "atlas-2.pages.tmp77"})
        EXPECT_FALSE(fs::exists(dir / name)) << name;
    // In order: the file in use, a living build's file, a fresh temporary file, another extension,
    // and a .pages file that the atlas did not write.
    for (const char* name :
         {"atlas-9.pages", "atlas-2.pages", "atlas-4.pages.tmp88", "atlas-5.clip", "notes.pages"})
        EXPECT_TRUE(fs::exists(dir / name)) << name;
    int removed = 0;
    const auto lines = rt.logLines();
    for (std::size_t i = static_cast<std::size_t>(before); i < lines.size(); ++i)
        removed += lines[i].find("removed") != std::string::npos ? 1 : 0;
    EXPECT_EQ(removed, 3);

    // Kept pages of the current build are read back without a write: nothing more goes.
    writePages(dir / "atlas-9.pages", "gone-but-in-use", [](std::string_view) { return true; });
    // The callback now calls every key gone, yet this file stays, because the clean-up goes with a
    // write and there was none.
    EXPECT_TRUE(fs::exists(dir / "atlas-2.pages"));
    fs::remove_all(dir);
}

TEST(SpriteAtlas, KeptPagesAreReadAScreenAtATimeAndADamagedLaterPageRepaintsOnlyItsOwnScreen) {
    const FreshAtlas fresh;
    TestRuntime rt;
    const auto dir =
        std::filesystem::temp_directory_path() / ("ng-staged-atlas-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto file = dir / "atlas.pages";
    SpriteAtlas::keepPagesIn(file, "build-1");
    // Static, because the atlas keeps callbacks that refer to these counters and runs them on
    // other threads.
    static std::atomic<int> loaderPaints{0}, menuPaints{0}, laterPaints{0};
    auto paintsInto = [](std::atomic<int>& count, std::uint32_t colour) {
        // Capturing the reference parameter by reference binds to the counter itself, so the
        // callback stays valid after paintsInto has returned.
        return [&count, colour](Painter& p) {
            ++count;
            p.fill(PaintShape::roundRect({-1, -1}, {41, 21}, 0), Color::hex(colour));
        };
    };
    SpriteAtlas::add("staged-test/loader", 40, 20, paintsInto(loaderPaints, 0xff0000));
    // The next screen's painting waits for the test when it says so.
    static std::atomic<bool> menuMayBePainted{true};
    // The inner callback is stored inside this one, as the temporary that paintsInto returns does
    // not outlive the statement.
    SpriteAtlas::add("staged-test/menu", 40, 20, [paint = paintsInto(menuPaints, 0x00ff00)](Painter& p) {
        // At most two seconds, so a fault shows as a failure rather than a test that never ends.
        for (int ms = 0; ms < 2000 && !menuMayBePainted; ++ms)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        paint(p);
    });
    SpriteAtlas::add("staged-test/later", 40, 20, paintsInto(laterPaints, 0x0000ff));
    SpriteAtlas::setFirstScreen({"staged-test/loader"});
    SpriteAtlas::setNextScreen({"staged-test/menu"});
    bool soon = false;
    auto paintInBackground = [&soon] {
        SpriteAtlas::layOut(1.0f);
        SpriteAtlas::startPainting();
        // Has to be asked between the start and the wait: after the wait the next screen is there
        // however it was made.
        soon = SpriteAtlas::nextScreenComesSoon();
        SpriteAtlas::waitForPainting(); // and the write
    };
    // Closed before painting starts; otherwise a quick worker could finish the menu before the
    // question is asked, and the answer would depend on timing.
    menuMayBePainted = false;
    SpriteAtlas::layOut(1.0f);
    SpriteAtlas::startPainting();
    EXPECT_FALSE(SpriteAtlas::nextScreenComesSoon()) << "nothing kept yet: the next screen is painted afresh";
    // Opened before the wait, or the callback would sit out its two seconds.
    menuMayBePainted = true;
    SpriteAtlas::waitForPainting();
    ASSERT_EQ(loaderPaints + menuPaints + laterPaints, 3);
    EXPECT_TRUE(SpriteAtlas::nextScreenComesSoon()) << "painted now";
    const Sprite& later = *SpriteAtlas::find("staged-test/later");
    ASSERT_GE(later.page, 2);
    // The damage below is done near the end of the file, so this page has to be the one stored
    // last.
    ASSERT_EQ(later.page, static_cast<int>(SpriteAtlas::pages().size()) - 1) << "the last page is the rest's";

    menuMayBePainted = false; // read back, not painted: nothing waits for the test
    paintInBackground();      // every screen read back
    EXPECT_EQ(loaderPaints + menuPaints + laterPaints, 3);
    EXPECT_TRUE(soon) << "the kept pages come at once";
    menuMayBePainted = true;

    {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(std::filesystem::file_size(file) - 16)); // in the last page
        f.put('\x5a');
    }
    paintInBackground();
    EXPECT_EQ(loaderPaints, 1) << "the first screen's page was whole";
    EXPECT_EQ(menuPaints, 1) << "the next screen's page was whole";
    // Each screen has a counter of its own, which shows that just the damaged page's screen was
    // painted again.
    EXPECT_EQ(laterPaints, 2);
    EXPECT_EQ(damagedLines(rt), 1);
    EXPECT_EQ(middleOf(*SpriteAtlas::find("staged-test/loader"))[2], 0xff); // red, read back
    EXPECT_EQ(middleOf(later)[0], 0xff);                                    // blue, painted again

    paintInBackground(); // written again whole
    EXPECT_EQ(laterPaints, 2);
    EXPECT_EQ(damagedLines(rt), 1);

    SpriteAtlas::setFirstScreen({});
    SpriteAtlas::setNextScreen({});
    SpriteAtlas::keepPagesIn({}, {});
    std::filesystem::remove_all(dir);
}
