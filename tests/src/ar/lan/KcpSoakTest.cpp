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
#include "tests/src/ar/lan/KcpUdpSupport.h"
#include "tests/support/EngineTest.h"

namespace game {
namespace {

using kcp_testing::Bytes;
using kcp_testing::Message;
using kcp_testing::Relay;
using kcp_testing::UdpPeer;
using kcp_testing::UseSessionSettings;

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
