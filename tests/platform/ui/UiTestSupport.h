// A headless frame with input and the UI system, and helpers that build small canvases.
#pragma once

#include "platform/engine/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>
#include <memory>

namespace uitest {

using namespace platform;

// Runs each UI test on an engine with input, UI and an empty canvas, with input and tweens cleared
// before and after. A test builds images with box(), drives them with tap() and checks the
// outcome. Both systems join the engine before the canvas is spawned and leave it in reverse
// order.
class UiFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Input::reset();
        Tween::clear();
        rt.engine().addSystem(input);
        rt.engine().addSystem(ui);
        auto c = std::make_unique<SceneObject>("Canvas");
        c->addBehaviour<Canvas>();
        canvas = &SceneObject::spawn(std::move(c));
    }
    void TearDown() override {
        rt.engine().removeSystem(ui);
        rt.engine().removeSystem(input);
        Tween::clear();
        Input::reset();
    }

    /// An image of `size` centred at `position` (screen points) under `parent` (the canvas).
    UiImage& box(const char* name, Vec2 position, Vec2 size, SceneObject* parent = nullptr) {
        SceneObject& o = (parent ? *parent : *canvas).createChild(name);
        o.transform().setLocalPosition(position);
        auto& img = o.addBehaviour<UiImage>();
        img.size = size;
        return img;
    }

    // Press and release go into separate frames, so one call advances the game by two frames.
    void tap(Vec2 at, std::int64_t finger = 1) {
        Input::injectTouch(finger, TouchPhase::began, at);
        rt.stepFrame();
        Input::injectTouch(finger, TouchPhase::ended, at);
        rt.stepFrame();
    }

    // Declared first, so destroyed last: TearDown must remove both systems while they still exist.
    TestRuntime rt;
    InputSystem input;
    UiSystem ui;
    SceneObject* canvas = nullptr;
};

} // namespace uitest
