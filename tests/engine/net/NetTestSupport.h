#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>

#include "tests/support/FrameDriver.h"

namespace net_testing {

using testing_support::FrameDriver;
inline bool PumpUntil(const std::function<bool()>& condition, int limitMs = 5000) {
    return FrameDriver::PumpUntil(condition, limitMs);
}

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

}  // namespace net_testing
