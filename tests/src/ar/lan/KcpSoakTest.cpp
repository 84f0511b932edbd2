#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <random>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/net/UdpSocket.h"
#include "src/ar/lan/KCP.h"
#include "src/ar/lan/LocalTimer.h"
#include "src/ar/lan/SwitchQueue.h"
#include "tests/src/ar/lan/KcpLinkSim.h"
#include "tests/src/ar/lan/KcpTestSupport.h"
#include "tests/support/EngineTest.h"

namespace game {
namespace {

using kcp_testing::Bytes;
using kcp_testing::Message;

void UseSessionSettings(KCP& kcp) {
    kcp.NoDelay(1, 10, 2, 1);
    kcp.WndSize(2048, 4096);
}

// Message sizes from 1 byte to three full fragments, the edges of one, two and three fragments first.
std::vector<size_t> MessageSizes(uint32_t seed, size_t count) {
    const size_t mss = 2076;
    std::vector<size_t> sizes{1, mss - 1, mss, mss + 1, 2 * mss, 2 * mss + 1, 3 * mss};
    std::mt19937 random(seed);
    std::uniform_int_distribution<size_t> size(1, 3 * mss);
    while (sizes.size() < count) sizes.push_back(size(random));
    sizes.resize(count);
    return sizes;
}

// One direction of a soak: queues messages while fewer than `inFlight` segments wait, checks what arrives.
struct Stream {
    KCP& from;
    KCP& to;
    std::vector<size_t> sizes;
    size_t sent = 0;
    size_t received = 0;
    int32_t inFlight;

    void Feed() {
        while (sent < sizes.size() && from.WaitSnd() < inFlight) {
            ASSERT_EQ(from.Send(Message(static_cast<uint32_t>(sent), sizes[sent])), 0);
            ++sent;
        }
    }
    void Drain() {
        while (auto message = to.Recv()) {
            ASSERT_LT(received, sizes.size()) << "more messages than were sent";
            ASSERT_EQ(Bytes(message->begin(), message->end()),
                      Message(static_cast<uint32_t>(received), sizes[received]))
                << "message " << received << " damaged or out of order";
            ++received;
        }
    }
    bool Done() const { return received == sizes.size(); }
};

TEST(KcpSoakTest, TenThousandMessagesEachWayOverALossyReorderingDuplicatingLink) {
    kcp_sim::KcpPair pair(2024, {.loss = 0.1, .duplicate = 0.05, .minDelayMs = 1, .maxDelayMs = 40},
                          UseSessionSettings);
    constexpr size_t kMessages = 10000;
    Stream aToB{pair.a(), pair.b(), MessageSizes(1, kMessages), 0, 0, 256};
    Stream bToA{pair.b(), pair.a(), MessageSizes(2, kMessages), 0, 0, 256};
    for (int step = 0; step < 600'000 && !(aToB.Done() && bToA.Done()); ++step) {
        ASSERT_NO_FATAL_FAILURE(aToB.Feed());
        ASSERT_NO_FATAL_FAILURE(bToA.Feed());
        pair.Step();
        ASSERT_NO_FATAL_FAILURE(aToB.Drain());
        ASSERT_NO_FATAL_FAILURE(bToA.Drain());
    }
    EXPECT_EQ(aToB.received, kMessages);
    EXPECT_EQ(bToA.received, kMessages);
    for (int step = 0; step < 10'000 && !(pair.a().canDelete() && pair.b().canDelete()); ++step) pair.Step();
    EXPECT_TRUE(pair.a().canDelete());
    EXPECT_TRUE(pair.b().canDelete());
}

// An engine on its own loopback socket. Datagrams arrive on the socket's thread and wait in a switch queue
// for the test's thread, which alone drives the engine and sends.
class UdpPeer {
public:
    UdpPeer() : kcp_(0x5EED, [this](std::span<const uint8_t> d) { Output(d); }) { UseSessionSettings(kcp_); }

    bool Open(int relayPort) {
        relayPort_ = relayPort;
        return socket_.Open(0, "127.0.0.1") &&
               socket_.StartReceive([this](const engine::Datagram& d) { inbox_.enQueue(d.bytes); });
    }
    int Port() const { return socket_.Port(); }
    KCP& kcp() { return kcp_; }

    void Pump(uint32_t now) {
        for (const std::string& d : inbox_.switchAndGet())
            kcp_.Input(std::span(reinterpret_cast<const uint8_t*>(d.data()), d.size()));
        kcp_.Update(now);
    }

private:
    void Output(std::span<const uint8_t> d) {
        socket_.SendTo("127.0.0.1", relayPort_,
                       std::string_view(reinterpret_cast<const char*>(d.data()), d.size()));
    }

    SwitchQueue<std::string> inbox_;
    KCP kcp_;
    int relayPort_ = 0;
    engine::UdpSocket socket_;  // last: its thread ends before the queue goes
};

// Forwards between two ports, seeded: loses 10 %, sends 5 % twice, and holds 30 % back for 1 to 20 ms, so
// later datagrams overtake them.
class Relay {
public:
    explicit Relay(uint32_t seed) : random_(seed) {}

    bool Open() {
        return socket_.Open(0, "127.0.0.1") &&
               socket_.StartReceive([this](const engine::Datagram& d) { inbox_.enQueue(d); });
    }
    int Port() const { return socket_.Port(); }
    // The two ends; set before either sends.
    void Join(int portA, int portB) {
        portA_ = portA;
        portB_ = portB;
    }

    void Pump(uint64_t nowMs) {
        for (const engine::Datagram& d : inbox_.switchAndGet()) {
            if (Chance(0.1)) continue;
            const int to = d.fromPort == portA_ ? portB_ : portA_;
            const int copies = Chance(0.05) ? 2 : 1;
            for (int i = 0; i < copies; ++i) {
                if (Chance(0.3))
                    held_.push_back(
                        {nowMs + std::uniform_int_distribution<uint64_t>(1, 20)(random_), to, d.bytes});
                else
                    socket_.SendTo("127.0.0.1", to, d.bytes);
            }
        }
        for (size_t i = 0; i < held_.size();) {
            if (held_[i].due > nowMs) {
                ++i;
                continue;
            }
            socket_.SendTo("127.0.0.1", held_[i].to, held_[i].bytes);
            held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

private:
    struct Held {
        uint64_t due;
        int to;
        std::string bytes;
    };
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }

    std::mt19937 random_;
    SwitchQueue<engine::Datagram> inbox_;
    std::vector<Held> held_;
    int portA_ = 0, portB_ = 0;
    engine::UdpSocket socket_;
};

class KcpLoopbackSoakTest : public testing_support::EngineTest {};

TEST_F(KcpLoopbackSoakTest, EnginesOnTheirOwnSocketsDeliverThroughALossyRelay) {
    Relay relay(31);
    UdpPeer a, b;
    ASSERT_TRUE(relay.Open());
    ASSERT_TRUE(a.Open(relay.Port()));
    ASSERT_TRUE(b.Open(relay.Port()));
    relay.Join(a.Port(), b.Port());

    // A deletion worker's view: canDelete read from another thread while the engines run. Declared after
    // the engines, so it stops and is joined before they go, on every way out of the test.
    std::atomic<int> polls{0};
    std::jthread worker([&](std::stop_token stop) {
        while (!stop.stop_requested()) {
            polls += a.kcp().canDelete() ? 1 : 2;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });

    constexpr size_t kMessages = 10000;
    Stream aToB{a.kcp(), b.kcp(), MessageSizes(3, kMessages), 0, 0, 256};
    Stream bToA{b.kcp(), a.kcp(), MessageSizes(4, kMessages), 0, 0, 256};
    using Clock = std::chrono::steady_clock;
    const auto giveUp = Clock::now() + std::chrono::seconds(60);
    const auto allAcknowledged = [&] { return a.kcp().canDelete() && b.kcp().canDelete(); };
    while (Clock::now() < giveUp && !(aToB.Done() && bToA.Done() && allAcknowledged())) {
        const int64_t now = LocalTimer::GetTimeStamp();
        relay.Pump(static_cast<uint64_t>(now));
        ASSERT_NO_FATAL_FAILURE(aToB.Feed());
        ASSERT_NO_FATAL_FAILURE(bToA.Feed());
        a.Pump(static_cast<uint32_t>(now));
        b.Pump(static_cast<uint32_t>(now));
        ASSERT_NO_FATAL_FAILURE(aToB.Drain());
        ASSERT_NO_FATAL_FAILURE(bToA.Drain());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    worker.request_stop();
    worker.join();
    EXPECT_EQ(aToB.received, kMessages);
    EXPECT_EQ(bToA.received, kMessages);
    EXPECT_TRUE(allAcknowledged());
    EXPECT_GT(polls.load(), 0);
}

}  // namespace
}  // namespace game
