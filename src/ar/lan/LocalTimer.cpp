/*
 * Reads wall-clock time from the engine and a thread's CPU time from the POSIX per-thread clocks.
 */
#include "src/ar/lan/LocalTimer.h"

#include <pthread.h>
#include <time.h>

#include "engine/core/WallClock.h"

namespace game {

int64_t LocalTimer::GetTimeStamp() { return engine::WallClock::NowUnixMs(); }

std::chrono::nanoseconds LocalTimer::ThreadCpuTime(std::thread::native_handle_type thread) {
    clockid_t clock;
    timespec used{};
    // The second call runs only once the first has filled `clock`.
    if (pthread_getcpuclockid(thread, &clock) != 0 || clock_gettime(clock, &used) != 0)
        return std::chrono::nanoseconds::zero();
    return std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
}

}  // namespace game
