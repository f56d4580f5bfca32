// Audio: synthesizing every clip of the game at start-up (all recipes, on the threads they use
// in the game), and the cost of a one-shot in play, which must allocate nothing, through the
// silent backend and through SDL_mixer (on SDL's "dummy" driver unless another is set).
#include "bench/AllocCounter.h"
#include "game/content/sound/SoundRecipes.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace platform;

namespace {

void BM_SynthesizeEverySound(benchmark::State& state) {
    std::size_t clips = 0;
    for (auto _ : state) {
        std::vector<AudioClip> built = game::sound::buildAll();
        clips = built.size();
        benchmark::DoNotOptimize(built.data());
    }
    state.counters["clips"] = static_cast<double>(clips);
}
BENCHMARK(BM_SynthesizeEverySound)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Eight shots and a blood hit per iteration: a busy frame of a level.
void playOneShots(benchmark::State& state, AudioOptions options) {
    Audio audio(options);
    Engine engine;
    auto& source = SceneObject::spawn(std::make_unique<SceneObject>("Sound")).addBehaviour<AudioSource>();
    const AudioClip shot("gun/uzi", 44100, 1, std::vector<std::int16_t>(4410, 1000));
    const AudioClip hit("hit/blood-1", 44100, 1, std::vector<std::int16_t>(4410, 1000));
    audio.backend().prepare(shot);
    audio.backend().prepare(hit);
    for (int i = 0; i < 100; ++i)
        source.playOneShot(shot); // warm

    const bench::AllocScope allocations;
    for (auto _ : state) {
        for (int i = 0; i < 8; ++i)
            source.playOneShot(shot, 0.8f);
        source.playOneShot(hit);
    }
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations.count()) /
                                                        static_cast<double>(state.iterations()));
    state.SetLabel(std::string(audio.backend().name()));
}

void BM_OneShotsSilent(benchmark::State& state) {
    playOneShots(state, {.silent = true});
}
BENCHMARK(BM_OneShotsSilent);

void BM_OneShotsMixer(benchmark::State& state) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    playOneShots(state, {.silent = false});
}
BENCHMARK(BM_OneShotsMixer);

} // namespace
