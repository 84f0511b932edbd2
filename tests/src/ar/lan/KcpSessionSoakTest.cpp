/*
 * Soaks the message layer over loopback UDP and checks that what comes out is complete, undamaged
 * and in order, then that the layer goes quiet. Sender and receiver share no expected data: each
 * message is rebuilt from its index and a size list made from a fixed seed, and compared whole. In
 * the first test the test thread drives the relay and the scripted peer, while the layer's own
 * threads deliver into a locked inbox. In the second, only the relay runs here and two child
 * processes judge their own streams. The third sends one message directly, without the relay, and
 * then measures the runners at rest.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Settings.h"
#include "engine/net/UdpSocket.h"
#include "src/ar/lan/KcpManager.h"
#include "src/ar/lan/LocalTimer.h"
#include "tests/src/ar/lan/KcpTestSupport.h"
#include "tests/src/ar/lan/KcpUdpSupport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/EngineTest.h"

namespace game {
namespace {

using kcp_testing::Bytes;
using kcp_testing::Message;
using Clock = std::chrono::steady_clock;

constexpr uint32_t kOwnId = 1;
constexpr uint32_t kPeerId = 2;

// Messages the layer hands up, checked in order as they come (runner thread), counted for the test thread.
class OrderedInbox : public IOHandler {
public:
    explicit OrderedInbox(std::vector<size_t> sizes) : sizes_(std::move(sizes)) {}

    void onDataRead(uint32_t id, std::span<const uint8_t> data) override {
        std::lock_guard lock(mutex_);
        // `received_` is both the number of the expected message and the index of its size. The
        // range test comes before the comparison, so a surplus message counts as a fault without
        // `sizes_` being read past its end.
        if (id != kPeerId || received_ >= sizes_.size() ||
            Bytes(data.begin(), data.end()) != Message(static_cast<uint32_t>(received_), sizes_[received_]))
            ++faults_;
        // A faulty message is counted as received too, so the waiting test still reaches its total
        // and judges the faults afterwards.
        ++received_;
    }
    size_t received() {
        std::lock_guard lock(mutex_);
        return received_;
    }
    size_t faults() {
        std::lock_guard lock(mutex_);
        return faults_;
    }

private:
    std::mutex mutex_;
    std::vector<size_t> sizes_;
    size_t received_ = 0;
    size_t faults_ = 0;
};

// The first four sizes sit on the fragment boundaries: with 2076 bytes to a fragment, 1 and 2076
// fill one, 2077 needs two and 6228 needs three. The rest are drawn from 1 to 6228. Equal
// arguments give an equal list within a build; a `count` below four still gives the four fixed
// sizes.
std::vector<size_t> Sizes(uint32_t seed, size_t count) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<size_t> size(1, 3 * 2076);
    std::vector<size_t> sizes{1, 2076, 2077, 3 * 2076};
    while (sizes.size() < count) sizes.push_back(size(random));
    return sizes;
}

class KcpSessionSoakTest : public testing_support::EngineTest {
protected:
    // The layer is a singleton and refuses init while it runs, so it is stopped between tests.
    // After the first test this is a second destroy in a row.
    void TearDown() override {
        KcpManager::getInstance().destroy();
        EngineTest::TearDown();
    }
};

// The layer (loopback id 1) against a scripted peer (id 2, an engine on its own socket) through a seeded
// relay that loses, duplicates and reorders; the relay's port is the peer's session port in the layer's
// table, so the source port names the peer.
TEST_F(KcpSessionSoakTest, TenThousandMessagesEachWayThroughALossyRelay) {
    constexpr size_t kMessages = 10000;
    kcp_testing::Relay relay(77);
    kcp_testing::UdpPeer peer(kPeerId);
    // Opening the relay comes first because the peer, and then the layer's table, are given its
    // port.
    ASSERT_TRUE(relay.Open());
    ASSERT_TRUE(peer.Open(relay.Port()));

    const KcpLanConfig config = kcp_testing::LoopbackConfig(kOwnId, kPeerId, relay.Port());
    relay.Join(config.sessionPort, peer.Port());

    // Different seeds keep the two directions from carrying the same row of sizes.
    const std::vector<size_t> toLayer = Sizes(1, kMessages), toPeer = Sizes(2, kMessages);
    OrderedInbox inbox(toLayer);
    KcpManager& layer = KcpManager::getInstance();
    layer.init(&inbox, config);

    size_t sentToPeer = 0, sentToLayer = 0, receivedByPeer = 0, peerFaults = 0;
    // A stalled stream ends the loop here and fails in the counts below, where it would otherwise
    // hang the run.
    const auto giveUp = Clock::now() + std::chrono::seconds(90);
    while (Clock::now() < giveUp && (receivedByPeer < kMessages || inbox.received() < kMessages)) {
        // One reading of the clock serves both the relay and the peer in this pass.
        const int64_t now = LocalTimer::GetTimeStamp();
        relay.Pump(static_cast<uint64_t>(now));
        // A window of 256 messages each way; the layer's queue is open-ended, so the test keeps it short.
        while (sentToPeer < kMessages && sentToPeer < receivedByPeer + 256) {
            layer.Send(kPeerId, Message(static_cast<uint32_t>(sentToPeer), toPeer[sentToPeer]));
            ++sentToPeer;
        }
        // This direction is held back by what the peer's engine still has waiting to be sent or
        // acknowledged, since that engine is at hand in this thread.
        while (sentToLayer < kMessages && peer.kcp().WaitSnd() < 256) {
            peer.kcp().Send(Message(static_cast<uint32_t>(sentToLayer), toLayer[sentToLayer]));
            ++sentToLayer;
        }
        peer.Pump(static_cast<uint32_t>(now));
        while (auto message = peer.kcp().Recv()) {
            // As in the inbox, the range test guards the index into `toPeer`.
            if (receivedByPeer >= kMessages ||
                Bytes(message->begin(), message->end()) !=
                    Message(static_cast<uint32_t>(receivedByPeer), toPeer[receivedByPeer]))
                ++peerFaults;
            ++receivedByPeer;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The layer holds a pointer to `inbox`, a local of this body, so it is stopped before that
    // goes out of scope.
    layer.destroy();
    // Equality also catches a surplus: a duplicate handed up at the end would push the count past
    // kMessages.
    EXPECT_EQ(receivedByPeer, kMessages);
    EXPECT_EQ(peerFaults, 0u) << "messages to the peer damaged or out of order";
    EXPECT_EQ(inbox.received(), kMessages);
    EXPECT_EQ(inbox.faults(), 0u) << "messages to the layer damaged or out of order";
}

// Two game processes, each a layer in loopback mode configured by the settings of its own data folder,
// through the seeded relay: the relay's port is each one's peer session port in its table.
TEST_F(KcpSessionSoakTest, TwoProcessesExchangeTenThousandMessagesThroughALossyRelay) {
    constexpr int kMessages = 10000;
    kcp_testing::Relay relay(91);
    ASSERT_TRUE(relay.Open());
    // The children's session ports are picked here because the relay must know both ends before
    // either process starts.
    const int portA = kcp_testing::FreeLoopbackPort(), portB = kcp_testing::FreeLoopbackPort();
    relay.Join(portA, portB);
    // Writes one child's settings file and returns its folder. The peer table has the form
    // id=session/discovery: with the relay on port 30000, child "a" gets "2=30000/30000", so the
    // other process is reachable for it only by way of the relay.
    const auto settingsOf = [&](const std::string& name, uint32_t id, int port, uint32_t peerId) {
        const std::string dir = dataDir + "/" + name;
        std::filesystem::create_directories(dir);
        const engine::Settings::Values values{
            {"lan.loopbackId", static_cast<int>(id)},
            {"lan.sessionPort", port},
            {"lan.discoveryPort", kcp_testing::FreeLoopbackPort()},
            {"lan.loopbackPeers", std::to_string(peerId) + "=" + std::to_string(relay.Port()) + "/" +
                                      std::to_string(relay.Port())}};
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the child is started.
        std::ofstream(dir + "/" + engine::Settings::kFileName) << engine::Settings::Encode(values);
        return dir;
    };
    testing_support::ChildProcess a, b;
    std::string error;
    // The children are given 100 seconds, more than the 90 the loop below waits.
    const std::vector<std::string> run = {"--messages", std::to_string(kMessages), "--seconds", "100"};
    const auto args = [&](const std::string& dir) {
        std::vector<std::string> words = {"--data-dir", dir};
        words.insert(words.end(), run.begin(), run.end());
        return words;
    };
    ASSERT_TRUE(a.Start(KCP_PEER_PROGRAM, args(settingsOf("a", kOwnId, portA, kPeerId)), error)) << error;
    ASSERT_TRUE(b.Start(KCP_PEER_PROGRAM, args(settingsOf("b", kPeerId, portB, kOwnId)), error)) << error;

    // A reported fault ends the wait as well, so a broken run needn't use up the whole time limit.
    // Whether the count is right is checked after the loop.
    const auto finished = [](const std::string& output) {
        return output.find("kcp_peer: received") != std::string::npos ||
               output.find("kcp_peer: fault") != std::string::npos;
    };
    const auto giveUp = Clock::now() + std::chrono::seconds(90);
    // The relay is pumped until both are finished: a child that is done early may still have to
    // acknowledge or resend for the other.
    while (Clock::now() < giveUp && !(finished(a.Output()) && finished(b.Output()))) {
        relay.Pump(static_cast<uint64_t>(LocalTimer::GetTimeStamp()));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const std::string done = "kcp_peer: received " + std::to_string(kMessages) + " in order";
    EXPECT_NE(a.Output().find(done), std::string::npos) << a.Output();
    EXPECT_NE(b.Output().find(done), std::string::npos) << b.Output();
    EXPECT_EQ(a.Stop(SIGTERM), 0) << a.Output();
    EXPECT_EQ(b.Stop(SIGTERM), 0) << b.Output();
}

// With one engine and no traffic the runners and wheels sleep: no pass, no tick, next to no CPU.
TEST_F(KcpSessionSoakTest, AnIdleLayerMakesNoPassAndUsesNoCpu) {
    kcp_testing::UdpPeer peer(kPeerId);
    // The layer's port is chosen before the layer exists, because the peer needs a destination
    // when it opens. The config is then given that same port in place of its own.
    const int layerPort = kcp_testing::FreeLoopbackPort();
    ASSERT_TRUE(peer.Open(layerPort));
    KcpLanConfig config = kcp_testing::LoopbackConfig(kOwnId, kPeerId, peer.Port());
    config.sessionPort = layerPort;
    OrderedInbox inbox({1});
    KcpManager& layer = KcpManager::getInstance();
    layer.init(&inbox, config);
    // One message brings an engine into being, so the measurement below covers an idle engine and
    // not merely an empty runner.
    layer.Send(kPeerId, Message(0, 1));
    // Until the peer's acknowledgement has emptied the engine's send buffer, the engine has work.
    const auto giveUp = Clock::now() + std::chrono::seconds(5);
    KcpRunner* runner = layer.runnerOf(kPeerId);
    // `rcv_nxt` reaches 1 once the peer has taken in segment 0, the only one sent.
    while (Clock::now() < giveUp && !(runner->hasEngine(kPeerId) && peer.kcp().rcv_nxt() == 1)) {
        peer.Pump(static_cast<uint32_t>(LocalTimer::GetTimeStamp()));
        while (peer.kcp().Recv()) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(peer.kcp().rcv_nxt(), 1u);
    for (int i = 0; i < 20; ++i) {  // the acknowledgement goes out; then 100 ms for the engine to settle
        peer.Pump(static_cast<uint32_t>(LocalTimer::GetTimeStamp()));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    // Runners are chosen by even and odd id, so ids 2 and 3 reach both of them.
    KcpRunner* other = layer.runnerOf(kPeerId + 1);
    // Passes and ticks are compared for equality after the pause: a single wake-up of either
    // runner in those two seconds fails the test. CPU time gets an allowance of 40 ms for the two
    // together.
    const uint64_t passes = runner->passCount() + other->passCount();
    const uint64_t ticks = runner->wheelTicks() + other->wheelTicks();
    const auto cpu = runner->cpuTime() + other->cpuTime();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_EQ(runner->passCount() + other->passCount(), passes);
    EXPECT_EQ(runner->wheelTicks() + other->wheelTicks(), ticks);
    EXPECT_LT(runner->cpuTime() + other->cpuTime() - cpu, std::chrono::milliseconds(40)) << "2 % of 2 s";
    // The engine is still there, so the quiet was not gained by removing it.
    EXPECT_TRUE(runner->hasEngine(kPeerId));
}

}  // namespace
}  // namespace game
