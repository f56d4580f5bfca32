// Spawning from the pools and handing back, as a busy fight does it every frame.
#include "bench/AllocCounter.h"
#include "game/pools/PooledBullets.h"
#include "game/pools/PooledObjects.h"
#include "game/pools/PooledParticles.h"
#include "game/pools/PooledUI.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiText.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using namespace platform;
using namespace game;

namespace {

/// Stands for a pooled object's own behaviour: resets on every activation.
class Resets : public Behaviour {
  public:
    int uses = 0;
    float life = 0.0f;
    // Counts activations and clears the life left from the previous use, so a reused object starts
    // like a new one.
    void onEnable() override {
        ++uses;
        life = 0.0f;
    }
};

// The text variant is for the UI pool, whose spawn also takes a string to show.
std::unique_ptr<SceneObject> pooledThing(bool withText) {
    auto o = std::make_unique<SceneObject>("Pooled");
    o->addBehaviour<Resets>();
    if (withText)
        o->addBehaviour<UiText>();
    return o;
}

// The spawned object carries the pool as a behaviour, so the returned reference is good only while
// that object lives.
template <class Pool> Pool& makePool(const char* name) {
    return SceneObject::spawn(std::make_unique<SceneObject>(name)).addBehaviour<Pool>();
}

void BM_PoolSpawn(benchmark::State& state) {
    Engine engine;
    // Registered before any spawn, because the pool entries below refer to these templates by
    // name.
    Resources::registerTemplate("bench/PooledThing", [] { return pooledThing(false); });
    Resources::registerTemplate("bench/PooledText", [] { return pooledThing(true); });
    auto& bullets = makePool<PooledBullets>("Pooled Bullets");
    // Each pool gets its default table, then the one entry that the step spawns from is pointed at
    // a bench template.
    bullets.bullets = PooledBullets::defaultEntries();
    bullets.bullets[PooledBullets::NORMAL_BULLET].obj = "bench/PooledThing";
    auto& particles = makePool<PooledParticles>("Pooled Particles");
    particles.particles = PooledParticles::defaultEntries();
    particles.particles[PooledParticles::BLOOD_SPLATTER].obj = "bench/PooledThing";
    auto& objects = makePool<PooledObjects>("Pooled Objects");
    objects.objs = PooledObjects::defaultEntries();
    objects.objs[PooledObjects::COIN].obj = "bench/PooledThing";
    auto& texts = makePool<PooledUI>("Pooled UI");
    texts.poolUI = PooledUI::defaultEntries();
    texts.poolUI[PooledUI::HIT_TEXT].obj = "bench/PooledText";

    constexpr int kPerKind = 125; // 500 a frame in all
    std::vector<SceneObject*> live;
    // Room for all 500 pointers, so filling the list never allocates inside the timed loop.
    live.reserve(4 * kPerKind);
    // The whole previous batch is handed back before the first spawn. With the order reversed, two
    // batches would be active at once and the pools would need 1000 objects.
    auto step = [&] {
        for (SceneObject* o : live)
            o->setActive(false); // handed back: the next spawns reuse them
        live.clear();
        for (int i = 0; i < kPerKind; ++i) {
            const Vec3 at{static_cast<float>(i) * 0.1f, 1.0f, 0.0f};
            live.push_back(bullets.spawn(PooledBullets::NORMAL_BULLET, at, Quat{}, 20, 0.5f));
            live.push_back(particles.spawn(PooledParticles::BLOOD_SPLATTER, at));
            live.push_back(objects.spawn(PooledObjects::COIN, at));
            live.push_back(texts.spawn(PooledUI::HIT_TEXT, at, "25"));
        }
        // Inside the timed step, so the figure includes one engine frame with the 500 fresh
        // objects active.
        engine.frame(1.0f / 60.0f);
    };
    for (int i = 0; i < 30; ++i)
        step(); // the lists reach their peak

    bench::AllocTally allocs;
    for (auto _ : state) {
        bench::AllocScope scope;
        step();
        allocs.add(scope);
    }
    allocs.report(state);
    // Read once after the run. A total that rises with the number of iterations would show that
    // spawns are not reusing objects.
    state.counters["pooled_objects"] = static_cast<double>(
        bullets.bullets[PooledBullets::NORMAL_BULLET].list.size() +
        particles.particles[PooledParticles::BLOOD_SPLATTER].list.size() +
        objects.objs[PooledObjects::COIN].list.size() + texts.poolUI[PooledUI::HIT_TEXT].list.size());
}
BENCHMARK(BM_PoolSpawn)->Unit(benchmark::kMicrosecond);

} // namespace
