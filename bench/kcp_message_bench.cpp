// What one message costs the KCP engines, sender and receiver together: messages of 64 B and 1 KB at 0 % and
// 10 % loss with the session's settings, beside a plain copy of the same bytes; and what an Update of an idle
// engine costs. CPU per message and per MB are the counters "cpu_per_msg" and "cpu_per_MB" (seconds).
// A message's figure holds both engines, the link below (its copy and queue of every datagram) and the
// freeing of the received message; and the resends of this link's reordering and delay spread, which make
// many even at 0 % loss. At 1 KB and 10 % loss more is offered than gets through, so the sender's queue grows
// with the run and its messages are read back from memory long after they were queued.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <queue>
#include <span>
#include <utility>
#include <vector>

#include "bench/SideBySide.h"
#include "src/ar/lan/KCP.h"

namespace {

using game::KCP;

void UseSessionSettings(KCP& kcp) {
    kcp.NoDelay(1, 10, 2, 1);
    kcp.WndSize(2048, 4096);
}

// One direction of a link that costs little beside the engines: each datagram is dropped by a cheap
// generator with `loss`, else arrives 30 to 62 ms after it was sent (a round trip of 60 to 125 ms, datagrams
// overtaking each other). Buffers are reused.
class QuickLink {
public:
    QuickLink(uint64_t seed, double loss)
        : random_(seed | 1), lossBelow_(static_cast<uint32_t>(loss * 65536)) {}

    void Send(uint64_t now, std::span<const uint8_t> datagram) {
        if (Next() % 65536 < lossBelow_) return;
        size_t slot;
        if (free_.empty()) {
            slot = buffers_.size();
            buffers_.emplace_back();
        } else {
            slot = free_.back();
            free_.pop_back();
        }
        buffers_[slot].assign(datagram.begin(), datagram.end());
        inFlight_.push({now + 30 + Next() % 33, order_++, slot});
    }

    template <typename Receive>
    void Deliver(uint64_t now, Receive&& receive) {
        while (!inFlight_.empty() && inFlight_.top().due <= now) {
            const size_t slot = inFlight_.top().slot;
            inFlight_.pop();
            receive(std::span<const uint8_t>(buffers_[slot]));
            free_.push_back(slot);
        }
    }

private:
    struct Held {
        uint64_t due;
        uint64_t order;
        size_t slot;
        bool operator>(const Held& other) const {
            return due != other.due ? due > other.due : order > other.order;
        }
    };

    uint32_t Next() {  // xorshift64
        random_ ^= random_ << 13;
        random_ ^= random_ >> 7;
        random_ ^= random_ << 17;
        return static_cast<uint32_t>(random_ >> 32);
    }

    uint64_t random_;
    uint32_t lossBelow_;
    uint64_t order_ = 0;
    std::vector<std::vector<uint8_t>> buffers_;
    std::vector<size_t> free_;
    std::priority_queue<Held, std::vector<Held>, std::greater<>> inFlight_;
};

constexpr int64_t kMessagesPerMs = 8;

void ReportPerMessage(benchmark::State& state, double messages, double bytes) {
    using benchmark::Counter;
    state.counters["cpu_per_msg"] = Counter(messages, Counter::kIsRate | Counter::kInvert);
    state.counters["cpu_per_MB"] = Counter(bytes / 1e6, Counter::kIsRate | Counter::kInvert);
}

// One message sent per iteration, 8 per simulated millisecond; every millisecond the due datagrams are
// delivered, both engines updated and the receiver's messages taken. Costs are per delivered message.
void BM_KcpMessage(benchmark::State& state) {
    const auto size = static_cast<size_t>(state.range(0));
    const double loss = static_cast<double>(state.range(1)) / 100;
    uint64_t now = 0;
    QuickLink aToB(1, loss), bToA(2, loss);
    KCP a(1, [&](std::span<const uint8_t> d) { aToB.Send(now, d); });
    KCP b(1, [&](std::span<const uint8_t> d) { bToA.Send(now, d); });
    UseSessionSettings(a);
    UseSessionSettings(b);
    const std::vector<uint8_t> message(size, 0x5A);
    uint64_t delivered = 0;
    int64_t untilStep = kMessagesPerMs;
    for (auto _ : state) {
        a.Send(message);
        if (--untilStep > 0) continue;
        untilStep = kMessagesPerMs;
        ++now;
        aToB.Deliver(now, [&](std::span<const uint8_t> d) { b.Input(d); });
        bToA.Deliver(now, [&](std::span<const uint8_t> d) { a.Input(d); });
        a.Update(static_cast<uint32_t>(now));
        b.Update(static_cast<uint32_t>(now));
        while (auto m = b.Recv()) {
            benchmark::DoNotOptimize(m->data());
            ++delivered;
        }
    }
    // The first short runs that only estimate the iteration count may end before anything arrives.
    if (delivered > 0)
        ReportPerMessage(state, static_cast<double>(delivered), static_cast<double>(delivered * size));
}
BENCHMARK(BM_KcpMessage)->ArgsProduct({{64, 1024}, {0, 10}});

// The same bytes, copied once into a buffer of their own: the floor under any transport.
void BM_PlainCopy(benchmark::State& state) {
    const auto size = static_cast<size_t>(state.range(0));
    const std::vector<uint8_t> message(size, 0x5A);
    std::vector<uint8_t> copy(size);
    for (auto _ : state) {
        benchmark::DoNotOptimize(message.data());
        std::memcpy(copy.data(), message.data(), size);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    const auto messages = static_cast<double>(state.iterations());
    ReportPerMessage(state, messages, messages * static_cast<double>(size));
}
BENCHMARK(BM_PlainCopy)->Arg(64)->Arg(1024);

// An engine with nothing to send, acknowledge or tell, updated when each flush is due.
void BM_KcpIdleUpdate(benchmark::State& state) {
    KCP kcp(1, [](std::span<const uint8_t>) {});
    UseSessionSettings(kcp);
    uint32_t now = 0;
    kcp.Update(now);
    for (auto _ : state) kcp.Update(now += kcp.interval());
    benchmark::DoNotOptimize(kcp.ts_flush());
}
BENCHMARK(BM_KcpIdleUpdate);

}  // namespace

int main(int argc, char** argv) {
    using bench_support::SideBySide;
    using Comparison = SideBySide::Comparison;
    return bench_support::RunWithComparisons(
        argc, argv,
        {Comparison{"64 B message, 0 % loss", "BM_KcpMessage/64/0", "BM_PlainCopy/64", false,
                    "<= 160 ns a message, 1.2x the reference"},
         Comparison{"64 B message, 10 % loss", "BM_KcpMessage/64/10", "BM_PlainCopy/64", false,
                    "<= 499 ns a message, 1.2x the reference"},
         Comparison{"1 KB message, 0 % loss", "BM_KcpMessage/1024/0", "BM_PlainCopy/1024", false,
                    "<= 438 ns a message, 1.2x the reference"},
         Comparison{"1 KB message, 10 % loss", "BM_KcpMessage/1024/10", "BM_PlainCopy/1024", false,
                    "<= 1148 ns a message, 1.2x the reference"}},
        9, 0.2);
}
