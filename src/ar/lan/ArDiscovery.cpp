/*
 * Finds other phones through one UDP socket: Start stores the settings and opens it, Send
 * addresses the peers, and Heard checks what arrives and hands accepted ids to the callback.
 */
#include "src/ar/lan/ArDiscovery.h"

#include <string_view>

#include "engine/core/Log.h"
#include "src/ar/lan/ArFrame.h"

namespace game {

ArDiscovery::~ArDiscovery() { Stop(); }

bool ArDiscovery::Start(KcpLanConfig config, uint32_t ownId, Found onFound) {
    if (socket_.IsOpen()) {
        engine::Log::Warning("AR: discovery already runs");
        return false;
    }
    // These fields must be set before StartReceiveRaw, because Heard reads them on the receive
    // thread without a lock.
    config_ = std::move(config);
    ownId_ = ownId;
    onFound_ = std::move(onFound);
    if (!socket_.Open(config_.discoveryPort, config_.loopback() ? "127.0.0.1" : "0.0.0.0")) return false;
    return socket_.StartReceiveRaw(
        [this](std::span<const uint8_t> bytes, uint32_t from, uint16_t port) { Heard(bytes, from, port); },
        "ArDiscovery");
}

void ArDiscovery::Stop() { socket_.Close(); }

void ArDiscovery::Send(std::span<const uint8_t> datagram) {
    const std::string_view bytes(reinterpret_cast<const char*>(datagram.data()), datagram.size());
    // On one machine the peers differ by port, not by address, so each gets its own copy.
    if (config_.loopback()) {
        for (const auto& [id, ports] : config_.loopbackPeers)
            socket_.SendTo("127.0.0.1", ports.discovery, bytes);
        return;
    }
    for (const std::string& address : config_.broadcast)
        socket_.SendTo(address, config_.discoveryPort, bytes);
}

void ArDiscovery::Heard(std::span<const uint8_t> bytes, uint32_t fromAddress, uint16_t fromPort) {
    heard_.fetch_add(1);
    const std::string address = DottedOf(fromAddress);
    // When no id belongs to the source, CheckDiscovery rejects the datagram, whatever id it
    // carries.
    const std::optional<uint32_t> source =
        config_.IdOfSource(address, fromPort, KcpLanConfig::Socket::discovery);
    if (const std::optional<uint32_t> id = ArFrame::CheckDiscovery(bytes, ownId_, source))
        if (onFound_) onFound_(*id, address);
}

}  // namespace game
