#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

// Stand-in for an ICMP ping (which needs privileges here): the time a TCP connection to host:port takes.
// Each ping runs on a thread of its own (name lookup included) and answers once, on the main thread through
// the main-thread queue, with the milliseconds (0 or more) or a negative number when the host could not be
// resolved or reached within `timeoutMs`. Main thread only.
class Ping {
public:
    using Id = long long;
    using Callback = std::function<void(int milliseconds)>;

    static constexpr int kMaxTimeoutMs = 60000;

    // `timeoutMs` is kept within 1..kMaxTimeoutMs.
    static Id Start(const std::string& host, int port, int timeoutMs, Callback callback);
    // The callback will not run. False when unknown or already answered.
    static bool Cancel(Id id);
    static size_t Pending();
    // Pings whose thread has not ended, cancelled ones included. Once none is left, every answer still to
    // come is in the main-thread queue.
    static size_t Measuring();

    // Cancels everything and joins the ping threads.
    static void ResetForTests();

    // The measurement itself, blocking; negative on failure.
    static int Measure(const std::string& host, int port, int timeoutMs);
};

}  // namespace engine
