// Texts and images drawn offscreen over the world, checked pixel by pixel.
#include "UiTestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/ui/Font.h"
#include "platform/ui/Outline.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"

using namespace uitest;

namespace {

// Gives each test its own display, UI, black camera background and canvas. Neither the display nor
// the UI is added to the engine here, so a test draws by calling display->render() itself and
// steps frames only when it needs input or destruction to take effect.
class UiDrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Input is static, so touches and keys left by an earlier test are cleared first.
        Input::reset();
        display = std::make_unique<Display>(DisplayOptions{});
        // The UI is given a plain pointer to the display, so the display is made first and
        // TearDown destroys the UI before it.
        ui = std::make_unique<UiSystem>(display.get());
        auto cam = std::make_unique<SceneObject>("Main Camera");
        cam->addBehaviour<Camera>().backgroundColor = Color::black();
        SceneObject::spawn(std::move(cam));
        auto c = std::make_unique<SceneObject>("Canvas");
        c->addBehaviour<Canvas>();
        canvas = &SceneObject::spawn(std::move(c));
    }
    void TearDown() override {
        ui.reset();
        display.reset();
    }

    /// Counts pixels of a screen-point rectangle (y up) close to `c`.
    int count(float x0, float y0, float x1, float y1, Color c) {
        // Screen points count up from the bottom, pixel rows down from the top of a 720-pixel
        // picture. A range of y 90..110 becomes rows 610 to 629, which is 20 rows; the upper bound
        // is left out in both directions.
        int n = 0;
        for (int y = static_cast<int>(720 - y1); y < static_cast<int>(720 - y0); ++y)
            for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) {
                const Color p = display->readPixel(x, y);
                // Alpha is not compared. Edge pixels blended with what lies behind fall outside
                // the 0.1 tolerance, so for text the count is of nearly solid pixels only.
                if (std::fabs(p.r - c.r) < 0.1f && std::fabs(p.g - c.g) < 0.1f && std::fabs(p.b - c.b) < 0.1f)
                    ++n;
            }
        return n;
    }

    // Declared first, so it is built before the display and the UI and destroyed after them.
    TestRuntime rt;
    std::unique_ptr<Display> display;
    std::unique_ptr<UiSystem> ui;
    // Owned by the scene that it was spawned into.
    SceneObject* canvas = nullptr;
};

} // namespace

TEST_F(UiDrawTest, ImageFillsItsRectangleInItsColourOverTheWorld) {
    SceneObject& o = canvas->createChild("Panel");
    o.transform().setLocalPosition({100, 100});
    auto& img = o.addBehaviour<UiImage>();
    img.size = {40, 20};
    img.color = {1, 0, 0, 1};
    display->render();
    // Centred on (100, 100), the image covers 80..120 by 90..110 exactly, so every pixel in the
    // range has to be red.
    EXPECT_EQ(count(80, 90, 120, 110, {1, 0, 0, 1}), 40 * 20);
    EXPECT_EQ(count(121, 90, 140, 110, {1, 0, 0, 1}), 0);
    // A bar at a quarter of its length.
    img.pivot = {0, 0.5f};
    // The pivot is now the left edge, so the bar starts at x = 100 and is 40 * 0.25 = 10 pixels
    // long.
    o.transform().setLocalScale({0.25f, 1, 1});
    display->render();
    EXPECT_EQ(count(100, 90, 140, 110, {1, 0, 0, 1}), 10 * 20);
}

TEST_F(UiDrawTest, TextDrawsGlyphsWithItsOutlineBehind) {
    if (!GlyphAtlas::instance().available())
        GTEST_SKIP() << "DejaVu fonts are not installed";
    SceneObject& o = canvas->createChild("Label");
    o.transform().setLocalPosition({640, 360});
    auto& text = o.addBehaviour<UiText>("WAVE 1", 48.0f, true);
    // Centred on (640, 360), this box is 440..840 by 320..400, the range counted below.
    text.size = {400, 80};
    text.color = {1, 1, 0, 1};
    display->render();
    const int yellow = count(440, 320, 840, 400, {1, 1, 0, 1});
    // A loose lower bound out of 32000 pixels, since the exact number depends on the glyph shapes.
    EXPECT_GT(yellow, 400) << "the glyphs cover part of the box";
    EXPECT_EQ(count(0, 0, 400, 300, {1, 1, 0, 1}), 0);

    auto& outline = o.addBehaviour<Outline>();
    outline.effectColor = {0, 1, 0, 1};
    display->render();
    EXPECT_GT(count(440, 320, 840, 400, {0, 1, 0, 1}), 100);
    // An outline drawn over the text would take most of the yellow away; half leaves room for
    // changes along the edges.
    EXPECT_GT(count(440, 320, 840, 400, {1, 1, 0, 1}), yellow / 2) << "the text stays on top";
}

TEST_F(UiDrawTest, GlyphsAddedAfterTheFirstUploadReachTheTextureAndANewTextureGetsThemAll) {
    if (!GlyphAtlas::instance().available())
        GTEST_SKIP() << "DejaVu fonts are not installed";
    auto label = [this](const char* name, Vec2 at, float size, Color c) -> UiText& {
        SceneObject& o = canvas->createChild(name);
        o.transform().setLocalPosition(at);
        auto& text = o.addBehaviour<UiText>("MMMM", size, true);
        text.size = {500, 120};
        text.color = c;
        return text;
    };
    // Sizes no other test draws, so each adds rows to the atlas here.
    label("First", {640, 560}, 61.0f, {1, 0, 0, 1});
    display->render();
    // The range is the label's own box: 640 ± 250 by 560 ± 60.
    const int red = count(390, 500, 890, 620, {1, 0, 0, 1});
    EXPECT_GT(red, 1000);
    // The texture was already filled by the first render, so these glyphs reach the screen only if
    // the atlas uploads again.
    label("Second", {640, 200}, 67.0f, {0, 0, 1, 1});
    display->render();
    const int blue = count(390, 140, 890, 260, {0, 0, 1, 1});
    EXPECT_GT(blue, 1000) << "the new size's glyphs were uploaded";
    // Drops the texture but not the glyph sets, so the next render has to make a new texture and
    // upload both sizes to it.
    GlyphAtlas::instance().releaseTexture();
    display->render();
    // Exact equality: the same glyphs from a new texture must give the same pixels.
    EXPECT_EQ(count(390, 500, 890, 620, {1, 0, 0, 1}), red);
    EXPECT_EQ(count(390, 140, 890, 260, {0, 0, 1, 1}), blue);
}

TEST_F(UiDrawTest, TheFirstGlyphTextureIsShortAndOutgrowingItInAFrameDrawsEveryText) {
    // The atlas is shared by the whole process, and earlier tests may already have made its
    // texture grow.
    GlyphAtlas::shutdown(); // a fresh atlas: no texture made yet
    if (!GlyphAtlas::instance().available())
        GTEST_SKIP() << "DejaVu fonts are not installed";
    auto label = [this](const char* name, Vec2 at, float size, Color c) {
        SceneObject& o = canvas->createChild(name);
        o.transform().setLocalPosition(at);
        auto& text = o.addBehaviour<UiText>("MMMM", size, true);
        text.size = {560, 140};
        text.color = c;
    };
    label("Small", {640, 600}, 20.0f, {1, 0, 0, 1});
    display->render();
    EXPECT_EQ(GlyphAtlas::instance().textureHeight(), GlyphAtlas::kFirstTextureHeight);
    const int red = count(360, 560, 920, 640, {1, 0, 0, 1});
    EXPECT_GT(red, 100);

    // Drawn after the small one in the same frame, the big one's glyphs outgrow the texture.
    label("Big", {640, 300}, 90.0f, {0, 0, 1, 1});
    display->render();
    EXPECT_EQ(GlyphAtlas::instance().textureHeight(), GlyphAtlas::kHeight);
    // The small text was laid out against the short texture in this same frame. Had growing the
    // texture upset its coordinates or lost its glyphs, the count would change.
    EXPECT_EQ(count(360, 560, 920, 640, {1, 0, 0, 1}), red);
    const int blue = count(360, 230, 920, 370, {0, 0, 1, 1});
    EXPECT_GT(blue, 2000);

    // A texture made afresh is full height at once and draws the same.
    GlyphAtlas::instance().releaseTexture();
    display->render();
    EXPECT_EQ(GlyphAtlas::instance().textureHeight(), GlyphAtlas::kHeight);
    EXPECT_EQ(count(360, 560, 920, 640, {1, 0, 0, 1}), red);
    EXPECT_EQ(count(360, 230, 920, 370, {0, 0, 1, 1}), blue);
}

TEST_F(UiDrawTest, SettingTheSameTextKeepsTheLayoutAndNumbersFormatPlainly) {
    if (!GlyphAtlas::instance().available())
        GTEST_SKIP() << "DejaVu fonts are not installed";
    SceneObject& o = canvas->createChild("Label");
    // Starts empty and takes one value after another, as a counter on screen does.
    auto& text = o.addBehaviour<UiText>("", 24.0f, false);
    struct Case {
        float value;
        const char* shown;
    };
    // As few digits as the value needs: 12.0 shows no decimal point and 0.14 shows none of the
    // float's rounding error.
    for (const Case& c :
         {Case{6.25f, "6.25"}, Case{12.0f, "12"}, Case{0.14f, "0.14"}, Case{-0.05f, "-0.05"}}) {
        text.setText(c.value);
        EXPECT_EQ(text.text(), c.shown);
    }
    text.setText(-32);
    EXPECT_EQ(text.text(), "-32");
    // Kept only to compare addresses. "-32" has three characters and "+5XP" four, so the new text
    // should fit where the old one was.
    const char* before = text.text().data();
    text.setText(std::string_view("+5XP"));
    EXPECT_EQ(text.text().data(), before) << "short texts reuse their storage";

    text.setText("AVAILABLE\n ON LEVEL\n4");
    const Vec2 three = text.preferredSize();
    text.setText("AVAILABLE");
    const Vec2 one = text.preferredSize();
    // Height grows with the number of lines; half a line of tolerance allows for spacing that
    // differs between a single line and several.
    EXPECT_NEAR(three.y / one.y, 3.0f, 0.5f);
}

TEST_F(UiDrawTest, PressedButtonGrowsAndDisabledButtonDims) {
    // A local variable, while the engine belongs to the fixture and outlives it, which is why both
    // systems are removed again at the end of the test.
    InputSystem input;
    rt.engine().addSystem(input); // input first, as in the frontend
    rt.engine().addSystem(*ui);
    SceneObject& o = canvas->createChild("Button");
    o.transform().setLocalPosition({640, 360});
    auto& img = o.addBehaviour<UiImage>();
    img.size = {100, 100};
    auto& button = o.addBehaviour<UiButton>();
    display->render();
    // The range is 160 x 160 around a 100 x 100 button, which leaves 30 pixels on each side for it
    // to grow into. An image is white unless told otherwise.
    const int normal = count(560, 280, 720, 440, {1, 1, 1, 1});
    EXPECT_EQ(normal, 100 * 100);

    Input::injectTouch(1, TouchPhase::began, {640, 360});
    rt.stepFrame();
    display->render();
    EXPECT_TRUE(button.isPressed());
    // With the tolerance of 0.1 this counts greys from 0.75 to 0.95, so the plain white of the
    // resting button does not match. More than 10000 such pixels means that it is both darker and
    // larger.
    EXPECT_GT(count(560, 280, 720, 440, {0.85f, 0.85f, 0.85f, 1}), normal) << "bigger and darker";

    Input::injectTouch(1, TouchPhase::ended, {640, 360});
    // The release needs a frame of its own to end the press, so that the next picture shows the
    // disabled look and not the pressed one.
    rt.stepFrame();
    button.interactable = false;
    display->render();
    EXPECT_EQ(count(560, 280, 720, 440, {1, 1, 1, 1}), 0);
    // Both must leave the engine before input goes out of scope and TearDown destroys the UI.
    rt.engine().removeSystem(input);
    rt.engine().removeSystem(*ui);
}

TEST_F(UiDrawTest, WorldCanvasTextFollowsTheCamera) {
    if (!GlyphAtlas::instance().available())
        GTEST_SKIP() << "DejaVu fonts are not installed";
    Camera* cam = Camera::main();
    // Half the height of the view in world units: 720 / (2 * 10) = 36 pixels per unit.
    cam->orthographicSize = 10.0f;
    canvas->getBehaviour<Canvas>()->renderMode = Canvas::RenderMode::world;
    SceneObject& o = canvas->createChild("Headshot");
    o.transform().setLocalPosition({5, 5});
    auto& text = o.addBehaviour<UiText>("HEADSHOT", 1.2f, true);
    // On a world canvas sizes are in units too, so this box is 288 x 72 pixels on screen.
    text.size = {8, 2};
    text.color = {1, 0, 0, 1};
    display->render();
    // 5 units right and up of the camera: 180 pixels from the centre each way.
    EXPECT_GT(count(720, 500, 920, 580, {1, 0, 0, 1}), 300);
    // Below the middle of the screen, where the text would not be unless its position were
    // misread.
    EXPECT_EQ(count(440, 140, 840, 300, {1, 0, 0, 1}), 0);
    // With the camera straight in front of the text, the text moves to the middle of the screen,
    // (640, 360).
    cam->transform().setPosition({5, 5, -10});
    display->render();
    EXPECT_GT(count(540, 320, 740, 400, {1, 0, 0, 1}), 300);
}

// What a canvas draws is found once and kept while its tree stays: every change of its make-up
// below it must show in the next frame.
TEST_F(UiDrawTest, ACanvasDrawsWhatItHoldsNowAfterChildrenAndBehavioursComeGoAndMove) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    // Positions are relative to the parent. A, below a panel at the origin, lands on (100, 100);
    // B, below A at (100, 0), lands on (200, 100).
    auto box = [](SceneObject& parent, const char* name, Vec2 at, Color c) -> SceneObject& {
        SceneObject& o = parent.createChild(name);
        o.transform().setLocalPosition(at);
        auto& img = o.addBehaviour<UiImage>();
        img.size = {40, 40};
        img.color = c;
        return o;
    };
    SceneObject& panel = canvas->createChild("Panel");
    SceneObject& a = box(panel, "A", {100, 100}, red);
    display->render();
    EXPECT_EQ(count(80, 80, 120, 120, red), 40 * 40);

    // A grandchild of the canvas joins: the canvas's own object is two levels up.
    SceneObject& b = box(a, "B", {100, 0}, green);
    display->render();
    EXPECT_EQ(count(180, 80, 220, 120, green), 40 * 40) << "a new child is drawn";

    // An outline joins an object already drawn: drawn behind, around it.
    auto& outline = b.addBehaviour<Outline>();
    outline.effectColor = blue;
    // Four pixels right and down. The strip from x = 220 to 224 lies just outside B, so blue there
    // can come only from the outline.
    outline.effectDistance = {4, -4};
    display->render();
    EXPECT_GT(count(220, 76, 224, 120, blue), 0) << "a new behaviour is drawn";

    // Two overlapping boxes: the later sibling is on top until the other moves behind it.
    SceneObject& c = box(panel, "C", {100, 100}, blue);
    // C has the same place and size as A and was made later, so it hides A completely.
    display->render();
    EXPECT_EQ(count(80, 80, 120, 120, blue), 40 * 40);
    a.setAsLastSibling();
    display->render();
    EXPECT_EQ(count(80, 80, 120, 120, red), 40 * 40) << "a reordered child draws in its new place";

    // Switched off and on: no change of make-up, drawn as it is now.
    a.getBehaviour<UiImage>()->setEnabled(false);
    // Only the image component is off, not A's object, so its child B must still be drawn.
    display->render();
    EXPECT_EQ(count(80, 80, 120, 120, blue), 40 * 40);
    EXPECT_EQ(count(180, 80, 220, 120, green), 40 * 40) << "a child of an object with no element";
    a.getBehaviour<UiImage>()->setEnabled(true);
    c.setActive(false);
    // With C inactive, A's image shows again, although the order of the children has not changed.
    display->render();
    EXPECT_EQ(count(80, 80, 120, 120, red), 40 * 40);

    // Gone at the end of the frame: nothing of it is drawn after.
    SceneObject::destroy(&b);
    // Here only A's image goes and the object stays, while for B the whole object is destroyed.
    // The two take different ways out of what the canvas has kept.
    SceneObject::destroy(a.getBehaviour<UiImage>());
    // Destruction waits for the end of the frame, so one has to be stepped before drawing.
    rt.stepFrame();
    display->render();
    EXPECT_EQ(count(180, 80, 220, 120, green), 0) << "a destroyed child is not drawn";
    EXPECT_EQ(count(80, 80, 120, 120, red), 0) << "a destroyed element is not drawn";
}

// Builds a scene with one visible and two hidden texts, has their glyphs made ahead of time and
// counts the new sets. They are made if the display draws or builds frames, and not if it does
// neither. A set belongs to one weight and one size, so three texts need only two sets: bold 37
// and regular 19.
TEST(PrepareGlyphs, MakesTheSetsOfEveryTextInTheSceneHiddenOnesTooWhenTheDisplayBuildsFrames) {
    struct Case {
        const char* what;
        bool drawsEveryFrame, buildsEveryFrame;
        int made; // glyph sets made by the call
    };
    for (const Case c :
         {Case{"a display that draws", true, false, 2}, Case{"one that builds", false, true, 2},
          Case{"a headless run that draws nothing", false, false, 0}}) {
        SCOPED_TRACE(c.what);
        // Without this the second case would find the sets left by the first and count none as
        // made.
        GlyphAtlas::shutdown(); // a fresh atlas
        TestRuntime rt;
        if (!GlyphAtlas::instance().available())
            GTEST_SKIP() << "DejaVu fonts are not installed";
        DisplayOptions o;
        o.drawsEveryFrame = c.drawsEveryFrame;
        o.buildsEveryFrame = c.buildsEveryFrame;
        Display display(o);
        UiSystem ui(&display);
        auto root = std::make_unique<SceneObject>("Canvas");
        root->addBehaviour<Canvas>();
        root->createChild("Shown").addBehaviour<UiText>("12", 37.0f, true);
        SceneObject& hidden = root->createChild("Pool");
        // Everything below Pool is inactive with it, so these texts are not drawn but still have
        // to be found.
        hidden.setActive(false); // a pooled message nobody has seen yet
        hidden.createChild("Message").addBehaviour<UiText>("Headshot", 19.0f, false);
        hidden.createChild("Again").addBehaviour<UiText>("x2", 37.0f, true); // a size already made
        SceneObject::spawn(std::move(root));

        const int before = GlyphAtlas::instance().setCount();
        // Looks through the active scene, so the canvas must have been spawned by now.
        ui.prepareGlyphsOf(Engine::current().activeScene());
        EXPECT_EQ(GlyphAtlas::instance().setCount() - before, c.made);
        // What a frame asks for then is there already (the reference scale is 1 here).
        GlyphAtlas::instance().set(true, 37);
        GlyphAtlas::instance().set(false, 19);
        // The total is 2 in all three cases. After a display that draws or builds, the two
        // requests add nothing; after the headless one they make both sets themselves, which shows
        // that sets are still made on demand.
        EXPECT_EQ(GlyphAtlas::instance().setCount() - before, 2);
    }
    // The next test starts without the sets made here.
    GlyphAtlas::shutdown();
}
