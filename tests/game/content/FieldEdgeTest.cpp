// The field of a level ends in a wall on each side of the ground: a monster knocked along it
// stops there instead of going over the end into a fall no shot reaches.
#include "game/GameLayers.h"
#include "game/enemies/EnemyHitController.h"
#include "game/flow/GameController.h"
#include "game/flow/SceneController.h"
#include "game/pools/PoolTemplates.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Body.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/game/content/GameRuntime.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

using platform::SceneObject;

class FieldEdge : public testing::Test {
  protected:
    void SetUp() override {
        game::applyGameCollisionMatrix(physics);
        rt.engine().addSystem(physics);
        ASSERT_TRUE(rt.loadScene(game::kStartupScene));
        ASSERT_TRUE(rt.stepUntil([] { return platform::SceneManager::activeSceneName() == "Menu"; }, 240));
        ASSERT_TRUE(rt.stepUntil([] { return !game::SceneController::s->operation; }, 240));
        game::SceneController::s->loadLevelName("Level-4");
        ASSERT_TRUE(rt.stepUntil([] { return !game::SceneController::s->operation; }, 240));
        ASSERT_TRUE(game::GameController::s);
        // No waves: only the monsters a test puts on the field.
        SceneObject* spawner = SceneObject::findByName("WavesController");
        ASSERT_NE(spawner, nullptr);
        spawner->setActive(false);
    }
    void TearDown() override {
        rt.engine().shutdown();
        rt.engine().removeSystem(physics);
    }

    GameRuntime content;
    platform::TestRuntime& rt = content.rt;
    platform::PhysicsWorld physics;
};

TEST_F(FieldEdge, AGiantHopperKnockedTowardAnEndStopsAtItsWallOnTheGround) {
    // The level's boss: on its frictionless foot nothing but a hop takes a push off it.
    const platform::Template* giant =
        platform::Resources::loadTemplate(game::pool_templates::monster(game::MonstersName::GiantSoiling));
    ASSERT_NE(giant, nullptr);
    struct Case {
        const char* side;
        float x;
        float push; // m/s along x, away from the middle
    };
    const Case cases[] = {{"right", 30.0f, 9.0f}, {"left", -30.0f, -9.0f}};
    for (const Case& c : cases) {
        std::unique_ptr<SceneObject> tree = giant->build();
        tree->transform().setPosition({c.x, 0, 0});
        SceneObject& monster = SceneObject::spawn(std::move(tree));
        rt.stepFrame();
        auto* body = monster.getBehaviour<platform::Body>();
        ASSERT_NE(body, nullptr);
        ASSERT_EQ(body->type(), platform::BodyType::dynamic);
        body->setVelocity({c.push, 0});
        // At 9 m/s, less the walk back toward the player, the end 10 m away is reached in under 2 s.
        float farthest = 0.0f;
        for (int frame = 0; frame < 3 * 60; ++frame) {
            rt.stepFrame();
            farthest = std::max(farthest, std::abs(monster.transform().position().x));
        }
        EXPECT_TRUE(monster.activeSelf()) << c.side;
        EXPECT_GT(monster.transform().position().y, -0.5f) << c.side << ": still on the ground";
        EXPECT_GT(farthest, 37.0f) << c.side << ": it slid all the way to the wall";
        EXPECT_LT(farthest, 40.0f) << c.side << ": and stayed on the ground's side of it";
        SceneObject::destroy(&monster);
        rt.stepFrame();
    }
}

} // namespace
