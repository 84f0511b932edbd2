// The local game server under a crowd: many players at once, each sending the game's fetches and uploads
// one after another over loopback HTTP, with the players on a database file (or in memory).
//
// BM_ServerCrowd: requests per second and the p50/p99 answer times.
// BM_ServerKilledUnderLoad: the game_server program is killed (SIGKILL) under the same crowd, again and
// again on one database file; every upload it acknowledged must be in the file afterwards ("lost" stays 0).
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/Url.h"
#include "server/GameServer.h"
#include "server/ServerData.h"
#include "server/Sqlite.h"
#include "src/net/NetMsgHelper.h"
#include "tests/support/ChildProcess.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// A scratch folder, removed with everything in it at the end.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "server_bench.XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~ScratchDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// One player of the crowd: his own connection to the server and his login.
class Player {
public:
    Player(const std::string& host, int port, std::string device)
        : client_(host, port), device_(std::move(device)) {
        client_.set_connection_timeout(5, 0);
        client_.set_read_timeout(10, 0);
    }

    // The reply, or nullopt when none came (refused connection, time-out, undecodable body).
    std::optional<json> Ask(const std::string& path, json body) {
        if (!userId_.empty()) {
            body["user_id"] = userId_;
            body["connection_id"] = connection_;
        }
        const std::string form =
            engine::Url::EncodeForm({{"data", game::NetMsgHelper::EncodeBody(body.dump(), true)}});
        auto result = client_.Post(("/" + path).c_str(), form, "application/x-www-form-urlencoded");
        if (!result || result->status != 200) return std::nullopt;
        const std::optional<std::string> text = game::NetMsgHelper::DecodeBody(result->body, true);
        if (!text) return std::nullopt;
        json reply = json::parse(*text, nullptr, false);
        if (!reply.is_object()) return std::nullopt;
        return reply;
    }

    bool LogIn() {
        userId_.clear();
        const std::optional<json> reply = Ask("login", {{"device_id", device_}, {"country", "DE"}});
        if (!reply || reply->value("code", "") != "200") return false;
        userId_ = (*reply)["data"]["user_id"];
        connection_ = (*reply)["data"]["connection_id"];
        return true;
    }

private:
    httplib::Client client_;
    std::string device_;
    std::string userId_;
    std::string connection_;
};

// What the crowd saw.
struct Tally {
    int64_t answered = 0;  // replies with code 200
    int64_t failed = 0;    // no reply, or a refusal
    std::vector<double> millis;
};

// The round of requests a player sends again and again: the game's fetches (reads) and uploads (writes).
// `upload` gets the text that makes each upload unique.
std::optional<json> Step(Player& player, int64_t n, const std::string& upload) {
    switch (n % 6) {
        case 0:
            return player.Ask("checkpoint/info", {{"type", "0"}});
        case 1:
            return player.Ask("heartbeat", json::object());
        case 2:
            return player.Ask("email/info", json::object());
        case 3:
            return player.Ask("logger", {{"content", upload}});
        case 4:
            return player.Ask("reward/day/info", json::object());
        default:
            return player.Ask("upload/localLanguage", {{"language", n % 12 < 6 ? "EN" : "DE"}});
    }
}

// `players` logged in at once run their rounds until `stop`; each answered upload's text goes to `acked`.
void RunCrowd(std::vector<std::unique_ptr<Player>>& players, const std::atomic<bool>& stop,
              std::vector<Tally>& tallies, std::vector<std::vector<std::string>>* acked,
              const std::string& tag) {
    std::vector<std::thread> threads;
    for (size_t i = 0; i < players.size(); ++i) {
        threads.emplace_back([&, i] {
            Tally& tally = tallies[i];
            // Each player starts at another step of the round, so every kind of request is in flight at once.
            for (int64_t n = static_cast<int64_t>(i); !stop.load(std::memory_order_relaxed); ++n) {
                const std::string upload = tag + "/" + std::to_string(i) + "/" + std::to_string(n);
                const Clock::time_point start = Clock::now();
                const std::optional<json> reply = Step(*players[i], n, upload);
                const bool ok = reply && reply->value("code", "") == "200";
                if (!ok) {
                    ++tally.failed;
                    if (!reply && stop.load()) break;
                    continue;
                }
                ++tally.answered;
                tally.millis.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                if (acked && n % 6 == 3) (*acked)[i].push_back(upload);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
}

double Percentile(std::vector<double>& values, double share) {
    if (values.empty()) return 0;
    const size_t at =
        std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

std::vector<std::unique_ptr<Player>> Crowd(const std::string& host, int port, int count,
                                           const std::string& tag) {
    std::vector<std::unique_ptr<Player>> players;
    for (int i = 0; i < count; ++i)
        players.push_back(std::make_unique<Player>(host, port, tag + "-device-" + std::to_string(i)));
    return players;
}

bool LogInAll(std::vector<std::unique_ptr<Player>>& players) {
    for (auto& player : players)
        if (!player->LogIn()) return false;
    return true;
}

// range(0): players; range(1): 1 on a database file, 0 in memory.
void BM_ServerCrowd(benchmark::State& state) {
    engine::Log::SetConsole(false);
    if (!game::NetMsgHelper::LoadKey()) return state.SkipWithError("no codec key");
    std::string error;
    const std::optional<server::ServerData> data = server::ServerData::Load(error);
    if (!data) return state.SkipWithError(error.c_str());
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        ScratchDir dir;
        const std::string database =
            state.range(1) ? dir.Path() + "/players.sqlite3" : std::string(server::SqliteDatabase::kMemory);
        std::unique_ptr<server::GameServer> game =
            server::GameServer::Start(*data, {"127.0.0.1", 0, database, {}}, error);
        if (!game) return state.SkipWithError(error.c_str());
        auto players = Crowd("127.0.0.1", game->Port(), count, "crowd");
        if (!LogInAll(players)) return state.SkipWithError("a login failed");
        std::vector<Tally> tallies(players.size());
        std::atomic<bool> stop = false;
        const Clock::time_point start = Clock::now();
        std::thread timer([&] {
            std::this_thread::sleep_for(std::chrono::seconds(5));
            stop = true;
        });
        RunCrowd(players, stop, tallies, nullptr, "crowd");
        timer.join();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        Tally all;
        for (Tally& tally : tallies) {
            all.answered += tally.answered;
            all.failed += tally.failed;
            all.millis.insert(all.millis.end(), tally.millis.begin(), tally.millis.end());
        }
        state.counters["req_per_s"] = static_cast<double>(all.answered) / seconds;
        state.counters["failed"] = static_cast<double>(all.failed);
        state.counters["p50_ms"] = Percentile(all.millis, 0.5);
        state.counters["p99_ms"] = Percentile(all.millis, 0.99);
        game->Stop();
    }
}
BENCHMARK(BM_ServerCrowd)
    ->Args({200, 1})
    ->Args({200, 0})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

// range(0): players; range(1): kills. Each round starts the program on the same file, logs the crowd in,
// lets it play for 1 to 2.8 s and kills the server; the acknowledged uploads are then looked up in the file.
void BM_ServerKilledUnderLoad(benchmark::State& state) {
    engine::Log::SetConsole(false);
    if (!game::NetMsgHelper::LoadKey()) return state.SkipWithError("no codec key");
    const int count = static_cast<int>(state.range(0));
    const int kills = static_cast<int>(state.range(1));
    for (auto _ : state) {
        ScratchDir dir;
        const std::string database = dir.Path() + "/players.sqlite3";
        std::vector<std::string> acknowledged;
        int64_t answered = 0;
        for (int round = 0; round < kills; ++round) {
            testing_support::ChildProcess program;
            std::string error;
            if (!program.Start(GAME_SERVER_PROGRAM, {"--db", database, "--port", "0"}, error))
                return state.SkipWithError(error.c_str());
            constexpr const char* kListening = "listening on http://127.0.0.1:";
            if (!program.WaitFor(kListening, 20000)) return state.SkipWithError("the server did not listen");
            const std::string output = program.Output();
            const int port = std::atoi(output.c_str() + output.find(kListening) + std::strlen(kListening));
            auto players = Crowd("127.0.0.1", port, count, "kill");
            if (!LogInAll(players)) return state.SkipWithError("a login failed");
            std::vector<Tally> tallies(players.size());
            std::vector<std::vector<std::string>> acked(players.size());
            std::atomic<bool> stop = false;
            std::thread killer([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1000 + 200 * round));
                program.Stop(SIGKILL);
                stop = true;
            });
            RunCrowd(players, stop, tallies, &acked, "round" + std::to_string(round));
            killer.join();
            for (const Tally& tally : tallies) answered += tally.answered;
            for (auto& mine : acked) acknowledged.insert(acknowledged.end(), mine.begin(), mine.end());
        }
        std::set<std::string> kept;
        server::SqliteDatabase db(database);
        server::SqliteStatement rows(db, "SELECT body FROM journal WHERE path = 'logger'");
        while (rows.Step()) kept.insert(json::parse(rows.Text(0)).value("content", ""));
        int64_t lost = 0;
        for (const std::string& upload : acknowledged) lost += kept.count(upload) == 0;
        state.counters["answered"] = static_cast<double>(answered);
        state.counters["acknowledged_uploads"] = static_cast<double>(acknowledged.size());
        state.counters["lost"] = static_cast<double>(lost);
        state.counters["kills"] = kills;
        if (lost > 0) state.SkipWithError("acknowledged uploads were lost");
    }
}
BENCHMARK(BM_ServerKilledUnderLoad)->Args({200, 10})->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
