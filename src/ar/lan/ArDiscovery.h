#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "engine/net/UdpSocket.h"
#include "src/ar/lan/KcpSession.h"

namespace game {

// The discovery socket of a multi-player AR game: announces this phone's id and hears the others'. Each
// datagram passes ArFrame::CheckDiscovery, with the sender id taken from its source by the session layer's
// rule, so a phone cannot answer for another phone's id. Start, Send and Stop belong to the owner's thread;
// `onFound` runs on the receive thread "ArDiscovery".
class ArDiscovery {
public:
    using Found = std::function<void(uint32_t id, const std::string& address)>;

    ArDiscovery() = default;
    ~ArDiscovery();
    ArDiscovery(const ArDiscovery&) = delete;
    ArDiscovery& operator=(const ArDiscovery&) = delete;

    // Binds the discovery port of `config` (on 127.0.0.1 in loopback mode) and starts hearing. False,
    // logged, when the port cannot be bound or discovery already runs.
    bool Start(KcpLanConfig config, uint32_t ownId, Found onFound);
    // Ends the receive thread and closes the socket. Harmless twice.
    void Stop();
    bool Running() const { return socket_.Receiving(); }
    // `datagram` to every broadcast destination on the discovery port; in loopback mode to every peer's
    // discovery port on 127.0.0.1.
    void Send(std::span<const uint8_t> datagram);
    // Datagrams heard so far, answered or not. Any thread.
    uint64_t heard() const { return heard_.load(); }

private:
    void Heard(std::span<const uint8_t> bytes, uint32_t fromAddress, uint16_t fromPort);

    KcpLanConfig config_;  // written before the receive thread starts
    uint32_t ownId_ = 0;
    Found onFound_;
    std::atomic<uint64_t> heard_{0};
    engine::UdpSocket socket_;  // last: its thread ends before the rest goes
};

}  // namespace game
