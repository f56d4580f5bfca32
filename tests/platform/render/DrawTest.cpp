// Small offscreen frames whose pixels are checked: what a player would see.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/AppFocus.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/AtlasTestAccess.h"
#include "tests/support/TestRuntime.h"

#include <SDL_image.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace platform;

namespace {

constexpr Color kBackground{0.0f, 0.0f, 1.0f, 1.0f};

void addTestSprites() {
    // 36 design pixels: one world unit. The left half red, the right half left empty.
    SpriteAtlas::add("test/leftHalf", 36, 36, [](Painter& p) {
        p.fill(PaintShape::roundRect({-2, -2}, {18, 38}, 0), Color{1, 0, 0, 1});
    });
    SpriteAtlas::add("test/square", 36, 36, [](Painter& p) {
        p.fill(PaintShape::roundRect({-2, -2}, {38, 38}, 0), Color::white());
    });
}

class DrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Sprites other tests added or laid out are not this frame's business.
        AtlasTestAccess::resetAtlas();
        addTestSprites();
        DisplayOptions o;
        o.headless = true;
        display = std::make_unique<Display>(o);
        ASSERT_TRUE(display->ok());
        auto cam = std::make_unique<SceneObject>("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().setPosition({0, 0, -10});
        camera = &cam->addBehaviour<Camera>();
        camera->orthographicSize = 10.0f; // 36 pixels per unit: sprites 1:1
        camera->backgroundColor = kBackground;
        SceneObject::spawn(std::move(cam));
    }

    SpriteRenderer& sprite(const char* spriteName, Vec3 position, Vec3 scale = {1, 1, 1}) {
        auto o = std::make_unique<SceneObject>(spriteName);
        o->transform().setPosition(position);
        o->transform().setLocalScale(scale);
        auto& r = o->addBehaviour<SpriteRenderer>(spriteName);
        SceneObject::spawn(std::move(o));
        return r;
    }

    /// The pixel at a world point (the frame is 1280x720, the camera at the origin).
    Color at(float wx, float wy) {
        return display->readPixel(static_cast<int>(640 + wx * 36), static_cast<int>(360 - wy * 36));
    }

    TestRuntime rt;
    std::unique_ptr<Display> display;
    Camera* camera = nullptr;
};

void expectColor(Color actual, Color expected, float tolerance = 0.02f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

} // namespace

TEST_F(DrawTest, SpriteShowsItsColourAndTheCameraBackgroundAroundIt) {
    auto& s = sprite("test/square", {2, 1, 0}, {2, 2, 1});
    s.color = Color{0, 1, 0, 1};
    display->render();
    expectColor(at(2, 1), {0, 1, 0, 1});
    expectColor(at(2.9f, 1.9f), {0, 1, 0, 1});
    expectColor(at(3.2f, 1), kBackground);
    expectColor(at(-5, -5), kBackground);

    // Half transparent over the blue background.
    s.color = Color{0, 1, 0, 0.5f};
    display->render();
    expectColor(at(2, 1), {0, 0.5f, 0.5f, 1}, 0.03f);
}

TEST_F(DrawTest, StretchedCopiesReachThePictureEdgeAndOnesThinnerThanAPixelDrawNothing) {
    struct Case {
        const char* what;
        Vec3 position;
        Vec3 scale;
        Color tint;
        bool drawn;
    };
    const Case cases[] = {
        {"stretched over the left edge", {-17.5f, 0, 0}, {3, 3, 1}, {1, 0, 0, 1}, true},
        {"stretched and tinted over the top edge", {0, 9.8f, 0}, {2.5f, 2.5f, 1}, {1, 1, 0, 1}, true},
        {"a third of a pixel wide", {2.014f, 1, 0}, {0.01f, 2, 1}, {1, 0, 0, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& s = sprite("test/square", c.position, c.scale);
        s.color = c.tint;
        display->render();
        expectColor(at(c.position.x, c.position.y), c.drawn ? c.tint : kBackground);
        s.object().setActive(false);
    }
}

TEST_F(DrawTest, TurnedObjectDrawsItsSpriteMirrored) {
    auto& s = sprite("test/leftHalf", {0, 0, 0}, {4, 4, 1});
    display->render();
    expectColor(at(-1, 0), {1, 0, 0, 1});
    expectColor(at(1, 0), kBackground);

    s.transform().setEulerAngles({0, 180, 0});
    display->render();
    expectColor(at(-1, 0), kBackground);
    expectColor(at(1, 0), {1, 0, 0, 1});

    // A mirrored parent mirrors its children too.
    s.transform().setEulerAngles({0, 0, 0});
    auto parent = std::make_unique<SceneObject>("Parent");
    SceneObject& p = SceneObject::spawn(std::move(parent));
    s.object().setParent(&p);
    p.transform().setEulerAngles({0, 180, 0});
    display->render();
    expectColor(at(1, 0), {1, 0, 0, 1});
}

TEST_F(DrawTest, QuarterTurnedSpritesAreDrawnTurned) {
    // The red half starts on the left; turned about z it goes round with the sprite.
    struct Case {
        float degrees;
        Vec2 red;
        Vec2 empty;
    };
    const Case cases[] = {{90, {0, -1}, {0, 1}}, {180, {1, 0}, {-1, 0}}, {270, {0, 1}, {0, -1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees");
        auto& s = sprite("test/leftHalf", {0, 0, 0}, {4, 4, 1});
        s.transform().setEulerAngles({0, 0, c.degrees});
        display->render();
        expectColor(at(c.red.x, c.red.y), {1, 0, 0, 1});
        expectColor(at(c.empty.x, c.empty.y), kBackground);
        s.object().setActive(false);
    }
}

TEST_F(DrawTest, ASpriteStretchedFarPastThePictureIsDrawnWhereItShows) {
    // Millions of pixels wide, tinted: only the part on screen is drawn.
    auto& s = sprite("test/square", {0, 0, 0}, {1'000'000, 0.5f, 1});
    s.color = {1, 1, 0, 1};
    display->render();
    expectColor(at(-17, 0), {1, 1, 0, 1});
    expectColor(at(0, 0), {1, 1, 0, 1});
    expectColor(at(17, 0), {1, 1, 0, 1});
    expectColor(at(0, 2), kBackground);
}

TEST_F(DrawTest, LayersThenOrderThenDepthDecideWhatIsOnTop) {
    auto& red = sprite("test/square", {0, 0, 0}, {2, 2, 1});
    red.color = {1, 0, 0, 1};
    auto& green = sprite("test/square", {0, 0, 0}, {2, 2, 1});
    green.color = {0, 1, 0, 1};
    struct Case {
        const char* redLayer;
        int redOrder;
        float redZ;
        const char* greenLayer;
        int greenOrder;
        float greenZ;
        Color top;
    };
    const Case cases[] = {
        {"Default", 1, 0, "Default", 0, 0, {1, 0, 0, 1}},
        {"Default", 0, 0, "Default", 1, 0, {0, 1, 0, 1}},
        {"Foreground", 0, 0, "Default", 5, 0, {1, 0, 0, 1}},
        {"Background", 9, 0, "default", -9, 0, {0, 1, 0, 1}},
        {"Default", 0, -1, "Default", 0, 1, {1, 0, 0, 1}}, // nearer z on top
    };
    for (const Case& c : cases) {
        red.setSortingLayer(c.redLayer);
        red.orderInLayer = c.redOrder;
        red.transform().setPosition({0, 0, c.redZ});
        green.setSortingLayer(c.greenLayer);
        green.orderInLayer = c.greenOrder;
        green.transform().setPosition({0, 0, c.greenZ});
        display->render();
        expectColor(at(0, 0), c.top);
    }
}

// Drawing keeps last frame's order and moves into place only what changed, or sorts afresh when
// much did: either way the nearest of a pile is on top, and of equals the one switched on last.
TEST_F(DrawTest, APileKeepsTheNearestOnTopAsItsMembersComeGoAndChangeDepth) {
    // Each member's colour says which it is.
    auto colourOf = [](int i) {
        return Color{static_cast<float>(i % 8) / 7.0f, static_cast<float>(i / 8) / 15.0f, 0.5f, 1};
    };
    std::vector<SpriteRenderer*> pile;
    auto add = [&](float z) {
        auto& s = sprite("test/square", {0, 0, z}, {2, 2, 1});
        s.color = colourOf(static_cast<int>(pile.size()));
        pile.push_back(&s);
    };
    for (int i = 0; i < 40; ++i)
        add(static_cast<float>(i));
    display->render();
    expectColor(at(0, 0), colourOf(0));

    pile[0]->transform().setPosition({0, 0, 100}); // to the back
    display->render();
    expectColor(at(0, 0), colourOf(1));

    for (int i : {1, 2, 3, 10, 20})
        pile[static_cast<std::size_t>(i)]->object().setActive(false);
    display->render();
    expectColor(at(0, 0), colourOf(4));

    // Many newcomers at once, one of them in front of all.
    for (int i = 0; i < 50; ++i)
        add(i == 37 ? -1.0f : 5.5f + static_cast<float>(i));
    display->render();
    expectColor(at(0, 0), colourOf(40 + 37));

    // As near as the front one, switched on after it: drawn over it.
    pile[2]->transform().setPosition({0, 0, -1});
    pile[2]->object().setActive(true);
    display->render();
    expectColor(at(0, 0), colourOf(2));
    pile[2]->object().setActive(false);
    display->render();
    expectColor(at(0, 0), colourOf(40 + 37));
}

TEST_F(DrawTest, FlashMaterialDrawsTheShapeInPlainWhite) {
    auto& s = sprite("test/leftHalf", {0, 0, 0}, {4, 4, 1});
    s.color = {1, 1, 1, 1};
    s.material = &Material::flash();
    display->render();
    expectColor(at(-1, 0), {1, 1, 1, 1});
    expectColor(at(1, 0), kBackground); // the empty half stays empty
    s.material = nullptr;
    display->render();
    expectColor(at(-1, 0), {1, 0, 0, 1});

    // Freed, the flash look is made again at the next hit, turned sprites included.
    display->graphics().releaseFlashPages();
    s.material = &Material::flash();
    s.transform().setEulerAngles({0, 180, 0});
    display->render();
    expectColor(at(1, 0), {1, 1, 1, 1});
    expectColor(at(-1, 0), kBackground);
}

TEST_F(DrawTest, OnDemandAPageIsUploadedOnceASpriteOnItIsLookedUpBeforeItsFrame) {
    // The next screen's sprite is alone on the first page; nothing has looked it up yet.
    SpriteAtlas::add("demand-test/late", 36, 36, [](Painter& p) {
        p.fill(PaintShape::roundRect({-2, -2}, {38, 38}, 0), Color{0, 1, 0, 1});
    });
    SpriteAtlas::setNextScreen({"demand-test/late"});
    Graphics& g = display->graphics();
    g.setUploadOnDemand(true);
    auto& square = sprite("test/square", {-4, 0, 0});
    square.color = {1, 0, 0, 1};
    display->render();
    ASSERT_EQ(SpriteAtlas::screenPageCount(), 1);
    const int pages = static_cast<int>(SpriteAtlas::pages().size());
    ASSERT_GE(pages, 2);
    EXPECT_EQ(g.page(0, false), nullptr);
    EXPECT_NE(g.page(SpriteAtlas::find("test/square")->page, false), nullptr);
    expectColor(at(-4, 0), {1, 0, 0, 1});
    const int before = g.uploadedPageCount();
    EXPECT_LT(before, pages);

    // A renderer looks its sprite up when it is made: its page is up in the frame that shows it.
    sprite("demand-test/late", {4, 0, 0});
    display->render();
    EXPECT_NE(g.page(0, false), nullptr);
    expectColor(at(4, 0), {0, 1, 0, 1});
    EXPECT_EQ(g.uploadedPageCount(), before + 1);

    // The rest: a slice of rows at a time, each page drawn from only once all its rows are up,
    // or all of them once uploads are no longer on demand.
    if (g.uploadedPageCount() < pages) {
        int next = 0;
        while (g.page(next, false))
            ++next;
        const int height = SpriteAtlas::pages()[static_cast<std::size_t>(next)].height;
        const int slices = (height + Graphics::kUploadRows - 1) / Graphics::kUploadRows;
        for (int i = 1; i < slices; ++i) {
            EXPECT_TRUE(g.uploadNextPage());
            EXPECT_EQ(g.page(next, false), nullptr) << "a page half up is not drawn from";
        }
        EXPECT_TRUE(g.uploadNextPage());
        EXPECT_NE(g.page(next, false), nullptr);
        EXPECT_EQ(g.uploadedPageCount(), before + 2);
    }
    g.setUploadOnDemand(false);
    display->render();
    EXPECT_EQ(g.uploadedPageCount(), pages);
    EXPECT_FALSE(g.uploadNextPage());
    for (int p = 0; p < pages; ++p)
        EXPECT_NE(g.page(p, false), nullptr) << p;
    SpriteAtlas::setNextScreen({});
}

TEST_F(DrawTest, PagesNoScreenAskedForGoUpASliceOfRowsACallAndShowEveryRowOnceUp) {
    // 700 rows, alone on the next screen's page, which nothing has looked up yet: that page
    // needs three slices at least.
    SpriteAtlas::add("slice-test/tall", 36, 700, [](Painter& p) {
        p.fill(PaintShape::roundRect({-2, -2}, {38, 702}, 0), Color{0, 1, 0, 1});
    });
    SpriteAtlas::setNextScreen({"slice-test/tall"});
    Graphics& g = display->graphics();
    g.setUploadOnDemand(true);
    display->render();
    int slicesToCome = 0;
    for (int p = 0; p < static_cast<int>(SpriteAtlas::pages().size()); ++p)
        if (!g.page(p, false)) {
            const int height = SpriteAtlas::pages()[static_cast<std::size_t>(p)].height;
            slicesToCome += (height + Graphics::kUploadRows - 1) / Graphics::kUploadRows;
        }
    ASSERT_EQ(g.page(0, false), nullptr);
    ASSERT_GE(slicesToCome, 3);
    int calls = 0;
    while (g.uploadNextPage())
        ++calls;
    EXPECT_EQ(calls, slicesToCome);
    EXPECT_EQ(g.uploadedPageCount(), static_cast<int>(SpriteAtlas::pages().size()));

    // Every slice went to its own rows: the top, middle and bottom of the tall one show.
    sprite("slice-test/tall", {0, 0, 0});
    display->render();
    for (const float y : {-9.0f, -4.0f, 0.0f, 4.0f, 9.0f})
        expectColor(at(0, y), {0, 1, 0, 1});
    expectColor(at(2, 0), kBackground);
    SpriteAtlas::setNextScreen({});
}

TEST_F(DrawTest, PaintingInTheBackgroundAFrameWaitsForThePagesItsSpritesAreOn) {
    auto plain = [](Color c) {
        return [c](Painter& p) {
            p.fill(PaintShape::roundRect(
                       {-2, -2}, {static_cast<float>(p.width() + 2), static_cast<float>(p.height() + 2)}, 0),
                   c);
        };
    };
    SpriteAtlas::add("background-test/menu", 36, 36, plain({0, 1, 0, 1}));
    // Large pages of work after it, so the frame would come before them if it did not wait.
    for (int i = 0; i < 8; ++i)
        SpriteAtlas::add("background-test/later" + std::to_string(i), 900, 900, plain({1, 1, 0, 1}));
    SpriteAtlas::setNextScreen({"background-test/menu"});
    Graphics& g = display->graphics();
    g.setUploadOnDemand(true);
    g.setPaintInBackground(true);
    sprite("background-test/menu", {0, 0, 0});
    display->render();
    expectColor(at(0, 0), {0, 1, 0, 1});
    // A sprite on a later page is waited for too, once something asks for it.
    sprite("background-test/later3", {0, 0, -1}).object().transform().setLocalScale({0.1f, 0.1f, 1});
    display->render();
    expectColor(at(0, 0), {1, 1, 0, 1});
    g.setPaintInBackground(false);
    SpriteAtlas::waitForPainting();
    SpriteAtlas::setNextScreen({});
}

TEST_F(DrawTest, OnDemandParticlesWithoutASpriteShowInTheirFirstFrame) {
    // Particles find their dot while they draw, after the frame's uploads: it counts as wanted.
    display->graphics().setUploadOnDemand(true);
    auto o = std::make_unique<SceneObject>("Effect");
    o->setActive(false);
    auto& e = o->addBehaviour<ParticleEmitter>();
    e.burstCount = 1;
    e.lifetimeMin = e.lifetimeMax = 10.0f;
    e.duration = 0.1f;
    e.sizeStart = e.sizeEnd = 3.0f;
    SceneObject::spawn(std::move(o)).setActive(true);
    display->render();
    ASSERT_EQ(e.particleCount(), 1);
    EXPECT_GT(display->readPixel(640, 360).r, 0.5f) << "the dot's white middle over the blue";
}

TEST_F(DrawTest, APageWhoseSpritesMayFlashHasItsFlashLookBeforeTheFirstHit) {
    // Alone on the first page, so the flash copy made is its page's and no other.
    SpriteAtlas::add("flash-test/figure", 36, 36, [](Painter& p) {
        p.fill(PaintShape::roundRect({-2, -2}, {18, 38}, 0), Color{1, 0, 0, 1});
    });
    SpriteAtlas::setNextScreen({"flash-test/figure"});
    auto& figure = sprite("flash-test/figure", {0, 0, 0});
    sprite("test/square", {-4, 0, 0});
    display->render();
    Graphics& g = display->graphics();
    // A headless run that draws one screenshot makes only the flash looks its hits ask for.
    SpriteAtlas::mayFlash(figure.sprite);
    display->render();
    EXPECT_FALSE(g.hasFlashPage(0));
    g.setMakesFlashAhead(true); // as for a window
    ASSERT_EQ(figure.sprite->page, 0);
    const int squarePage = SpriteAtlas::find("test/square")->page;
    ASSERT_NE(squarePage, 0);
    // Said before, it is made at the next frame.
    display->render();
    EXPECT_TRUE(g.hasFlashPage(0));
    EXPECT_FALSE(g.hasFlashPage(squarePage));
    // The hit itself then draws from the copy made ahead: white where the sprite is.
    figure.material = &Material::flash();
    display->render();
    expectColor(at(-0.25f, 0), {1, 1, 1, 1});
    expectColor(at(0.25f, 0), kBackground);

    // Freed, it is made again at the next hit, not ahead.
    g.releaseFlashPages();
    figure.material = nullptr;
    display->render();
    EXPECT_FALSE(g.hasFlashPage(0));
    SpriteAtlas::setNextScreen({});
}

TEST_F(DrawTest, InactiveRenderersAreNotDrawn) {
    auto& s = sprite("test/square", {0, 0, 0}, {2, 2, 1});
    s.color = {1, 0, 0, 1};
    s.object().setActive(false);
    display->render();
    expectColor(at(0, 0), kBackground);
    s.object().setActive(true);
    display->render();
    expectColor(at(0, 0), {1, 0, 0, 1});
}

TEST_F(DrawTest, ThickLineNarrowsAndFadesFromStartToEnd) {
    auto o = std::make_unique<SceneObject>("Line");
    auto& line = o->addBehaviour<LineRenderer>();
    SceneObject::spawn(std::move(o));
    const Vec3 points[] = {{-8, 0, 0}, {0, 0, 0}, {8, 0, 0}};
    line.setPositions(points);
    line.startWidth = 2.0f;
    line.endWidth = 0.2f;
    line.startColor = {1, 1, 0, 1};
    line.endColor = {1, 1, 0, 1};
    display->render();
    expectColor(at(-7.5f, 0), {1, 1, 0, 1});
    expectColor(at(-7.5f, 0.8f), {1, 1, 0, 1}); // wide at the start
    expectColor(at(7.5f, 0.8f), kBackground);   // narrow at the end
    expectColor(at(7.5f, 0), {1, 1, 0, 1});
    expectColor(at(0, 3), kBackground);
}

TEST(Display, LetterboxesTheViewToSixteenByNine) {
    TestRuntime rt;
    DisplayOptions o;
    o.width = 400;
    o.height = 100; // a wide window: bars left and right
    Display display(o);
    ASSERT_TRUE(display.ok());
    auto cam = std::make_unique<SceneObject>("Main Camera");
    cam->addBehaviour<Camera>().backgroundColor = {0, 1, 0, 1};
    SceneObject::spawn(std::move(cam));
    display.render();
    // The view is 177.8 x 100 in the middle.
    expectColor(display.readPixel(200, 50), {0, 1, 0, 1});
    expectColor(display.readPixel(5, 50), {0, 0, 0, 1});
    expectColor(display.readPixel(395, 50), {0, 0, 0, 1});
    expectColor(display.readPixel(120, 50), {0, 1, 0, 1});
    // Touches are mapped through the same letterbox.
    EXPECT_NEAR(Input::viewport().x, 111.0f, 1.0f);
    EXPECT_NEAR(Input::viewport().width, 177.8f, 1.0f);
}

TEST(Display, BarsAreClearedEveryFrameOnEitherSideOfTheView) {
    struct Case {
        const char* what;
        int width, height;
        SDL_Point bars[2];
        SDL_Point view;
    };
    const Case cases[] = {
        {"a wide window: bars left and right", 400, 100, {{5, 50}, {395, 50}}, {200, 50}},
        {"a tall window: bars above and below", 160, 300, {{80, 5}, {80, 295}}, {80, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestRuntime rt;
        DisplayOptions o;
        o.width = c.width;
        o.height = c.height;
        Display display(o);
        ASSERT_TRUE(display.ok());
        auto cam = std::make_unique<SceneObject>("Main Camera");
        cam->addBehaviour<Camera>().backgroundColor = {0, 1, 0, 1};
        SceneObject::spawn(std::move(cam));
        // Whatever the picture held before (a window's back buffer after a present).
        SDL_Renderer* r = display.graphics().renderer();
        SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
        SDL_RenderClear(r);
        display.render();
        for (const SDL_Point& bar : c.bars)
            expectColor(display.readPixel(bar.x, bar.y), {0, 0, 0, 1});
        expectColor(display.readPixel(c.view.x, c.view.y), {0, 1, 0, 1});
    }
}

TEST(Display, ScreenshotIsAPngOfTheWindowSize) {
    TestRuntime rt;
    DisplayOptions o;
    o.width = 320;
    o.height = 180;
    o.screenshotPath = (rt.dataDir() / "shot.png").string();
    o.screenshotFrame = 2;
    Display display(o);
    rt.engine().addSystem(display);
    rt.stepFrame();
    EXPECT_FALSE(std::filesystem::exists(o.screenshotPath));
    rt.stepFrame();
    ASSERT_TRUE(std::filesystem::exists(o.screenshotPath));
    SDL_Surface* png = IMG_Load(o.screenshotPath.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 320);
    EXPECT_EQ(png->h, 180);
    SDL_FreeSurface(png);
    rt.engine().removeSystem(display);
}

namespace {

/// Steps one world unit to the right every update, so each frame's picture differs.
class StepRight : public Behaviour {
  public:
    void update() override {
        Vec3 p = transform().position();
        p.x += 1.0f;
        transform().setPosition(p);
    }
};

/// A camera over a blue background and a 1x1 white square that starts at x = -5 and steps right.
void buildSteppingSquare() {
    addTestSprites();
    auto cam = std::make_unique<SceneObject>("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().setPosition({0, 0, -10});
    auto& camera = cam->addBehaviour<Camera>();
    camera.orthographicSize = 10.0f;
    camera.backgroundColor = kBackground;
    SceneObject::spawn(std::move(cam));
    auto o = std::make_unique<SceneObject>("Square");
    o->transform().setPosition({-5, 0, 0});
    o->addBehaviour<SpriteRenderer>("test/square");
    o->addBehaviour<StepRight>();
    SceneObject::spawn(std::move(o));
}

Color pngPixel(SDL_Surface* png, int x, int y) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ABGR8888, 0);
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    const std::uint8_t* b = row + x * 4;
    const Color c{b[0] / 255.0f, b[1] / 255.0f, b[2] / 255.0f, b[3] / 255.0f};
    SDL_FreeSurface(rgba);
    return c;
}

} // namespace

TEST(Display, HeadlessFramesNobodyLooksAtAreCountedButNotDrawn) {
    struct Case {
        bool drawsEveryFrame;
        bool buildsEveryFrame;
        bool pixels; // rasterized
        bool built;  // the draw list was built
    };
    for (const Case c :
         {Case{false, false, false, false}, Case{true, false, true, true}, Case{false, true, false, true}}) {
        SCOPED_TRACE(c.drawsEveryFrame    ? "draws every frame"
                     : c.buildsEveryFrame ? "builds every frame"
                                          : "neither");
        TestRuntime rt;
        buildSteppingSquare();
        DisplayOptions o;
        o.drawsEveryFrame = c.drawsEveryFrame;
        o.buildsEveryFrame = c.buildsEveryFrame;
        Display display(o);
        rt.engine().addSystem(display);
        EXPECT_EQ(display.rasterizesNextFrame(), c.pixels);
        rt.stepFrames(3);
        EXPECT_EQ(display.framesDrawn(), 3);
        // A frame nobody sees builds no draw list unless asked to: the world pass never ran.
        EXPECT_EQ(display.graphics().lastDrawableCount(), c.built ? 1 : 0);
        if (!c.pixels) { // a built frame sends nothing
            EXPECT_EQ(display.graphics().batch().drawCalls(), 0);
        }
        // An untouched offscreen picture is transparent black; a drawn one shows the background.
        expectColor(display.readPixel(10, 10), c.pixels ? kBackground : Color::clear());
        // The renderer is back for the frames someone looks at (a screenshot's).
        display.render();
        expectColor(display.readPixel(10, 10), kBackground);
        EXPECT_GT(display.graphics().batch().drawCalls(), 0);
        rt.engine().removeSystem(display);
    }
}

TEST(Display, ScreenshotShowsTheFrameItNamesAndOnlyThatFrameIsRasterized) {
    TestRuntime rt;
    buildSteppingSquare();
    DisplayOptions o;
    o.screenshotPath = (rt.dataDir() / "shot.png").string();
    o.screenshotFrame = 3;
    Display display(o);
    rt.engine().addSystem(display);
    rt.stepFrames(2);
    EXPECT_TRUE(display.rasterizesNextFrame());
    rt.stepFrame();
    EXPECT_FALSE(display.rasterizesNextFrame());
    rt.stepFrames(2);
    rt.engine().removeSystem(display);

    SDL_Surface* png = IMG_Load(o.screenshotPath.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    // Three updates have run by frame 3: the square is at x = -2 (pixel 640 - 2 * 36 = 568).
    const auto pixelAt = [png](float wx) { return pngPixel(png, static_cast<int>(640 + wx * 36), 360); };
    expectColor(pixelAt(-2), Color::white());
    expectColor(pixelAt(-3), kBackground);
    expectColor(pixelAt(-1), kBackground);
    expectColor(pixelAt(0), kBackground); // frame 5's square is not in it
    SDL_FreeSurface(png);
}

TEST(Display, ScreenshotToAnUnwritablePlaceIsLoggedNotFatal) {
    TestRuntime rt;
    Display display(DisplayOptions{});
    display.render();
    EXPECT_FALSE(display.saveScreenshot("/nonexistent-dir/shot.png"));
    EXPECT_TRUE(rt.logged("could not write the screenshot"));
}

TEST(Display, WindowEventsQuitAndTellFocusChanges) {
    {
        TestRuntime rt;
        Input::reset();
        Display display(DisplayOptions{});
        std::vector<bool> told;
        const int id = AppFocus::addListener([&](bool focused) { told.push_back(focused); });
        auto windowEvent = [&](Uint8 kind) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = kind;
            display.windowEvent(e);
        };
        windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        EXPECT_FALSE(Input::hasFocus());
        windowEvent(SDL_WINDOWEVENT_MINIMIZED);
        windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        EXPECT_FALSE(Input::hasFocus()) << "still minimised";
        windowEvent(SDL_WINDOWEVENT_RESTORED);
        EXPECT_TRUE(Input::hasFocus());
        EXPECT_EQ(told, (std::vector<bool>{false, true}));
        AppFocus::removeListener(id);

        EXPECT_FALSE(Runtime::quitRequested());
        windowEvent(SDL_WINDOWEVENT_CLOSE);
        EXPECT_TRUE(Runtime::quitRequested());
    }
    Runtime next(RuntimeOptions{}); // a new run starts without the request
    EXPECT_FALSE(Runtime::quitRequested());
}
