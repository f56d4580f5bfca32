// The two promises every frame keeps: once warm, a busy frame allocates nothing, and a seeded
// headless run is exactly repeatable.
#include "game/content/Content.h"
#include "game/content/sound/SoundRecipes.h"
#include "game/flow/SceneController.h"
#include "game/profile/ProfileFile.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClips.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Frontend.h"
#include "tests/game/content/AllocationCount.h"
#include "tests/support/TestRuntime.h"

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>

namespace {

/// The real start-up scene handing over to the sandbox, with physics and offscreen drawing, as
/// `nightguard --headless --scene Sandbox` runs it.
class SandboxRun {
  public:
    explicit SandboxRun(std::uint64_t seed) : m_rt(1.0f / 60.0f, seed) {
        if (!platform::AudioClips::has(game::sound::kMenuMusic))
            game::sound::registerAll();
        game::loadDefaultConfigIfNeeded();
        m_rt.engine().addSystem(m_physics);
        game::registerContent();
        m_frontend = std::make_unique<platform::Frontend>(m_rt.engine(), platform::DisplayOptions{});
        game::SceneController::firstScene = game::kSandboxScene;
        m_started = m_rt.loadScene(game::kStartupScene) &&
                    m_rt.stepUntil(
                        [] { return platform::SceneManager::activeSceneName() == game::kSandboxScene; }, 120);
        game::SceneController::firstScene = game::kMenuScene;
    }
    ~SandboxRun() {
        m_rt.engine().shutdown();
        m_rt.engine().removeSystem(m_physics);
    }
    bool started() const { return m_started; }
    platform::TestRuntime& rt() { return m_rt; }

    /// Every live object's name, active flag and world pose, in scene order.
    std::uint64_t hashWorld() {
        std::uint64_t h = 1469598103934665603ull; // FNV-1a
        auto mix = [&h](std::uint64_t v) {
            h ^= v;
            h *= 1099511628211ull;
        };
        auto visit = [&](auto&& self, const platform::SceneObject& o) -> void {
            for (char c : o.name)
                mix(static_cast<unsigned char>(c));
            mix(o.activeSelf() ? 1 : 0);
            const platform::Vec3 p = o.transform().position();
            mix(std::bit_cast<std::uint32_t>(p.x));
            mix(std::bit_cast<std::uint32_t>(p.y));
            mix(std::bit_cast<std::uint32_t>(p.z));
            const platform::Vec3 e = o.transform().eulerAngles();
            mix(std::bit_cast<std::uint32_t>(e.z));
            for (const auto& child : o.children())
                self(self, *child);
        };
        for (const auto& scene : m_rt.engine().scenes())
            for (const auto& root : scene->roots())
                visit(visit, *root);
        return h;
    }

  private:
    platform::Audio m_audio{{.silent = true}};
    platform::PhysicsWorld m_physics;
    platform::TestRuntime m_rt;
    std::unique_ptr<platform::Frontend> m_frontend;
    bool m_started = false;
};

} // namespace

TEST(FramePromises, AWarmSandboxFrameAllocatesNothing) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's hook sees every malloc, also those of the C libraries below the renderer
    // (about 470 a frame today), so it cannot tell the game's own allocations; the ordinary build
    // counts operator new and holds the game to none.
    GTEST_SKIP() << "allocations are counted through operator new, which the sanitizer owns";
#endif
    testsupport::AllocationScope loading;
    SandboxRun run(1);
    ASSERT_TRUE(run.started());
    ASSERT_GT(loading.count(), 0u) << "the counter sees the scenes being built";
    run.rt().stepFrames(240); // loaded, tweens done, pools and scratch buffers warm
    testsupport::AllocationScope scope;
    run.rt().stepFrames(120);
    EXPECT_EQ(scope.count(), 0u) << "allocations in 120 steady frames of the sandbox";
}

TEST(FramePromises, TwoSeededRunsOfTheSandboxMoveEveryObjectAlike) {
    constexpr int kFrames = 300;
    std::uint64_t first = 0, halfway = 0;
    {
        SandboxRun run(42);
        ASSERT_TRUE(run.started());
        run.rt().stepFrames(kFrames / 2);
        halfway = run.hashWorld();
        run.rt().stepFrames(kFrames / 2);
        first = run.hashWorld();
    }
    SandboxRun again(42);
    ASSERT_TRUE(again.started());
    again.rt().stepFrames(kFrames);
    EXPECT_EQ(again.hashWorld(), first);
    EXPECT_NE(first, halfway) << "the sandbox moves, so the hash covers something that changes";
}
