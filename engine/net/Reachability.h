#pragma once

#include <string_view>

namespace engine {

// Whether the device has a network. The answer is "some interface other than loopback is up and has an
// address" unless a test has switched it. Any thread.
class Reachability {
public:
    static bool IsReachable();

    // Tests switch the answer; ResetForTests goes back to asking the machine.
    static void SetForTests(bool reachable);
    static void ResetForTests();
    static bool Overridden();

    // Loopback destinations (localhost, 127.0.0.0/8, ::1) need no network.
    static bool IsLoopbackHost(std::string_view host);
};

}  // namespace engine
