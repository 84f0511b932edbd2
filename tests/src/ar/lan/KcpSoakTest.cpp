#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>
#include <random>
#include <set>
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

    // Queues messages up to `upTo` in all.
    void Feed(size_t upTo = std::numeric_limits<size_t>::max()) {
        while (sent < std::min(upTo, sizes.size()) && from.WaitSnd() < inFlight) {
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

// The segments the link lost at least once, per direction.
struct LostSegments {
    std::set<uint32_t> fromA, fromB;

    kcp_sim::KcpPair::Tap Tap() {
        return [this](bool fromA_, std::span<const uint8_t> datagram, bool lost) {
            if (!lost) return;
            for (const auto& s : kcp_testing::Parse(datagram))
                if (s.header.cmd == KCP::IKCP_CMD_PUSH) (fromA_ ? fromA : fromB).insert(s.header.sn);
        };
    }
};

// The session's settings on a link that loses 10 or 30 % each way, duplicates 5 % and holds each datagram 30
// to 62 ms (a round trip of 60 to 125 ms, datagrams overtaking each other), for two kinds of traffic both
// ways: bulk (messages of up to three fragments, 256 segments queued) and the game's position frames (77 B
// at 15 Hz for a minute). Every message arrives whole and in order, delivery never pauses for long, and a
// lost segment is fast-resent no more often than the cap allows.
TEST(KcpSoakTest, EveryTrafficShapeKeepsArrivingOverALossyLinkWithoutResendStorms) {
    enum class Traffic { bulk, frames15Hz };
    struct Row {
        const char* name;
        Traffic traffic;
        double loss;
        uint32_t seed;
    };
    const Row rows[] = {
        {"bulk, 10 %", Traffic::bulk, 0.1, 1},
        {"bulk, 30 %", Traffic::bulk, 0.3, 2},
        {"15 Hz x 77 B, 10 %", Traffic::frames15Hz, 0.1, 3},
        {"15 Hz x 77 B, 30 %", Traffic::frames15Hz, 0.3, 4},
    };
    constexpr uint64_t kLongestPauseMs = 10'000;  // between two deliveries while messages are on their way
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        kcp_sim::KcpPair pair(row.seed,
                              {.loss = row.loss, .duplicate = 0.05, .minDelayMs = 30, .maxDelayMs = 62},
                              UseSessionSettings);
        LostSegments lost;
        pair.SetTap(lost.Tap());
        const bool bulk = row.traffic == Traffic::bulk;
        const size_t messages = bulk ? 2000 : 900;  // 900: a minute at 15 Hz
        const auto sizes = [&](uint32_t seed) {
            return bulk ? MessageSizes(seed, messages) : std::vector<size_t>(messages, 77);
        };
        Stream aToB{pair.a(), pair.b(), sizes(row.seed * 2), 0, 0, bulk ? 256 : 1 << 20};
        Stream bToA{pair.b(), pair.a(), sizes(row.seed * 2 + 1), 0, 0, bulk ? 256 : 1 << 20};
        uint64_t lastDelivery = 0, longestPause = 0;
        while (!(aToB.Done() && bToA.Done()) && pair.now() - lastDelivery <= kLongestPauseMs) {
            // A frame each way every 1/15 s.
            const bool frameDue = bulk || (pair.now() * 15 / 1000 != (pair.now() + 1) * 15 / 1000);
            if (frameDue) {
                ASSERT_NO_FATAL_FAILURE(aToB.Feed(bulk ? aToB.sizes.size() : aToB.sent + 1));
                ASSERT_NO_FATAL_FAILURE(bToA.Feed(bulk ? bToA.sizes.size() : bToA.sent + 1));
            }
            pair.Step();
            const size_t before = aToB.received + bToA.received;
            ASSERT_NO_FATAL_FAILURE(aToB.Drain());
            ASSERT_NO_FATAL_FAILURE(bToA.Drain());
            if (aToB.received + bToA.received > before) {
                longestPause = std::max(longestPause, pair.now() - lastDelivery);
                lastDelivery = pair.now();
            }
        }
        EXPECT_EQ(aToB.received, messages);
        EXPECT_EQ(bToA.received, messages);
        EXPECT_LE(longestPause, kLongestPauseMs);
        ASSERT_FALSE(lost.fromA.empty() || lost.fromB.empty());
        EXPECT_LE(pair.a().fast_xmit(), KCP::kFastResendLimit * lost.fromA.size());
        EXPECT_LE(pair.b().fast_xmit(), KCP::kFastResendLimit * lost.fromB.size());
    }
}

// The reader of one end takes nothing for 2 s while the other end has queued 1,000 messages of one or two
// fragments over a link that loses 10 %: the receive queue fills, the sender stops, and once the reader
// drains the queue the sender is told and carries on. A window of 4 closes again and again and carries only
// four segments a round trip; one of 128 closes once.
TEST(KcpSoakTest, ALateReaderGetsEverythingOnceItReads) {
    struct Row {
        int32_t window;
        uint64_t withinMs;  // of simulated time, the 2 s pause included
    };
    const Row rows[] = {{4, 120'000}, {128, 10'000}};
    for (const Row& row : rows) {
        SCOPED_TRACE("receive window " + std::to_string(row.window));
        kcp_sim::KcpPair pair(7, {.loss = 0.1, .duplicate = 0.05, .minDelayMs = 30, .maxDelayMs = 62},
                              [&](KCP& kcp) {
                                  kcp.NoDelay(1, 10, 2, 1);
                                  kcp.WndSize(2048, row.window);
                              });
        std::vector<size_t> sizes = MessageSizes(11, 1000);
        for (size_t& size : sizes) size = std::min<size_t>(size, 2 * 2076);
        Stream aToB{pair.a(), pair.b(), sizes, 0, 0, 1 << 20};
        ASSERT_NO_FATAL_FAILURE(aToB.Feed());
        while (!aToB.Done() && pair.now() < 600'000) {
            pair.Step();
            if (pair.now() >= 2000) {
                ASSERT_NO_FATAL_FAILURE(aToB.Drain());
            }
        }
        EXPECT_EQ(aToB.received, sizes.size());
        EXPECT_LE(pair.now(), row.withinMs);
    }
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
