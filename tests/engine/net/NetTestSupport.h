#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/FrameDriver.h"

namespace net_testing {

using testing_support::FrameDriver;

// True when a socket of `type` can bind 127.0.0.1:`port` now.
inline bool LoopbackPortFree(int port, int type) {
    const int fd = socket(AF_INET, type | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const int yes = 1;
    if (type == SOCK_STREAM) setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);  // past TIME_WAIT
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return bound;
}

// A loopback port, TCP and UDP, that nobody listens on (connections to it are refused) and that the test may
// hand to a program it starts. Test processes run in parallel: each port is reserved by a lock on a file of
// its own, held until this process ends, and taken from below the kernel's range for port-0 binds and
// outgoing connections, so another test's sockets cannot take it in between.
inline int ClosedPort() {
    constexpr int kFirst = 10000;
    int ephemeral = 32768;
    if (std::ifstream range("/proc/sys/net/ipv4/ip_local_port_range"); range) range >> ephemeral;
    const int count = std::max(1000, ephemeral - kFirst);
    static std::atomic<unsigned> next{static_cast<unsigned>(getpid()) * 7919u};
    const std::string folder = "/tmp/loopback-test-ports";
    mkdir(folder.c_str(), 0777);
    for (int attempt = 0; attempt < 5000; ++attempt) {
        const int port = kFirst + static_cast<int>(next++ % static_cast<unsigned>(count));
        const int fd =
            open((folder + "/" + std::to_string(port)).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) continue;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && LoopbackPortFree(port, SOCK_STREAM) &&
            LoopbackPortFree(port, SOCK_DGRAM))
            return port;  // the descriptor stays open: the reservation lasts as long as this process
        close(fd);
    }
    ADD_FAILURE() << "no free loopback port to reserve under " << folder;
    return 0;
}

// A connected socket to 127.0.0.1:`port` sent from `from` (another loopback address stands in for another
// device), or -1.
inline int ConnectFrom(const std::string& from, int port, const std::string& to = "127.0.0.1") {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in source{};
    source.sin_family = AF_INET;
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(static_cast<uint16_t>(port));
    if (inet_pton(AF_INET, from.c_str(), &source.sin_addr) != 1 ||
        inet_pton(AF_INET, to.c_str(), &target.sin_addr) != 1 ||
        bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
        connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Connections that never finish a request head: each sends its first bytes at once and then one byte per
// `period` (never, when `period` is zero), and is opened again as soon as the server drops or refuses it,
// for as long as the crowd lives. The i-th is sent from from[i % size]. Its own thread keeps them.
class HalfOpenCrowd {
public:
    HalfOpenCrowd(int port, size_t count, std::vector<std::string> from, std::chrono::milliseconds period)
        : port_(port), from_(std::move(from)), period_(period), fds_(count, -1) {
        thread_ = std::thread([this] { Run(); });
    }
    ~HalfOpenCrowd() {
        stop_ = true;
        thread_.join();
        for (int fd : fds_)
            if (fd >= 0) close(fd);
    }
    HalfOpenCrowd(const HalfOpenCrowd&) = delete;
    HalfOpenCrowd& operator=(const HalfOpenCrowd&) = delete;

    size_t Opened() const { return opened_; }  // connects that succeeded, again ones included
    size_t Dropped() const { return dropped_; }

private:
    static constexpr char kHead[] =
        "POST /room/heartbeat HTTP/1.1\r\nHost: a\r\nX-Slow: 0123456789abcdefghij"
        "0123456789abcdefghij0123456789abcdefghij\r\n";

    int Open(size_t i) {
        const int fd = ConnectFrom(from_[i % from_.size()], port_);
        if (fd < 0) return -1;
        ++opened_;
        const size_t first = period_.count() == 0 ? sizeof kHead - 1 : 1;
        send(fd, kHead, first, MSG_NOSIGNAL);
        return fd;
    }

    void Run() {
        std::vector<size_t> sent(fds_.size(), 0);
        auto nextByte = std::chrono::steady_clock::now() + period_;
        while (!stop_) {
            for (size_t i = 0; i < fds_.size() && !stop_; ++i) {
                if (fds_[i] >= 0) {
                    // Anything from the server (a refusal) or its close ends this one.
                    pollfd p{fds_[i], POLLIN, 0};
                    if (poll(&p, 1, 0) == 0) continue;
                    close(fds_[i]);
                    fds_[i] = -1;
                    ++dropped_;
                }
                fds_[i] = Open(i);
                sent[i] = 1;
            }
            if (period_.count() > 0 && std::chrono::steady_clock::now() >= nextByte) {
                nextByte += period_;
                for (size_t i = 0; i < fds_.size(); ++i) {
                    if (fds_[i] < 0 || sent[i] + 1 >= sizeof kHead) continue;
                    send(fds_[i], kHead + sent[i], 1, MSG_NOSIGNAL | MSG_DONTWAIT);
                    ++sent[i];
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));  // the pace of reopening
        }
    }

    const int port_;
    const std::vector<std::string> from_;
    const std::chrono::milliseconds period_;
    std::vector<int> fds_;
    std::atomic<bool> stop_{false};
    std::atomic<size_t> opened_{0}, dropped_{0};
    std::thread thread_;
};

}  // namespace net_testing
