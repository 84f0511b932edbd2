/*
 * Times one World step over a shared world filled with spinning objects and sleeping coroutines,
 * which is reset before and after so that runs don't mix.
 */
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

class Spinner : public Component {
public:
    void Update() override { GetTransform().Rotate(Vector3::up(), 1.0f); }
};

class Waiter : public Component {};

Routine Blink(int* counter) {
    // Never returns, so the routine stays live for the whole measurement; at 1/60 s a step, the
    // 0.05 s wait spans about three steps.
    for (;;) {
        co_await WaitSeconds{0.05f};
        ++*counter;
    }
}

// One frame over 10,000 objects with a per-frame component and 1,000 live routines.
void BM_FrameStep(benchmark::State& state) {
    Log::SetConsole(false);
    World& world = World::Instance();
    world.Reset();
    GameObject* root = GameObject::Create("root");
    int ticks = 0;
    for (int i = 0; i < 10000; ++i) {
        // Each pass makes a parent and a child, so 10,000 passes create 20,000 objects besides the
        // root.
        GameObject* o = GameObject::Create("o", GameObject::Create("g", root));
        o->AddComponent<Spinner>();
        if (i % 10 == 0) o->AddComponent<Waiter>()->StartRoutine(Blink(&ticks));
    }
    // An untimed step first, keeping the new objects' first frame out of the figures.
    world.Step(1.0f / 60);
    for (auto _ : state) world.Step(1.0f / 60);
    benchmark::DoNotOptimize(ticks);
    state.counters["objects"] = static_cast<double>(world.ObjectCount());
    state.counters["routines"] = static_cast<double>(world.Routines().LiveCount());
    // The routines point at the local ticks, so the world is reset before it goes out of scope,
    // and after the counters are read.
    world.Reset();
}
BENCHMARK(BM_FrameStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
