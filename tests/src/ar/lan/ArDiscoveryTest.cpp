#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/net/UdpSocket.h"
#include "src/ar/game/ARGameConfig.h"
#include "src/ar/lan/ArDiscovery.h"
#include "src/ar/lan/ArFrame.h"
#include "tests/src/ar/lan/KcpUdpSupport.h"
#include "tests/support/GameTest.h"

namespace game {
namespace {

constexpr uint32_t kOwn = 1;
constexpr uint32_t kPeer = 2;
constexpr uint32_t kOther = 3;

// What the receive thread found, for the test's thread.
class Found {
public:
    void Add(uint32_t id) {
        std::lock_guard lock(mutex_);
        ids_.push_back(id);
        changed_.notify_all();
    }
    bool WaitFor(size_t count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return ids_.size() >= count; });
    }
    std::vector<uint32_t> ids() {
        std::lock_guard lock(mutex_);
        return ids_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<uint32_t> ids_;
};

// Discovery of phone 1 in loopback mode; the test's socket is the discovery socket of phone 2 in its table.
class ArDiscoveryTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(peer.Open(0, "127.0.0.1"));
        config.loopbackId = kOwn;
        config.discoveryPort = kcp_testing::FreeLoopbackPort();
        config.loopbackPeers[kPeer] = {kcp_testing::FreeLoopbackPort(), peer.Port()};
        config.loopbackPeers[kOther] = {kcp_testing::FreeLoopbackPort(), kcp_testing::FreeLoopbackPort()};
        ASSERT_TRUE(
            discovery.Start(config, kOwn, [this](uint32_t id, const std::string&) { found.Add(id); }));
    }
    void TearDown() override {
        discovery.Stop();
        GameTest::TearDown();
    }
    void Send(const std::vector<uint8_t>& bytes) {
        peer.SendTo("127.0.0.1", config.discoveryPort,
                    std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    // Waits until the discovery socket heard `count` datagrams in all.
    bool HeardAll(uint64_t count) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (discovery.heard() < count && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return discovery.heard() >= count;
    }

    KcpLanConfig config;
    engine::UdpSocket peer;
    Found found;
    ArDiscovery discovery;
};

TEST_F(ArDiscoveryTest, IgnoredDatagramsLeaveTheLoopRunning) {
    const std::vector<uint8_t> announce = ArFrame::Discovery(kPeer);
    Send(std::vector<uint8_t>(announce.begin(), announce.begin() + 13));
    Send(std::vector<uint8_t>(announce.begin(), announce.begin() + 16));
    Send(ArFrame::Discovery(kOwn));
    Send(ArFrame::Discovery(kOther));  // phone 3's id from phone 2's socket
    Send(announce);
    ASSERT_TRUE(found.WaitFor(1));
    ASSERT_TRUE(HeardAll(5));
    EXPECT_EQ(found.ids(), (std::vector<uint32_t>{kPeer}));

    Send(announce);  // not yet acknowledged: answered again
    ASSERT_TRUE(found.WaitFor(2));
    ARGameConfig::usersAck.Set(kPeer, true);
    Send(announce);
    ASSERT_TRUE(HeardAll(7));
    EXPECT_EQ(found.ids().size(), 2u) << "an acknowledged peer is no longer answered";
    EXPECT_TRUE(discovery.Running());

    // Our own announcement reaches every peer's discovery port.
    std::mutex mutex;
    std::vector<std::string> heardByPeer;
    ASSERT_TRUE(peer.StartReceive([&](const engine::Datagram& d) {
        std::lock_guard lock(mutex);
        heardByPeer.push_back(d.bytes);
    }));
    const std::vector<uint8_t> own = ArFrame::Discovery(kOwn);
    discovery.Send(own);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        {
            std::lock_guard lock(mutex);
            if (!heardByPeer.empty() || std::chrono::steady_clock::now() > giveUp) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::lock_guard lock(mutex);
    ASSERT_EQ(heardByPeer.size(), 1u);
    EXPECT_EQ(heardByPeer[0], std::string(own.begin(), own.end()));
}

// The receive thread's acknowledgement lookups against the main thread's writes, removals and clears.
TEST_F(ArDiscoveryTest, AckLookupsOnTheReceiveThreadRaceWithMainThreadWrites) {
    constexpr int kDatagrams = 2000;
    const std::vector<uint8_t> announce = ArFrame::Discovery(kPeer);
    std::thread sender([&] {
        for (int i = 0; i < kDatagrams; ++i) Send(announce);
    });
    for (int i = 0; i < kDatagrams; ++i) {
        ARGameConfig::usersAck.Set(kPeer, i % 2 == 0);
        if (i % 3 == 0) ARGameConfig::usersAck.Erase(kPeer);
        if (i % 7 == 0) ARGameConfig::ClearAll();
    }
    sender.join();
    ARGameConfig::usersAck.Set(kPeer, false);
    for (uint64_t heard = ~0ull; heard != discovery.heard();) {  // the flood has drained
        heard = discovery.heard();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const size_t before = found.ids().size();
    Send(announce);
    EXPECT_TRUE(found.WaitFor(before + 1)) << "the loop still runs";
    EXPECT_TRUE(discovery.Running());
}

}  // namespace
}  // namespace game
