/*
 * Checks a timing wheel that hands an id back through a callback once its delay in ticks has
 * passed. Most of the behaviour is tested by turning the wheel by hand, which makes the tick of
 * each return exact; the last test lets the wheel run on its own thread. Returns supplies the
 * callback and notes every id with the tick on which it came, so late, early, double and missing
 * returns all show. It must outlive the wheel, since the callback points into it, and is therefore
 * declared first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "src/ar/lan/TimingWheel.h"
#include "tests/support/EngineTest.h"

namespace game {
namespace {

using namespace std::chrono_literals;
using Tick = TimingWheel::Tick;

// The ids a wheel hands back, with the number of the tick (counted from 1 after the test's own start) on
// which each came back.
struct Returns {
    // Guards `ids` and `tick`, because the callback may run on the wheel's thread while the test
    // reads them.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::pair<int64_t, uint64_t>> ids;
    uint64_t tick = 0;

    TimingWheel::RunningList Sink() {
        return [this](int64_t id) {
            std::lock_guard lock(mutex);
            ids.emplace_back(id, tick);
            changed.notify_all();
        };
    }
    // Turns `wheel` `count` times by hand.
    void Turn(TimingWheel& wheel, uint64_t count) {
        for (uint64_t i = 0; i < count; ++i) {
            {
                // The number goes up before the wheel turns, so an id that returns during this
                // turn is noted with it. The lock ends with this block because the callback takes
                // the same mutex, and holding it across tick() would deadlock.
                std::lock_guard lock(mutex);
                ++tick;
            }
            wheel.tick();
        }
    }
    std::vector<uint64_t> TicksOf(int64_t id) {
        std::lock_guard lock(mutex);
        std::vector<uint64_t> ticks;
        for (auto [returned, at] : ids)
            if (returned == id) ticks.push_back(at);
        return ticks;
    }
};

class TimingWheelTest : public testing_support::EngineTest {};

TEST_F(TimingWheelTest, TicksForRoundsMillisecondsUp) {
    // A tick lasts 5 ms and a part of one counts as whole, so an id is not returned early: 6 ms
    // takes 2 ticks. Negative times become 0.
    const std::pair<std::chrono::milliseconds, int32_t> rows[] = {{0ms, 0},  {1ms, 1},  {5ms, 1}, {6ms, 2},
                                                                  {10ms, 2}, {11ms, 3}, {-3ms, 0}};
    for (auto [ms, ticks] : rows) EXPECT_EQ(TimingWheel::TicksFor(ms).count(), ticks) << ms.count() << " ms";
}

// Turned by hand: `before` ticks to reach a tick index, then one request, then up to `turns` more ticks.
TEST_F(TimingWheelTest, AnIdComesBackOnTheTickItIsDue) {
    struct Row {
        const char* name;
        uint64_t before;
        Tick delay;
        std::optional<uint64_t> backOn;  // the tick after the request; none: dropped
    };
    // An id returns on tick delay + 1, and a negative delay acts like 0. The wheel has 10000 slots
    // and accepts the current round and the next, so index + delay must stay below 20000: from
    // 9995 a delay of 10004 reaches 19999 and is kept, while 10005 is dropped.
    const Row rows[] = {
        {"a delay of 0", 0, Tick(0), 1},
        {"a delay of 1", 0, Tick(1), 2},
        {"a runner's 10 ms", 0, TimingWheel::TicksFor(10ms), 3},
        {"to the last slot", 0, Tick(9999), 10000},
        {"past the wrap from 9995", 9995, Tick(10), 11},
        {"the last slot of the next round", 9995, Tick(10004), 10005},
        {"from the middle into the next round", 5000, Tick(6000), 6001},
        {"20000 ticks ahead", 0, Tick(20000), std::nullopt},
        {"one round ahead from 9995", 9995, Tick(10005), std::nullopt},
        {"a negative delay", 10, Tick(-3), 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        log.Clear();
        Returns returns;
        TimingWheel wheel(returns.Sink());
        wheel.init(TimingWheel::Drive::ByHand);
        returns.Turn(wheel, row.before);
        EXPECT_EQ(wheel.currentTickIndex(), static_cast<int32_t>(row.before % 10000));
        // Restarts the count at the request, so `backOn` does not depend on `before`.
        returns.tick = 0;
        wheel.add(42, row.delay);
        // Two ticks more than needed, to catch a second return. A dropped id gets 20003 ticks,
        // over two full rounds, in which to turn up wrongly.
        returns.Turn(wheel, row.backOn.value_or(20001) + 2);
        if (row.backOn) {
            EXPECT_EQ(returns.TicksOf(42), std::vector<uint64_t>{*row.backOn});
        } else {
            EXPECT_TRUE(returns.TicksOf(42).empty());
            // A dropped id never reaches the callback; this log line is the only sign of it.
            EXPECT_TRUE(log.Contains("[KCP] remove drop :42"));
        }
    }
}

TEST_F(TimingWheelTest, AnIdScheduledAgainMovesAndComesBackOnce) {
    struct Row {
        const char* name;
        uint64_t before;
        Tick first;
        uint64_t between;  // ticks between the two requests
        Tick second;
        uint64_t backOn;  // counted from the first request
    };
    // The second request alone decides: `backOn` is between + second + 1, as in 3 + 20 + 1 = 24.
    const Row rows[] = {
        {"later, in one tick", 0, Tick(1), 0, Tick(5), 6},
        {"sooner, in one tick", 0, Tick(5), 0, Tick(1), 2},
        {"sooner, after it is on the wheel", 0, Tick(50), 3, Tick(2), 6},
        {"later, after it is on the wheel", 0, Tick(5), 3, Tick(20), 24},
        {"out of the next round", 9990, Tick(100), 2, Tick(1), 4},
        {"into the next round", 9990, Tick(1), 0, Tick(100), 101},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Returns returns;
        TimingWheel wheel(returns.Sink());
        wheel.init(TimingWheel::Drive::ByHand);
        returns.Turn(wheel, row.before);
        returns.tick = 0;
        wheel.add(7, row.first);
        returns.Turn(wheel, row.between);
        wheel.add(7, row.second);
        // Long enough to pass the first request's due tick as well, at most 101, so an entry left
        // behind would show as a second return.
        returns.Turn(wheel, 200);
        EXPECT_EQ(returns.TicksOf(7), std::vector<uint64_t>{row.backOn});
    }
}

TEST_F(TimingWheelTest, RemoveTakesAnIdOffAndLeavesOthers) {
    Returns returns;
    TimingWheel wheel(returns.Sink());
    wheel.init(TimingWheel::Drive::ByHand);
    // Ids 1 and 2 share a slot, so taking 1 off must not disturb its neighbour. Id 3 is due in the
    // next round, which remove has to cover too.
    wheel.add(1, Tick(4));
    wheel.add(2, Tick(4));
    wheel.add(3, Tick(10010));
    returns.Turn(wheel, 1);
    wheel.remove(1);
    wheel.remove(3);
    wheel.remove(99);  // never scheduled
    // With the first tick this makes 10101, past tick 10011 on which id 3 would have come back.
    returns.Turn(wheel, 10100);
    EXPECT_TRUE(returns.TicksOf(1).empty());
    EXPECT_EQ(returns.TicksOf(2), std::vector<uint64_t>{5});
    EXPECT_TRUE(returns.TicksOf(3).empty());
}

TEST_F(TimingWheelTest, InitStartsAfreshAndDestroyStops) {
    Returns returns;
    TimingWheel wheel(returns.Sink());
    EXPECT_FALSE(wheel.isStart());
    wheel.init(TimingWheel::Drive::ByHand);
    EXPECT_TRUE(wheel.isStart());
    wheel.add(5, Tick(3));
    returns.Turn(wheel, 2);
    wheel.init(TimingWheel::Drive::ByHand);
    EXPECT_EQ(wheel.currentTickIndex(), 0);
    // Id 5 was due on tick 4, two ticks after the restart, so ten are enough to show it is gone.
    returns.Turn(wheel, 10);
    EXPECT_TRUE(returns.TicksOf(5).empty()) << "a new start forgets what was on the wheel";
    wheel.destroy();
    EXPECT_FALSE(wheel.isStart());
    // Stopping a wheel that is already destroyed must do no harm.
    wheel.stop();
}

// Running on its own thread: an empty wheel does not tick at all, and an id added later comes back on the
// third tick, 10 to 15 ms after the add.
TEST_F(TimingWheelTest, AnEmptyWheelSleepsUntilAnIdIsAdded) {
    Returns returns;
    TimingWheel wheel(returns.Sink());
    wheel.init();
    // A wheel ticking every 5 ms would reach about 400 ticks in this time.
    std::this_thread::sleep_for(2s);
    EXPECT_EQ(wheel.tickCount(), 0u);
    EXPECT_LT(wheel.threadCpuTime(), 1ms);

    const auto added = std::chrono::steady_clock::now();
    wheel.add(9, Tick(2));
    std::chrono::steady_clock::time_point back;
    {
        std::unique_lock lock(returns.mutex);
        // The predicate covers an id that returned before the wait began, and the limit turns a
        // missed wake-up into a failure instead of a hang.
        ASSERT_TRUE(returns.changed.wait_for(lock, 2s, [&] { return !returns.ids.empty(); }));
        back = std::chrono::steady_clock::now();
        EXPECT_EQ(returns.ids.front().first, 9);
    }
    // Only the lower bound is checked, since a busy machine can delay the return by any amount.
    EXPECT_GE(back - added, 10ms);
    EXPECT_EQ(wheel.tickCount(), 3u);

    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(wheel.tickCount(), 3u) << "empty again: no more ticks";
    wheel.destroy();
    EXPECT_FALSE(wheel.isStart());
}

}  // namespace
}  // namespace game
