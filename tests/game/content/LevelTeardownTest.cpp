// Leaving a level in the middle of a fight, by loading another scene or by quitting: the teardown
// switches every object of the level off, and none of that may act as play would — no effects
// spawned into pools that are going, nothing of the dying level switched on, no state written
// into the holder that is going.
#include "game/content/Content.h"
#include "game/content/sound/SoundRecipes.h"
#include "game/flow/GameController.h"
#include "game/flow/SceneController.h"
#include "game/flow/StateBehaviours.h"
#include "game/player/AutoPlayer.h"
#include "game/pools/PooledBullets.h"
#include "game/pools/PooledEnemies.h"
#include "game/pools/PooledEnemyBullets.h"
#include "game/pools/PooledObjects.h"
#include "game/pools/PooledParticles.h"
#include "game/pools/PooledSignIcons.h"
#include "game/pools/PooledUI.h"
#include "game/presentation/DisableBehaviours.h"
#include "game/presentation/ParticlesEffects.h"
#include "game/profile/ProfileFile.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClips.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Frontend.h"
#include "tests/support/TestRuntime.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using game::GameController;
using platform::SceneObject;
using State = GameController::State;

int g_wakes = 0;
std::size_t g_pooledAtEnd = 0;
State g_stateAtEnd = State::start;

/// Counts every activation of its object.
class WakeCounter : public platform::Behaviour {
  public:
    void onEnable() override { ++g_wakes; }
};

/// Put after a pool on its object: adds what the pool's lists hold when it goes.
class PoolSize : public platform::Behaviour {
  public:
    std::function<std::size_t()> size;
    void onDestroy() override { g_pooledAtEnd += size(); }
};

/// Put after the game state holder on its object: the state it held when it went.
class StateAtEnd : public platform::Behaviour {
  public:
    void onDestroy() override { g_stateAtEnd = getBehaviour<GameController>()->state; }
};

template <class Entry> std::size_t listed(const std::vector<Entry>& entries) {
    std::size_t n = 0;
    for (const Entry& e : entries)
        n += e.list.size();
    return n;
}

template <class Pool, class Entry>
std::size_t watch(const platform::Ref<Pool>& pool, std::vector<Entry> Pool::*entries) {
    if (!pool)
        return 0;
    platform::Ref<Pool> ref = pool;
    pool->object().template addBehaviour<PoolSize>().size = [ref, entries] {
        return ref ? listed((*ref).*entries) : 0;
    };
    return listed((*pool).*entries);
}

void countWakes(SceneObject& o) {
    o.addBehaviour<WakeCounter>();
    for (const auto& c : o.children())
        countWakes(*c);
}

class LevelTeardown : public testing::Test {
  protected:
    void SetUp() override {
        if (!platform::AudioClips::has(game::sound::kMenuMusic))
            game::sound::registerAll();
        game::loadDefaultConfigIfNeeded();
        rt.engine().addSystem(physics);
        game::registerContent();
        frontend = std::make_unique<platform::Frontend>(rt.engine(), platform::DisplayOptions{});
        game::AutoPlayer::playsEveryLevel = true;
        ASSERT_TRUE(rt.loadScene(game::kStartupScene));
        ASSERT_TRUE(rt.stepUntil([] { return platform::SceneManager::activeSceneName() == "Menu"; }, 240));
        ASSERT_TRUE(rt.stepUntil([] { return !game::SceneController::s->operation; }, 240));
        game::SceneController::s->loadLevelName("Level-1");
        ASSERT_TRUE(rt.stepUntil([] { return !game::SceneController::s->operation; }, 240));
        ASSERT_TRUE(GameController::s);
    }
    void TearDown() override {
        game::AutoPlayer::playsEveryLevel = false;
        rt.engine().shutdown();
        rt.engine().removeSystem(physics);
    }

    /// Plays until monsters have died, fills the enemy-shot slots with shots in flight (each shows
    /// an impact effect as it goes out), authors a panel that would pause on its switch-off and a
    /// hidden object that one would switch on, then watches the pools, activations and the state.
    void midFight() {
        ASSERT_TRUE(rt.stepUntil(
            [] { return GameController::s->totalEnemies - GameController::s->availableEnemies >= 2; },
            60 * 60));
        GameController& gc = *GameController::s;
        ASSERT_EQ(gc.state, State::play);
        const platform::Vec3 at = SceneObject::findWithTag("Player")->transform().position();
        for (int i = 0; i < 6; ++i)
            game::PooledEnemyBullets::pooled->spawn(game::PooledEnemyBullets::BLACK_BOUNCE,
                                                    at + platform::Vec3{8.0f + static_cast<float>(i), 6, 0},
                                                    1);
        platform::Scene& level = *gc.object().scene();
        // Every blood splatter in use, and a monster that splatters as it goes: the last root, so
        // it goes first, while the effect pool is still there.
        game::PooledParticles& particles = *game::PooledParticles::pooled;
        const auto& splatters = particles.particles[game::PooledParticles::BLOOD_SPLATTER].list;
        for (const std::size_t had = splatters.size(); splatters.size() == had;)
            particles.spawn(game::PooledParticles::BLOOD_SPLATTER, at);
        using Fx = game::ParticlesEffects::Particles;
        level.createRoot("Dying Monster").addBehaviour<game::ParticlesEffects>().disableParticle =
            Fx::bloodSplatter;
        SceneObject& panel = level.createRoot("Pause Panel");
        panel.addBehaviour<game::ChangeGameState>().state = State::pause;
        SceneObject& hidden = level.createRoot("Hidden");
        hidden.setActive(false);
        level.createRoot("Shower").addBehaviour<game::EnableOnDisable>().enableObject = &hidden;

        pooledBefore = watch(game::PooledParticles::pooled, &game::PooledParticles::particles) +
                       watch(game::PooledObjects::pooled, &game::PooledObjects::objs) +
                       watch(game::PooledBullets::p, &game::PooledBullets::bullets) +
                       watch(game::PooledEnemies::p, &game::PooledEnemies::monsters) +
                       watch(game::PooledEnemyBullets::pooled, &game::PooledEnemyBullets::bullets) +
                       watch(game::PooledSignIcons::s, &game::PooledSignIcons::signs) +
                       watch(game::PooledUI::s, &game::PooledUI::poolUI);
        ASSERT_GT(pooledBefore, 6u);
        gc.object().addBehaviour<StateAtEnd>();
        for (const auto& root : level.roots())
            countWakes(*root);
        g_wakes = 0;
        g_pooledAtEnd = 0;
        g_stateAtEnd = State::start;
    }
    void expectNoReaction(const char* how) {
        EXPECT_EQ(g_wakes, 0) << how;
        EXPECT_EQ(g_pooledAtEnd, pooledBefore) << how;
        EXPECT_EQ(g_stateAtEnd, State::play) << how;
    }

    platform::Audio audio{{.silent = true}};
    platform::PhysicsWorld physics;
    platform::TestRuntime rt;
    std::unique_ptr<platform::Frontend> frontend;
    std::size_t pooledBefore = 0;
};

} // namespace

TEST_F(LevelTeardown, LeavingForTheMenuMidFightSpawnsSwitchesOnAndWritesNothing) {
    midFight();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(platform::SceneManager::loadScene("Menu"));
    rt.stepFrame();
    ASSERT_EQ(platform::SceneManager::activeSceneName(), "Menu");
    expectNoReaction("load");
}

TEST_F(LevelTeardown, QuittingMidFightSpawnsSwitchesOnAndWritesNothing) {
    midFight();
    if (HasFatalFailure())
        return;
    rt.engine().shutdown();
    expectNoReaction("quit");
}
