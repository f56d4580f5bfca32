#include "game/content/sound/SoundRecipes.h"

#include "game/content/sound/Recipes.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace game::sound {

namespace {
constexpr unsigned kMaxThreads = 8;

/// Runs every recipe on up to kMaxThreads threads; the clips come back in the recipes' order.
std::vector<platform::AudioClip> runAll(const std::vector<Recipe>& recipes) {
    // Every recipe is independent and seeded, so the threads cannot change a single sample.
    std::vector<platform::AudioClip> clips(recipes.size());
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t i = next++; i < recipes.size(); i = next++)
            clips[i] = recipes[i]();
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
    std::vector<std::jthread> pool;
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    worker();
    pool.clear(); // joins
    return clips;
}
} // namespace

std::vector<platform::AudioClip> buildAll() {
    std::vector<Recipe> recipes;
    // The music first: the longest recipes start first, so the threads finish together.
    addMusicRecipes(recipes);
    addGunRecipes(recipes);
    addEffectRecipes(recipes);
    return runAll(recipes);
}

void registerAll(MusicTiming music) {
    const auto begin = std::chrono::steady_clock::now();
    std::vector<Recipe> recipes;
    if (music == MusicTiming::atOnce)
        addMusicRecipes(recipes);
    else
        for (NamedRecipe& song : musicRecipes())
            platform::AudioClips::addPending(std::string(song.name),
                                             std::async(std::launch::async, std::move(song.make)));
    addGunRecipes(recipes);
    addEffectRecipes(recipes);
    std::vector<platform::AudioClip> clips = runAll(recipes);
    const auto ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    for (platform::AudioClip& clip : clips)
        platform::AudioClips::add(std::move(clip));
    platform::log::info("audio: {} clips synthesized in {:.0f} ms{}", clips.size(), ms,
                        music == MusicTiming::later ? " (the music follows on worker threads)" : "");
}

} // namespace game::sound
