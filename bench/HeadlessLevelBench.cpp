// A whole first level played headless by the autoplay player, as `--headless --autoplay --scene
// Level-1` plays it: the start-up scene, the level's load, every wave until the win. No frame is
// drawn (no screenshot is asked for, so neither the draw list nor the UI's vertices are built):
// this is what the simulation costs; the goal is hundreds of times faster than real time.
#include "bench/AllocCounter.h"
#include "bench/ScratchDir.h"
#include "game/GameLayers.h"
#include "game/content/Content.h"
#include "game/content/sound/SoundRecipes.h"
#include "game/flow/GameController.h"
#include "game/flow/SceneController.h"
#include "game/player/AutoPlayer.h"
#include "game/profile/ProfileFile.h"
#include "platform/audio/Audio.h"
#include "platform/core/Storage.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Frontend.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>

namespace {

// Level 1 ends in about 14,000 frames; twice that means the bot no longer finishes it.
constexpr int kMaxFrames = 30000;
constexpr float kFrame = 1.0f / 60.0f;

bool playing() {
    const game::GameController* gc = game::GameController::s.get();
    return gc && gc->state == game::GameController::State::play;
}

bool levelOver() {
    const game::GameController* gc = game::GameController::s.get();
    return gc && (gc->state == game::GameController::State::win ||
                  gc->state == game::GameController::State::gameover);
}

/// What the program builds for a headless run, in its order (the atlas is baked once a process).
struct HeadlessRun {
    platform::Audio audio{{.silent = true}};
    platform::Runtime runtime{platform::RuntimeOptions{.headless = true, .seed = 3}};
    std::unique_ptr<platform::Frontend> frontend;
    std::unique_ptr<platform::PhysicsWorld> physics;

    HeadlessRun() {
        game::sound::registerAll();
        game::AutoPlayer::playsEveryLevel = true;
        game::AutoPlayer::runSeed = 3;
        game::registerContent();
        frontend = std::make_unique<platform::Frontend>(runtime.engine(), platform::DisplayOptions{});
        physics = std::make_unique<platform::PhysicsWorld>();
        game::applyGameCollisionMatrix(*physics);
        runtime.engine().addSystem(*physics);
        game::SceneController::firstScene = "Level-1";
        runtime.startScene(game::kStartupScene);
    }
    ~HeadlessRun() {
        runtime.engine().shutdown();
        game::AutoPlayer::playsEveryLevel = false;
        game::SceneController::firstScene = game::kMenuScene;
    }
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;
};

void BM_HeadlessLevel(benchmark::State& state) {
    using namespace platform;
    const auto dataDir = bench::scratchDir("nightguard-bench-level");
    double gameSeconds = 0.0, wallSeconds = 0.0;
    bench::AllocTally allocs;
    // The frames of play alone, without the start-up scene and the level's load: the waves, the
    // shots and the pick-ups (the pools still grow to their peak use here).
    std::uint64_t playNews = 0, playFrames = 0;
    std::uint64_t frames = 0;
    bool won = true;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dataDir);
        Storage::setDataDir(dataDir);
        game::loadDefaultConfigIfNeeded();
        auto run = std::make_unique<HeadlessRun>();
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        bench::AllocScope scope;
        int n = 0;
        for (; n < kMaxFrames && !levelOver(); ++n) {
            const bool play = playing();
            const std::uint64_t before = bench::newCount();
            run->runtime.frame(kFrame);
            if (play) {
                playNews += bench::newCount() - before;
                ++playFrames;
            }
        }
        allocs.add(scope);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += static_cast<double>(n) * kFrame;
        frames += static_cast<std::uint64_t>(n);
        won = won && game::GameController::s &&
              game::GameController::s->state == game::GameController::State::win;

        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dataDir);
    if (!won)
        state.SkipWithError("the autoplay player did not win level 1");
    state.counters["realtime_factor"] = benchmark::Counter(gameSeconds / wallSeconds);
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
    allocs.report(state, static_cast<double>(frames));
    state.counters["play_new_per_frame"] =
        static_cast<double>(playNews) / static_cast<double>(std::max<std::uint64_t>(1, playFrames));
}
BENCHMARK(BM_HeadlessLevel)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
