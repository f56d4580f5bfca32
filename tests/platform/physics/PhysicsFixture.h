// A headless engine with a physics world whose frames are exactly one physics step long.
#pragma once

#include "platform/engine/SceneObject.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collision.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Shape.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace physics_test {

using namespace platform;

// Numbered layers the tests put things on; the engine gives them no meaning of their own.
constexpr int kFloorLayer = 9;
constexpr int kTargetLayer = 13;
constexpr int kGuardLayer = 19;
constexpr int kMoverLayer = 8;
constexpr int kGhostLayer = 10;

class PhysicsTest : public testing::Test {
  protected:
    static constexpr float kStep = 0.02f;

    PhysicsTest() { rt.engine().addSystem(world); }

    /// A root object at `position` on `layer`, already in the world.
    SceneObject& spawn(const std::string& name, Vec2 position = {}, int layer = Layers::kDefault) {
        auto object = std::make_unique<SceneObject>(name);
        object->transform().setPosition({position.x, position.y, 0});
        object->layer = layer;
        return SceneObject::spawn(std::move(object));
    }

    /// A 1 x 1 dynamic box body.
    Body& box(const std::string& name, Vec2 position, int layer = Layers::kDefault) {
        SceneObject& o = spawn(name, position, layer);
        Body& body = o.addBehaviour<Body>();
        o.addBehaviour<BoxShape>(Vec2{1, 1});
        return body;
    }

    /// A wide static ground whose top is at y = 0.
    SceneObject& ground(int layer = kFloorLayer) {
        SceneObject& g = spawn("Ground", {0, -0.5f}, layer);
        g.addBehaviour<BoxShape>(Vec2{100, 1});
        return g;
    }

    TestRuntime rt{kStep};
    PhysicsWorld world{{0.0f, -10.0f}};
};

/// Writes "<object> <kind> <other object>" for every contact it hears.
class ContactLog : public Behaviour {
  public:
    explicit ContactLog(std::vector<std::string>& out) : m_out(out) {}
    void onTriggerEnter(const Collision& c) override { note("trigger", c); }
    void onCollisionEnter(const Collision& c) override { note("enter", c); }
    void onCollisionStay(const Collision& c) override { note("stay", c); }

    Collision last;

  private:
    void note(const char* kind, const Collision& c) {
        last = c;
        m_out.push_back(object().name + " " + kind + " " + c.object->name);
    }
    std::vector<std::string>& m_out;
};

inline int count(const std::vector<std::string>& lines, const std::string& line) {
    int n = 0;
    for (const auto& l : lines)
        n += l == line ? 1 : 0;
    return n;
}

} // namespace physics_test
