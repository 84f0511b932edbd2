#pragma once

#include <string_view>

namespace engine {

// Whether the device has a network. The answer is "some interface other than loopback is up and has an
// address" unless a test has switched it; the machine's answer is at most a second old. Any thread.
class Reachability {
public:
    static bool IsReachable();

    // A fixed answer instead of the machine's: the launch settings of a box whose only network is loopback
    // (which would count as offline and log the player out), or a test.
    static void SetFixedAnswer(bool reachable);
    static void SetForTests(bool reachable) { SetFixedAnswer(reachable); }
    static void ResetForTests();
    static bool Overridden();

    // Whether the device reaches a local network (a broadcast-capable IPv4 interface other than loopback is up),
    // as opposed to mobile data or no network; the Wi-Fi duel needs one. A fixed answer replaces the machine's
    // on a box whose phones are game processes on loopback, or in a test; ResetForTests clears it too.
    static bool IsLocalNetwork();
    static void SetFixedLocalNetwork(bool local);

    // Loopback destinations (localhost, 127.0.0.0/8, ::1) need no network.
    static bool IsLoopbackHost(std::string_view host);
};

}  // namespace engine
