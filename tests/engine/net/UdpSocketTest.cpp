#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/UdpSocket.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

class UdpSocketTest : public testing_support::EngineTest {};

TEST_F(UdpSocketTest, ExchangesAThousandDatagramsAndStopsPromptly) {
    UdpSocket sender, receiver;
    ASSERT_TRUE(sender.Open(0, "127.0.0.1"));
    ASSERT_TRUE(receiver.Open(0, "127.0.0.1"));
    ASSERT_NE(sender.Port(), receiver.Port());

    constexpr int kCount = 1000;
    std::mutex mutex;
    std::set<int> received;
    std::atomic<int> total{0}, wrongSource{0}, badBytes{0};
    std::atomic<bool> onMainThread{false};
    const auto mainThread = std::this_thread::get_id();
    ASSERT_TRUE(receiver.StartReceive([&](const Datagram& d) {
        if (std::this_thread::get_id() == mainThread) onMainThread = true;
        if (d.fromAddress != "127.0.0.1" || d.fromPort != sender.Port()) ++wrongSource;
        const int n = std::stoi(d.bytes.substr(0, d.bytes.find(':')));
        if (d.bytes != std::to_string(n) + ":" + std::string(n % 300, 'p')) ++badBytes;
        std::lock_guard lock(mutex);
        received.insert(n);
        ++total;
    }));
    EXPECT_FALSE(receiver.StartReceive([](const Datagram&) {}));  // one loop per socket

    // Paced: at most 64 datagrams ahead of the receiver, so the socket buffer never overflows.
    const auto giveUp = Clock::now() + std::chrono::seconds(10);
    for (int i = 0; i < kCount; ++i) {
        while (i - total.load() > 64 && Clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        ASSERT_TRUE(
            sender.SendTo("127.0.0.1", receiver.Port(), std::to_string(i) + ":" + std::string(i % 300, 'p')));
    }
    while (total.load() < kCount && Clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    EXPECT_EQ(total, kCount);
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(received.size(), static_cast<size_t>(kCount));
    }
    EXPECT_EQ(wrongSource, 0);
    EXPECT_EQ(badBytes, 0);
    EXPECT_FALSE(onMainThread);

    const auto start = Clock::now();
    receiver.Close();
    const auto took = Clock::now() - start;
    EXPECT_LT(took, std::chrono::milliseconds(100));
    EXPECT_FALSE(receiver.Receiving());
    EXPECT_FALSE(receiver.IsOpen());
    EXPECT_EQ(receiver.Port(), 0);
    receiver.Close();  // harmless twice
}

TEST_F(UdpSocketTest, SharesAPortAndRefusesBadInput) {
    UdpSocket a, b;
    ASSERT_TRUE(a.Open(0));
    ASSERT_TRUE(b.Open(a.Port()));  // reuse-address: a second listener on the same port
    EXPECT_FALSE(a.Open(0));        // already open

    UdpSocket c;
    EXPECT_FALSE(c.Open(0, "300.1.2.3"));
    EXPECT_FALSE(c.SendTo("127.0.0.1", 9, "x"));  // closed
    ASSERT_TRUE(c.Open());
    log.Clear();
    EXPECT_FALSE(c.SendTo("not-an-address", 9, "x"));
    EXPECT_FALSE(c.SendTo("127.0.0.1", 0, "x"));
    EXPECT_FALSE(c.SendTo("127.0.0.1", 70000, "x"));
    EXPECT_FALSE(c.SendTo("127.0.0.1", 9, std::string(UdpSocket::kMaxDatagram + 1, 'x')));
    EXPECT_EQ(log.Count("UdpSocket:"), 4u);
}

TEST_F(UdpSocketTest, CloseFromTheCallbackEndsTheLoopWithoutHanging) {
    UdpSocket sender, receiver;
    ASSERT_TRUE(sender.Open(0, "127.0.0.1"));
    ASSERT_TRUE(receiver.Open(0, "127.0.0.1"));
    std::atomic<int> calls{0};
    ASSERT_TRUE(receiver.StartReceive([&](const Datagram&) {
        ++calls;
        receiver.Close();
    }));
    ASSERT_TRUE(sender.SendTo("127.0.0.1", receiver.Port(), "one"));
    const auto until = Clock::now() + std::chrono::seconds(5);
    while ((calls == 0 || receiver.Receiving()) && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(receiver.Receiving()) << "the loop ends once the callback returns";
    EXPECT_TRUE(receiver.IsOpen()) << "the socket stays open until its owner closes it";
    EXPECT_EQ(calls, 1);
    receiver.Close();
    EXPECT_FALSE(receiver.IsOpen());
}

TEST_F(UdpSocketTest, BroadcastAddressesAreIPv4OfRealInterfaces) {
    for (const auto& address : UdpSocket::BroadcastAddresses()) {
        in_addr parsed{};
        ASSERT_EQ(inet_pton(AF_INET, address.c_str(), &parsed), 1) << address;
        EXPECT_NE(ntohl(parsed.s_addr) >> 24, 127u) << address;
    }
    // A broadcast socket may send to the limited broadcast address; the datagram goes nowhere that matters.
    UdpSocket s;
    ASSERT_TRUE(s.Open(0, "127.0.0.1"));
    s.SendTo("255.255.255.255", 9, "hello");  // may fail without a route; must not crash
}

TEST_F(UdpSocketTest, UnicastAddressesListLoopbackAndCanBeReplaced) {
    const std::vector<std::string> real = UdpSocket::UnicastAddresses();
    EXPECT_NE(std::find(real.begin(), real.end(), "127.0.0.1"), real.end()) << "loopback is up";
    UdpSocket::SetUnicastLister([] { return std::vector<std::string>{"192.168.1.5", "10.0.0.5"}; });
    EXPECT_EQ(UdpSocket::UnicastAddresses(), (std::vector<std::string>{"192.168.1.5", "10.0.0.5"}));
    UdpSocket::SetUnicastLister({});
    EXPECT_EQ(UdpSocket::UnicastAddresses(), real);
}

TEST_F(UdpSocketTest, RawReceiveHandsOutTheBytesOnANamedThreadAndBuffersCanGrow) {
    UdpSocket sender, receiver;
    EXPECT_FALSE(receiver.SetBufferSizes(1 << 21, 1 << 21)) << "closed";
    ASSERT_TRUE(sender.Open(0, "127.0.0.1"));
    ASSERT_TRUE(receiver.Open(0, "127.0.0.1"));
    EXPECT_TRUE(receiver.SetBufferSizes(1 << 21, 1 << 21));
    std::mutex mutex;
    std::string bytes, thread;
    uint32_t from = 0;
    uint16_t port = 0;
    ASSERT_TRUE(receiver.StartReceiveRaw(
        [&](std::span<const uint8_t> data, uint32_t address, uint16_t fromPort) {
            char name[16] = {};
            pthread_getname_np(pthread_self(), name, sizeof name);
            std::lock_guard lock(mutex);
            bytes.assign(reinterpret_cast<const char*>(data.data()), data.size());
            thread = name;
            from = address;
            port = fromPort;
        },
        "RawReader"));
    EXPECT_FALSE(receiver.StartReceive([](const Datagram&) {})) << "one loop per socket";
    ASSERT_TRUE(sender.SendTo("127.0.0.1", receiver.Port(), "raw bytes"));
    const auto giveUp = Clock::now() + std::chrono::seconds(5);
    for (;;) {
        {
            std::lock_guard lock(mutex);
            if (!bytes.empty() || Clock::now() > giveUp) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    receiver.Close();
    EXPECT_EQ(bytes, "raw bytes");
    EXPECT_EQ(thread, "RawReader");
    EXPECT_EQ(from, 0x7F000001u);
    EXPECT_EQ(port, sender.Port());
}

}  // namespace
}  // namespace engine
