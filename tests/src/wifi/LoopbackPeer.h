#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/net/UdpSocket.h"

namespace wifi_test {

// A scripted phone on loopback: sends datagrams from an address of its choice and records what reaches its
// own port (on its receive thread).
class LoopbackPeer {
public:
    explicit LoopbackPeer(const std::string& address = "127.0.0.1") {
        EXPECT_TRUE(socket_.Open(0, address));
        socket_.StartReceive([this](const engine::Datagram& d) {
            std::lock_guard<std::mutex> lock(mutex_);
            heard_.push_back(d.bytes);
        });
    }
    // The receive thread ends before the record it writes goes.
    ~LoopbackPeer() { socket_.Close(); }
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    int Port() const { return socket_.Port(); }
    void Send(int port, const std::string& bytes) { socket_.SendTo("127.0.0.1", port, bytes); }
    std::vector<std::string> Heard() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return heard_;
    }

    // A UDP port nothing on loopback holds right now.
private:
    engine::UdpSocket socket_;
    mutable std::mutex mutex_;
    std::vector<std::string> heard_;
};

}  // namespace wifi_test
