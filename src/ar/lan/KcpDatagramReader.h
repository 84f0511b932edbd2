#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/net/UdpSocket.h"
#include "src/ar/lan/KcpService.h"

namespace game {

// Reads every datagram that reaches the session port, on the thread "KcpReader", names its sender's
// session (creating one for a source heard before its discovery, up to the configured bound) and passes it
// to the manager. Datagrams of further unknown sources are dropped before any allocation, with a log line
// at most once a second.
class KcpDatagramReader : public IService, public IKcpReader {
public:
    static constexpr size_t minMsgLen = 10;
    static constexpr int kReceiveBuffer = 2 * 1024 * 1024;

    ~KcpDatagramReader() override;

    // `object`: the IKcpManager* to feed. Binds the session port of the configured session table; raises
    // when active, and on a port that cannot be bound.
    void init(std::any object) override;
    // Closes the socket and joins the thread. Idempotent.
    void destroy(std::any object = {}) override;
    std::string getName() const override { return "DatagramReader"; }
    void setName(std::string) override {}
    void setKcpManager(IKcpManager* manager) override { manager_.store(manager); }

    engine::UdpSocket& socket() { return socket_; }
    // One datagram as the reader thread handles it (tests and the fuzz target call it directly).
    void Handle(std::span<const uint8_t> bytes, uint32_t fromAddress, uint16_t fromPort);
    size_t unknownSources() const { return unknownSources_.load(); }

private:
    engine::UdpSocket socket_;
    std::atomic<bool> isActive_{false};
    std::atomic<IKcpManager*> manager_{nullptr};
    std::atomic<size_t> unknownSources_{0};                   // sessions this reader created
    std::chrono::steady_clock::time_point lastRefusalLog_{};  // reader thread
    bool refusedOnce_ = false;
};

}  // namespace game
