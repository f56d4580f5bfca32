#include "UiTestSupport.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"

using namespace uitest;

using HitTest = UiFixture;

TEST_F(HitTest, TopmostElementWinsLaterSiblingsAndChildrenDrawOver) {
    UiImage& back = box("Back", {640, 360}, {400, 400});
    UiImage& front = box("Front", {700, 360}, {100, 100});
    UiImage& child = box("Child", {-120, 0}, {60, 60}, &back.object());
    back.object().layer = 5;
    struct Case {
        Vec2 point;
        UiElement* expected;
    };
    for (const Case& c : {Case{{700, 360}, &front}, Case{{520, 360}, &child}, Case{{600, 250}, &back},
                          Case{{100, 100}, nullptr}}) {
        const UiHit hit = ui.hitTest(c.point);
        EXPECT_EQ(hit.element, c.expected) << c.point.x << "," << c.point.y;
    }
    EXPECT_EQ(ui.hitTest({600, 250}).layer, 5);
    EXPECT_EQ(ui.hitTest({600, 250}).object, &back.object());
    // Front is a later sibling of Back, so it covers Back's child where they overlap.
    front.object().transform().setLocalPosition({520, 360});
    EXPECT_EQ(ui.hitTest({520, 360}).element, &front);
}

TEST_F(HitTest, InactiveDisabledAndNonTargetElementsAreIgnored) {
    UiImage& back = box("Back", {640, 360}, {400, 400});
    UiImage& front = box("Front", {640, 360}, {100, 100});
    front.object().setActive(false);
    EXPECT_EQ(ui.hitTest({640, 360}).element, &back);
    front.object().setActive(true);
    front.setEnabled(false);
    EXPECT_EQ(ui.hitTest({640, 360}).element, &back);
    front.setEnabled(true);
    front.raycastTarget = false;
    EXPECT_EQ(ui.hitTest({640, 360}).element, &back);
    // A hidden parent hides its whole subtree.
    UiImage& inner = box("Inner", {0, 0}, {50, 50}, &front.object());
    front.raycastTarget = true;
    EXPECT_EQ(ui.hitTest({640, 360}).element, &inner);
    front.object().setActive(false);
    EXPECT_EQ(ui.hitTest({640, 360}).element, &back);
    // Texts do not catch touches unless asked to.
    SceneObject& label = canvas->createChild("Label");
    label.transform().setLocalPosition({640, 360});
    label.addBehaviour<UiText>("Hello");
    EXPECT_EQ(ui.hitTest({640, 360}).element, &back);
}

TEST_F(HitTest, ScaleAndPivotShapeTheRectangle) {
    // A bar's fill pivoted on its left edge and scaled to a quarter.
    UiImage& fill = box("Fill", {100, 100}, {200, 20});
    fill.pivot = {0.0f, 0.5f};
    fill.object().transform().setLocalScale({0.25f, 1, 1});
    EXPECT_TRUE(ui.hitTest({140, 100}));
    EXPECT_FALSE(ui.hitTest({160, 100}));
    EXPECT_FALSE(ui.hitTest({90, 100}));
    // A negative scale mirrors it to the other side of the pivot.
    fill.object().transform().setLocalScale({-0.25f, 1, 1});
    EXPECT_TRUE(ui.hitTest({60, 100}));
    EXPECT_FALSE(ui.hitTest({140, 100}));
}

TEST_F(HitTest, NoCanvasMeansNothingToHit) {
    box("Box", {640, 360}, {100, 100});
    canvas->setActive(false);
    EXPECT_FALSE(ui.hitTest({640, 360}));
}

TEST_F(HitTest, WorldCanvasElementsAreFoundWhereTheCameraShowsThem) {
    auto cam = std::make_unique<SceneObject>("Main Camera");
    cam->transform().setPosition({10, 0, -10});
    cam->addBehaviour<Camera>().orthographicSize = 10.0f; // 36 pixels per unit
    SceneObject::spawn(std::move(cam));
    canvas->getBehaviour<Canvas>()->renderMode = Canvas::RenderMode::world;
    // A sign 2 x 1 units over a figure at world (12, 3).
    UiImage& sign = box("Sign", {12, 3}, {2, 1});
    EXPECT_EQ(ui.hitTest({640 + 72, 360 + 108}).element, &sign);
    EXPECT_EQ(ui.hitTest({640 + 72 + 40, 360 + 108}).element, nullptr);
    const Vec2 c = sign.screenCentre();
    EXPECT_NEAR(c.x, 712.0f, 1e-3f);
    EXPECT_NEAR(c.y, 468.0f, 1e-3f);
}

namespace {
/// The grown hit areas are a setting of the whole UI; each test puts it back.
class GrownHitTest : public UiFixture {
  protected:
    GrownHitTest() { UiSystem::minimumHitSize = 96.0f; }
    ~GrownHitTest() override { UiSystem::minimumHitSize = 0.0f; }
    UiImage& button(const char* name, Vec2 at, Vec2 size, SceneObject* parent = nullptr) {
        UiImage& face = box(name, at, size, parent);
        face.object().addBehaviour<UiButton>();
        return face;
    }
};
} // namespace

TEST_F(GrownHitTest, ASmallButtonTakesTouchesOverNinetySixPixelsButNotOverWhatIsDrawnAboveIt) {
    UiImage& page = box("Page", {640, 360}, {800, 500});
    UiImage& small = button("Small", {0, 0}, {60, 40}, &page.object());
    const UiSystem::HitRect r = UiSystem::hitRect(small);
    EXPECT_FLOAT_EQ(r.hi.x - r.lo.x, 96.0f);
    EXPECT_FLOAT_EQ(r.hi.y - r.lo.y, 96.0f);
    EXPECT_FLOAT_EQ(UiSystem::hitRect(page).hi.x - UiSystem::hitRect(page).lo.x, 800.0f); // no button
    struct Case {
        Vec2 point;
        UiElement* expected;
    } cases[] = {
        {{640, 360}, &small}, // on its art
        {{687, 407}, &small}, // a corner of the grown square, on the page below it
        {{640, 313}, &small},
        {{690, 360}, &page}, // just outside
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui.hitTest(c.point).element, c.expected) << c.point.x << "," << c.point.y;

    // A popup drawn over the page keeps its touches, right up to the small button's art.
    UiImage& popup = box("Popup", {670, 360}, {100, 200}); // 620..720
    EXPECT_EQ(ui.hitTest({665, 360}).element, &popup);
    EXPECT_EQ(ui.hitTest({640, 360}).element, &popup); // covered art is covered
    popup.object().setActive(false);
    small.getBehaviour<UiButton>()->setEnabled(false); // a disabled button's face is just an image
    EXPECT_EQ(ui.hitTest({640, 313}).element, &page);
}

TEST_F(GrownHitTest, WhereTwoGrownAreasMeetTheNearerButtonTakesTheTouchAndArtStaysItsOwners) {
    UiImage& upper = button("Upper", {640, 400}, {200, 40});
    UiImage& lower = button("Lower", {640, 330}, {200, 80}); // art 290..370
    struct Case {
        Vec2 point;
        UiElement* expected;
    } cases[] = {
        {{640, 378}, &upper}, // off both arts, nearer the upper centre (22 against 48)
        {{640, 366}, &lower}, // on the lower art, though within the upper grown area
        {{640, 430}, &upper},
        {{640, 285}, &lower}, // grown below its art
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui.hitTest(c.point).element, c.expected) << c.point.x << "," << c.point.y;
}
