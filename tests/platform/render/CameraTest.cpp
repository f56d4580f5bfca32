#include "platform/render/Camera.h"

#include "platform/engine/SceneObject.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>
#include <memory>

using namespace platform;

namespace {

Camera& makeCamera(const char* name, Vec3 position, float size, const char* tag = "Untagged") {
    auto o = std::make_unique<SceneObject>(name);
    o->tag = tag;
    o->transform().setPosition(position);
    auto& c = o->addBehaviour<Camera>();
    c.orthographicSize = size;
    SceneObject::spawn(std::move(o));
    return c;
}

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

} // namespace

TEST(Camera, WorldAndScreenPointsConvertThroughTheView) {
    TestRuntime rt;
    Camera& cam = makeCamera("Main Camera", {2, 3, -10}, 5.0f);
    // 5 units of half height on 360 reference pixels: 72 pixels per unit.
    struct Case {
        Vec3 world;
        Vec3 screen;
    };
    for (const Case& c : {Case{{2, 3, 0}, {640, 360, 10}}, Case{{3, 3, 0}, {712, 360, 10}},
                          Case{{2, -2, 0}, {640, 0, 10}}, Case{{2 - 80.0f / 9.0f, 8, 0}, {0, 720, 10}}}) {
        expectNear(cam.worldToScreenPoint(c.world), c.screen);
        expectNear(cam.screenToWorldPoint(c.screen), c.world);
    }
    // A touch (z 0) lands on the camera's plane, as the aim expects.
    expectNear(cam.screenToWorldPoint({640, 360, 0}), {2, 3, -10});
}

TEST(Camera, HorizontalViewIsTheSpanOfWorldXOnScreen) {
    TestRuntime rt;
    Camera& cam = makeCamera("Main Camera", {4, 0, -10}, 9.0f);
    EXPECT_NEAR(cam.horizontalView(), 32.0f, 1e-4f);
    EXPECT_NEAR(cam.viewLeft(), -12.0f, 1e-4f);
    EXPECT_NEAR(cam.viewRight(), 20.0f, 1e-4f);
    // Half the view is the world x of the screen's right edge minus the camera's x.
    EXPECT_NEAR(cam.screenToWorldPoint({1280, 0, 0}).x - 4.0f, cam.horizontalView() * 0.5f, 1e-4f);
    // The camera follows its object.
    cam.transform().setPosition({10, 0, -10});
    EXPECT_NEAR(cam.viewLeft(), -6.0f, 1e-4f);
}

TEST(Camera, MainIsTheOneTaggedMainCameraElseTheFirstActive) {
    TestRuntime rt;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = makeCamera("First", {}, 5);
    EXPECT_EQ(Camera::main(), &first);
    Camera& tagged = makeCamera("Tagged", {}, 5, "MainCamera");
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.object().setActive(false);
    EXPECT_EQ(Camera::main(), &first);
}
