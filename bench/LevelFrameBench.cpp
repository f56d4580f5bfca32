// One frame of the busiest level's final wave: Level-15 as the program loads it, played by the
// autoplay player, with the boss and forty monsters taken from the level's own enemy pool, and
// projectiles, bullet traces, particle effects and damage numbers kept topped up through the
// level's pools, under the full HUD. Two variants:
//   /built       update, physics and the whole draw list (world and UI triangles) built into a
//                batch that sends nothing: what a frame costs before the software renderer runs;
//   /rasterized  the same frame drawn offscreen by the software renderer.
// The counters say what the frame really held (monsters, projectiles, traces, the load's particles
// and every particle drawn, texts) and `draw_ms` how much of a frame the drawing side took.
#include "bench/AllocCounter.h"
#include "bench/ScratchDir.h"
#include "game/GameLayers.h"
#include "game/content/Content.h"
#include "game/content/sound/SoundRecipes.h"
#include "game/enemies/EnemyHealthBar.h"
#include "game/enemies/EnemyStats.h"
#include "game/flow/GameController.h"
#include "game/flow/MonstersName.h"
#include "game/flow/SceneController.h"
#include "game/flow/WavesController.h"
#include "game/player/AutoPlayer.h"
#include "game/player/PlayerHitController.h"
#include "game/pools/PooledBullets.h"
#include "game/pools/PooledEnemies.h"
#include "game/pools/PooledParticles.h"
#include "game/pools/PooledUI.h"
#include "game/profile/ProfileFile.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/BulletLines.h"
#include "platform/audio/Audio.h"
#include "platform/core/Storage.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/ui/Frontend.h"
#include "platform/ui/UiText.h"

#include <SDL_render.h>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <memory>
#include <vector>

// The drawing floor needs the frame's draw calls as the batch sends them. These SDL entry points
// are defined here, over the library's, so the benchmark can record them: while `gCapturing` is
// set each triangle draw and copy is recorded (and still sent). Otherwise they pass straight
// through to SDL.
namespace {

/// One recorded draw: triangles of one texture, or a 1:1 copy.
struct CapturedDraw {
    SDL_Texture* texture = nullptr;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    bool copy = false;
    SDL_Rect src{};
    SDL_Rect dst{};
    /// A copy of pixels made for this draw (a stretched or tinted copy's scratch), owned here.
    bool ownsTexture = false;
};

bool gCapturing = false;
std::vector<CapturedDraw> gCaptured;
int gCapturedCalls = 0;

template <class F> F realSdl(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

/// Records a copy as the cheapest one SDL has: 1:1 from a texture holding exactly the pixels
/// shown. Pixels the batch stretched or tinted into its scratch picture (a streaming texture)
/// are kept in a texture of their own, as if the art had been baked at that size and tint.
void captureCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect, const SDL_Rect& dst) {
    ++gCapturedCalls;
    int access = 0, w = 0, h = 0;
    Uint32 format = 0;
    SDL_QueryTexture(texture, &format, &access, &w, &h);
    const SDL_Rect src = srcrect ? *srcrect : SDL_Rect{0, 0, w, h};
    CapturedDraw d;
    d.copy = true;
    d.dst = dst;
    d.src = src;
    d.texture = texture;
    if (access == SDL_TEXTUREACCESS_STREAMING) {
        void* pixels = nullptr;
        int pitch = 0;
        SDL_Texture* own = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, src.w, src.h);
        if (own && SDL_LockTexture(texture, &src, &pixels, &pitch) == 0) {
            SDL_UpdateTexture(own, nullptr, pixels, pitch);
            SDL_UnlockTexture(texture);
            SDL_SetTextureBlendMode(own, SDL_BLENDMODE_BLEND);
            d.texture = own;
            d.src = {0, 0, src.w, src.h};
            d.ownsTexture = true;
        }
    }
    gCaptured.push_back(std::move(d));
}

} // namespace

extern "C" int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                                  int numVertices, const int* indices, int numIndices) {
    static const auto real =
        realSdl<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int)>(
            "SDL_RenderGeometry");
    if (gCapturing) {
        // Consecutive draws of one texture become one: the fewest calls that keep the picture.
        ++gCapturedCalls;
        if (gCaptured.empty() || gCaptured.back().copy || gCaptured.back().texture != texture)
            gCaptured.push_back({texture, {}, {}});
        CapturedDraw& d = gCaptured.back();
        const int base = static_cast<int>(d.vertices.size());
        d.vertices.insert(d.vertices.end(), vertices, vertices + numVertices);
        for (int i = 0; i < numIndices; ++i)
            d.indices.push_back(base + (indices ? indices[i] : i));
    }
    return real(renderer, texture, vertices, numVertices, indices, numIndices);
}

extern "C" int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
                              const SDL_Rect* dstrect) {
    static const auto real =
        realSdl<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*)>("SDL_RenderCopy");
    if (gCapturing && dstrect)
        captureCopy(renderer, texture, srcrect, *dstrect);
    return real(renderer, texture, srcrect, dstrect);
}

extern "C" int SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
                               const SDL_FRect* dstrect) {
    static const auto real =
        realSdl<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*)>("SDL_RenderCopyF");
    if (gCapturing && dstrect)
        captureCopy(renderer, texture, srcrect,
                    {static_cast<int>(dstrect->x), static_cast<int>(dstrect->y), static_cast<int>(dstrect->w),
                     static_cast<int>(dstrect->h)});
    return real(renderer, texture, srcrect, dstrect);
}

namespace {

using namespace platform;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMonsters = 40;
constexpr int kProjectiles = 30;
constexpr int kTraces = 30;
constexpr int kParticles = 300;
constexpr int kTexts = 50;

/// The final wave's monsters: the mix level 15 sends.
constexpr std::array kKinds{
    game::MonstersName::ZombieWarrior, game::MonstersName::NastyLily,   game::MonstersName::GreedyEater,
    game::MonstersName::BeaterZombie,  game::MonstersName::Cryptfreak,  game::MonstersName::Greiveling,
    game::MonstersName::FurBeast,      game::MonstersName::Witch,       game::MonstersName::SorrowFace,
    game::MonstersName::FlyingWitch,   game::MonstersName::SoulSweeper, game::MonstersName::HornedGreedyEater,
    game::MonstersName::HornFurBeast,  game::MonstersName::GhostBird,   game::MonstersName::HornedCryptfreak,
    game::MonstersName::BadPumpkin,    game::MonstersName::DarkSpectre, game::MonstersName::StinkSeeker};

void makeUnkillable(game::EnemyStats& stats);

/// Keeps the fight at its peak: every frame it tops up the crowd, the projectiles, traces, effects
/// and damage numbers the pools have taken back, and keeps the player alive.
class FinalWaveLoad : public Behaviour {
  public:
    std::vector<Ref<SceneObject>> monsters, projectiles, traces, effects, texts;
    Ref<SceneObject> boss;
    std::vector<ParticleEmitter*> emitterScratch;

    FinalWaveLoad() {
        monsters.reserve(kMonsters);
        projectiles.reserve(kProjectiles);
        traces.reserve(kTraces);
        effects.reserve(64);
        texts.reserve(kTexts);
        emitterScratch.reserve(256);
    }

    static int keepActive(std::vector<Ref<SceneObject>>& list) {
        std::erase_if(list, [](const Ref<SceneObject>& o) { return !o || !o->activeSelf(); });
        return static_cast<int>(list.size());
    }

    int particleCount() {
        keepActive(effects);
        int n = 0;
        for (const Ref<SceneObject>& o : effects) {
            emitterScratch.clear();
            o->getBehavioursInChildren(emitterScratch);
            for (const ParticleEmitter* e : emitterScratch)
                n += e->particleCount();
        }
        return n;
    }

    /// The boss and the crowd, from the level's enemy pool, never killed; one that leaves (a
    /// monster that blows itself up) is replaced by the next kind.
    void topUpMonsters() {
        if (!game::PooledEnemies::p)
            return;
        if (!boss || !boss->activeSelf())
            boss = spawnMonster(game::MonstersName::Nightmare, 9.0f);
        for (int n = keepActive(monsters); n < kMonsters; ++n) {
            const int i = m_monstersSent++;
            SceneObject* m =
                spawnMonster(kKinds[static_cast<std::size_t>(i) % kKinds.size()],
                             (i % 2 == 0 ? 1.0f : -1.0f) * (4.0f + 0.25f * static_cast<float>(i % 40)));
            if (!m)
                break;
            monsters.emplace_back(m);
        }
    }

    void update() override {
        ++m_tick;
        topUpMonsters();
        if (!m_player)
            m_player = SceneObject::findObjectOfType<game::PlayerHitController>();
        if (m_player)
            m_player->isShielded = true; // the crowd must not end the level
        auto at = [this](float spread, float y) {
            const float x =
                -spread + static_cast<float>((m_tick * 37 + m_spawned++ * 53) % 200) * spread / 100.0f;
            return Vec3{x, y, 0};
        };
        if (game::PooledBullets::p) {
            game::PooledBullets& b = *game::PooledBullets::p;
            for (int n = keepActive(projectiles); n < kProjectiles; ++n) {
                const float radians = 0.05f * static_cast<float>(n % 7);
                if (SceneObject* o = b.spawn(game::PooledBullets::NORMAL_BULLET, at(6.0f, 1.5f),
                                             Quat::euler(0, 0, radians * 57.3f), 1, radians))
                    projectiles.emplace_back(o);
                else
                    break;
            }
            for (int n = keepActive(traces); n < kTraces; ++n) {
                const Vec3 from = at(2.0f, 1.6f);
                if (SceneObject* o = b.spawn(game::PooledBullets::BULLET_LINE, from, Quat::identity(),
                                             from + Vec3{8.0f, 0.3f * static_cast<float>(n % 5), 0}))
                    traces.emplace_back(o);
                else
                    break;
            }
        }
        if (game::PooledParticles::pooled) {
            constexpr std::array kinds{game::PooledParticles::BLOOD_SPLATTER, game::PooledParticles::SMOKE,
                                       game::PooledParticles::BLOOD_SPLATTER2,
                                       game::PooledParticles::EXPLOSION};
            for (int guard = 0; guard < 8 && particleCount() < kParticles; ++guard) {
                SceneObject* o =
                    game::PooledParticles::pooled->spawn(kinds[m_spawned % kinds.size()], at(8.0f, 1.0f));
                if (!o || effects.size() == effects.capacity())
                    break;
                effects.emplace_back(o);
            }
        }
        if (game::PooledUI::s) {
            char text[16];
            for (int n = keepActive(texts); n < kTexts; ++n) {
                std::snprintf(text, sizeof text, "-%d", (m_tick * 7 + n * 13) % 1000);
                const Vec3 pos{100.0f + static_cast<float>(n % 10) * 110.0f,
                               250.0f + static_cast<float>(n / 10) * 70.0f, 0};
                if (SceneObject* o = game::PooledUI::s->spawn(game::PooledUI::HIT_TEXT, pos, text))
                    texts.emplace_back(o);
                else
                    break;
            }
        }
    }

  private:
    static SceneObject* spawnMonster(game::MonstersName kind, float x) {
        SceneObject* m =
            game::PooledEnemies::p->spawn(static_cast<int>(kind), {x, 0.5f, 0}, Quat::identity());
        if (m)
            if (auto* stats = m->getBehaviour<game::EnemyStats>())
                makeUnkillable(*stats);
        return m;
    }

    Ref<game::PlayerHitController> m_player;
    int m_monstersSent = 0;
    int m_tick = 0;
    int m_spawned = 0;
};

/// What the program builds for a headless run of Level-15, in its order.
struct LevelRun {
    platform::Audio audio{{.silent = true}};
    platform::Runtime runtime{platform::RuntimeOptions{.headless = true, .seed = 3}};
    std::unique_ptr<platform::Frontend> frontend;
    std::unique_ptr<platform::PhysicsWorld> physics;

    LevelRun() {
        game::sound::registerAll();
        game::AutoPlayer::playsEveryLevel = true;
        game::AutoPlayer::runSeed = 3;
        game::registerContent();
        // The display skips every frame by itself; the benchmarks draw the frames they measure, so
        // the warm-up costs only its simulation.
        frontend = std::make_unique<platform::Frontend>(runtime.engine(), DisplayOptions{});
        physics = std::make_unique<platform::PhysicsWorld>();
        game::applyGameCollisionMatrix(*physics);
        runtime.engine().addSystem(*physics);
        game::SceneController::firstScene = "Level-15";
        runtime.startScene(game::kStartupScene);
    }
    ~LevelRun() {
        runtime.engine().shutdown();
        game::AutoPlayer::playsEveryLevel = false;
        game::SceneController::firstScene = game::kMenuScene;
    }
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;
};

template <class T> int countActive(Scene& scene) {
    std::vector<T*> found;
    for (const auto& root : scene.roots())
        root->getBehavioursInChildren(found);
    return static_cast<int>(found.size());
}

const std::filesystem::path& dataDir() {
    static const auto dir = bench::scratchDir("nightguard-bench-level-frame");
    return dir;
}

/// Level-15 playing, with the boss, the crowd and the load keeper in it.
struct FinalWave {
    std::unique_ptr<LevelRun> run;
    Scene* scene = nullptr;
    FinalWaveLoad* load = nullptr;

    ~FinalWave() {
        run.reset();
        std::filesystem::remove_all(dataDir());
    }
};

/// Health no fight takes away; the enemy's health bar counts it as full, as it would a fresh
/// enemy's (left at the old maximum, the bar would be drawn millions of pixels long).
void makeUnkillable(game::EnemyStats& stats) {
    constexpr int kHealth = 100000000;
    if (stats.health == kHealth)
        return;
    stats.health = kHealth;
    std::vector<game::EnemyHealthBar*> bars;
    stats.object().getBehavioursInChildren(bars, true);
    for (game::EnemyHealthBar* bar : bars)
        bar->maxHealth = static_cast<float>(kHealth);
}

/// Null `wave.scene` when the level did not start.
void startFinalWave(FinalWave& wave) {
    std::filesystem::remove_all(dataDir());
    Storage::setDataDir(dataDir());
    game::loadDefaultConfigIfNeeded();
    wave.run = std::make_unique<LevelRun>();
    Runtime& runtime = wave.run->runtime;

    // The start-up scene hands over to the level; the autoplay player starts it.
    for (int i = 0; i < 3000 && !(game::GameController::s && game::WavesController::s &&
                                  game::GameController::s->state == game::GameController::State::play);
         ++i)
        runtime.frame(kFrame);
    if (!game::GameController::s || game::GameController::s->state != game::GameController::State::play ||
        !game::PooledEnemies::p)
        return;
    Scene& scene = runtime.engine().activeScene();
    wave.load = &scene.createRoot("Final Wave Load").addBehaviour<FinalWaveLoad>();

    wave.load->topUpMonsters();
    // The crowd is the whole load: the level's own spawner stops here, or the never-dying
    // monsters it keeps sending would grow the crowd (and the pools) through the measurement.
    game::WavesController::s->stopRoutine("spawn");
    // Monsters it sent before are made unkillable too.
    std::vector<game::EnemyStats*> stats;
    for (int i = 0; i < 240; ++i) {
        runtime.frame(kFrame);
        stats.clear();
        for (const auto& root : scene.roots())
            root->getBehavioursInChildren(stats);
        for (game::EnemyStats* s : stats)
            makeUnkillable(*s);
    }
    wave.scene = &scene;
}

void BM_LevelFrame(benchmark::State& state) {
    const bool rasterizes = state.range(0) != 0;
    FinalWave wave;
    startFinalWave(wave);
    if (!wave.scene) {
        state.SkipWithError("Level-15 did not start playing");
        return;
    }
    Runtime& runtime = wave.run->runtime;
    Display& display = wave.run->frontend->display();
    Scene& scene = *wave.scene;
    FinalWaveLoad* load = wave.load;
    Graphics& graphics = display.graphics();
    display.render(); // lays the view out and paints the atlas, so drawables find their art
    if (!rasterizes)
        graphics.batch().setRenderer(nullptr); // from here the batch builds and sends nothing
    // After the frame's simulation, the draw list: built into the batch that sends nothing, or
    // rendered as the display renders a frame it shows.
    auto draw = [&] {
        if (rasterizes) {
            display.render();
            return;
        }
        Batch& batch = graphics.batch();
        graphics.drawWorld(Camera::main());
        wave.run->frontend->ui().drawOverlay(batch);
        batch.flush();
    };
    // Every buffer at its size, and every pool at its peak: a monster's shot flies for up to
    // 10 s and sticks for 5 more, so 20 s of play fill the shot pools.
    for (int i = 0; i < 1200; ++i) {
        runtime.frame(kFrame);
        draw();
    }

    // What the frames held, sampled every 16th frame outside the timing.
    struct Load {
        double monsters = 0, projectiles = 0, traces = 0, particles = 0, allParticles = 0, texts = 0;
        int samples = 0;
    } held;
    // Every live particle drawn, the load's and those of every other effect in the fight
    // (shots' trails, hits, muzzle flashes).
    auto allParticles = [] {
        int n = 0;
        for (Drawable* d : Drawable::all())
            if (const auto* e = dynamic_cast<const ParticleEmitter*>(d))
                n += e->particleCount();
        return n;
    };
    auto sample = [&] {
        held.monsters += countActive<game::EnemyStats>(scene);
        held.projectiles += countActive<game::Bullet>(scene);
        held.traces += countActive<game::BulletLine>(scene);
        held.particles += load->particleCount();
        held.allParticles += allParticles();
        held.texts += FinalWaveLoad::keepActive(load->texts);
        ++held.samples;
    };

    bench::AllocTally allocs;
    std::int64_t frame = 0;
    double slowest = 0.0; // the longest frame: a hitch shows here, not in the mean
    double drawing = 0.0; // the draw list's (and with /rasterized, the drawing's) share
    for (auto _ : state) {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        bench::AllocScope scope;
        runtime.frame(kFrame);
        const auto simulated = Clock::now();
        draw();
        allocs.add(scope);
        const auto end = Clock::now();
        drawing += std::chrono::duration<double>(end - simulated).count();
        slowest = std::max(slowest, std::chrono::duration<double>(end - start).count());
        if (frame++ % 16 == 0) {
            state.PauseTiming();
            sample();
            state.ResumeTiming();
        }
    }
    allocs.report(state);
    state.counters["max_frame_ms"] = slowest * 1000.0;
    const double n = std::max(1, held.samples);
    state.counters["monsters"] = held.monsters / n;
    state.counters["projectiles"] = held.projectiles / n;
    state.counters["traces"] = held.traces / n;
    state.counters["particles"] = held.particles / n;
    state.counters["particles_all"] = held.allParticles / n;
    state.counters["draw_ms"] = drawing * 1000.0 / std::max<double>(1.0, static_cast<double>(frame));
    state.counters["texts"] = held.texts / n;
    state.counters["drawables"] = static_cast<double>(graphics.lastDrawableCount());
    if (rasterizes)
        state.counters["draw_calls"] = static_cast<double>(graphics.batch().drawCalls());
    if (game::GameController::s && game::GameController::s->state != game::GameController::State::play)
        state.SkipWithError("the level left its play state during the measurement");
    state.SetLabel(rasterizes ? "rasterized" : "built");
    if (const char* shot = std::getenv("NIGHTGUARD_BENCH_SHOT"); shot && rasterizes)
        display.saveScreenshot(shot); // to look at the measured frame
}
BENCHMARK(BM_LevelFrame)->ArgName("rasterized")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

/// The drawing floor: the draw calls of one rasterized final-wave frame, recorded, then sent
/// again each iteration to the same software renderer in the fewest calls SDL can take them in
/// (one SDL_RenderGeometry per run of triangles of one texture; each copy 1:1 from a texture
/// holding exactly its pixels, as if baked at its size and tint), after the same background
/// fill: nothing of the game runs. The same iteration also draws the game's own frame
/// (Display::render: the draw list built and rasterized) of the same state; `ratio` is the
/// game's drawing time over the floor's.
void BM_DrawFloor(benchmark::State& state) {
    FinalWave wave;
    startFinalWave(wave);
    if (!wave.scene) {
        state.SkipWithError("Level-15 did not start playing");
        return;
    }
    Runtime& runtime = wave.run->runtime;
    Graphics& graphics = wave.run->frontend->display().graphics();
    Display& display = wave.run->frontend->display();
    for (int i = 0; i < 60; ++i) {
        runtime.frame(kFrame);
        display.render();
    }
    SDL_Renderer* renderer = graphics.renderer();
    gCaptured.clear();
    gCapturedCalls = 0;
    runtime.frame(kFrame);
    gCapturing = true;
    display.render();
    SDL_RenderFlush(renderer);
    gCapturing = false;
    std::vector<CapturedDraw> draws = std::move(gCaptured);
    gCaptured.clear();
    std::size_t triangles = 0, copies = 0;
    for (const CapturedDraw& d : draws) {
        triangles += d.indices.size() / 3;
        copies += d.copy ? 1 : 0;
    }
    if (draws.empty()) {
        state.SkipWithError("the frame drew nothing");
        return;
    }
    const Camera* camera = Camera::main();
    const SDL_Color bg = toSdl(camera ? camera->backgroundColor : Color::black());
    auto floor = [&] {
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
        SDL_RenderFillRect(renderer, nullptr);
        for (const CapturedDraw& d : draws) {
            if (d.copy)
                SDL_RenderCopy(renderer, d.texture, &d.src, &d.dst);
            else
                SDL_RenderGeometry(renderer, d.texture, d.vertices.data(),
                                   static_cast<int>(d.vertices.size()), d.indices.data(),
                                   static_cast<int>(d.indices.size()));
        }
        SDL_RenderFlush(renderer);
    };
    floor(); // warm

    using Clock = std::chrono::steady_clock;
    bench::AllocTally allocs, gameAllocs;
    double gameSeconds = 0.0, floorSeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        {
            bench::AllocScope scope;
            display.render();
            SDL_RenderFlush(renderer);
            gameAllocs.add(scope);
        }
        const auto t1 = Clock::now();
        {
            bench::AllocScope scope;
            floor();
            allocs.add(scope);
        }
        const auto t2 = Clock::now();
        const double floorTime = std::chrono::duration<double>(t2 - t1).count();
        gameSeconds += std::chrono::duration<double>(t1 - t0).count();
        floorSeconds += floorTime;
        state.SetIterationTime(floorTime);
    }
    allocs.report(state);
    const double n = std::max<double>(1.0, static_cast<double>(state.iterations()));
    state.counters["game_ms"] = gameSeconds / n * 1000.0;
    state.counters["game_allocs_per_frame"] = static_cast<double>(gameAllocs.total()) / n;
    state.counters["ratio"] = floorSeconds > 0.0 ? gameSeconds / floorSeconds : 0.0;
    state.counters["draw_calls"] = static_cast<double>(draws.size());
    state.counters["copies"] = static_cast<double>(copies);
    state.counters["batch_calls"] = static_cast<double>(gCapturedCalls);
    state.counters["triangles"] = static_cast<double>(triangles);
    for (const CapturedDraw& d : draws)
        if (d.ownsTexture)
            SDL_DestroyTexture(d.texture);
}
BENCHMARK(BM_DrawFloor)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
