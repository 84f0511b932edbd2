// KCP engines over a simulated link on a virtual clock: latency of small messages under loss for three
// settings, bulk throughput, and what one engine allocates.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "src/ar/lan/KCP.h"
#include "src/ar/lan/KcpHeader.h"
#include "tests/src/ar/lan/KcpLinkSim.h"
#include "tests/src/ar/lan/KcpTestSupport.h"

namespace {

using game::KCP;

struct Settings {
    const char* name;
    std::function<void(KCP&)> apply;
};

const Settings kSettings[] = {
    {"default", [](KCP&) {}},
    {"NoDelay(0,10,0,1)", [](KCP& k) { k.NoDelay(0, 10, 0, 1); }},
    {"session: NoDelay(1,10,2,1) WndSize(2048,4096)",
     [](KCP& k) {
         k.NoDelay(1, 10, 2, 1);
         k.WndSize(2048, 4096);
     }},
};

// 10 % lost each way, one-way delays of 30 to 62 ms: a round trip between 60 and 124 ms.
constexpr kcp_sim::SimulatedLink::Shape kLossyLink{
    .loss = 0.1, .duplicate = 0, .minDelayMs = 30, .maxDelayMs = 62};

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A message every 20 ms for 20 simulated seconds, each echoed by the other side; its round trip is
// measured from its send time to the echo's arrival.
void BM_KcpEcho(benchmark::State& state) {
    const Settings& settings = kSettings[state.range(0)];
    state.SetLabel(settings.name);
    constexpr uint64_t kSendFor = 20'000;
    constexpr uint32_t kMessages = kSendFor / 20;
    double totalRtt = 0, maxRtt = 0, returned = 0, datagrams = 0;
    for (auto _ : state) {
        kcp_sim::KcpPair pair(7, kLossyLink, settings.apply);
        uint32_t sent = 0, back = 0;
        totalRtt = maxRtt = 0;
        while (back < kMessages && pair.now() < kSendFor + 120'000) {
            if (pair.now() % 20 == 0 && sent < kMessages) {
                uint8_t stamp[4];
                game::KcpHeader::Put32(stamp, static_cast<uint32_t>(pair.now()));
                pair.a().Send(stamp);
                ++sent;
            }
            pair.Step();
            while (auto m = pair.b().Recv()) pair.b().Send(*m);
            while (auto m = pair.a().Recv()) {
                const double rtt = static_cast<double>(pair.now() - game::KcpHeader::Get32(m->data()));
                totalRtt += rtt;
                maxRtt = std::max(maxRtt, rtt);
                ++back;
            }
        }
        returned = back;
        datagrams = static_cast<double>(pair.DatagramsSent());
    }
    state.counters["avg_rtt_ms"] = returned > 0 ? totalRtt / returned : 0;
    state.counters["max_rtt_ms"] = maxRtt;
    state.counters["echoed"] = returned;
    state.counters["datagrams"] = datagrams;
}
BENCHMARK(BM_KcpEcho)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

// 10 MB one way in messages of 32 KB, no more than 4096 segments queued at the sender. A run that delivers
// nothing for 60 simulated seconds has stalled and stops there.
void BM_KcpBulk(benchmark::State& state) {
    const Settings& settings = kSettings[state.range(0)];
    state.SetLabel(settings.name);
    constexpr size_t kTotal = 10u << 20;
    constexpr size_t kMessage = 32u << 10;
    constexpr uint64_t kStall = 60'000;
    const std::vector<uint8_t> message(kMessage, 0x42);
    double simulatedSeconds = 0, cpuSeconds = 0, delivered = 0, stalled = 0;
    for (auto _ : state) {
        kcp_sim::KcpPair pair(11, kLossyLink, settings.apply);
        size_t queued = 0, received = 0;
        uint64_t lastDelivery = 0;
        const double cpuStart = ThreadCpuSeconds();
        while (received < kTotal && pair.now() - lastDelivery < kStall) {
            while (queued < kTotal && pair.a().WaitSnd() < 4096) {
                const size_t size = std::min(kMessage, kTotal - queued);
                pair.a().Send(std::span(message.data(), size));
                queued += size;
            }
            pair.Step();
            while (auto m = pair.b().Recv()) {
                received += m->size();
                lastDelivery = pair.now();
            }
        }
        cpuSeconds = ThreadCpuSeconds() - cpuStart;
        simulatedSeconds = static_cast<double>(lastDelivery) / 1000;
        delivered = static_cast<double>(received);
        stalled = received < kTotal ? 1 : 0;
    }
    state.counters["delivered_MB"] = delivered / (1 << 20);
    state.counters["bytes_per_sim_s"] = simulatedSeconds > 0 ? delivered / simulatedSeconds : 0;
    state.counters["cpu_ms_per_MB"] = delivered > 0 ? cpuSeconds * 1000 / (delivered / (1 << 20)) : 0;
    state.counters["stalled"] = stalled;
}
BENCHMARK(BM_KcpBulk)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

// Everything a new engine with the session's settings takes from the heap (the output buffer of three
// datagrams, the queues' first blocks).
void BM_KcpEngineMemory(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) {
        kcp_testing::CountingResource memory;
        {
            KCP kcp(
                1, [](std::span<const uint8_t>) {}, &memory);
            kSettings[2].apply(kcp);
            benchmark::DoNotOptimize(kcp.bufferSize());
        }
        bytes = memory.bytes;
    }
    state.counters["bytes_per_engine"] = static_cast<double>(bytes);
}
BENCHMARK(BM_KcpEngineMemory);

}  // namespace

BENCHMARK_MAIN();
