#pragma once

#include <string_view>

namespace engine {

// Whether the device has a network. The answer is "some interface other than loopback is up and has an
// address" unless a test has switched it. Any thread.
class Reachability {
public:
    static bool IsReachable();

    // A fixed answer instead of the machine's: the launch settings of a box whose only network is loopback
    // (which would count as offline and log the player out), or a test.
    static void SetFixedAnswer(bool reachable);
    static void SetForTests(bool reachable) { SetFixedAnswer(reachable); }
    static void ResetForTests();
    static bool Overridden();

    // Loopback destinations (localhost, 127.0.0.0/8, ::1) need no network.
    static bool IsLoopbackHost(std::string_view host);
};

}  // namespace engine
