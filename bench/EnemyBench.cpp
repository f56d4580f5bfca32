// One frame of a crowded fight: forty jointed zombies walking in, striking at the player and
// being shot, with their blood, hit numbers and flashes, drawn offscreen.
#include "bench/AllocCounter.h"
#include "bench/ScratchDir.h"
#include "game/GameLayers.h"
#include "game/content/Content.h"
#include "game/content/ScenePieces.h"
#include "game/content/monsters/MonsterRegistry.h"
#include "game/content/sound/SoundRecipes.h"
#include "game/enemies/EnemyHitController.h"
#include "game/enemies/EnemyStats.h"
#include "game/flow/GameController.h"
#include "game/pools/PooledObjects.h"
#include "game/pools/PooledParticles.h"
#include "game/pools/PooledUI.h"
#include "game/profile/ProfileFile.h"
#include "platform/audio/Audio.h"
#include "platform/core/Storage.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Body.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Shape.h"
#include "platform/ui/Frontend.h"
#include "platform/ui/UiElement.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <vector>

namespace {

using namespace platform;

constexpr int kMonsters = 40;
constexpr int kHitsPerFrame = 8;

/// Shoots a few monsters every frame, round the crowd, for a point of damage each.
class Shooter : public Behaviour {
  public:
    std::vector<game::EnemyHitController*> targets;
    // Goes round the targets with a counter that carries on from frame to frame: with 40 monsters
    // and 8 hits a frame, each one is hit every fifth frame. The last argument of hit is true for
    // every fifth hit, and as 40 is a multiple of 5 that falls on the same eight monsters each
    // round, those at index 4, 9 and so on up to 39.
    void update() override {
        for (int i = 0; i < kHitsPerFrame && !targets.empty(); ++i) {
            game::EnemyHitController* t = targets[m_next++ % targets.size()];
            const Vec3 at = t->transform().position() + Vec3{0.3f, 1.4f, 0};
            t->getHitPos(nullptr, at, at);
            t->hit(1, 1, (m_next % 5) == 0);
        }
    }

  private:
    std::size_t m_next = 0;
};

// Pool and Entries are both deduced from the member pointer, so a caller names only the field that
// takes the pool's default entries.
template <class Pool, class Entries> void addPool(Scene& scene, const char* name, Entries Pool::*field) {
    (scene.createRoot(name).addBehaviour<Pool>().*field) = Pool::defaultEntries();
}

void buildFight(Scene& scene) {
    scene.createRoot("GameController").addBehaviour<game::GameController>().state =
        game::GameController::State::play;
    game::addCameraAndBackdrop(scene, "graveyard");
    SceneObject& ground = scene.createRoot("Ground");
    ground.layer = game::GameLayers::kGround;
    // The box is 2 high and centred at -1, so its top lies at y = 0, where the monsters are placed
    // and where the player's box, 3.2 high and raised by 1.6, has its lower edge.
    ground.transform().setPosition({0, -1.0f, 0});
    ground.addBehaviour<Body>(BodyType::staticBody);
    ground.addBehaviour<BoxShape>(Vec2{80.0f, 2.0f});
    SceneObject& player = scene.createRoot("Player");
    player.tag = "Player";
    player.layer = game::GameLayers::kPlayer;
    player.addBehaviour<Body>(BodyType::kinematic);
    player.addBehaviour<BoxShape>(Vec2{1.0f, 3.2f}, Vec2{0, 1.6f});
    addPool(scene, "Pooled Objects", &game::PooledObjects::objs);
    addPool(scene, "Pooled Particles", &game::PooledParticles::particles);
    SceneObject& canvas = scene.createRoot("Canvas");
    canvas.addBehaviour<Canvas>();
    canvas.addBehaviour<game::PooledUI>().poolUI = game::PooledUI::defaultEntries();

    // Shooter keeps plain pointers to the monsters' hit controllers, so the monsters must stay
    // alive as long as it updates.
    auto& shooter = player.addBehaviour<Shooter>();
    const Template* zombie =
        Resources::loadTemplate(game::MonsterRegistry::templatePath(game::MonstersName::Zombie));
    // Without a template no monster is built, and Shooter then finds its target list empty and
    // does nothing.
    for (int i = 0; i < kMonsters && zombie; ++i) {
        auto m = zombie->build();
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        // Even monsters stand to the right and odd ones to the left, in pairs 0.4 further out each
        // time: 0 and 1 at 1.5 and -1.5, 2 and 3 at 1.9 and -1.9, the last pair at 9.1 and -9.1.
        m->transform().setPosition({side * (1.5f + 0.4f * static_cast<float>(i / 2)), 0, 0});
        m->getBehaviour<game::EnemyStats>()->health = 1000000; // shot all the time, never killed
        SceneObject& added = scene.addRoot(std::move(m));
        shooter.targets.push_back(added.getBehaviour<game::EnemyHitController>());
    }
}

void BM_EnemyFrame(benchmark::State& state) {
    // A directory of its own, emptied before and after, keeps saved data from an earlier run out
    // of the measurement and leaves the player's real data directory alone.
    const auto dataDir = bench::scratchDir("nightguard-bench-enemies");
    std::filesystem::remove_all(dataDir);
    Storage::setDataDir(dataDir);
    game::loadDefaultConfigIfNeeded();
    Audio audio({.silent = true});
    game::sound::registerAll();
    // Declared before the runtime, so it is destroyed after the engine that holds it as a system.
    PhysicsWorld physics;
    Runtime runtime(RuntimeOptions{});
    runtime.engine().addSystem(physics);
    game::registerContent();
    SceneManager::registerScene("Bench Fight", buildFight);
    DisplayOptions display;
    display.drawsEveryFrame = true; // this benchmark measures the drawing too
    Frontend frontend(runtime.engine(), display);
    runtime.startScene("Bench Fight");
    constexpr float kFrame = 1.0f / 60.0f;
    // At the fixed step of 1/60 s this is ten seconds of fighting, kept out of the timing and the
    // tally.
    for (int i = 0; i < 600; ++i)
        runtime.frame(kFrame); // walked in, striking, every pool at its peak

    bench::AllocTally allocs;
    for (auto _ : state) {
        // A new scope for each frame takes fresh starting counts, so the tally sums only what
        // happens inside runtime.frame.
        bench::AllocScope scope;
        runtime.frame(kFrame);
        allocs.add(scope);
    }
    allocs.report(state);
    // Ends the engine while the frontend, physics and audio still exist, and before the data
    // directory is deleted.
    runtime.engine().shutdown();
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_EnemyFrame)->Unit(benchmark::kMillisecond);

} // namespace
