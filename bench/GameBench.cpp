// A whole frame of the real game: the title menu drawn offscreen, with its backdrop, figures,
// UI, sound players and physics, after the start-up scene has handed over to it.
#include "bench/AllocCounter.h"
#include "bench/ScratchDir.h"
#include "game/content/Content.h"
#include "game/content/sound/SoundRecipes.h"
#include "game/profile/ProfileFile.h"
#include "platform/audio/Audio.h"
#include "platform/core/Storage.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Frontend.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>

namespace {

void BM_MenuFrame(benchmark::State& state) {
    using namespace platform;
    const auto dataDir = bench::scratchDir("nightguard-bench-menu");
    std::filesystem::remove_all(dataDir);
    Storage::setDataDir(dataDir);
    game::loadDefaultConfigIfNeeded();
    Audio audio({.silent = true});
    game::sound::registerAll();
    PhysicsWorld physics;
    Runtime runtime(RuntimeOptions{});
    runtime.engine().addSystem(physics);
    game::registerContent();
    DisplayOptions display;
    display.drawsEveryFrame = true; // this benchmark measures the drawing too
    Frontend frontend(runtime.engine(), display);
    runtime.startScene(game::kStartupScene);
    constexpr float kFrame = 1.0f / 60.0f;
    for (int i = 0; i < 240; ++i)
        runtime.frame(kFrame); // loaded, tweens done, pools warm

    bench::AllocTally allocs;
    for (auto _ : state) {
        bench::AllocScope scope;
        runtime.frame(kFrame);
        allocs.add(scope);
    }
    allocs.report(state);
    state.SetLabel(SceneManager::activeSceneName());
    runtime.engine().shutdown();
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond);

} // namespace
