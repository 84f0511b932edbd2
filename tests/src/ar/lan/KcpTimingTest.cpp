/*
 * Checks the KCP engine's settings, its flush clock and its resend time-out without sockets or
 * real waiting. The tests pass the time to Update by hand, so a result depends on the numbers in
 * the test and not on the machine's speed. Datagrams leave through the output callback given to
 * the constructor, where a Wire keeps them or an empty lambda drops them, and replies go back in
 * through Input. Several tests walk a table of rows with a fresh engine for each row; the last one
 * runs two engines over a simulated lossy link.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "src/ar/lan/KCP.h"
#include "src/ar/lan/KcpHeader.h"
#include "tests/src/ar/lan/KcpLinkSim.h"
#include "tests/src/ar/lan/KcpTestSupport.h"

namespace game {
namespace {

using kcp_testing::Bytes;
using kcp_testing::SegmentBytes;
using kcp_testing::Wire;

// Engines and hand-made segments that talk to each other must share this number, because KCP
// refuses input for another conversation.
constexpr uint32_t kKcpTimingConv = 77;

TEST(KcpSettingsTest, NoDelayAndWndSizeSetWhatTheyAreGiven) {
    struct Row {
        const char* name;
        std::function<void(KCP&)> apply;
        // Every row lists all the settings, not just the changed ones, so a setter that disturbs a
        // neighbouring setting fails too.
        uint32_t nodelay, rx_minrto, interval;
        int32_t fastresend, nocwnd;
        uint32_t snd_wnd, rcv_wnd;
    };
    // The interval is held within 10 to 5000, so 5 and 1 become 10 and 6000 becomes 5000. The
    // first argument of NoDelay also picks the smallest time-out: 30 ms for 1, 100 ms for 0.
    const Row rows[] = {
        {"fresh", [](KCP&) {}, 0, 100, 100, 0, 0, 32, 32},
        {"NoDelay(1, 10, 2, 1)", [](KCP& k) { EXPECT_EQ(k.NoDelay(1, 10, 2, 1), 0); }, 1, 30, 10, 2, 1, 32,
         32},
        {"negative arguments keep the settings",
         [](KCP& k) {
             // Moves away from the defaults first, so that keeping an interval of 20 can be told
             // from falling back to 100.
             k.NoDelay(1, 20, 2, 1);
             k.NoDelay(-1, -1, -1, -1);
         },
         1, 30, 20, 2, 1, 32, 32},
        {"an interval below 10", [](KCP& k) { k.NoDelay(0, 5, 0, 0); }, 0, 100, 10, 0, 0, 32, 32},
        {"an interval above 5000", [](KCP& k) { k.NoDelay(-1, 6000, -1, -1); }, 0, 100, 5000, 0, 0, 32, 32},
        {"Interval(1)", [](KCP& k) { EXPECT_EQ(k.Interval(1), 0); }, 0, 100, 10, 0, 0, 32, 32},
        {"WndSize(2048, 4096)", [](KCP& k) { EXPECT_EQ(k.WndSize(2048, 4096), 0); }, 0, 100, 100, 0, 0, 2048,
         4096},
        {"WndSize(0, -1) keeps both", [](KCP& k) { k.WndSize(0, -1); }, 0, 100, 100, 0, 0, 32, 32},
        {"WndSize(-1, 64)", [](KCP& k) { k.WndSize(-1, 64); }, 0, 100, 100, 0, 0, 32, 64},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        KCP kcp(kKcpTimingConv, [](std::span<const uint8_t>) {});
        row.apply(kcp);
        EXPECT_EQ(kcp.nodelay(), row.nodelay);
        EXPECT_EQ(kcp.rx_minrto(), row.rx_minrto);
        EXPECT_EQ(kcp.interval(), row.interval);
        EXPECT_EQ(kcp.fastresend(), row.fastresend);
        EXPECT_EQ(kcp.nocwnd(), row.nocwnd);
        EXPECT_EQ(kcp.snd_wnd(), row.snd_wnd);
        EXPECT_EQ(kcp.rcv_wnd(), row.rcv_wnd);
    }
}

TEST(KcpSettingsTest, TheOutputBufferHoldsThreeDatagrams) {
    kcp_testing::CountingResource memory;
    KCP kcp(
        kKcpTimingConv, [](std::span<const uint8_t>) {}, &memory);
    EXPECT_EQ(kcp.mtu(), 2100u);
    // The segment header takes 24 bytes of each datagram: 2100 - 24 = 2076.
    EXPECT_EQ(kcp.mss(), 2076u);
    EXPECT_EQ(kcp.bufferSize(), (2100u + 24) * 3);
    EXPECT_LT(memory.bytes, 16u * 1024) << "everything a fresh engine allocates";
    // A refused mtu returns -1 and must leave the old one in force; an accepted one changes the
    // mss and the buffer with it, here to (1400 + 24) * 3 = 4272 bytes.
    EXPECT_EQ(kcp.SetMtu(49), -1);
    EXPECT_EQ(kcp.mtu(), 2100u);
    EXPECT_EQ(kcp.SetMtu(1400), 0);
    EXPECT_EQ(kcp.mss(), 1376u);
    EXPECT_EQ(kcp.bufferSize(), (1400u + 24) * 3);
}

// A segment queued before the mtu shrank still goes out whole, alone in its datagram.
TEST(KcpSettingsTest, ASegmentLargerThanANewMtuGoesOutAlone) {
    Wire wire;
    KCP kcp(kKcpTimingConv, wire.Output());
    // The last argument turns the congestion window off. With it on, the first flush could hold
    // segments back and the datagram count below would not be 3.
    kcp.NoDelay(0, 10, 0, 1);
    ASSERT_EQ(kcp.Send(Bytes(2076, 9)), 0);
    ASSERT_EQ(kcp.SetMtu(100), 0);
    // The mss is now 100 - 24 = 76, so these 150 bytes split into 76 and 74 and leave as datagrams
    // of 100 and 98 bytes.
    ASSERT_EQ(kcp.Send(Bytes(150, 8)), 0);
    kcp.Update(0);
    ASSERT_EQ(wire.datagrams.size(), 3u);
    EXPECT_EQ(wire.datagrams[0].size(), 2100u);
    EXPECT_EQ(wire.datagrams[1].size(), 100u);
    EXPECT_EQ(wire.datagrams[2].size(), 24u + 74);
}

// With interval 10. Before the last Update a segment arrives, so whether that Update flushed shows as its
// acknowledgement going out.
TEST(KcpClockTest, UpdateFlushesOnItsRhythmAndRestartsItAfterAJump) {
    struct Row {
        const char* name;
        std::vector<uint32_t> updates;
        uint32_t ts_flush;
        bool flushed;
    };
    // After Update(1000) the next flush is due at 1010, and the jumps are measured from there.
    // 11010 is 10000 ahead and restarts the rhythm at 11020, while going back restarts it only
    // beyond 10000. The sums are modulo 2^32: 0xFFFFFFFA + 10 is 4, so an Update at 4 is exactly
    // due.
    const Row rows[] = {
        {"the first update", {150}, 160, true},
        {"due", {1000, 1010}, 1020, true},
        {"not due", {1000, 1005}, 1010, false},
        {"fallen behind", {1000, 1500}, 1510, true},
        {"10000 ms ahead", {1000, 11010}, 11020, true},
        {"9999 ms back", {1000, 1010u - 9999}, 1010, false},
        {"10000 ms back", {1000, 1010u - 10000}, 1010, false},
        {"10001 ms back", {1000, 1010u - 10001}, 1010u - 10001 + 10, true},
        {"across the wrap", {0xFFFFFFFA, 4}, 14, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Wire wire;
        KCP kcp(kKcpTimingConv, wire.Output());
        kcp.NoDelay(1, 10, 2, 1);
        EXPECT_FALSE(kcp.updated());
        // Runs all updates but the last; a row with a single time skips this loop, which makes its
        // last Update the engine's first.
        for (size_t i = 0; i + 1 < row.updates.size(); ++i) kcp.Update(row.updates[i]);
        // Drops whatever the earlier updates sent, so that a datagram found below can come only
        // from the last one.
        wire.datagrams.clear();
        kcp.Input(SegmentBytes(kcp_testing::Push(kKcpTimingConv, 0), Bytes{1}));
        kcp.Update(row.updates.back());
        EXPECT_TRUE(kcp.updated());
        EXPECT_EQ(kcp.ts_flush(), row.ts_flush);
        EXPECT_EQ(!wire.datagrams.empty(), row.flushed);
    }
}

TEST(KcpClockTest, CheckSaysWhenUpdateIsNextDue) {
    KCP fresh(kKcpTimingConv, [](std::span<const uint8_t>) {});
    EXPECT_EQ(fresh.Check(500), 500u) << "never updated";

    KCP idle(kKcpTimingConv, [](std::span<const uint8_t>) {});
    idle.NoDelay(1, 10, 2, 1);
    // The first Update flushes at once and sets the next flush to 1000 + 10.
    idle.Update(1000);
    EXPECT_EQ(idle.Check(1000), 1010u);
    EXPECT_EQ(idle.Check(1004), 1010u);
    EXPECT_EQ(idle.Check(1010), 1010u) << "due now";
    EXPECT_EQ(idle.Check(1500), 1500u) << "overdue";
    // The argument wraps below zero, which puts the flush at 1010 more than 10000 ms ahead of it,
    // so the engine does not wait for it.
    EXPECT_EQ(idle.Check(1000 - 10001), 1000u - 10001) << "a clock jump is due at once";

    // A resend due before the next flush: interval 5000, the segment's time-out 200 ms.
    KCP sending(kKcpTimingConv, [](std::span<const uint8_t>) {});
    // With an interval of 5000 the next flush is at 6000, so an answer of 1200 can come only from
    // the segment's own deadline, 1000 + 200.
    sending.NoDelay(1, 5000, 0, 1);
    ASSERT_EQ(sending.Send(Bytes(5, 5)), 0);
    sending.Update(1000);
    EXPECT_EQ(sending.Check(1100), 1200u);
    EXPECT_EQ(sending.Check(1200), 1200u);
    EXPECT_EQ(sending.Check(1300), 1300u);
}

TEST(KcpClockTest, RoundTripSamplesSetTheResendTimeOut) {
    struct Row {
        const char* name;
        bool nodelay;
        std::vector<int32_t> samples;
        int32_t rx_srtt, rx_rttval;
        uint32_t rx_rto;
    };
    // The first sample sets srtt to itself and rttval to half of it, and the time-out is srtt + 4
    // * rttval: 100 + 200 = 300. A second sample of 50 gives rttval (3 * 50 + 50) / 4 = 50 and
    // srtt (7 * 100 + 50) / 8 = 93, hence 293. In the no-delay row 5 + 4 * 2 = 13 is raised to 30;
    // in the last row 68750 + 4 * 51562 is cut to 60000.
    const Row rows[] = {
        {"one sample", false, {100}, 100, 50, 300},
        {"a faster second sample", false, {100, 50}, 93, 50, 293},
        {"a zero sample is kept to the minimum", false, {0}, 0, 0, 100},
        {"no-delay minimum", true, {5}, 5, 2, 30},
        {"capped at 60 s", false, {50000, 50000, 200000}, 68750, 51562, 60000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        KCP kcp(kKcpTimingConv, [](std::span<const uint8_t>) {});
        // The negative arguments keep the rest, so only the no-delay flag and its smaller minimum
        // differ.
        if (row.nodelay) kcp.NoDelay(1, -1, -1, -1);
        // Larger than the longest sample, 200000, so no time stamp below wraps under zero.
        const uint32_t now = 1'000'000;
        kcp.Update(now);
        // An acknowledgement echoes the time its segment was sent, so a stamp of now - rtt reads
        // as a round trip of rtt. Nothing is in flight here; the sample alone has an effect.
        for (int32_t rtt : row.samples)
            kcp.Input(SegmentBytes(kcp_testing::Ack(kKcpTimingConv, 0, now - static_cast<uint32_t>(rtt), 0)));
        EXPECT_EQ(kcp.rx_srtt(), row.rx_srtt);
        EXPECT_EQ(kcp.rx_rttval(), row.rx_rttval);
        EXPECT_EQ(kcp.rx_rto(), row.rx_rto);
    }
    KCP future(kKcpTimingConv, [](std::span<const uint8_t>) {});
    future.Update(1000);
    future.Input(SegmentBytes(kcp_testing::Ack(kKcpTimingConv, 0, 1001, 0)));
    EXPECT_EQ(future.rx_srtt(), 0) << "a time stamp after the clock gives no sample";
    EXPECT_EQ(future.rx_rto(), 200u);
}

// Three segments go out at 0; the first is lost, the other two are acknowledged at once, each in a datagram
// of its own (one Input is one skip). Without a fast resend the first goes again at its time-out (200 ms).
TEST(KcpClockTest, ASegmentSkippedByTwoAcknowledgementsIsResentBeforeItsTimeOut) {
    struct Row {
        int32_t fastresend;
        uint32_t resentAt;
    };
    // Two acknowledgements skip the first segment twice. That satisfies thresholds 1 and 2 at the
    // next flush, at 10; a threshold of 3 is not reached and 0 switches the fast resend off, so
    // both wait until 200.
    const Row rows[] = {{1, 10}, {2, 10}, {3, 200}, {0, 200}};
    for (const Row& row : rows) {
        SCOPED_TRACE("fast resend " + std::to_string(row.fastresend));
        Wire aWire, bWire;
        KCP a(kKcpTimingConv, aWire.Output());
        KCP b(kKcpTimingConv, bWire.Output());
        a.NoDelay(1, 10, row.fastresend, 1);
        b.NoDelay(1, 10, row.fastresend, 1);
        for (uint8_t i = 0; i < 3; ++i) ASSERT_EQ(a.Send(Bytes(10, i)), 0);
        std::vector<uint32_t> firstSegmentSent;
        // Steps 1 ms at a time and runs past 200, so that a time-out resend and its
        // acknowledgement also fit in.
        for (uint32_t now = 0; now <= 300; ++now) {
            a.Update(now);
            for (const auto& s : aWire.Take()) {
                if (s.header.sn == 0 && s.header.cmd == KCP::IKCP_CMD_PUSH) {
                    firstSegmentSent.push_back(now);
                    if (firstSegmentSent.size() == 1) continue;  // lost
                }
                // Reached by every segment except the first copy of number 0, so the resent copy
                // gets through.
                b.Input(SegmentBytes(s.header, s.data));
            }
            b.Update(now);
            for (const auto& s : bWire.Take()) a.Input(SegmentBytes(s.header, s.data));
        }
        // One loss and exactly one resend; a third entry would mean a needless copy.
        ASSERT_EQ(firstSegmentSent.size(), 2u);
        EXPECT_EQ(firstSegmentSent[1], row.resentAt);
        EXPECT_EQ(a.xmit(), row.resentAt == 200 ? 1u : 0u) << "a time-out counts as a loss";
        EXPECT_TRUE(a.canDelete());
        // Segment 0 arrives last, yet the messages must still come out in the order they were
        // sent.
        std::vector<uint8_t> order;
        while (auto m = b.Recv()) order.push_back(m->front());
        EXPECT_EQ(order, (std::vector<uint8_t>{0, 1, 2}));
    }
}

TEST(KcpClockTest, AClockThatWrapsStillDelivers) {
    kcp_sim::KcpPair pair(
        5, {.loss = 0.1, .duplicate = 0.05, .minDelayMs = 5, .maxDelayMs = 30},
        [](KCP& k) {
            k.NoDelay(1, 10, 2, 1);
            k.WndSize(2048, 4096);
        },
        0xFFFFF000);
    constexpr uint32_t kMessages = 400;
    // The remainder is taken before the 1 is added, so sizes run from 1 to 5000. No message is
    // empty, and those above the mss travel in fragments.
    const auto sizeAToB = [](uint32_t i) { return 1 + i * 37 % 5000; };
    const auto sizeBToA = [](uint32_t i) { return 1 + i * 53 % 5000; };
    uint32_t sentA = 0, sentB = 0, gotA = 0, gotB = 0;
    // The step limit makes a stalled exchange end in a failed count instead of an endless loop.
    for (int step = 0; step < 30000 && (gotA < kMessages || gotB < kMessages); ++step) {
        if (step % 20 == 0 && sentA < kMessages) {
            ASSERT_EQ(pair.a().Send(kcp_testing::Message(sentA, sizeAToB(sentA))), 0);
            ++sentA;
        }
        if (step % 20 == 10 && sentB < kMessages) {
            ASSERT_EQ(pair.b().Send(kcp_testing::Message(sentB, sizeBToA(sentB))), 0);
            ++sentB;
        }
        pair.Step();
        const uint32_t clock = pair.Clock();
        // The unsigned difference stays right across the wrap, where comparing the two times
        // directly would not. It may not exceed the 10 ms interval.
        ASSERT_LE(pair.a().Check(clock) - clock, 10u);
        while (auto m = pair.b().Recv()) {
            ASSERT_EQ(Bytes(m->begin(), m->end()), kcp_testing::Message(gotB, sizeAToB(gotB)));
            ++gotB;
        }
        while (auto m = pair.a().Recv()) {
            ASSERT_EQ(Bytes(m->begin(), m->end()), kcp_testing::Message(gotA, sizeBToA(gotA)));
            ++gotA;
        }
    }
    EXPECT_EQ(gotA, kMessages);
    EXPECT_EQ(gotB, kMessages);
    // The clock starts 4096 ms before the wrap, so a value below its start shows that it passed
    // zero.
    EXPECT_LT(pair.Clock(), 0xFFFFF000u) << "the clock wrapped during the exchange";
}

}  // namespace
}  // namespace game
