// The session layer against a scripted peer (an engine on its own loopback socket) through a loopback relay
// that loses 10 % each way and holds every datagram 30 to 62 ms (a round trip of 60 to 125 ms): round trips
// of echoed messages (average, maximum), echoes per second, and the runners' and wheels' CPU time per
// second, idle and under load; and how long after being scheduled 10 ms out an engine was updated.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/UdpSocket.h"
#include "src/ar/lan/KcpManager.h"
#include "src/ar/lan/LocalTimer.h"
#include "tests/src/ar/lan/KcpUdpSupport.h"

namespace {

using game::KcpManager;
using Clock = std::chrono::steady_clock;

constexpr uint32_t kOwnId = 1;
constexpr uint32_t kPeerId = 2;

// Sends every message straight back (runner thread).
class Echo : public game::IOHandler {
public:
    void onDataRead(uint32_t id, std::span<const uint8_t> data) override {
        KcpManager::getInstance().Send(id, data);
    }
};

double CpuMsOfRunners(KcpManager& layer) {
    return std::chrono::duration<double, std::milli>(layer.runnerOf(0)->cpuTime() +
                                                     layer.runnerOf(1)->cpuTime())
        .count();
}

void BM_KcpSessionEcho(benchmark::State& state) {
    kcp_testing::Relay relay(5, {.loss = 0.1, .duplicate = 0, .held = 1.0, .minHoldMs = 30, .maxHoldMs = 62});
    kcp_testing::UdpPeer peer(kPeerId);
    if (!relay.Open() || !peer.Open(relay.Port())) {
        state.SkipWithError("no loopback sockets");
        return;
    }
    const game::KcpLanConfig config = kcp_testing::LoopbackConfig(kOwnId, kPeerId, relay.Port());
    relay.Join(config.sessionPort, peer.Port());
    Echo echo;
    KcpManager& layer = KcpManager::getInstance();
    layer.init(&echo, config);

    const auto pumpFor = [&](std::chrono::milliseconds span, int32_t inFlight, std::vector<double>& rtts) {
        const auto end = Clock::now() + span;
        while (Clock::now() < end) {
            const int64_t now = game::LocalTimer::GetTimeStamp();
            relay.Pump(static_cast<uint64_t>(now));
            while (peer.kcp().WaitSnd() < inFlight) {
                std::vector<uint8_t> message(200, 0x5A);
                std::memcpy(message.data(), &now, sizeof now);
                peer.kcp().Send(message);
            }
            peer.Pump(static_cast<uint32_t>(now));
            while (auto message = peer.kcp().Recv()) {
                int64_t sentAt = 0;
                std::memcpy(&sentAt, message->data(), sizeof sentAt);
                rtts.push_back(static_cast<double>(game::LocalTimer::GetTimeStamp() - sentAt));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };

    for (auto _ : state) {
        std::vector<double> rtts;
        const double cpuBefore = CpuMsOfRunners(layer);
        pumpFor(std::chrono::seconds(3), 16, rtts);
        const double cpuLoad = (CpuMsOfRunners(layer) - cpuBefore) / 3.0;
        // Idle: the peer keeps pumping (its acknowledgements finish) but sends nothing new.
        std::vector<double> ignored;
        pumpFor(std::chrono::milliseconds(500), 0, ignored);
        const double idleBefore = CpuMsOfRunners(layer);
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const double cpuIdle = (CpuMsOfRunners(layer) - idleBefore) / 2.0;

        double sum = 0, worst = 0;
        for (double rtt : rtts) {
            sum += rtt;
            worst = std::max(worst, rtt);
        }
        state.counters["rtt_avg_ms"] = rtts.empty() ? 0 : sum / static_cast<double>(rtts.size());
        state.counters["rtt_max_ms"] = worst;
        state.counters["echoes_per_s"] = static_cast<double>(rtts.size()) / 3.0;
        state.counters["cpu_ms_per_s_load"] = cpuLoad;
        state.counters["cpu_ms_per_s_idle"] = cpuIdle;
        // Engines the wheel handed back: how late after their due time they were updated, and, for those
        // scheduled kcpInterval (10 ms) out, how long after scheduling.
        game::KcpRunner::Spread late, after;
        for (int32_t runner = 0; runner < KcpManager::threadNumber; ++runner) {
            const game::KcpRunner::UpdateTiming timing = layer.runnerOf(runner)->updateTiming();
            late.Merge(timing.late);
            after.Merge(timing.afterInterval);
        }
        const auto report = [&](const std::string& name, const game::KcpRunner::Spread& spread) {
            state.counters[name + "_min_ms"] = static_cast<double>(spread.minMs);
            state.counters[name + "_avg_ms"] =
                spread.count == 0 ? 0 : static_cast<double>(spread.sumMs) / static_cast<double>(spread.count);
            state.counters[name + "_max_ms"] = static_cast<double>(spread.maxMs);
            state.counters[name + "_n"] = static_cast<double>(spread.count);
        };
        report("update_late", late);
        report("due_10ms_updated_after", after);
    }
    layer.destroy();
}
BENCHMARK(BM_KcpSessionEcho)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
