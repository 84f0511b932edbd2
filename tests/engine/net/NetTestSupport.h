#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

#include "tests/support/FrameDriver.h"

namespace net_testing {

using testing_support::FrameDriver;
inline bool PumpUntil(const std::function<bool()>& condition, int limitMs = 5000) {
    return FrameDriver::PumpUntil(condition, limitMs);
}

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

}  // namespace net_testing
