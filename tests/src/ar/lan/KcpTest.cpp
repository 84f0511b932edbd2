/*
 * Drives the KCP engine without sockets or a real clock: the tests build segments by hand or wire
 * two engines together, and pass the time to Update as a plain number. Input feeds an engine,
 * Update flushes what it owes into a Wire, and Recv or the counters show what it made of it. Since
 * output leaves at Update, a check on the wire follows a flush, and a test that counts resends
 * empties the wire between flushes. Sizes throughout follow from an mtu of 2100 bytes and a
 * 24-byte header, which leaves 2076 bytes of data per segment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "src/ar/lan/KCP.h"
#include "src/ar/lan/KcpHeader.h"
#include "tests/src/ar/lan/KcpTestSupport.h"
#include "tests/src/ar/lan/KcpUdpSupport.h"

namespace game {
namespace {

using kcp_testing::Ack;
using kcp_testing::Bytes;
using kcp_testing::Concat;
using kcp_testing::Push;
using kcp_testing::SegmentBytes;
using kcp_testing::Wire;

// Both ends of a conversation must use the same value: Input answers -1 to a segment that carries
// another one, as the row with kConv + 1 shows.
constexpr uint32_t kConv = 0x0A0B0C0D;

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

using kcp_testing::UseSessionSettings;

// Two engines wired directly, every datagram delivered at once; the receiver's segments are recorded.
struct DirectPair {
    // The wires stand before the engines because members are built in order and each engine takes
    // its wire's output when it is constructed; they are also destroyed after the engines.
    Wire aWire, bWire;
    KCP a{kConv, aWire.Output()};
    KCP b{kConv, bWire.Output()};
    std::vector<kcp_testing::WireSegment> fromB;  // since the test last cleared it
    size_t windowSizesFromB = 0;                  // WINS segments, ever

    // One call is a whole round trip at one instant: what a flushes reaches b before b flushes, so
    // b's acknowledgements are back in a at the same `now`. What a wants to send in reply waits
    // for the next call. Take empties bWire, so it has to come after the loop that feeds a.
    void Exchange(uint32_t now) {
        a.Update(now);
        for (const Bytes& d : aWire.datagrams) b.Input(d);
        aWire.datagrams.clear();
        b.Update(now);
        for (const Bytes& d : bWire.datagrams) a.Input(d);
        for (auto& s : bWire.Take()) {
            windowSizesFromB += s.header.cmd == KCP::IKCP_CMD_WINS;
            fromB.push_back(std::move(s));
        }
    }
};

TEST(KcpWireTest, HeaderIsTheFieldsInOrderHighByteFirst) {
    // The values make each place visible: 81 is 0x51, and 4096 is 0x1000, so the two window bytes
    // read 10 00 and a swapped order would show. The fields take 4 + 1 + 1 + 2 + 4 * 4 = 24 bytes.
    const KcpHeader header{0x01020304, 81, 0, 4096, 1, 2, 3, 0};
    const Bytes expected{0x01, 0x02, 0x03, 0x04, 0x51, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x01,
                         0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00};
    Bytes written(KcpHeader::kSize);
    header.Write(written.data());
    EXPECT_EQ(written, expected);
    EXPECT_EQ(KcpHeader::Read(expected.data()), header);
}

TEST(KcpWireTest, FieldsWithTheHighBitSetReadBackUnsigned) {
    struct Row {
        const char* field;
        KcpHeader header;
    };
    // Each row sets one field and leaves the others at their defaults, so a sign extended into a
    // neighbouring byte breaks the comparison as well as a wrong value in the field itself.
    const Row rows[] = {
        {"sn", {.sn = 0xFFFFFFFF}},   {"conv", {.conv = 0x80000000}}, {"ts", {.ts = 0xFFFFFFFE}},
        {"una", {.una = 0x80000001}}, {"len", {.len = 0xFFFFFFFF}},   {"wnd", {.wnd = 0xFFFF}},
        {"frg", {.frg = 0xFF}},       {"cmd", {.cmd = 0xFE}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.field);
        Bytes bytes(KcpHeader::kSize);
        row.header.Write(bytes.data());
        EXPECT_EQ(KcpHeader::Read(bytes.data()), row.header);
    }
    Bytes bytes(KcpHeader::kSize);
    KcpHeader{.sn = 0xFFFFFFFF}.Write(bytes.data());
    // sn starts at byte 12, after conv (4), cmd (1), frg (1), wnd (2) and ts (4).
    EXPECT_EQ(KcpHeader::Get32(bytes.data() + 12), 0xFFFFFFFFu);
    EXPECT_EQ(Bytes(bytes.begin() + 12, bytes.begin() + 16), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
}

// Acknowledgements and data share datagrams: each holds at most mtu bytes and ends only where the next
// piece would not fit.
TEST(KcpWireTest, DatagramsArePackedUpToTheMtu) {
    Wire wire;
    KCP kcp(kConv, wire.Output());
    UseSessionSettings(kcp);
    // The pushes carry no data; they are here to make the engine owe 100 acknowledgements, which
    // the flush writes ahead of its own data.
    for (uint32_t sn = 0; sn < 100; ++sn) ASSERT_EQ(kcp.Input(SegmentBytes(Push(kConv, sn))), 0);
    // With headers the pieces come to 2100, 124, 2024, 25, 2100, 1524, 724 and 2074 bytes. The 13
    // acknowledgements left over from the first datagram (312 bytes) cannot share with the
    // 2100-byte piece, 124 + 2024 is too much, but 2024 + 25 = 2049 fits in one datagram.
    const size_t sizes[] = {2076, 100, 2000, 1, 2076, 1500, 700, 2050};
    for (size_t size : sizes) ASSERT_EQ(kcp.Send(Bytes(size, 0x5A)), 0);
    kcp.Update(1000);

    ASSERT_GE(wire.datagrams.size(), 2u);
    EXPECT_EQ(wire.datagrams[0].size(), 87u * 24);  // the 88th acknowledgement would make 2112 bytes
    std::set<uint32_t> acked;
    std::vector<size_t> pushed;
    for (size_t i = 0; i < wire.datagrams.size(); ++i) {
        const Bytes& datagram = wire.datagrams[i];
        EXPECT_LE(datagram.size(), 2100u) << "datagram " << i;
        const auto segments = kcp_testing::Parse(datagram);
        size_t parsed = 0;
        for (const auto& s : segments) {
            parsed += 24 + s.data.size();
            if (s.header.cmd == KCP::IKCP_CMD_ACK) {
                // insert reports false for a number already present, so together with the final
                // count of 100 this shows that each push is acknowledged exactly once.
                EXPECT_TRUE(acked.insert(s.header.sn).second);
            }
            if (s.header.cmd == KCP::IKCP_CMD_PUSH) pushed.push_back(s.data.size());
        }
        // Headers and data must add up to the datagram's size: a segment split over two datagrams
        // or stray bytes at the end would leave a difference.
        EXPECT_EQ(parsed, datagram.size()) << "datagram " << i << " holds whole segments only";
        if (i + 1 < wire.datagrams.size()) {
            const auto next = kcp_testing::Parse(wire.datagrams[i + 1]);
            ASSERT_FALSE(next.empty());
            // Packing is greedy and keeps the order, so it is enough to look at the first piece of
            // the following datagram; a smaller piece further back may well have fitted.
            EXPECT_GT(datagram.size() + 24 + next.front().data.size(), 2100u)
                << "the first piece of datagram " << i + 1 << " would have fitted into datagram " << i;
        }
    }
    EXPECT_EQ(acked.size(), 100u);
    EXPECT_EQ(pushed, std::vector<size_t>(std::begin(sizes), std::end(sizes)));
}

TEST(KcpSendTest, MessagesAreCutIntoSegmentsOfMss) {
    struct Row {
        size_t size;
        int32_t result;
        size_t segments;
        size_t lastLength;
    };
    // The limits are tried on both sides: 2076 bytes fill one segment and 2077 need a second one
    // of 1 byte; 529380 is 255 * 2076, and one byte more would need 256 fragments. The window of
    // 256 would hold those, so the -2 comes from the limit of 255 fragments.
    const Row rows[] = {
        {0, -1, 0, 0},   {1, 0, 1, 1},           {2075, 0, 1, 2075},     {2076, 0, 1, 2076},
        {2077, 0, 2, 1}, {2 * 2076, 0, 2, 2076}, {529380, 0, 255, 2076}, {529381, -2, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("message of " + std::to_string(row.size) + " bytes");
        Wire wire;
        KCP kcp(kConv, wire.Output());
        // The last argument turns the congestion window off; otherwise it would hold fragments
        // back and a single Update could not put the whole message on the wire.
        kcp.NoDelay(0, 10, 0, 1);
        kcp.WndSize(256, 256);
        // The peer's window, told by a window-size segment: room for every fragment at once.
        ASSERT_EQ(kcp.Input(SegmentBytes(KcpHeader{.conv = kConv, .cmd = KCP::IKCP_CMD_WINS, .wnd = 256})),
                  0);
        const Bytes message = kcp_testing::Message(3, row.size);
        EXPECT_EQ(kcp.Send(message), row.result);
        // A refused message must leave nothing behind: WaitSnd stays 0 for the rows with -1 and
        // -2, so no part of it is sent later.
        EXPECT_EQ(kcp.WaitSnd(), static_cast<int32_t>(row.segments));
        kcp.Update(0);

        const auto segments = wire.Segments();
        ASSERT_EQ(segments.size(), row.segments);
        Bytes joined;
        for (size_t i = 0; i < segments.size(); ++i) {
            EXPECT_EQ(segments[i].header.cmd, KCP::IKCP_CMD_PUSH);
            EXPECT_EQ(segments[i].header.sn, i);
            // frg counts down to 0, which marks the last fragment: 2077 bytes give segment 0 with
            // frg 1 and 2076 bytes, then segment 1 with frg 0 and 1 byte.
            EXPECT_EQ(segments[i].header.frg, segments.size() - 1 - i);
            EXPECT_EQ(segments[i].data.size(), i + 1 < segments.size() ? 2076u : row.lastLength);
            joined.insert(joined.end(), segments[i].data.begin(), segments[i].data.end());
        }
        if (row.result == 0) {
            EXPECT_EQ(joined, message);
        }
    }
}

// A message is handed out only once all its fragments are in the receive queue, which holds rcv_wnd
// segments: a message of more fragments could never be delivered and is refused; one that fits arrives.
TEST(KcpSendTest, AMessageOfMoreFragmentsThanTheWindowIsRefusedAndOneThatFitsArrives) {
    struct Row {
        int32_t rcvWnd;  // both ends
        size_t fragments;
        int32_t result;
    };
    // The windows of 32 and 4 refuse one fragment more than they hold. At 4096 the window is no
    // longer what decides: 255 fragments pass and 256 are refused by the fixed limit.
    const Row rows[] = {
        {0, 32, 0}, {0, 33, -2},  // 0: the engine's own default window, 32
        {4, 4, 0},  {4, 5, -2},  {4096, 255, 0}, {4096, 256, -2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("window " + std::to_string(row.rcvWnd) + ", " + std::to_string(row.fragments) +
                     " fragments");
        DirectPair pair;
        for (KCP* kcp : {&pair.a, &pair.b}) {
            kcp->NoDelay(1, 10, 2, 1);
            // Nothing has been exchanged when Send is called, so a can judge only by its own
            // setting, not by b's. The refusal therefore protects b only while both ends use the
            // same receive window.
            kcp->WndSize(row.rcvWnd, row.rcvWnd);
        }
        const Bytes message = kcp_testing::Message(9, row.fragments * 2076);
        ASSERT_EQ(pair.a.Send(message), row.result);
        EXPECT_EQ(pair.a.WaitSnd(), row.result == 0 ? static_cast<int32_t>(row.fragments) : 0);
        std::optional<KCP::Bytes> received;
        // A long message takes several rounds: a assumes a peer window of 32 until b's first
        // answer tells it the real one, so the 255 fragments cannot all leave in the first flush.
        // For a refused message the loop runs to its end to show that nothing arrives.
        for (uint32_t now = 0; now < 1000 && !received; now += 10) {
            pair.Exchange(now);
            received = pair.b.Recv();
        }
        EXPECT_EQ(received.has_value(), row.result == 0);
        if (received) {
            EXPECT_EQ(Bytes(received->begin(), received->end()), message);
        }
    }
}

// Each bad segment stops the packet there; what the segments before it gave stays.
TEST(KcpInputTest, BadSegmentsStopThePacketAndKeepWhatCameBefore) {
    // The two good segments announce different windows, 77 and 99, so rmt_wnd tells which segment
    // was the last one taken; before the first one it is 32.
    KcpHeader first = Push(kConv, 0);
    first.wnd = 77;
    const Bytes good = SegmentBytes(first, Text("a"));
    KcpHeader second = Push(kConv, 1);
    second.wnd = 99;
    const Bytes alsoGood = SegmentBytes(second, Text("b"));
    KcpHeader longer = Push(kConv, 1);
    // The header claims 10 bytes while the rows supply 5 or 9, so the segment reaches past the end
    // of the packet.
    longer.len = 10;

    struct Row {
        const char* name;
        Bytes packet;
        int32_t result;
        uint32_t rcvNxt;
        uint32_t rmtWnd;
    };
    // A remainder shorter than a header ends the packet without an error, hence the 0 for 23
    // bytes. Commands 80 and 85 lie just outside the valid range of 81 to 84. In the rows where a
    // good segment follows the bad one, rcv_nxt staying at 1 shows that Input does not skip ahead
    // to it.
    const Row rows[] = {
        {"23 bytes", Bytes(good.begin(), good.begin() + 23), 0, 0, 32},
        {"two good segments", Concat({good, alsoGood}), 0, 2, 99},
        {"a trailing 23 bytes", Concat({good, Bytes(23, 0)}), 0, 1, 77},
        {"a foreign conv", Concat({good, SegmentBytes(Push(kConv + 1, 1)), alsoGood}), -1, 1, 77},
        {"a length past the end", Concat({good, SegmentBytes(longer, Bytes(5, 1), true)}), -2, 1, 77},
        {"a length past the end by one", Concat({good, SegmentBytes(longer, Bytes(9, 1), true)}), -2, 1, 77},
        {"command 85", Concat({good, SegmentBytes(KcpHeader{.conv = kConv, .cmd = 85}), alsoGood}), -3, 1,
         77},
        {"command 80", Concat({good, SegmentBytes(KcpHeader{.conv = kConv, .cmd = 80}), alsoGood}), -3, 1,
         77},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Wire wire;
        KCP kcp(kConv, wire.Output());
        EXPECT_EQ(kcp.Input(row.packet), row.result);
        EXPECT_EQ(kcp.rcv_nxt(), row.rcvNxt);
        EXPECT_EQ(kcp.rmt_wnd(), row.rmtWnd);
        // The acknowledgement for the good segment is still sent although Input returned an error,
        // so a caller must not take a negative result to mean that nothing was accepted.
        kcp.Update(0);
        size_t acks = 0;
        for (const auto& s : wire.Segments()) acks += s.header.cmd == KCP::IKCP_CMD_ACK;
        EXPECT_EQ(acks, row.rcvNxt) << "one acknowledgement per segment taken";
        std::string received;
        while (auto message = kcp.Recv()) received.append(message->begin(), message->end());
        EXPECT_EQ(received, std::string("ab").substr(0, row.rcvNxt));
    }
}

TEST(KcpInputTest, ReadsOnlyTheGivenRangeOfTheArray) {
    const Bytes segment = SegmentBytes(Push(kConv, 0), Text("hello"));
    // The array is 5 + 29 + 7 = 41 bytes, the segment being 24 bytes of header and 5 of data.
    // Offset 5 with length 41 ends at 46, past the array; offset 42 is already outside, even with
    // length 0.
    const Bytes array = Concat({Bytes(5, 0xEE), segment, Bytes(7, 0xEE)});
    KCP kcp(kConv, [](std::span<const uint8_t>) {});
    EXPECT_EQ(kcp.Input(array, 5, array.size()), -2) << "a range past the end of the array";
    EXPECT_EQ(kcp.Input(array, array.size() + 1, 0), -2);
    EXPECT_EQ(kcp.rcv_nxt(), 0u);
    // With 28 bytes the header fits but only 4 of its 5 data bytes do. The failed call must not
    // use up sn 0, since the same segment is accepted right after.
    EXPECT_EQ(kcp.Input(array, 5, segment.size() - 1), -2) << "the segment's data passes the range";
    EXPECT_EQ(kcp.Input(array, 5, segment.size()), 0);
    ASSERT_EQ(kcp.PeekSize(), 5);
    EXPECT_EQ(*kcp.Recv(), KCP::Bytes({'h', 'e', 'l', 'l', 'o'}));
}

TEST(KcpReceiveTest, AMessageIsHandedOutOnlyWhenAllItsFragmentsAreQueued) {
    KCP kcp(kConv, [](std::span<const uint8_t>) {});
    uint8_t buffer[64];
    // PeekSize tells two kinds of "not yet" apart: -1 when the receive queue is empty, -2 when the
    // message at its front still lacks fragments.
    EXPECT_EQ(kcp.PeekSize(), -1);
    EXPECT_EQ(kcp.PeekOneSize(), -1);
    EXPECT_FALSE(kcp.Recv());
    EXPECT_EQ(kcp.Recv(buffer), -1);

    ASSERT_EQ(kcp.Input(SegmentBytes(Push(kConv, 2, 0), Text("C"))), 0);
    EXPECT_EQ(kcp.PeekSize(), -1) << "the last fragment waits in order behind the missing ones";
    ASSERT_EQ(kcp.Input(SegmentBytes(Push(kConv, 0, 2), Text("AA"))), 0);
    EXPECT_EQ(kcp.PeekSize(), -2) << "one of three fragments queued";
    EXPECT_EQ(kcp.rcv_nxt(), 1u);
    ASSERT_EQ(kcp.Input(SegmentBytes(Push(kConv, 0, 2), Text("xx"))), 0) << "a duplicate is dropped";
    EXPECT_EQ(kcp.PeekSize(), -2);

    // A second engine is needed for the state of two fragments out of three: the first one already
    // holds segment 2, so segment 1 would complete its message at once.
    KCP two(kConv, [](std::span<const uint8_t>) {});
    two.Input(SegmentBytes(Push(kConv, 0, 2), Text("AA")));
    two.Input(SegmentBytes(Push(kConv, 1, 1), Text("BBB")));
    EXPECT_EQ(two.PeekSize(), -2) << "two of three fragments queued";
    EXPECT_FALSE(two.Recv());
    EXPECT_EQ(two.Recv(buffer), -2);
    // RecvSingle refuses too while the message is incomplete, although PeekOneSize already reports
    // the 2 bytes of its first segment.
    EXPECT_EQ(two.RecvSingle(buffer), -2);
    EXPECT_EQ(two.PeekOneSize(), 2);

    // Filling the gap also releases segment 2, which waited behind it: rcv_nxt goes from 1 to 3
    // and the size becomes 2 + 3 + 1 = 6.
    ASSERT_EQ(kcp.Input(SegmentBytes(Push(kConv, 1, 1), Text("BBB"))), 0);
    EXPECT_EQ(kcp.rcv_nxt(), 3u);
    EXPECT_EQ(kcp.PeekSize(), 6);
    EXPECT_EQ(kcp.Recv(std::span<uint8_t>(buffer, 5)), -3) << "buffer too small; the message stays";
    EXPECT_EQ(kcp.PeekSize(), 6);
    const auto message = kcp.Recv();
    ASSERT_TRUE(message);
    EXPECT_EQ(std::string(message->begin(), message->end()), "AABBBC");
    EXPECT_EQ(kcp.PeekSize(), -1);
}

TEST(KcpReceiveTest, CopyingReceivesTakeTheWholeMessageOrOneSegment) {
    KCP kcp(kConv, [](std::span<const uint8_t>) {});
    kcp.Input(
        Concat({SegmentBytes(Push(kConv, 0, 1), Text("one")), SegmentBytes(Push(kConv, 1, 0), Text("two")),
                SegmentBytes(Push(kConv, 2, 1), Text("three")), SegmentBytes(Push(kConv, 3, 0), Text("!"))}));
    uint8_t buffer[16];
    EXPECT_EQ(kcp.Recv(buffer), 6);
    EXPECT_EQ(std::string(buffer, buffer + 6), "onetwo");
    // "three" needs 5 bytes, so a buffer of 4 gives -3 and the segment stays queued for the next
    // call.
    EXPECT_EQ(kcp.RecvSingle(std::span<uint8_t>(buffer, 4)), -3);
    EXPECT_EQ(kcp.RecvSingle(buffer), 5);
    EXPECT_EQ(std::string(buffer, buffer + 5), "three");
    // Taking one segment of a message leaves the others as a shorter message: "!" with frg 0 now
    // counts as complete by itself.
    EXPECT_EQ(kcp.PeekSize(), 1) << "the rest of the message";
    EXPECT_EQ(kcp.RecvSingle(buffer), 1);
    EXPECT_EQ(kcp.RecvSingle(buffer), -1);
}

TEST(KcpReceiveTest, EmptyFragmentsJoinTheMessage) {
    const Bytes message =
        Concat({SegmentBytes(Push(kConv, 0, 2), Text("ab")), SegmentBytes(Push(kConv, 1, 1)),
                SegmentBytes(Push(kConv, 2, 0), Text("c"))});
    KCP kcp(kConv, [](std::span<const uint8_t>) {});
    ASSERT_EQ(kcp.Input(message), 0);
    const auto joined = kcp.Recv();
    ASSERT_TRUE(joined);
    EXPECT_EQ(std::string(joined->begin(), joined->end()), "abc");

    // Both forms of Recv remove the message they return, so the copying one gets an engine of its
    // own.
    KCP copying(kConv, [](std::span<const uint8_t>) {});
    ASSERT_EQ(copying.Input(message), 0);
    uint8_t buffer[8];
    ASSERT_EQ(copying.Recv(buffer), 3);
    EXPECT_EQ(std::string(buffer, buffer + 3), "abc");
}

TEST(KcpReceiveTest, AOneSegmentMessageIsHandedOutWithoutACopy) {
    // The resource is declared first so that it outlives the engine and the arrays handed out,
    // which still belong to it.
    kcp_testing::CountingResource memory;
    KCP kcp(
        kConv, [](std::span<const uint8_t>) {}, &memory);
    const Bytes payload = kcp_testing::Message(1, 1500);
    ASSERT_EQ(kcp.Input(SegmentBytes(Push(kConv, 0), payload)), 0);
    ASSERT_EQ(kcp.Input(Concat({SegmentBytes(Push(kConv, 1, 1), Bytes(700, 1)),
                                SegmentBytes(Push(kConv, 2, 0), Bytes(300, 2))})),
              0);

    // Read after Input, so the arrays the engine took for incoming segments are not counted; only
    // what Recv itself allocates is.
    size_t before = memory.allocations;
    auto single = kcp.Recv();
    ASSERT_TRUE(single);
    EXPECT_EQ(memory.allocations, before) << "the segment's own array, not a copy";
    EXPECT_EQ(Bytes(single->begin(), single->end()), payload);
    EXPECT_EQ(single->get_allocator().resource(), &memory);

    before = memory.allocations;
    const size_t bytesBefore = memory.bytes;
    auto joined = kcp.Recv();
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->size(), 1000u);
    EXPECT_EQ(memory.allocations, before + 1) << "a fragmented message is copied into one new array";
    EXPECT_EQ(memory.bytes - bytesBefore, 1000u);
}

TEST(KcpReceiveTest, CanDeleteOnceNoSentSegmentAwaitsItsAcknowledgement) {
    Wire wire;
    KCP kcp(kConv, wire.Output());
    UseSessionSettings(kcp);
    EXPECT_TRUE(kcp.canDelete()) << "fresh";
    // 3000 bytes make two segments, 2076 + 924.
    ASSERT_EQ(kcp.Send(Bytes(3000, 7)), 0);
    EXPECT_TRUE(kcp.canDelete()) << "queued, not sent: no Update yet";
    kcp.Update(100);
    ASSERT_EQ(wire.Segments().size(), 2u);
    EXPECT_FALSE(kcp.canDelete()) << "two segments in flight";
    // Segment 1 is acknowledged first, with una 0, which confirms nothing below it; the gap at
    // segment 0 has to keep canDelete false.
    kcp.Input(SegmentBytes(Ack(kConv, 1, 100, 0)));
    EXPECT_FALSE(kcp.canDelete()) << "segment 0 still unacknowledged";
    kcp.Input(SegmentBytes(Ack(kConv, 0, 100, 0)));
    EXPECT_TRUE(kcp.canDelete());
    EXPECT_EQ(kcp.WaitSnd(), 0);

    // This message becomes segment 2, so una 3 on an incoming data segment covers it without any
    // acknowledgement of its own.
    ASSERT_EQ(kcp.Send(Bytes(10, 7)), 0);
    kcp.Update(110);
    EXPECT_FALSE(kcp.canDelete());
    kcp.Input(SegmentBytes(Push(kConv, 0, 0, 0, 3), Text("x")));  // una 3 acknowledges everything below
    EXPECT_TRUE(kcp.canDelete());
}

// Pushes of `sn` among the segments.
size_t PushesOf(const std::vector<kcp_testing::WireSegment>& segments, uint32_t sn) {
    return static_cast<size_t>(std::count_if(segments.begin(), segments.end(), [&](const auto& s) {
        return s.header.cmd == KCP::IKCP_CMD_PUSH && s.header.sn == sn;
    }));
}

// Fast resend after 2 skips: an Input of several acknowledgements of later segments is one skip, and an
// acknowledgement of a segment sent before the last resend is none.
TEST(KcpFastResendTest, ASkipIsCountedOncePerInputAndOnlyFromSegmentsSentSinceTheLastSend) {
    Wire wire;
    KCP kcp(kConv, wire.Output());
    UseSessionSettings(kcp);
    for (uint32_t i = 0; i < 8; ++i) ASSERT_EQ(kcp.Send(kcp_testing::Message(i, 10)), 0);
    kcp.Update(0);
    ASSERT_EQ(wire.Take().size(), 8u);

    kcp.Input(Concat({SegmentBytes(Ack(kConv, 1, 0, 0)), SegmentBytes(Ack(kConv, 2, 0, 0)),
                      SegmentBytes(Ack(kConv, 3, 0, 0))}));
    kcp.Update(10);
    EXPECT_EQ(PushesOf(wire.Take(), 0), 0u) << "three acknowledgements in one Input: one skip";
    kcp.Input(SegmentBytes(Ack(kConv, 4, 0, 0)));
    kcp.Update(20);
    EXPECT_EQ(PushesOf(wire.Take(), 0), 1u) << "the second skip";
    EXPECT_EQ(kcp.fast_xmit(), 1u);

    // Segments 5 and 6 were sent at 0, before segment 0's resend at 20: they say nothing of the resend.
    kcp.Input(SegmentBytes(Ack(kConv, 5, 0, 0)));
    kcp.Update(30);
    kcp.Input(SegmentBytes(Ack(kConv, 6, 0, 0)));
    kcp.Update(40);
    EXPECT_EQ(PushesOf(wire.Take(), 0), 0u);
    EXPECT_EQ(kcp.fast_xmit(), 1u);
    // xmit counts resends by time-out and fast_xmit those by skips; a segment resent early appears
    // only in the latter.
    EXPECT_EQ(kcp.xmit(), 0u) << "no time-out yet";
}

// A segment that stays lost while every later one gets through is fast-resent kFastResendLimit times; then
// only its time-out resends it.
TEST(KcpFastResendTest, ALostSegmentIsFastResentAtMostFiveTimes) {
    Wire wire;
    KCP kcp(kConv, wire.Output());
    UseSessionSettings(kcp);
    size_t pushesOfFirst = 0;
    // Each step sends one new segment and acknowledges only that one, so segment 0 is skipped once
    // per step. The skips at 10 and 20 cause the first resend at 30. The 25 acknowledgements far
    // exceed the 10 skips that five resends need, so it is the cap that stops them.
    for (uint32_t sn = 0, now = 0; now <= 250; ++sn, now += 10) {
        ASSERT_EQ(kcp.Send(kcp_testing::Message(sn, 10)), 0);
        kcp.Update(now);
        pushesOfFirst += PushesOf(wire.Take(), 0);
        if (sn > 0) kcp.Input(SegmentBytes(Ack(kConv, sn, now, 0)));  // this flush's new segment arrived
    }
    EXPECT_EQ(pushesOfFirst, 1 + KCP::kFastResendLimit);
    EXPECT_EQ(kcp.fast_xmit(), KCP::kFastResendLimit);
    EXPECT_EQ(kcp.WaitSnd(), 1);
    // Stops at the first time-out, so the wire holds exactly one more push of segment 0.
    for (uint32_t now = 260; now <= 600 && kcp.xmit() == 0; now += 10) kcp.Update(now);
    EXPECT_EQ(kcp.xmit(), 1u) << "its time-out still resends it";
    EXPECT_EQ(PushesOf(wire.Take(), 0), 1u);
}

// Many segments in flight, a few of them lost, far apart: each is resent once, at its time-out or after its
// second skip, wherever it sits among the others.
TEST(KcpFastResendTest, EveryLostSegmentIsResentWhereverItSitsInTheSendBuffer) {
    struct Case {
        std::vector<uint32_t> lost;
        bool skippedTwice;  // a second Input acknowledges a later segment: a fast resend
    };
    // The lost segments sit at the front, next to each other, and spread out as far as 298, the
    // last but one. Segment 299 must get through in each case, since its acknowledgement is what
    // skips the others.
    const Case cases[] = {{{0}, false},           {{0}, true},          {{63, 64}, false}, {{63, 64}, true},
                          {{5, 130, 298}, false}, {{5, 130, 298}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lost " << c.lost.size() << ", first " << c.lost[0]
                                        << (c.skippedTwice ? ", skipped twice" : ", timed out"));
        Wire wire;
        KCP kcp(kConv, wire.Output());
        UseSessionSettings(kcp);
        // Without this the engine would assume a peer window of 32 and could not send all 300
        // segments in one Update.
        kcp.Input(SegmentBytes(KcpHeader{.conv = kConv, .cmd = KCP::IKCP_CMD_WINS, .wnd = 4096}));
        for (uint32_t i = 0; i < 300; ++i) ASSERT_EQ(kcp.Send(kcp_testing::Message(i, 10)), 0);
        kcp.Update(0);
        ASSERT_EQ(wire.Take().size(), 300u);
        Bytes acks;
        for (uint32_t sn = 0; sn < 300; ++sn)
            if (std::find(c.lost.begin(), c.lost.end(), sn) == c.lost.end())
                acks = Concat({acks, SegmentBytes(Ack(kConv, sn, 0, 0))});
        // All acknowledgements go into one Input, so each lost segment gets a single skip, one
        // short of a fast resend.
        kcp.Input(acks);
        // Segment 299 is already acknowledged, but a repeated acknowledgement in a new Input still
        // counts as the second skip.
        if (c.skippedTwice) kcp.Input(SegmentBytes(Ack(kConv, 299, 0, 0)));

        std::vector<kcp_testing::WireSegment> resent;
        uint32_t resentAt = 0;
        for (uint32_t now = 10; now <= 400 && resent.empty(); now += 10) {
            kcp.Update(now);
            resent = wire.Take();
            resentAt = now;
        }
        EXPECT_EQ(resentAt, c.skippedTwice ? 10u : 200u) << "the next flush, or the first time-out";
        ASSERT_EQ(resent.size(), c.lost.size());
        for (size_t i = 0; i < c.lost.size(); ++i) EXPECT_EQ(resent[i].header.sn, c.lost[i]);
        // Each resend falls under exactly one of the two counters, so their sum is right for both
        // kinds of case.
        EXPECT_EQ(kcp.fast_xmit() + kcp.xmit(), c.lost.size());
        kcp.Update(resentAt + 10);
        EXPECT_TRUE(wire.Take().empty()) << "resent once";
    }
}

// The arrays of acknowledged segments carry the next messages: a steady flow takes nothing more from the
// memory resource once it runs, and a burst leaves at most kSpareArrays arrays behind.
TEST(KcpSendTest, ArraysOfAcknowledgedSegmentsCarryTheNextMessages) {
    kcp_testing::CountingResource memory;
    Wire aWire, bWire;
    // Only a uses the counting resource, so the receiver's allocations do not blur the numbers.
    KCP a(kConv, aWire.Output(), &memory);
    KCP b(kConv, bWire.Output());
    UseSessionSettings(a);
    UseSessionSettings(b);
    uint32_t now = 0;
    // A round ends with nothing in flight: b answers within it and a reads the acknowledgements,
    // which frees the arrays for the next round. Draining b matters as well, or its queue would
    // fill and close the window.
    const auto round = [&](uint32_t messages, size_t size) {
        for (uint32_t i = 0; i < messages; ++i) ASSERT_EQ(a.Send(kcp_testing::Message(i, size)), 0);
        a.Update(now);
        for (const Bytes& d : aWire.datagrams) b.Input(d);
        aWire.datagrams.clear();
        b.Update(now);
        for (const Bytes& d : bWire.datagrams) a.Input(d);
        bWire.datagrams.clear();
        while (b.Recv()) {
        }
        now += 10;
    };
    // The first rounds let a build up its stock of arrays; only after them must the count stand
    // still.
    for (int i = 0; i < 5; ++i) round(20, 100);
    const size_t allocations = memory.allocations;
    for (int i = 0; i < 50; ++i) round(20, 100);
    EXPECT_EQ(memory.allocations, allocations) << "1,000 messages on the arrays of the first ones";
    EXPECT_TRUE(a.canDelete());

    const size_t heldBefore = memory.held;
    // The burst needs far more arrays than a round of 20, so new ones are allocated; what counts
    // is how much is still held after the acknowledgements. The bound allows the spare arrays at
    // 100 bytes each and 4096 bytes for anything else.
    round(1000, 100);
    ASSERT_TRUE(a.canDelete());
    EXPECT_LE(memory.held, heldBefore + KCP::kSpareArrays * 100 + 4096)
        << "1,000 arrays acknowledged at once, no more than kSpareArrays kept";
}

// The sender stops at a closed window and has nothing to send that the receiver could acknowledge: only a
// window-size segment of the receiver's own reopens it.
TEST(KcpReceiveTest, AFullReceiveQueueThatDrainsTellsTheSenderAtOnce) {
    DirectPair pair;
    pair.a.NoDelay(1, 10, 0, 1);
    pair.b.NoDelay(1, 10, 0, 1);
    pair.b.WndSize(32, 4);
    // a has not heard from b yet and assumes a window of 32, so all six go out although b's queue
    // holds only four.
    for (uint32_t i = 0; i < 6; ++i) ASSERT_EQ(pair.a.Send(kcp_testing::Message(i, 10)), 0);
    uint32_t now = 0;
    pair.Exchange(now);
    ASSERT_TRUE(pair.a.canDelete()) << "all six acknowledged: four queued, two waiting behind them";
    ASSERT_EQ(pair.a.rmt_wnd(), 0u) << "the receiver's queue is full and it said so";
    ASSERT_FALSE(pair.fromB.empty());
    EXPECT_EQ(pair.fromB.back().header.wnd, 0);

    std::vector<Bytes> received;
    const auto first = pair.b.Recv();
    ASSERT_TRUE(first);
    received.emplace_back(first->begin(), first->end());
    EXPECT_EQ(pair.b.probe() & KCP::IKCP_ASK_TELL, 0u) << "the two waiting segments fill the queue again";
    while (auto m = pair.b.Recv()) received.emplace_back(m->begin(), m->end());
    ASSERT_EQ(received.size(), 6u);
    // The first two calls of Recv are each made good by a waiting segment. The third is the first
    // to leave the full queue with room, and that is the moment the sender has to be told.
    EXPECT_EQ(pair.b.probe() & KCP::IKCP_ASK_TELL, KCP::IKCP_ASK_TELL);
    pair.fromB.clear();
    pair.Exchange(now += 10);
    EXPECT_EQ(pair.b.probe(), 0u);
    // b owes no acknowledgement at this point, so the window segment is the only thing it sends;
    // its una of 6 confirms all six messages once more.
    ASSERT_EQ(pair.fromB.size(), 1u);
    EXPECT_EQ(pair.fromB[0].header.cmd, KCP::IKCP_CMD_WINS);
    EXPECT_EQ(pair.fromB[0].header.wnd, 4);
    EXPECT_EQ(pair.fromB[0].header.una, 6u);
    EXPECT_EQ(pair.a.rmt_wnd(), 4u);

    pair.fromB.clear();
    pair.Exchange(now += 10);
    EXPECT_TRUE(pair.fromB.empty()) << "told once";

    // These can leave only because a learned of the window of 4; with rmt_wnd still 0 they would
    // stay queued.
    for (uint32_t i = 6; i < 8; ++i) ASSERT_EQ(pair.a.Send(kcp_testing::Message(i, 10)), 0);
    pair.Exchange(now += 10);
    while (auto m = pair.b.Recv()) received.emplace_back(m->begin(), m->end());
    ASSERT_EQ(received.size(), 8u);
    for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(received[i], kcp_testing::Message(i, 10));
    EXPECT_EQ(pair.windowSizesFromB, 1u);
}

// A sender told that the window is closed asks after 7 s and then at growing intervals; the asked side
// answers with its window.
TEST(KcpReceiveTest, AClosedWindowIsProbedAtGrowingIntervals) {
    Wire wire;
    KCP kcp(kConv, wire.Output());
    kcp.Interval(10);
    KcpHeader closed = Push(kConv, 0);
    // A data segment that announces window 0 is enough to close the window; no special segment is
    // needed.
    closed.wnd = 0;
    kcp.Input(SegmentBytes(closed, Text("z")));
    std::vector<uint32_t> asked;
    for (uint32_t now = 0; now <= 40000; now += 10) {
        kcp.Update(now);
        for (const auto& s : wire.Take())
            if (s.header.cmd == KCP::IKCP_CMD_WASK) asked.push_back(now);
    }
    // Each wait is half as long again as the one before: 7000, then 10500 (7000 + 10500 = 17500),
    // then 15750 (17500 + 15750 = 33250). The next would be 23625, which falls after the 40000 at
    // which the loop ends.
    EXPECT_EQ(asked, (std::vector<uint32_t>{7000, 17500, 33250}));

    Wire askedWire;
    KCP peer(kConv, askedWire.Output());
    // The first Update starts the peer's clock, so the question arrives in an engine that is
    // already running and is answered at the flush at 100.
    peer.Update(0);
    peer.Input(SegmentBytes(KcpHeader{.conv = kConv, .cmd = KCP::IKCP_CMD_WASK, .wnd = 32}));
    peer.Update(100);
    const auto answer = askedWire.Take();
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0].header.cmd, KCP::IKCP_CMD_WINS);
    EXPECT_EQ(answer[0].header.wnd, 32);
    // The answer goes back to the engine that asked, whose view of the window changes from 0 to
    // 32.
    kcp.Input(SegmentBytes(answer[0].header));
    EXPECT_EQ(kcp.rmt_wnd(), 32u);
    peer.Update(200);
    EXPECT_TRUE(askedWire.datagrams.empty()) << "answered once";
}

}  // namespace
}  // namespace game
