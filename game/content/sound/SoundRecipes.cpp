#include "game/content/sound/SoundRecipes.h"

#include "game/content/sound/Recipes.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/ClipCache.h"
#include "platform/core/Log.h"
#include "platform/core/ThreadPriority.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <optional>
#include <string>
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

namespace {
/// Clips read from the cache by the registration under way. Counted from threads that may outlive
/// it (the music of a windowed run): static.
std::atomic<int>& fromCacheCount() {
    static std::atomic<int> count{0};
    return count;
}

/// The cache the clips of this build are kept in, or nothing when no cache folder can be named.
std::optional<platform::ClipCache> openCache() {
    const auto folder = platform::ClipCache::defaultFolder();
    std::string key = platform::ClipCache::keyOfThisProgram();
    if (!folder || key.empty())
        return std::nullopt;
    return platform::ClipCache(*folder, std::move(key), platform::ClipCache::pathOfThisProgram());
}

/// `make`, read from the cache under `slot` when an earlier run of this build kept it there, made
/// and kept otherwise. `fromCache` counts the clips that were read.
Recipe cached(const std::optional<platform::ClipCache>& cache, std::string slot, std::string name,
              Recipe make, std::atomic<int>& fromCache) {
    if (!cache)
        return make;
    return
        [cache = *cache, slot = std::move(slot), name = std::move(name), make = std::move(make), &fromCache] {
            if (std::optional<platform::AudioClip> kept = cache.load(slot, name)) {
                ++fromCache;
                return std::move(*kept);
            }
            platform::AudioClip clip = make();
            cache.save(slot, clip);
            return clip;
        };
}
} // namespace

void SoundRegistration::finish() {
    if (!m_made.valid())
        return;
    Made made = m_made.get();
    const int kept = fromCacheCount().load();
    for (platform::AudioClip& clip : made.clips)
        platform::AudioClips::add(std::move(clip));
    platform::log::info("audio: {} clips ready in {:.0f} ms, {} of them kept from an earlier run{}",
                        made.clips.size(), made.milliseconds, kept,
                        m_music == MusicTiming::later ? " (the music follows on worker threads)" : "");
}

void registerAll(MusicTiming music) {
    startRegisteringAll(music).finish();
}

SoundRegistration startRegisteringAll(MusicTiming music) {
    const auto begin = std::chrono::steady_clock::now();
    const std::optional<platform::ClipCache> cache = openCache();
    std::atomic<int>& fromCache = fromCacheCount();
    fromCache = 0;

    std::vector<Recipe> recipes;
    std::vector<NamedRecipe> songs = musicRecipes();
    for (NamedRecipe& song : songs) {
        Recipe make =
            cached(cache, std::string(song.name), std::string(song.name), std::move(song.make), fromCache);
        if (music == MusicTiming::atOnce) {
            recipes.push_back(std::move(make));
        } else {
            // No screen waits for a song (the menu's starts when it arrives): the songs yield to
            // the work that brings the first screens up.
            platform::AudioClips::addPending(std::string(song.name), [make = std::move(make)] {
                platform::runThisThreadInBackground();
                return make();
            });
        }
    }
    // The other recipes are named by what they make, so they are kept by their place in the list,
    // which cannot change without a new build (and so a new cache key).
    std::vector<Recipe> others;
    addGunRecipes(others);
    addEffectRecipes(others);
    for (std::size_t i = 0; i < others.size(); ++i)
        recipes.push_back(cached(cache, "recipe-" + std::to_string(i), {}, std::move(others[i]), fromCache));

    // The recipes own everything they use, so they may outlive this call.
    auto make = [recipes = std::move(recipes), begin] {
        SoundRegistration::Made made{runAll(recipes), 0.0};
        made.milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        return made;
    };
    return SoundRegistration(std::async(std::launch::async, std::move(make)), music);
}

} // namespace game::sound
