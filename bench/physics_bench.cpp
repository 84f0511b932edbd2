/*
 * Times single-hit and all-hits raycasts against one seeded random scene. Each benchmark builds
 * its scene before the timed loop and then casts the same stored rays in every iteration, so setup
 * stays out of the figures. The scene lives in the global World, which is reset both before it is
 * filled and when the benchmark ends, so two scenes must not exist at once.
 */
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/DiscCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// A range of 200 colliders of mixed kinds, half of them on a second layer, each under a parent (as targets
// and props are), and 10,000 rays from a shooter's stand toward random points down the range.
struct Range {
    std::vector<Vector3> origins;
    std::vector<Vector3> directions;

    Range() {
        World::Instance().Reset();
        // The fixed seed gives each benchmark run the same colliders and rays. Adding or
        // reordering draws changes the whole scene and makes older figures incomparable.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(-8, 8), y(0, 4), z(5, 60), rot(0, 360);
        for (int i = 0; i < 200; ++i) {
            GameObject* stand = GameObject::Create("stand");
            stand->GetTransform().SetPosition({x(rng), y(rng), z(rng)});
            GameObject* g = GameObject::Create("target", stand);
            g->GetTransform().SetLocalEulerAngles({rot(rng), rot(rng), 0});
            // Layer and kind are tied through i: spheres and capsules (even i) land on layer 0,
            // boxes and discs (odd i) on layer 8.
            g->SetLayer(i % 2 == 0 ? 0 : 8);
            switch (i % 4) {
                case 0:
                    g->AddComponent<SphereCollider>();
                    break;
                case 1:
                    g->AddComponent<BoxCollider>()->SetSize({1, 0.5f, 0.8f});
                    break;
                case 2:
                    g->AddComponent<CapsuleCollider>();
                    break;
                default:
                    g->AddComponent<DiscCollider>();
                    break;
            }
        }
        for (int i = 0; i < 10000; ++i) {
            Vector3 o{x(rng) * 0.1f, 1.7f, -0.4f};
            origins.push_back(o);
            // Not normalized: z runs from about 5.4 to 60.4, so a direction is never zero and its
            // length stays below 62.
            directions.push_back(Vector3{x(rng), y(rng), z(rng)} - o);
        }
    }
    ~Range() { World::Instance().Reset(); }
};

void BM_Raycast10kAgainst200(benchmark::State& state) {
    Log::SetConsole(false);
    Range range;
    // Argument 0 keeps only layer 8, which leaves the 100 boxes and discs as candidates.
    const uint32_t mask = state.range(0) ? LayerMask::kEverything : (1u << 8);
    int hits = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < range.origins.size(); ++i) {
            RaycastHit hit;
            if (Physics::Raycast(range.origins[i], range.directions[i], 100.0f, mask, hit)) ++hits;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["rays/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 10000.0, benchmark::Counter::kIsRate);
    // hits adds up over all iterations, hence the division by iterations times rays. The 10000
    // here and in rays/s must match the ray count in Range.
    state.counters["hit%"] = 100.0 * hits / (static_cast<double>(state.iterations()) * 10000.0);
}
BENCHMARK(BM_Raycast10kAgainst200)->Arg(1)->Arg(0)->ArgName("allLayers")->Unit(benchmark::kMillisecond);

void BM_RaycastAll10kAgainst200(benchmark::State& state) {
    Log::SetConsole(false);
    Range range;
    size_t hits = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < range.origins.size(); ++i) {
            hits += Physics::RaycastAll(range.origins[i], range.directions[i], 100.0f).size();
        }
    }
    // Nothing else reads hits here, so this keeps the compiler from dropping the summed results.
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_RaycastAll10kAgainst200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
