#include "UiTestSupport.h"
#include "platform/render/Camera.h"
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
