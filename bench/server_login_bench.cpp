#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "server/GameService.h"
#include "server/PlayerStore.h"
#include "server/ServerData.h"

namespace {

// Returning players logging in, with the store holding range(0) players (each made by a first login, so
// each has what a new player gets: items, levels, the welcome mail). A login's cost must not grow with the
// players: compare the rate at 50 with the rate at 20,000.
void BM_ReturningLogin(benchmark::State& state) {
    engine::Log::SetConsole(false);
    std::string error;
    static const std::optional<server::ServerData> data = server::ServerData::Load(error);
    if (!data) {
        state.SkipWithError(("server data: " + error).c_str());
        return;
    }
    const int players = static_cast<int>(state.range(0));
    std::unique_ptr<server::PlayerStore> store = server::PlayerStore::Open(server::SqliteDatabase::kMemory);
    int64_t now = 1800000000;
    server::GameService service(*store, *data, {}, [&now] { return now; });
    auto login = [&service](int player) {
        return service.Answer("login", {{"device_id", "bench-device-" + std::to_string(player)}, {"country", "DE"}});
    };
    for (int i = 0; i < players; ++i) login(i);
    int next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(login(next));
        next = (next + 7919) % players;  // a stride that visits every player, out of insertion order
        ++now;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReturningLogin)->Arg(50)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
