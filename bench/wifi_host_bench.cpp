// The Wi-Fi host under a crowd: 200 clients on loopback (from 50 addresses) ask to join the full room, a new
// connection each as the phones make, as fast as they are answered, while the two players send a heartbeat
// every 100 ms from their own addresses; against a plain cpp-httplib server that answers the same reply
// bytes to the same clients. Counters per window: correct replies per second, the crowd's "503"s and other
// failures, the players' "503"s and misses, the median exchange. The last line is the host's correct replies
// per second as a multiple of the plain server's (medians of the windows).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "src/net/NetMsgHelper.h"
#include "src/wifi/host/HostReplies.h"
#include "src/wifi/host/MyHttpServer.h"
#include "src/wifi/host/ServerHandler.h"
#include "tests/src/wifi/HostCrowd.h"
#include "tests/src/wifi/HostWire.h"

// Last: a header it pulls in defines OK, which the host's result codes use.
#include <httplib.h>

namespace {

using game::host_wire::Crowd;
using game::host_wire::Exchange;
using game::host_wire::PostEncoded;

constexpr size_t kClients = 200;
constexpr const char* kGuest = "127.0.0.3";
constexpr auto kWindow = std::chrono::seconds(3);

std::map<std::string, std::vector<double>> correctPerSecond;  // "host", "plain": one figure per window

std::string Player(const std::string& id, int index) {
    return nlohmann::json{{"user_id", id},        {"user_name", id}, {"facebook_id", "null"},
                          {"device_id", id},      {"bow", "104"},    {"arrow", "203"},
                          {"sight", "302"},       {"head", "0"},     {"player_index", std::to_string(index)},
                          {"total_coin", "1000"}, {"bet", "100"},    {"entry_id", "3"}}
        .dump();
}

std::string Code(const Exchange& exchange) {
    const nlohmann::json reply = exchange.Json();
    return reply.is_object() ? reply.value("code", "") : "";
}

// One window of the crowd and the players against the server on `port`.
void Window(benchmark::State& state, int port, const char* server) {
    std::vector<std::string> strangers;
    for (int i = 1; i <= 50; ++i) strangers.push_back("127.0.1." + std::to_string(i));
    const std::string join = "data=" + game::NetMsgHelper::EncodeBody(Player("stranger", 7), true);
    std::atomic<bool> stop{false};
    std::atomic<size_t> playerBusy{0}, playerMissed{0}, playerBeats{0};
    Crowd crowd(port, kClients, strangers, "/room/join", join,
                [](const Exchange& exchange) { return Code(exchange) == "1002"; });
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> players;
    for (int index : {1, 2}) {
        players.emplace_back([&, index] {
            const std::string beat = nlohmann::json{{"player_index", std::to_string(index)}}.dump();
            while (!stop) {
                const Exchange answer = PostEncoded(port, "/room/heartbeat", beat, index == 1 ? "" : kGuest);
                ++playerBeats;
                if (answer.Status() == 503) ++playerBusy;
                if (!answer.Answered()) ++playerMissed;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
    }
    std::this_thread::sleep_until(start + kWindow);
    stop = true;
    const Crowd::Tally tally = crowd.Stop();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (auto& player : players) player.join();
    state.SetIterationTime(seconds);
    const double rate = static_cast<double>(tally.correct) / seconds;
    correctPerSecond[server].push_back(rate);
    state.counters["correct_per_s"] = rate;
    state.counters["crowd_503"] = static_cast<double>(tally.busy);
    state.counters["crowd_other"] = static_cast<double>(tally.other);
    state.counters["player_503"] = static_cast<double>(playerBusy);
    state.counters["player_missed"] = static_cast<double>(playerMissed);
    state.counters["player_beats"] = static_cast<double>(playerBeats);
    state.counters["p50_ms"] = tally.Median();
}

// cpp-httplib listens with a backlog of 5, set when it was built: a burst past that loses its SYNs and
// connects a second or more later, which would measure the backlog, not the server. The listening socket on
// `port` is given the deepest backlog the kernel allows, as the host's own has.
void DeepenBacklog(int port) {
    for (int fd = 3; fd < 1024; ++fd) {
        int listening = 0;
        socklen_t size = sizeof listening;
        sockaddr_in address{};
        socklen_t length = sizeof address;
        if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) == 0 && listening &&
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
            address.sin_family == AF_INET && ntohs(address.sin_port) == port)
            listen(fd, SOMAXCONN);
    }
}

void BM_WifiHostCrowd(benchmark::State& state) {
    game::MyHttpServer::SetRulesFactory([] { return std::make_unique<game::WifiPvp::ServerHandler>(); });
    game::MyHttpServer& host = game::MyHttpServer::Instance();
    if (!host.Setup("127.0.0.1", 0)) return state.SkipWithError("the host cannot listen");
    const int port = host.Port();
    if (Code(PostEncoded(port, "/room/create", Player("host", 1))) != "200" ||
        Code(PostEncoded(port, "/room/join", Player("guest", 2), kGuest)) != "200")
        return state.SkipWithError("the room cannot be made");
    for (auto _ : state) Window(state, port, "host");
    host.Stop();
}

void BM_PlainServerCrowd(benchmark::State& state) {
    const engine::HttpReply fixed =
        game::MyHttpServer::Response(game::BareReply::Of(game::WifiPvp::LogicErrorCode::ROOM_FULL));
    httplib::Server server;
    server.Post(".*", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(fixed.body, fixed.contentType.c_str());
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    DeepenBacklog(port);
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (auto _ : state) Window(state, port, "plain");
    server.stop();
    serving.join();
}

BENCHMARK(BM_WifiHostCrowd)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainServerCrowd)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsole(false);  // three lines a request; the game writes them buffered, once a frame
    game::NetMsgHelper::SetKey(std::string(64, 'k') + "benchmark key, never a real one");
    std::vector<std::string> defaults = {"--benchmark_repetitions=3",
                                         "--benchmark_enable_random_interleaving=true"};
    std::vector<char*> args(argv, argv + argc);
    for (size_t i = 0; i < defaults.size(); ++i) args.insert(args.begin() + 1 + i, defaults[i].data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double host = Median(correctPerSecond["host"]);
    const double plain = Median(correctPerSecond["plain"]);
    if (host > 0 && plain > 0)
        std::printf(
            "\nWi-Fi host, correct replies per second at %zu clients: %.2fx the plain server's "
            "(%.0f against %.0f; goal >= 0.8x)\n",
            kClients, host / plain, host, plain);
    return 0;
}
