/*
 * Tests the session layer piece by piece: cutting datagrams into packets, deriving ids from
 * addresses, reading settings, naming the sender of a datagram, and the running layer with its
 * runners. The cutting and reader tests call the code directly on the test thread. The layer tests
 * start the singleton with a sender that records datagrams, so results arrive from runner threads
 * and are awaited with a time limit. Layer, session table, interface list and sender are
 * process-wide state, which is why the fixture resets around each of its tests and why
 * configuration comes before the first use of the session table.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Settings.h"
#include "engine/net/UdpSocket.h"
#include "src/ar/lan/KcpHeader.h"
#include "src/ar/lan/KcpManager.h"
#include "src/ar/lan/KcpSession.h"
#include "tests/src/ar/lan/KcpTestSupport.h"
#include "tests/src/ar/lan/KcpUdpSupport.h"
#include "tests/support/EngineTest.h"

namespace game {
namespace {

using kcp_testing::Bytes;
using kcp_testing::Concat;
using kcp_testing::Push;
using kcp_testing::SegmentBytes;
using Clock = std::chrono::steady_clock;

// Whole messages as the layer reports them, from the runner threads.
class Inbox : public IOHandler {
public:
    // The bytes are copied because the span is only a view, while the messages are read later by
    // the test thread. The lock is released before the notification, so a woken waiter can take it
    // at once.
    void onDataRead(uint32_t id, std::span<const uint8_t> data) override {
        {
            std::lock_guard lock(mutex_);
            messages_.push_back({id, Bytes(data.begin(), data.end())});
        }
        changed_.notify_all();
    }

    // Waits (at most `limit`) until `done` holds over the messages.
    bool WaitFor(const std::function<bool(const std::vector<std::pair<uint32_t, Bytes>>&)>& done,
                 std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        std::unique_lock lock(mutex_);
        // The predicate is tested under the lock before any waiting, so a message that came
        // earlier is not missed. On a time-out the result is whatever the predicate says at that
        // moment.
        return changed_.wait_for(lock, limit, [&] { return done(messages_); });
    }
    // Returns a copy, so the caller can look through it while runners go on adding.
    std::vector<std::pair<uint32_t, Bytes>> messages() {
        std::lock_guard lock(mutex_);
        return messages_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::pair<uint32_t, Bytes>> messages_;
};

// Datagrams the layer would have sent, kept instead of sent; `shortBy` bytes fewer reported as sent.
struct SentLog {
    struct Sent {
        Bytes bytes;
        std::string address;
        int port;
    };
    std::mutex mutex;
    std::vector<Sent> sent;
    // With 3 here, a datagram of 124 bytes is reported as 121 sent, which the layer sees as an
    // incomplete send.
    int32_t shortBy = 0;

    // The returned function keeps a pointer to this log, so the log must stay in place for as long
    // as the function may be called.
    KcpDatagramWriter::Sender Sender() {
        return [this](std::span<const uint8_t> bytes, const std::string& address, int port) {
            std::lock_guard lock(mutex);
            sent.push_back({Bytes(bytes.begin(), bytes.end()), address, port});
            return static_cast<int32_t>(bytes.size()) - shortBy;
        };
    }
    // Leaves the log as it is: repeated calls return everything sent so far, not just what is new.
    std::vector<Sent> Taken() {
        std::lock_guard lock(mutex);
        return sent;
    }
};

// Polls every 2 ms, for conditions that no condition variable announces. The condition is tested
// before the clock, so it is evaluated at least once whatever the limit.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    const auto giveUp = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

uint32_t HostOrder(const char* dotted) {
    uint32_t a, b, c, d;
    std::sscanf(dotted, "%u.%u.%u.%u", &a, &b, &c, &d);
    return a << 24 | b << 16 | c << 8 | d;
}

// Every test starts and ends with the layer stopped and the writer and interface list real.
class KcpSessionTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Reset();
    }
    void TearDown() override {
        Reset();
        EngineTest::TearDown();
    }
    // Stops the layer before the sender is put back; in the other order a running layer could send
    // real datagrams in between. It also runs before each test, when there may be no layer to
    // stop.
    static void Reset() {
        KcpManager::getInstance().destroy();
        engine::UdpSocket::SetUnicastLister({});
        KcpDatagramWriter::SetSenderForTests({});
    }

    // A layer on a free loopback port, its datagrams kept by `sent`.
    KcpLanConfig StartCaptured(SentLog& sent, KcpLanConfig config = {}) {
        // Only the address can be chosen by the caller; the session port is replaced in every
        // case, so tests that check it use the returned config.
        config.ownAddress = config.ownAddress.empty() ? "10.1.2.3" : config.ownAddress;
        config.sessionPort = kcp_testing::FreeLoopbackPort();
        // Set before init, so that the layer's first datagram is already caught.
        KcpDatagramWriter::SetSenderForTests(sent.Sender());
        KcpManager::getInstance().init(&inbox, config);
        return config;
    }

    // A member and not a local of the tests, so it is still alive when TearDown stops the layer
    // that delivers into it.
    Inbox inbox;
};

// ---- cutting datagrams ----

struct CutCase {
    const char* name;
    std::vector<Bytes> segments;      // the datagram, segment by segment
    std::vector<size_t> packetSizes;  // expected packets, in bytes
};

TEST(KcpCutTest, DatagramsBecomeRunsOfOneConversationUnderTheSendersId) {
    const Bytes five{1, 2, 3, 4, 5};
    const Bytes nine(9, 7);
    // The head announces 30 bytes but only 10 follow it, so the segment runs past the end of its
    // datagram.
    Bytes truncated = SegmentBytes(Push(4, 2), Bytes(30, 1));
    truncated.resize(24 + 10);
    // A segment head takes 24 bytes. Neighbours with the same conversation share a packet, but a
    // conversation that returns after another starts a new one, so 4, 8, 4 gives three packets.
    // Cutting stops at a head or body that is incomplete and keeps what came before: 24 + 5 + 24 +
    // 9 = 62 bytes remain of the datagram with the truncated end.
    const std::vector<CutCase> cases{
        {"one conversation",
         {SegmentBytes(Push(4, 0), five), SegmentBytes(Push(4, 1), nine)},
         {24 + 5 + 24 + 9}},
        {"second of another",
         {SegmentBytes(Push(4, 0), five), SegmentBytes(Push(8, 1), nine)},
         {24 + 5, 24 + 9}},
        {"back and forth",
         {SegmentBytes(Push(4, 0)), SegmentBytes(Push(8, 0)), SegmentBytes(Push(4, 1))},
         {24, 24, 24}},
        {"last declares too much",
         {SegmentBytes(Push(4, 0), five), SegmentBytes(Push(4, 1), nine), truncated},
         {24 + 5 + 24 + 9}},
        {"only a truncated one", {truncated}, {}},
        {"shorter than a head", {Bytes(23, 0)}, {}},
        {"a head and a tail", {SegmentBytes(Push(4, 0), five), Bytes(12, 0)}, {24 + 5}},
    };
    constexpr uint32_t sender = 0x0501A8C0;
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes all;
        for (const Bytes& segment : c.segments) all.insert(all.end(), segment.begin(), segment.end());
        auto datagram = std::make_shared<std::vector<uint8_t>>(all);
        const std::vector<KcpPacket> packets = KcpManager::Cut(sender, datagram);
        ASSERT_EQ(packets.size(), c.packetSizes.size());
        // Packets must follow one another from offset 0 without a gap.
        int64_t expectedStart = 0;
        for (size_t i = 0; i < packets.size(); ++i) {
            EXPECT_EQ(packets[i].conv, sender);
            // Compares pointers, not contents: no bytes may be copied while cutting.
            EXPECT_EQ(packets[i].data, datagram) << "a packet shares the datagram's array";
            EXPECT_EQ(packets[i].start, expectedStart);
            EXPECT_EQ(packets[i].len, static_cast<int64_t>(c.packetSizes[i]));
            expectedStart += packets[i].len;
            // Every segment of the packet now names the sender, high byte first.
            for (const auto& segment : kcp_testing::Parse(packets[i].bytes()))
                EXPECT_EQ(segment.header.conv, sender);
            // The id is read from the datagram itself, which shows that the heads were rewritten
            // in place.
            const uint8_t* conv = datagram->data() + packets[i].start;
            EXPECT_EQ((Bytes{conv, conv + 4}), (Bytes{0x05, 0x01, 0xA8, 0xC0}));
        }
    }
}

// ---- addresses and ids ----

TEST(KcpAddressTest, SessionIdsTakeTheOctetsLowestFirst) {
    // The id comes out as 0x0501A8C0.
    const uint32_t id = SessionIdOf("192.168.1.5");
    EXPECT_EQ(id & 0xFF, 192u);
    EXPECT_EQ(id >> 8 & 0xFF, 168u);
    EXPECT_EQ(id >> 16 & 0xFF, 1u);
    EXPECT_EQ(id >> 24, 5u);
    EXPECT_EQ(SessionIdOf("0.0.0.0"), 0u);
    EXPECT_EQ(SessionIdOf("not an address"), 0u);
}

TEST_F(KcpSessionTest, OwnAddressIsTheFirst192AddressUnlessTheSettingsNameOne) {
    struct Case {
        std::vector<std::string> interfaces;
        std::string setting;
        std::string address;
    };
    const std::vector<Case> cases{
        {{"127.0.0.1", "10.0.0.5", "192.168.1.5"}, "", "192.168.1.5"},
        {{"127.0.0.1", "10.0.0.5"}, "", "0.0.0.0"},
        {{}, "", "0.0.0.0"},
        {{"192.168.7.9", "192.168.1.5"}, "", "192.168.7.9"},
        {{"127.0.0.1", "192.168.1.5"}, "172.16.0.4", "172.16.0.4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        engine::UdpSocket::SetUnicastLister([&] { return c.interfaces; });
        KcpLanConfig config;
        config.ownAddress = c.setting;
        SessionManager::Configure(config);
        const auto sessions = SessionManager::Instance();
        EXPECT_EQ(sessions->myAddress(), c.address);
        EXPECT_EQ(sessions->myKcpId(), SessionIdOf(c.address));
        const auto own = sessions->getMySession();
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->getKcpChannel().address, c.address);
        EXPECT_EQ(own->getKcpChannel().port, 16776);
        // The table takes its address when it is created, so it is dropped here for the next row's
        // configuration to count.
        SessionManager::destroy();
    }
}

TEST_F(KcpSessionTest, TheLayerReadsItsAddressesPortsAndLoopbackTableFromSettings) {
    engine::Settings& settings = engine::Settings::Instance();
    // Settings left over from elsewhere would hide the defaults checked next.
    settings.DeleteAll();
    const KcpLanConfig defaults = KcpLanConfig::FromSettings(settings);
    EXPECT_EQ(defaults.sessionPort, 16776);
    EXPECT_EQ(defaults.discoveryPort, 12223);
    EXPECT_EQ(defaults.broadcast, std::vector<std::string>{"255.255.255.255"});
    EXPECT_EQ(defaults.maxUnknownSources, 8);
    EXPECT_FALSE(defaults.loopback());

    settings.SetString("lan.address", "127.0.0.1");
    settings.SetInt("lan.sessionPort", 20001);
    settings.SetString("lan.broadcast", "10.0.0.255, 127.255.255.255");
    settings.SetInt("lan.loopbackId", 1);
    // Two of the four entries survive: "3=bad/1" has no numeric port, and id 0 is refused.
    settings.SetString("lan.loopbackPeers", "2=20002/20012, 3=bad/1, 0=1/2, 4=20004/20014");
    const KcpLanConfig config = KcpLanConfig::FromSettings(settings);
    // The config holds its own values, so the settings can be cleared before it is checked.
    settings.DeleteAll();
    EXPECT_EQ(config.ownAddress, "127.0.0.1");
    EXPECT_EQ(config.sessionPort, 20001);
    EXPECT_EQ(config.broadcast, (std::vector<std::string>{"10.0.0.255", "127.255.255.255"}));
    ASSERT_TRUE(config.loopback());
    EXPECT_EQ(config.loopbackPeers.size(), 2u) << "bad entries are skipped";
    EXPECT_EQ(config.LoopbackIdOfPort(20004), 4u);
    EXPECT_EQ(config.loopbackPeers.at(2).discovery, 20012);
    // Only session ports lead back to an id; 20012 is peer 2's discovery port.
    EXPECT_FALSE(config.LoopbackIdOfPort(20012).has_value());

    SessionManager::Configure(config);
    const auto peer = SessionManager::Instance()->getSession(4);
    ASSERT_NE(peer, nullptr) << "the table's peers have sessions from the start";
    EXPECT_NE(peer->describe().find("127.0.0.1:20004"), std::string::npos);
    SessionManager::destroy();
}

// ---- the reader ----

// A manager that records what the reader hands it and whether the sender's session existed by then.
class RecordingManager : public IKcpManager {
public:
    void onDataRead(uint32_t id, std::shared_ptr<std::vector<uint8_t>> datagram) override {
        // Throws before recording, so a failed call does not appear in `calls`.
        if (fail) throw std::runtime_error("handler broke");
        // The session is looked up during the call, since a check after the reader returns could
        // not tell whether it was made before or after the handover.
        calls.push_back({id, datagram->size(), SessionManager::Instance()->getSession(id) != nullptr});
    }
    // The rest of the interface stays empty because these tests drive only the reader.
    void Send(uint32_t, std::span<const uint8_t>) override {}
    void setIoHandler(IOHandler*) override {}
    void removeUserKcp(int64_t) override {}

    struct Call {
        uint32_t id;
        size_t size;
        bool hadSession;
    };
    std::vector<Call> calls;
    bool fail = false;
};

TEST_F(KcpSessionTest, TheReaderNamesTheSenderAndMakesItsSessionFirst) {
    KcpLanConfig config;
    config.ownAddress = "10.0.0.1";
    // A bound of two lets the test reach the limit with its second address.
    config.maxUnknownSources = 2;
    SessionManager::Configure(config);
    RecordingManager manager;
    KcpDatagramReader reader;
    reader.setKcpManager(&manager);
    EXPECT_EQ(reader.getName(), "DatagramReader");
    reader.setName("other");
    // The name is fixed: setName changes nothing.
    EXPECT_EQ(reader.getName(), "DatagramReader");

    const Bytes nine(9, 1), ten(10, 1);
    reader.Handle(nine, HostOrder("192.168.1.7"), 40000);
    EXPECT_TRUE(manager.calls.empty()) << "fewer than 10 bytes are ignored";
    reader.Handle(ten, HostOrder("192.168.1.7"), 40000);
    ASSERT_EQ(manager.calls.size(), 1u);
    EXPECT_EQ(manager.calls[0].id, SessionIdOf("192.168.1.7"));
    EXPECT_TRUE(manager.calls[0].hadSession);
    const auto session = SessionManager::Instance()->getSession(SessionIdOf("192.168.1.7"));
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->getKcpChannel().address, "192.168.1.7");
    EXPECT_EQ(session->getKcpChannel().port, 40000);
    EXPECT_NE(session->describe().find(":16776"), std::string::npos)
        << "the peer is answered on the session port";

    // The bound: one more unknown source, then refusals that allocate nothing and log once a second.
    reader.Handle(ten, HostOrder("192.168.1.8"), 40000);
    // Cleared so that the count below covers the refusals alone.
    log.Clear();
    for (int i = 0; i < 50; ++i)
        reader.Handle(ten, HostOrder("192.168.1.9") + static_cast<uint32_t>(i), 40000);
    EXPECT_EQ(manager.calls.size(), 2u);
    EXPECT_EQ(reader.unknownSources(), 2u);
    EXPECT_EQ(log.Count("datagram of an unknown source dropped"), 1u);
    EXPECT_EQ(SessionManager::Instance()->getSession(SessionIdOf("192.168.1.9")), nullptr);
    reader.Handle(ten, HostOrder("192.168.1.7"), 40000);
    EXPECT_EQ(manager.calls.size(), 3u) << "known sources still pass";

    manager.fail = true;
    // The exception must not leave Handle: it is logged there, and this thread carries on.
    reader.Handle(ten, HostOrder("192.168.1.7"), 40000);
    EXPECT_TRUE(log.Contains("recv error:handler broke"));
    manager.fail = false;
    reader.Handle(ten, HostOrder("192.168.1.7"), 40000);
    // Three calls before the failure and one after it make four; the failed one was not recorded.
    EXPECT_EQ(manager.calls.size(), 4u) << "the next datagram after a failure is handled";
    SessionManager::destroy();
}

TEST_F(KcpSessionTest, InLoopbackModeTheSourcePortNamesTheSender) {
    KcpLanConfig config;
    config.loopbackId = 1;
    // The first number is the session port, the second the discovery port.
    config.loopbackPeers[2] = {21002, 21012};
    SessionManager::Configure(config);
    RecordingManager manager;
    KcpDatagramReader reader;
    reader.setKcpManager(&manager);
    const Bytes ten(10, 1);
    // Both datagrams have the same address, so the port is all that can tell them apart.
    reader.Handle(ten, HostOrder("127.0.0.1"), 21002);
    reader.Handle(ten, HostOrder("127.0.0.1"), 21012);  // a discovery port is no session socket
    ASSERT_EQ(manager.calls.size(), 1u);
    EXPECT_EQ(manager.calls[0].id, 2u);
    EXPECT_EQ(reader.unknownSources(), 0u) << "a peer of the table is known";
    EXPECT_EQ(SessionManager::MyKcpId(), 1u);
    const auto session = SessionManager::Instance()->getSession(2);
    ASSERT_NE(session, nullptr);
    EXPECT_NE(session->describe().find("127.0.0.1:21002"), std::string::npos);
    SessionManager::destroy();
}

// ---- the layer ----

TEST_F(KcpSessionTest, RunnersServeEvenAndOddIdsAndInitTwiceRaises) {
    SentLog sent;
    StartCaptured(sent);
    KcpManager& layer = KcpManager::getInstance();
    ASSERT_NE(layer.runnerOf(6), nullptr);
    EXPECT_EQ(layer.runnerOf(6)->id(), 0);
    EXPECT_EQ(layer.runnerOf(7)->id(), 1);
    EXPECT_EQ(layer.runnerOf(7)->getName(), "KcpRunner-1");
    try {
        layer.init(&inbox, KcpLanConfig{});
        FAIL() << "init on a running layer";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Object is already initialized. Destroy it first!");
    }
    // The refusal must come before init touches any state, or the second call would damage the
    // layer already in use.
    EXPECT_TRUE(layer.running()) << "the failed init leaves the layer running";
}

TEST_F(KcpSessionTest, SendCopiesAndAMessageToTheOwnIdIsBroadcastOnTheOwnPort) {
    SentLog sent;
    KcpLanConfig wanted;
    wanted.broadcast = {"10.255.255.255", "127.255.255.255"};
    const KcpLanConfig config = StartCaptured(sent, wanted);
    const uint32_t own = SessionManager::MyKcpId();
    EXPECT_EQ(own, SessionIdOf("10.1.2.3"));
    Bytes message = kcp_testing::Message(5, 300);
    const Bytes original = message;
    KcpManager::getInstance().Send(own, message);
    std::fill(message.begin(), message.end(), 0);  // the caller reuses its array at once
    // One message produces a datagram for each of the two broadcast addresses. The wait accepts
    // more than two, and the addresses are gathered in a set, so repeated datagrams do no harm.
    ASSERT_TRUE(WaitUntil([&] { return sent.Taken().size() >= 2; }));
    const auto taken = sent.Taken();
    std::set<std::string> destinations;
    for (const auto& s : taken) {
        EXPECT_EQ(s.port, config.sessionPort);
        destinations.insert(s.address);
        const auto segments = kcp_testing::Parse(s.bytes);
        // 300 bytes fit into one fragment, so each datagram carries a single segment with the
        // whole message.
        ASSERT_EQ(segments.size(), 1u);
        EXPECT_EQ(segments[0].data, original);
        EXPECT_EQ(segments[0].header.conv, own);
    }
    EXPECT_EQ(destinations, (std::set<std::string>{"10.255.255.255", "127.255.255.255"}));
}

TEST_F(KcpSessionTest, SendFaultsAreLoggedAndAnEngineWithoutSessionGoes) {
    SentLog sent;
    sent.shortBy = 3;
    StartCaptured(sent);
    KcpManager& layer = KcpManager::getInstance();
    const uint32_t peer = SessionIdOf("10.1.2.9");
    // The session is entered by hand, as no datagram from this peer has come through the reader to
    // create it.
    SessionManager::Instance()->setSession(
        peer, SessionManager::Instance()->MakeSession(DatagramChannel{peer, "10.1.2.9", 16776}));
    // 100 bytes and a 24-byte head make 124; less the 3 held back by `shortBy`, the log reports
    // 121.
    layer.Send(peer, Bytes(100, 4));
    ASSERT_TRUE(
        WaitUntil([&] { return log.Contains("KCP Packet not send out completely(121 < 124). to: "); }));
    // More than 255 fragments: refused, and said so.
    layer.Send(peer, Bytes(255 * 2076 + 1, 4));
    ASSERT_TRUE(WaitUntil([&] {
        return log.Contains("kcp refused a message of 529381 bytes, too long or empty, to: " +
                            std::to_string(peer));
    }));

    // Data from an id that has no session: the message is delivered, the acknowledgement has nowhere to go,
    // and the engine (which has nothing unacknowledged) is removed.
    const uint32_t stranger = 4242;
    // Goes straight to the layer, past the reader, which would have made a session for the sender.
    layer.onDataRead(stranger,
                     std::make_shared<std::vector<uint8_t>>(SegmentBytes(Push(stranger, 0), Bytes{9, 9})));
    ASSERT_TRUE(inbox.WaitFor([&](const auto& m) { return !m.empty(); }));
    EXPECT_EQ(inbox.messages()[0], (std::pair<uint32_t, Bytes>{stranger, Bytes{9, 9}}));
    // The remaining steps happen on the runner thread after the message was delivered, so each is
    // awaited and not checked at once.
    ASSERT_TRUE(WaitUntil([&] { return log.Contains("kcp can not find user:4242,remove kcp object."); }));
    ASSERT_TRUE(WaitUntil([&] { return !layer.runnerOf(stranger)->hasEngine(stranger); }));
    EXPECT_TRUE(WaitUntil([&] { return log.Contains("delete kcp because disconnect:4242"); }));
}

// The engine never gives up on a peer by itself: it keeps resending with growing time-outs.
TEST_F(KcpSessionTest, APeerThatNeverAcknowledgesIsResentToAndDestroyStopsItsDeletion) {
    SentLog sent;
    StartCaptured(sent);
    KcpManager& layer = KcpManager::getInstance();
    const uint32_t peer = SessionIdOf("10.1.2.9");
    SessionManager::Instance()->setSession(
        peer, SessionManager::Instance()->MakeSession(DatagramChannel{peer, "10.1.2.9", 16776}));
    layer.Send(peer, Bytes(10, 4));
    // One small message should leave once, so four datagrams mean resends. The limit is doubled
    // because the pauses between them grow.
    ASSERT_TRUE(WaitUntil([&] { return sent.Taken().size() >= 4; }, std::chrono::seconds(10)));
    EXPECT_TRUE(layer.runnerOf(peer)->hasEngine(peer));

    // The deletion waits for an acknowledgement that never comes; destroy ends it.
    layer.removeUserKcp(peer);
    // Gives the runner time to act on the request, so that an engine still present afterwards has
    // been kept and not merely not reached yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_TRUE(layer.runnerOf(peer)->hasEngine(peer));
    layer.destroy();
    EXPECT_FALSE(layer.running());
    // Checked after destroy has returned, without waiting: the engine's removal must be logged by
    // then.
    EXPECT_TRUE(log.Contains("delete kcp because disconnect:" + std::to_string(peer)));
}

TEST_F(KcpSessionTest, DestroyThenInitBindsAgainAndFindsTheAddressAgain) {
    const int port = kcp_testing::FreeLoopbackPort();
    engine::Settings& settings = engine::Settings::Instance();
    settings.SetInt("lan.sessionPort", port);
    KcpManager& layer = KcpManager::getInstance();
    // The port stays the same while the address changes, so the second round shows both that the
    // socket was released and that the old address was not kept.
    for (const char* address : {"10.0.0.7", "10.0.0.8"}) {
        SCOPED_TRACE(address);
        settings.SetString("lan.address", address);
        // This form of init takes no config; the values come from the settings written above, read
        // anew on each call.
        layer.init(static_cast<IOHandler*>(&inbox));
        EXPECT_EQ(SessionManager::MyKcpId(), SessionIdOf(address));
        ASSERT_NE(layer.reader(), nullptr);
        EXPECT_EQ(layer.reader()->socket().Port(), port);
        layer.destroy();
    }
    // Nothing is left on the port: another socket may bind it alone... and so may the layer again.
    layer.init(static_cast<IOHandler*>(&inbox));
    // The layer is left running here and is stopped by TearDown.
    EXPECT_TRUE(layer.running());
    settings.DeleteAll();
}

}  // namespace
}  // namespace game
