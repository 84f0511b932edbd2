#pragma once

#include <chrono>
#include <cstdint>
#include <thread>

namespace game {

// The session layer's clock. Any thread.
class LocalTimer {
public:
    // Milliseconds since 1970-01-01 00:00 UTC, fractions dropped (the engines use the low 32 bits).
    static int64_t GetTimeStamp();
    // CPU time a running thread of this process has used so far; zero when the system cannot tell.
    static std::chrono::nanoseconds ThreadCpuTime(std::thread::native_handle_type thread);
};

}  // namespace game
