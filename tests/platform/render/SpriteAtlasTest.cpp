#include "platform/render/SpriteAtlas.h"

#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(SpriteAtlas, UnknownNameGivesThePlaceholderAndIsLoggedOnce) {
    TestRuntime rt;
    const Sprite* a = SpriteAtlas::find("no/such/sprite");
    const Sprite* b = SpriteAtlas::find("no/such/sprite");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, SpriteAtlas::tryFind("missing"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(SpriteAtlas::tryFind("no/such/sprite"), nullptr);
    int lines = 0;
    for (const auto& l : rt.logLines())
        lines += l.find("no/such/sprite") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

TEST(SpriteAtlas, BakedSpritesNeverOverlapAndKeepTheirPaint) {
    for (int i = 0; i < 40; ++i)
        SpriteAtlas::add("atlas-test/" + std::to_string(i), 20 + i * 7, 30 + (i * 13) % 90, [i](Painter& p) {
            p.fill(PaintShape::roundRect(
                       {-1, -1}, {static_cast<float>(p.width() + 1), static_cast<float>(p.height() + 1)}, 0),
                   Color{static_cast<float>(i) / 40.0f, 0.5f, 1.0f, 1.0f});
        });
    SpriteAtlas::bake(2.0f);
    const auto& pages = SpriteAtlas::pages();
    ASSERT_FALSE(pages.empty());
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
            if (a.page != b.page)
                continue;
            const bool apart = a.u1 <= b.u0 || b.u1 <= a.u0 || a.v1 <= b.v0 || b.v1 <= a.v0;
            EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
        }
        // The middle of each sprite holds its own colour.
        const AtlasPage& page = pages[static_cast<std::size_t>(a.page)];
        const int x = static_cast<int>((a.u0 + a.u1) * 0.5f * page.width);
        const int y = static_cast<int>((a.v0 + a.v1) * 0.5f * page.height);
        const auto* px = &page.pixels[static_cast<std::size_t>((y * page.width + x) * 4)];
        EXPECT_NEAR(px[2], static_cast<float>(i) / 40.0f * 255.0f, 1.5f) << a.name; // red: blue comes first
        EXPECT_EQ(px[0], 255) << a.name;
        EXPECT_EQ(px[3], 255);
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
    auto alpha = [&](int x, int yFromBottom) {
        return p.pixels()[static_cast<std::size_t>(((19 - yFromBottom) * 20 + x) * 4 + 3)];
    };
    EXPECT_FLOAT_EQ(alpha(10, 10), 1.0f);
    EXPECT_FLOAT_EQ(alpha(1, 1), 0.0f);
    const float edge = alpha(14, 10); // the pixel centre 4.5 from the centre: half covered
    EXPECT_GT(edge, 0.3f);
    EXPECT_LT(edge, 1.0f);

    const Paint g = Paint::linear({0, 0}, Color{0, 0, 0, 1}, {10, 0}, Color{1, 1, 1, 1});
    EXPECT_FLOAT_EQ(g.at({5, 3}).r, 0.5f);
    EXPECT_FLOAT_EQ(g.at({-5, 0}).r, 0.0f);
    EXPECT_FLOAT_EQ(g.at({50, 0}).r, 1.0f);
}

TEST(SpriteAtlas, TheFirstScreenIsPaintedAtOnceOnAPageOfItsOwnAndTheRestOnWorkers) {
    auto plain = [](Color c) {
        return [c](Painter& p) {
            p.fill(PaintShape::roundRect(
                       {-1, -1}, {static_cast<float>(p.width() + 1), static_cast<float>(p.height() + 1)}, 0),
                   c);
        };
    };
    SpriteAtlas::add("first-test/loader", 40, 20, plain(Color::hex(0xff0000)));
    for (int i = 0; i < 12; ++i)
        SpriteAtlas::add("first-test/later" + std::to_string(i), 300, 200, plain(Color::hex(0x00ff00)));
    SpriteAtlas::setFirstScreen({"first-test/loader"});
    SpriteAtlas::layOut(1.0f);
    auto middle = [](const Sprite& s) {
        const AtlasPage& page = SpriteAtlas::pages()[static_cast<std::size_t>(s.page)];
        const int x = static_cast<int>((s.u0 + s.u1) * 0.5f * page.width);
        const int y = static_cast<int>((s.v0 + s.v1) * 0.5f * page.height);
        return &page.pixels[static_cast<std::size_t>((y * page.width + x) * 4)];
    };
    const Sprite& loader = *SpriteAtlas::find("first-test/loader");
    EXPECT_EQ(loader.page, 0);
    for (int i = 0; i < 12; ++i)
        EXPECT_GT(SpriteAtlas::find("first-test/later" + std::to_string(i))->page, 0)
            << "not on the first page";

    SpriteAtlas::startPainting();
    EXPECT_TRUE(SpriteAtlas::pagePainted(0));
    EXPECT_EQ(middle(loader)[2], 255); // red (blue, green, red, alpha)
    EXPECT_EQ(middle(loader)[0], 0);
    EXPECT_EQ(middle(loader)[3], 255);

    SpriteAtlas::waitForPainting();
    EXPECT_TRUE(SpriteAtlas::painted());
    EXPECT_TRUE(SpriteAtlas::pollPainting());
    for (int i = 0; i < 12; ++i) {
        const Sprite& later = *SpriteAtlas::find("first-test/later" + std::to_string(i));
        EXPECT_TRUE(SpriteAtlas::pagePainted(later.page));
        EXPECT_EQ(middle(later)[1], 255) << later.name;
        EXPECT_EQ(middle(later)[3], 255) << later.name;
    }
    SpriteAtlas::setFirstScreen({});
}
