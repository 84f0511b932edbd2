#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <ratio>
#include <thread>
#include <unordered_map>
#include <vector>

#include "src/ar/lan/SwitchQueue.h"

namespace game {

namespace Kcp::common {
class Logger;
}

// A scheduling request on its way to the wheel: engine id and the tick at which it is due.
struct KcpOutTime {
    int64_t kcpConv = 0;
    int32_t slotIndex = 0;
};

// Hands KCP engine ids back to their runner once their delay has passed: 10,000 slots of 5 ms ticks, with
// a next-revolution list for delays that pass the end of the wheel. An id is on the wheel at most once.
//
// Threads: `add` and `remove` on the runner thread; the ticks on the wheel's own thread (Drive::Timer) or on
// the owner's (Drive::ByHand, which turns the wheel with `tick`). The runner's callback runs on the ticking
// thread, with no lock of the wheel held.
//
// Idle costs nothing: the wheel's thread sleeps to the next tick only while an id is on the wheel or queued
// for it (first tick 3 ms after init, then every 5 ms on that grid, late ticks caught up one after the
// other), and otherwise blocks until `add` wakes it.
class TimingWheel {
public:
    // The wheel's unit. A delay in milliseconds becomes ticks only through TicksFor.
    using Tick = std::chrono::duration<int32_t, std::ratio<5, 1000>>;
    using RunningList = std::function<void(int64_t id)>;  // KcpRunner.putIntoRunningList
    enum class Drive { Timer, ByHand };

    static constexpr int32_t ticksPerWheel = 10000;
    static constexpr std::chrono::milliseconds kFirstTick{3};

    // Rounded up, so an engine is never run before it is due; a negative delay is due at once.
    static Tick TicksFor(std::chrono::milliseconds delay) {
        return std::chrono::ceil<Tick>(std::max(delay, std::chrono::milliseconds::zero()));
    }

    explicit TimingWheel(RunningList putIntoRunningList);
    ~TimingWheel();
    TimingWheel(const TimingWheel&) = delete;
    TimingWheel& operator=(const TimingWheel&) = delete;

    void setLogger(Kcp::common::Logger& logger) { logger_ = &logger; }

    // Empties the wheel, sets currentTickIndex 0 and starts it; a running wheel is stopped first.
    void init(Drive drive = Drive::Timer);
    // Stops the ticks (joins the wheel's thread) and clears `start`. Idempotent.
    void destroy();
    void stop() { destroy(); }
    bool isStart() const { return start_.load(); }

    // Schedules `id` to come back `delay` ticks from now: a delay of 0 on the next tick, d on the (d+1)th. An
    // id already on the wheel moves. 20,000 ticks or more is dropped (logged at the tick).
    void add(int64_t id, Tick delay);
    // Takes `id` off the wheel; an id not on it is left alone.
    void remove(int64_t id);

    // One tick: the queued requests, then the ids due in the current slot, then the advance.
    void tick();

    int32_t currentTickIndex() const { return currentTickIndex_.load(); }
    uint64_t tickCount() const { return tickCount_.load(); }
    // CPU time used so far by the wheel's thread; zero without one. The owner's thread.
    std::chrono::nanoseconds threadCpuTime() const;

private:
    static constexpr std::chrono::milliseconds kPeriod{5};

    void Run(std::chrono::steady_clock::time_point firstTick);
    void TakeOff(int64_t id);  // with wheelMutex_ held

    RunningList putIntoRunningList_;
    Kcp::common::Logger* logger_;
    std::atomic<int32_t> currentTickIndex_{0};
    std::atomic<bool> start_{false};
    std::atomic<uint64_t> tickCount_{0};
    SwitchQueue<KcpOutTime> addQueue_;

    std::mutex wheelMutex_;  // the slots, indicator and next-round lists
    std::vector<std::vector<int64_t>>
        slotsList_;  // ticksPerWheel slots, on the heap: a wheel may live on a stack
    // id -> its slot this revolution (below ticksPerWheel) or ticksPerWheel + its slot next revolution.
    std::unordered_map<int64_t, int32_t> indicator_;
    std::unordered_map<int32_t, std::vector<int64_t>> nextRoundSlots_;
    std::atomic<size_t> idsOnWheel_{0};

    std::mutex wakeMutex_;
    std::condition_variable wake_;
    bool running_ = false;  // the wheel's thread goes on; under wakeMutex_
    std::thread timer_;
    std::thread::native_handle_type timerHandle_{};
};

}  // namespace game
