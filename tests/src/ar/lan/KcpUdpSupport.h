#pragma once

// A KCP engine on its own loopback socket and a lossy relay between two loopback ports: the soak tests of
// the engine and of the session layer and the session layer's benchmark share them. Header-only.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/UdpSocket.h"
#include "src/ar/lan/KCP.h"
#include "src/ar/lan/KcpSession.h"
#include "src/ar/lan/SwitchQueue.h"

namespace kcp_testing {

// A 127.0.0.1 UDP port that no socket holds at the moment, for the code under test to bind later. Drawn
// outside the range the system hands out for port 0, so that a socket another test opens meanwhile cannot
// take it, and probed without SO_REUSEADDR: the game's sockets set it, and a probe that set it too could be
// given a port one of them holds.
inline int FreeLoopbackPort() {
    static std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> pick(20000, 32000);
    for (int attempt = 0; attempt < 200; ++attempt) {
        const int port = pick(random);
        const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return 0;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool free = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(fd);
        if (free) return port;
    }
    return 0;
}

// A session layer in loopback mode as `ownId` on a free port, with one peer `peerId` whose session socket
// (or the relay standing for it) is at `peerPort`.
inline game::KcpLanConfig LoopbackConfig(uint32_t ownId, uint32_t peerId, int peerPort) {
    game::KcpLanConfig config;
    config.sessionPort = FreeLoopbackPort();
    config.loopbackId = ownId;
    config.loopbackPeers[peerId] = {peerPort, peerPort};
    return config;
}

// The session layer's engine settings.
inline void UseSessionSettings(game::KCP& kcp) {
    kcp.NoDelay(1, 10, 2, 1);
    kcp.WndSize(2048, 4096);
}

// An engine on its own loopback socket. Datagrams arrive on the socket's thread and wait in a switch queue
// for the test's thread, which alone drives the engine and sends.
class UdpPeer {
public:
    explicit UdpPeer(uint32_t conv = 0x5EED) : kcp_(conv, [this](std::span<const uint8_t> d) { Output(d); }) {
        UseSessionSettings(kcp_);
    }

    bool Open(int relayPort) {
        relayPort_ = relayPort;
        return socket_.Open(0, "127.0.0.1") &&
               socket_.StartReceive([this](const engine::Datagram& d) { inbox_.enQueue(d.bytes); });
    }
    int Port() const { return socket_.Port(); }
    game::KCP& kcp() { return kcp_; }

    void Pump(uint32_t now) {
        for (const std::string& d : inbox_.switchAndGet())
            kcp_.Input(std::span(reinterpret_cast<const uint8_t*>(d.data()), d.size()));
        kcp_.Update(now);
    }

private:
    void Output(std::span<const uint8_t> d) {
        socket_.SendTo("127.0.0.1", relayPort_,
                       std::string_view(reinterpret_cast<const char*>(d.data()), d.size()));
    }

    game::SwitchQueue<std::string> inbox_;
    game::KCP kcp_;
    int relayPort_ = 0;
    engine::UdpSocket socket_;  // last: its thread ends before the queue goes
};

// Forwards between two ports, seeded: by default loses 10 %, sends 5 % twice, and holds 30 % back for 1 to
// 20 ms, so later datagrams overtake them.
struct RelayShape {
    double loss = 0.1;
    double duplicate = 0.05;
    double held = 0.3;
    uint64_t minHoldMs = 1;
    uint64_t maxHoldMs = 20;
};

class Relay {
public:
    using Shape = RelayShape;

    explicit Relay(uint32_t seed, Shape shape = {}) : random_(seed), shape_(shape) {}

    bool Open() {
        return socket_.Open(0, "127.0.0.1") &&
               socket_.StartReceive([this](const engine::Datagram& d) { inbox_.enQueue(d); });
    }
    int Port() const { return socket_.Port(); }
    // The two ends; set before either sends.
    void Join(int portA, int portB) {
        portA_ = portA;
        portB_ = portB;
    }

    void Pump(uint64_t nowMs) {
        for (const engine::Datagram& d : inbox_.switchAndGet()) {
            if (Chance(shape_.loss)) continue;
            const int to = d.fromPort == portA_ ? portB_ : portA_;
            const int copies = Chance(shape_.duplicate) ? 2 : 1;
            for (int i = 0; i < copies; ++i) {
                if (Chance(shape_.held))
                    held_.push_back({nowMs + std::uniform_int_distribution<uint64_t>(
                                                 shape_.minHoldMs, shape_.maxHoldMs)(random_),
                                     to, d.bytes});
                else
                    socket_.SendTo("127.0.0.1", to, d.bytes);
            }
        }
        for (size_t i = 0; i < held_.size();) {
            if (held_[i].due > nowMs) {
                ++i;
                continue;
            }
            socket_.SendTo("127.0.0.1", held_[i].to, held_[i].bytes);
            held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

private:
    struct Held {
        uint64_t due;
        int to;
        std::string bytes;
    };
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }

    std::mt19937 random_;
    Shape shape_;
    game::SwitchQueue<engine::Datagram> inbox_;
    std::vector<Held> held_;
    int portA_ = 0, portB_ = 0;
    engine::UdpSocket socket_;
};

}  // namespace kcp_testing
