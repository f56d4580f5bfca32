// One busy frame drawn offscreen: 1,500 sprites, 200 lines, 300 particles and 60 texts that
// change every frame, through the whole frame (input, UI, behaviours, drawing). The frame must
// allocate nothing once warm.
#include "bench/AllocCounter.h"
#include "game/content/art/Art.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Frontend.h"
#include "platform/ui/Outline.h"
#include "platform/ui/UiText.h"
#include "tests/support/TestRuntime.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform;

constexpr int kSprites = 1500;
constexpr int kLines = 200;
constexpr int kEmitters = 10;
constexpr int kParticlesEach = 30;
constexpr int kTexts = 60;

/// Moves lines and rewrites texts every frame, as a busy level does.
class Churn : public Behaviour {
  public:
    std::vector<LineRenderer*> lines;
    std::vector<UiText*> texts;

    void update() override {
        const float t = Time::time;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            LineRenderer& l = *lines[i];
            const float x = -16.0f + static_cast<float>(i % 40) * 0.8f;
            const float y = -8.0f + static_cast<float>(i / 40) * 3.5f;
            l.setPositionCount(4);
            for (int k = 0; k < 4; ++k)
                l.setPosition(k, {x + static_cast<float>(k) * 0.6f,
                                  y + 0.4f * std::sin(t * 5.0f + static_cast<float>(k + i)), 0});
        }
        char buffer[24];
        for (std::size_t i = 0; i < texts.size(); ++i) {
            std::snprintf(buffer, sizeof buffer, "-%d",
                          (Time::frameCount * 7 + static_cast<int>(i) * 13) % 1000);
            texts[i]->setText(buffer);
        }
    }
};

void buildScene(Churn*& churn) {
    auto camObject = std::make_unique<SceneObject>("Main Camera");
    camObject->tag = "MainCamera";
    camObject->transform().setPosition({0, 0, -10});
    camObject->addBehaviour<Camera>().orthographicSize = 10.0f;
    SceneObject::spawn(std::move(camObject));

    const char* sprites[] = {"player/head", "zombie/torso", "coin", "hellfox/head",
                             "gun/uzi",     "fx/smoke",     "chest"};
    auto world = std::make_unique<SceneObject>("World");
    for (int i = 0; i < kSprites; ++i) {
        SceneObject& o = world->createChild("Sprite");
        o.transform().setLocalPosition(
            {-17.0f + static_cast<float>(i % 50) * 0.7f, -9.0f + static_cast<float>(i / 50) * 0.6f, 0});
        auto& r = o.addBehaviour<SpriteRenderer>(sprites[i % 7]);
        r.orderInLayer = i % 20;
        if (i % 3 == 0)
            o.transform().setLocalEulerAngles({0, 180, 0});
    }
    churn = &world->addBehaviour<Churn>();
    for (int i = 0; i < kLines; ++i) {
        auto& l = world->createChild("Line").addBehaviour<LineRenderer>();
        l.startWidth = 0.15f;
        l.endWidth = 0.03f;
        l.startColor = Color::hex(0x6cf2ff);
        churn->lines.push_back(&l);
    }
    for (int i = 0; i < kEmitters; ++i) {
        SceneObject& o = world->createChild("Effect");
        o.transform().setLocalPosition({-15.0f + static_cast<float>(i) * 3.3f, 0, 0});
        auto& e = o.addBehaviour<ParticleEmitter>();
        e.maxParticles = kParticlesEach;
        e.burstCount = kParticlesEach;
        e.loop = true;
        e.duration = 0.5f;
        e.lifetimeMin = e.lifetimeMax = 100.0f; // every particle stays alive: a steady 300
        e.gravity = -2.0f;
        e.sizeStart = 0.4f;
        e.sizeEnd = 0.4f;
    }
    SceneObject::spawn(std::move(world));

    auto canvas = std::make_unique<SceneObject>("Canvas");
    canvas->addBehaviour<Canvas>();
    for (int i = 0; i < kTexts; ++i) {
        SceneObject& o = canvas->createChild("Damage");
        o.transform().setLocalPosition(
            {60.0f + static_cast<float>(i % 12) * 100.0f, 100.0f + static_cast<float>(i / 12) * 110.0f, 0});
        auto& t = o.addBehaviour<UiText>("-0", 24.0f, true);
        t.color = Color::hex(0xffd23f);
        o.addBehaviour<Outline>();
        churn->texts.push_back(&t);
    }
    SceneObject::spawn(std::move(canvas));
}

/// The game's art, registered by the first bench that needs it.
void registerArtOnce() {
    static const bool art = (game::art::registerArt(), true);
    (void)art;
}

void BM_DrawFrame(benchmark::State& state) {
    registerArtOnce();
    TestRuntime rt;
    DisplayOptions display;
    display.drawsEveryFrame = true; // this benchmark measures the drawing too
    Frontend frontend(rt.engine(), display);
    Churn* churn = nullptr;
    buildScene(churn);
    // Warm up: the atlas uploads, glyph sizes are made, every buffer reaches its size.
    rt.stepFrames(30);

    bench::AllocTally allocs;
    for (auto _ : state) {
        bench::AllocScope scope;
        rt.stepFrame();
        allocs.add(scope);
    }
    allocs.report(state);
    state.counters["drawables"] = static_cast<double>(frontend.display().graphics().lastDrawableCount());
    state.counters["draw_calls"] = static_cast<double>(frontend.display().graphics().batch().drawCalls());
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond);

/// The hitch of the first hit on an atlas page during play: its flash look made and uploaded.
/// Each iteration frees the flash pages first (outside the timing), so every one is a first hit.
void BM_FirstFlash(benchmark::State& state) {
    registerArtOnce();
    TestRuntime rt;
    DisplayOptions display;
    display.drawsEveryFrame = true;
    Frontend frontend(rt.engine(), display);
    rt.stepFrames(2); // the atlas painted and uploaded
    Graphics& graphics = frontend.display().graphics();
    const int pages = static_cast<int>(SpriteAtlas::pages().size());
    int page = 0;
    for (auto _ : state) {
        state.PauseTiming();
        graphics.releaseFlashPages();
        page = (page + 1) % std::max(1, pages);
        state.ResumeTiming();
        benchmark::DoNotOptimize(graphics.flashPage(page));
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_FirstFlash)->Unit(benchmark::kMillisecond);

/// The frame of a level's first hits, when the figures said they may flash as they were built
/// (as the hit controllers do): their pages' flash looks are made in the frame after that (the
/// level's first, counted in made_ahead_ms), so every iteration here is a first hit that finds
/// them ready. Each iteration draws one frame with every figure flashed; a frame of the normal
/// look follows outside the timing.
void BM_FirstHitFrame(benchmark::State& state) {
    registerArtOnce();
    TestRuntime rt;
    DisplayOptions display;
    display.drawsEveryFrame = true;
    Frontend frontend(rt.engine(), display);
    auto cam = std::make_unique<SceneObject>("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().setPosition({0, 0, -10});
    cam->addBehaviour<Camera>().orthographicSize = 10.0f;
    SceneObject::spawn(std::move(cam));
    rt.stepFrames(2); // the atlas laid out, painted and uploaded
    // One figure part on every page.
    const int pages = static_cast<int>(SpriteAtlas::pages().size());
    std::vector<SpriteRenderer*> parts;
    std::vector<bool> covered(static_cast<std::size_t>(pages), false);
    for (const std::string& name : SpriteAtlas::names()) {
        const Sprite* sprite = SpriteAtlas::find(name);
        if (sprite->page < 0 || sprite->page >= pages || covered[static_cast<std::size_t>(sprite->page)])
            continue;
        covered[static_cast<std::size_t>(sprite->page)] = true;
        auto o = std::make_unique<SceneObject>(name);
        o->transform().setPosition({static_cast<float>(parts.size()) * 2.0f - 6.0f, 0, 0});
        o->transform().setLocalScale({0.1f, 0.1f, 1});
        parts.push_back(&o->addBehaviour<SpriteRenderer>(sprite));
        SpriteAtlas::mayFlash(sprite);
        SceneObject::spawn(std::move(o));
    }
    // The marks outlive a run, so only the process's first run makes the flash looks here; the
    // later ones have them from the start.
    static double aheadMs = 0.0;
    const auto before = std::chrono::steady_clock::now();
    rt.stepFrame(); // the level's first frame: the flash looks are made here
    if (aheadMs == 0.0)
        aheadMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count();
    Graphics& graphics = frontend.display().graphics();
    int ready = 0;
    for (int p = 0; p < pages; ++p)
        ready += graphics.hasFlashPage(p) ? 1 : 0;
    for (auto _ : state) {
        for (SpriteRenderer* r : parts)
            r->material = &Material::flash();
        rt.stepFrame();
        state.PauseTiming();
        for (SpriteRenderer* r : parts)
            r->material = nullptr;
        rt.stepFrame();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    state.counters["flash_pages_ready"] = ready;
    state.counters["made_ahead_ms"] = aheadMs;
}
BENCHMARK(BM_FirstHitFrame)->Unit(benchmark::kMillisecond);

} // namespace
