#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/FileStore.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// A frame that changes one setting in a store the size of a played game's (120 keys of the three types),
// timed on the main thread in wall time, disk waits included. writer:1 is the game: the frame queues the
// save for the writer thread. writer:0 is the baseline, the frame as it was: the save (two fsyncs) made on
// the main thread before the frame ends. Between frames the writer gets the rest of a 60 fps frame to
// finish, untimed.
void BM_SettingChangeFrame(benchmark::State& state) {
    const bool writerThread = state.range(0) == 1;
    Log::SetConsole(false);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("archery-bench-settings-" + std::to_string(std::random_device{}()));
    Application::SetPersistentDataPath(dir.string());
    FileStore::ResetForTests();
    Settings& settings = Settings::Instance();
    settings.ResetForTests();
    for (int i = 0; i < 40; ++i) {
        settings.SetInt("count" + std::to_string(i), i * 37);
        settings.SetFloat("volume" + std::to_string(i), 0.01f * static_cast<float>(i));
        settings.SetString("record" + std::to_string(i),
                           "{\"codes\":[\"a1b2c3\",\"d4e5f6\"],\"day\":" + std::to_string(i) + "}");
    }
    settings.Save();
    FileStore::SetInlineWritesForTests(!writerThread);
    World& world = World::Instance();
    world.Reset();
    int coins = 0;
    for (auto _ : state) {
        settings.SetInt("coins", ++coins);
        world.Step(1.0f / 60);
        state.PauseTiming();
        FileStore::Flush();
        state.ResumeTiming();
    }
    state.SetLabel(writerThread ? "writer thread" : "baseline: save on the main thread");
    FileStore::ResetForTests();
    world.Reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    Application::ResetForTests();
    settings.ResetForTests();
}
BENCHMARK(BM_SettingChangeFrame)
    ->ArgName("writer")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
