#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

constexpr int kObjects = 10000;
constexpr int kDepth = 8;

struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    Matrix4x4 matrix;
};

// The world pose as it was computed before the cache: every read walks the whole parent chain.
Pose WalkedPose(const Transform& t) {
    const Matrix4x4 local = Matrix4x4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    const Transform* parent = t.Parent();
    if (!parent) return {t.LocalPosition(), t.LocalRotation(), t.LocalScale(), local};
    const Pose up = WalkedPose(*parent);
    return {up.matrix.MultiplyPoint3x4(t.LocalPosition()), (up.rotation * t.LocalRotation()).Normalized(),
            Vector3::Scale(up.scale, t.LocalScale()), up.matrix * local};
}

// 10,000 objects in 8 levels of 1,250, each parented to a random object of the level above.
struct Scene {
    std::vector<Transform*> all;
    std::vector<Transform*> roots;

    Scene() {
        Log::SetConsole(false);
        World::Instance().Reset();
        Random::Seed(7);
        const int perLevel = kObjects / kDepth;
        std::vector<GameObject*> above;
        for (int level = 0; level < kDepth; ++level) {
            std::vector<GameObject*> here;
            for (int i = 0; i < perLevel; ++i) {
                GameObject* parent = above.empty() ? nullptr : above[static_cast<size_t>(Random::Range(0, perLevel))];
                GameObject* o = GameObject::Create("o", parent);
                Transform& t = o->GetTransform();
                t.SetLocalPosition({Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), 1});
                t.SetLocalRotation(Quaternion::Euler(0, Random::Range(-20.0f, 20.0f), 0));
                t.SetLocalScale({1.01f, 1.01f, 1.01f});
                here.push_back(o);
                all.push_back(&t);
                if (level == 0) roots.push_back(&t);
            }
            above = std::move(here);
        }
    }
    ~Scene() { World::Instance().Reset(); }
};

// What a renderer asks of every object each frame.
void ReadAll(const Scene& scene) {
    for (const Transform* t : scene.all) {
        Vector3 p = t->Position();
        Quaternion q = t->Rotation();
        Vector3 s = t->LossyScale();
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(q);
        benchmark::DoNotOptimize(s);
    }
}

// Baseline: every object's world position, rotation and scale by walking its chain.
void BM_WorldPose_UncachedWalk(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        for (const Transform* t : scene.all) {
            Pose p = WalkedPose(*t);
            benchmark::DoNotOptimize(p);
        }
    }
    state.counters["objects"] = static_cast<double>(scene.all.size());
}
BENCHMARK(BM_WorldPose_UncachedWalk)->Unit(benchmark::kMicrosecond);

// The same reads through the cache with nothing moved since the last frame: what a renderer pays per frame.
void BM_WorldPose_Cached(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        ReadAll(scene);
    }
    state.counters["objects"] = static_cast<double>(scene.all.size());
}
BENCHMARK(BM_WorldPose_Cached)->Unit(benchmark::kMicrosecond);

// The worst case for the cache: every root moves each frame, so every object is recomputed once.
void BM_WorldPose_CachedAllRootsMoved(benchmark::State& state) {
    Scene scene;
    float x = 0;
    for (auto _ : state) {
        x += 0.001f;
        for (Transform* root : scene.roots) root->SetLocalPosition({x, 0, 0});
        ReadAll(scene);
    }
    state.counters["objects"] = static_cast<double>(scene.all.size());
}
BENCHMARK(BM_WorldPose_CachedAllRootsMoved)->Unit(benchmark::kMicrosecond);

// Prints the usual table, then the cached figures beside the uncached baseline of the same run.
class ComparingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            const double micros = run.GetAdjustedRealTime() * 1e6 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            times_[run.benchmark_name()] = micros;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto at = [&](const char* name) {
            auto it = times_.find(name);
            return it == times_.end() ? 0.0 : it->second;
        };
        const double walk = at("BM_WorldPose_UncachedWalk");
        const double cached = at("BM_WorldPose_Cached");
        const double moved = at("BM_WorldPose_CachedAllRootsMoved");
        if (walk <= 0 || cached <= 0 || moved <= 0) return;
        std::printf("\nWorld pose of %d objects, %d deep, per frame:\n", kObjects, kDepth);
        std::printf("  uncached walk (baseline) %10.1f us\n", walk);
        std::printf("  cached, nothing moved    %10.1f us  (%.1fx faster)\n", cached, walk / cached);
        std::printf("  cached, every root moved %10.1f us  (%.1fx faster)\n", moved, walk / moved);
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ComparingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
