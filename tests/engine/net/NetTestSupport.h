#pragma once

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "tests/support/FrameDriver.h"

namespace net_testing {

using testing_support::FrameDriver;
inline bool PumpUntil(const std::function<bool()>& condition, int limitMs = 5000) {
    return FrameDriver::PumpUntil(condition, limitMs);
}
inline void PumpFor(int ms) { FrameDriver::PumpFor(ms); }

// A loopback TCP port that nobody listens on: connections to it are refused.
inline int ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// A cpp-httplib server on 127.0.0.1 and a free port, listening on its own thread while it lives.
class LocalServer {
public:
    httplib::Server server;

    LocalServer() = default;
    ~LocalServer() { Stop(); }

    // Call after the routes are set.
    int Start() {
        port_ = server.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return port_;
    }
    void Stop() {
        if (!thread_.joinable()) return;
        server.stop();
        thread_.join();
    }
    int Port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    std::thread thread_;
    int port_ = 0;
};

}  // namespace net_testing
