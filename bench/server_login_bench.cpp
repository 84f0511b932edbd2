#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "SideBySide.h"
#include "engine/core/Log.h"
#include "server/GameService.h"
#include "server/PlayerStore.h"
#include "server/ServerData.h"

namespace {

// A store of `players` players, each made by a first login (so each has what a new player gets: items,
// levels, the welcome mail), with the service that answers them. Made once per size: the repetitions of a
// size share it, as returning logins change no more than the players' own rows.
struct Crowd {
    std::unique_ptr<server::PlayerStore> store;
    int64_t now = 1800000000;
    std::unique_ptr<server::GameService> service;
    int next = 0;

    std::string Login(int player) {
        return service->Answer("login",
                               {{"device_id", "bench-device-" + std::to_string(player)}, {"country", "DE"}});
    }
};

Crowd& CrowdOf(const server::ServerData& data, int players) {
    static std::map<int, std::unique_ptr<Crowd>> crowds;
    std::unique_ptr<Crowd>& crowd = crowds[players];
    if (!crowd) {
        crowd = std::make_unique<Crowd>();
        crowd->store = server::PlayerStore::Open(server::SqliteDatabase::kMemory);
        crowd->service = std::make_unique<server::GameService>(*crowd->store, data, server::ServiceOptions{},
                                                               [c = crowd.get()] { return c->now; });
        for (int i = 0; i < players; ++i) crowd->Login(i);
    }
    return *crowd;
}

// Returning players logging in, with the store holding range(0) players. A login's cost must not grow with
// the players: compare the rate at 50 with the rate at 20,000.
void BM_ReturningLogin(benchmark::State& state) {
    engine::Log::SetConsole(false);
    std::string error;
    static const std::optional<server::ServerData> data = server::ServerData::Load(error);
    if (!data) {
        state.SkipWithError(("server data: " + error).c_str());
        return;
    }
    const int players = static_cast<int>(state.range(0));
    Crowd& crowd = CrowdOf(*data, players);
    for (auto _ : state) {
        benchmark::DoNotOptimize(crowd.Login(crowd.next));
        // A stride that visits every player, out of insertion order.
        crowd.next = (crowd.next + 7919) % players;
        ++crowd.now;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReturningLogin)->Arg(50)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    using Comparison = bench_support::SideBySide::Comparison;
    return bench_support::RunWithComparisons(
        argc, argv,
        {Comparison{"returning login, 20,000 players beside 50", "BM_ReturningLogin/20000",
                    "BM_ReturningLogin/50", true, ">= 0.90x"}},
        15, 0.5);
}
