// A small level for enemy tests: physics, the main camera over x -17.8..17.8, the game state
// holder, the player's store, and the three pools a hit uses, each slot cloning an empty marker
// that stays on (so a slot's list counts what was spawned).
#pragma once

#include "game/GameLayers.h"
#include "game/content/art/Art.h"
#include "game/content/monsters/MonsterBuilders.h"
#include "game/content/monsters/MonsterRegistry.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemyHealthBar.h"
#include "game/enemies/EnemyHitController.h"
#include "game/enemies/EnemyStats.h"
#include "game/enemies/MeleeAttack.h"
#include "game/enemies/MissingSingleton.h"
#include "game/flow/GameController.h"
#include "game/player/PlayerManager.h"
#include "game/pools/PooledObjects.h"
#include "game/pools/PooledParticles.h"
#include "game/pools/PooledSignIcons.h"
#include "game/pools/PooledUI.h"
#include "platform/core/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Body.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Shape.h"
#include "platform/render/Camera.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace enemytest {

using namespace game;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

// The constructor registers a template under this name, and markerEntries puts the name in each
// pool slot.
inline constexpr const char* kMarker = "test/marker";

// Entry needs an obj member that takes a template name; its other members keep their defaults.
template <class Entry> std::vector<Entry> markerEntries(std::size_t n) {
    std::vector<Entry> entries(n);
    for (Entry& e : entries)
        e.obj = kMarker;
    return entries;
}

// Each test gets a fresh runtime with physics and a camera, and nothing else. The pointers to the
// game state, the store and the pools stay null until addLevel runs, so a test that reads them
// must call it first.
class EnemyTest : public testing::Test {
  protected:
    EnemyTest() {
        art::registerArt();
        // Missing singletons are reported once per process, not per test. Without this reset, a
        // report made by an earlier test would keep the same line from being logged in the next.
        resetMissingReports();
        platform::Log::clearCapture();
        // The template has to be known before a pool clones it. The factory returns a new object
        // on each call.
        platform::Resources::registerTemplate(kMarker,
                                              [] { return std::make_unique<SceneObject>("Marker"); });
        rt.engine().addSystem(world);
        auto cam = std::make_unique<SceneObject>("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().setPosition({0, 5.5f, -10});
        // Half the view's height. On a 16:9 picture that gives 10 * 16 / 9 = 17.8 to each side,
        // but tests read the edges from the camera instead of writing the number.
        cam->addBehaviour<platform::Camera>().orthographicSize = 10.0f;
        camera = &SceneObject::spawn(std::move(cam)).getBehaviour<platform::Camera>()->object();
    }

    /// The level's singletons; a test of their absence leaves this out.
    void addLevel() {
        gc = &spawn("GameController").addBehaviour<GameController>();
        // Ten to start with, so a single death reads as 9 and one counted twice as 8.
        gc->availableEnemies = 10;
        player = &spawn("PlayerManager").addBehaviour<PlayerManager>(StoreSettings{});
        // With both bonuses at 0, the damage given to strike arrives unchanged. A test that wants
        // a bonus sets it after addLevel.
        player->stats.attack = 0;
        player->stats.headshot = 0;
        player->stats.maxLevel = 100;
        // The number of slots must be greater than the highest slot constant used with that pool,
        // since the lists are indexed by those constants.
        objects = &addPool<PooledObjects>("Pooled Objects", &PooledObjects::objs, 6);
        particles = &addPool<PooledParticles>("Pooled Particles", &PooledParticles::particles, 14);
        texts = &addPool<PooledUI>("Pooled UI", &PooledUI::poolUI, 3);
        signs = &addPool<PooledSignIcons>("Pooled Signs", &PooledSignIcons::signs, 2);
    }

    template <class Pool, class Entries>
    Pool& addPool(const char* name, Entries Pool::*field, std::size_t slots) {
        auto o = std::make_unique<SceneObject>(name);
        Pool& pool = o->addBehaviour<Pool>();
        // The slots are filled before the object is spawned, so the pool never runs with an empty
        // list. Moving the unique_ptr does not move the object, so the reference stays valid.
        pool.*field = markerEntries<typename Entries::value_type>(slots);
        SceneObject::spawn(std::move(o));
        return pool;
    }

    SceneObject& spawn(const char* name) { return SceneObject::spawn(std::make_unique<SceneObject>(name)); }

    /// A monster of 100 health built by the walker builder, standing at `x` on the ground.
    SceneObject& monster(float x, bool jointed, int health = 100, int xp = 5) {
        MonsterRow row;
        row.figure = "zombie";
        row.health = health;
        row.xp = xp;
        row.jointed = jointed;
        row.attackRange = 1.5f;
        auto m = buildWalker(row);
        m->transform().setPosition({x, 0, 0});
        return SceneObject::spawn(std::move(m));
    }

    /// A player-shaped target on the player's layer at `x`.
    SceneObject& target(float x) {
        SceneObject& p = spawn("Player");
        p.tag = "Player";
        p.layer = GameLayers::kPlayer;
        p.transform().setPosition({x, 0, 0});
        // Kinematic, so gravity does not pull it down; there is no ground here.
        p.addBehaviour<platform::Body>(platform::BodyType::kinematic);
        // The offset of 1.6 is half the height of 3.2, which puts the feet at y = 0.
        p.addBehaviour<platform::BoxShape>(Vec2{1.0f, 3.2f}, Vec2{0, 1.6f});
        return p;
    }

    static EnemyHitController& hitOf(SceneObject& m) { return *m.getBehaviour<EnemyHitController>(); }
    static EnemyStats& statsOf(SceneObject& m) { return *m.getBehaviour<EnemyStats>(); }
    // getHitPos comes first because hit uses the place it recorded. The two points lie 0.3 apart
    // along x, so the push has a direction, and the null says that no particular limb was struck.
    static void strike(SceneObject& m, int damage, bool headshot = false, int force = 1) {
        const Vec3 at = m.transform().position() + Vec3{0.3f, 1.5f, 0};
        hitOf(m).getHitPos(nullptr, at, at - Vec3{0.3f, 0, 0});
        hitOf(m).hit(damage, force, headshot);
    }
    static std::size_t spawned(const PoolEntry& e) { return e.list.size(); }

    // Steps of 0.02 s: 50 make a second, and stepFrames(60) is 1.2 s.
    platform::TestRuntime rt{0.02f};
    platform::PhysicsWorld world{{0.0f, -10.0f}};
    // None of these pointers owns anything; the objects belong to the scene they were spawned
    // into.
    SceneObject* camera = nullptr;
    GameController* gc = nullptr;
    PlayerManager* player = nullptr;
    PooledObjects* objects = nullptr;
    PooledParticles* particles = nullptr;
    PooledUI* texts = nullptr;
    PooledSignIcons* signs = nullptr;
};

} // namespace enemytest
