// A headless level for the player and weapon tests: physics, input and the UI hit test, a game
// state holder in play, the projectile pool with the real projectile templates, and object and
// particle pools whose slots clone empty markers, so a test counts what they were asked to spawn.
#pragma once

#include "game/GameLayers.h"
#include "game/content/PlayerContent.h"
#include "game/content/art/Art.h"
#include "game/flow/GameController.h"
#include "game/pools/PooledBullets.h"
#include "game/pools/PooledObjects.h"
#include "game/pools/PooledParticles.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Body.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Shape.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace playtest {

using namespace platform;

/// Counts the spawns of every slot; the objects are empty markers that stay on.
inline std::unique_ptr<SceneObject> marker() {
    return std::make_unique<SceneObject>("Marker");
}

class PlayFixture : public testing::Test {
  protected:
    PlayFixture() {
        Input::reset();
        game::art::registerArt();
        game::registerPlayerContent();
        Resources::registerTemplate("test/marker", marker);
        rt.engine().addSystem(input);
        rt.engine().addSystem(world);
        rt.engine().addSystem(ui);
        gc = &spawn("GameController").addBehaviour<game::GameController>();
        gc->state = game::GameController::State::play;
        SceneObject& cam = spawn("Main Camera", {0, 0, -10});
        cam.tag = "MainCamera";
        cam.addBehaviour<Camera>().orthographicSize = 10.0f;
        bullets = &spawn("Pooled Bullets").addBehaviour<game::PooledBullets>();
        bullets->bullets = game::PooledBullets::defaultEntries();
        objects = &spawn("Pooled Objects").addBehaviour<game::PooledObjects>();
        particles = &spawn("Pooled Particles").addBehaviour<game::PooledParticles>();
        objects->objs.resize(6);
        for (auto& e : objects->objs)
            e.obj = "test/marker";
        particles->particles.resize(14);
        for (auto& e : particles->particles)
            e.obj = "test/marker";
    }
    ~PlayFixture() override { Input::reset(); }

    SceneObject& spawn(const std::string& name, Vec3 position = {}) {
        auto o = std::make_unique<SceneObject>(name);
        o->transform().setPosition(position);
        return SceneObject::spawn(std::move(o));
    }
    /// A wide static ground named `name` whose top is at y = 0.
    SceneObject& ground(const std::string& name = "Ground") {
        SceneObject& g = spawn(name, {0, -1, 0});
        g.layer = game::GameLayers::kGround;
        g.addBehaviour<BoxShape>(Vec2{200, 2});
        return g;
    }
    /// Objects of a pool slot that are on now.
    template <class Entry> static int liveCount(const std::vector<Entry>& entries, int slot) {
        int n = 0;
        for (const auto& r : entries[static_cast<std::size_t>(slot)].list)
            n += (r && r->activeInHierarchy()) ? 1 : 0;
        return n;
    }
    template <class Entry> static int madeCount(const std::vector<Entry>& entries, int slot) {
        return static_cast<int>(entries[static_cast<std::size_t>(slot)].list.size());
    }

    TestRuntime rt{1.0f / 60.0f, 7};
    InputSystem input;
    PhysicsWorld world{{0.0f, -9.81f}};
    UiSystem ui;
    game::GameController* gc = nullptr;
    game::PooledBullets* bullets = nullptr;
    game::PooledObjects* objects = nullptr;
    game::PooledParticles* particles = nullptr;
};

} // namespace playtest
