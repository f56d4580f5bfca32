// The engine's frame with a busy level's worth of behaviours, routines and delayed calls.
#include "bench/AllocCounter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using namespace platform;

namespace {

class Busy : public Behaviour {
  public:
    float value = 0.0f;
    void update() override { value += Time::deltaTime; }
    void lateUpdate() override { value *= 0.999f; }
};

class Waiting : public Behaviour {
  public:
    int wakes = 0;
    void start() override { startRoutine(loop()); }
    Routine loop() {
        for (;;) {
            // The remainder, 0 to 6, spreads the waits from 0.25 to 0.85 s in steps of 0.1 s, or
            // six frames, so the routines do not all wake in the same frame.
            co_await wait(0.25f + static_cast<float>(trackSlot() % 7) * 0.1f);
            ++wakes;
        }
    }
};

class Delaying : public Behaviour {
  public:
    int calls = 0;
    void start() override { invoke(&Delaying::tick, 0.5f); }
    void tick() {
        ++calls;
        // Asks for the next call only from within the current one, so the calls never pile up; at
        // 60 frames a second each object ticks about every 30 frames.
        invoke(&Delaying::tick, 0.5f); // always one pending
    }
};

void BM_EngineFrame(benchmark::State& state) {
    Engine engine;
    std::vector<SceneObject*> toggled;
    for (int i = 0; i < 2000; ++i) {
        auto& o = SceneObject::spawn(std::make_unique<SceneObject>("busy"));
        o.addBehaviour<Busy>();
        if (i < 200)
            toggled.push_back(&o);
    }
    for (int i = 0; i < 500; ++i)
        SceneObject::spawn(std::make_unique<SceneObject>("waiting")).addBehaviour<Waiting>();
    for (int i = 0; i < 500; ++i)
        SceneObject::spawn(std::make_unique<SceneObject>("delaying")).addBehaviour<Delaying>();

    constexpr float kFrame = 1.0f / 60.0f;
    int frame = 0;
    // Object i is on when i + frame is even: frame 0 has object 0 on and object 1 off, and frame 1
    // swaps them. The changes come before engine.frame, so that frame already runs with them.
    auto step = [&] {
        // 200 activation changes a frame: half of the toggled objects go off, the other half on.
        for (std::size_t i = 0; i < toggled.size(); ++i)
            toggled[i]->setActive(((static_cast<int>(i) + frame) & 1) == 0);
        engine.frame(kFrame);
        ++frame;
    };
    // Two seconds of game time, longer than the longest wait of 0.85 s, so every routine and
    // delayed call has come round before counting starts.
    for (int i = 0; i < 120; ++i)
        step(); // warm the pools and vectors

    bench::AllocTally allocs;
    for (auto _ : state) {
        bench::AllocScope scope;
        step();
        allocs.add(scope);
    }
    allocs.report(state);
    state.counters["routines"] = static_cast<double>(engine.scheduler().routineCount());
    state.counters["invokes"] = static_cast<double>(engine.scheduler().invokeCount());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

} // namespace
