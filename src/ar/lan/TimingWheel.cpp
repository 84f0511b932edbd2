/*
 * Turns timed requests into callbacks. `add` only queues an id with its slot; `tick` takes the
 * queue, files each request under a slot, the next revolution, the due list or the dropped list,
 * then empties the current slot and advances the index. `wheelMutex_` guards the slots and their
 * index map, `wakeMutex_` guards `running_` and the sleep in `Run`. Callbacks run after `tick` has
 * released the first and `Run` the second, so they may call `add` or `remove`.
 */
#include "src/ar/lan/TimingWheel.h"

#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <string>
#include <utility>

#include "src/ar/lan/LocalTimer.h"
#include "src/ar/lan/Logger.h"

namespace game {

TimingWheel::TimingWheel(RunningList putIntoRunningList)
    : putIntoRunningList_(std::move(putIntoRunningList)),
      logger_(&Kcp::common::Logger::getInstance()),
      slotsList_(ticksPerWheel) {}

TimingWheel::~TimingWheel() { destroy(); }

void TimingWheel::init(Drive drive) {
    // Joins an earlier thread first: assigning to a joinable std::thread terminates the program.
    destroy();
    {
        std::lock_guard lock(wheelMutex_);
        for (auto& slot : slotsList_) slot.clear();
        indicator_.clear();
        nextRoundSlots_.clear();
        idsOnWheel_ = 0;
        addQueue_.init();
        currentTickIndex_ = 0;
    }
    start_ = true;
    if (drive == Drive::ByHand) return;
    {
        std::lock_guard lock(wakeMutex_);
        // Set before the thread starts, as `Run` returns at once when it finds this false.
        running_ = true;
    }
    timer_ = std::thread(&TimingWheel::Run, this, std::chrono::steady_clock::now() + kFirstTick);
    timerHandle_ = timer_.native_handle();
}

void TimingWheel::destroy() {
    {
        // Changed under the lock so that `Run` cannot miss the wake-up between testing the flag
        // and blocking. Not to be called from the runner's callback on the wheel's thread, which
        // cannot join itself.
        std::lock_guard lock(wakeMutex_);
        running_ = false;
    }
    wake_.notify_all();
    if (timer_.joinable()) timer_.join();
    start_ = false;
}

void TimingWheel::add(int64_t id, Tick delay) {
    // In 32 bits as unsigned, so a huge delay wraps instead of overflowing; the tick sorts it out.
    const auto slot = static_cast<int32_t>(static_cast<uint32_t>(currentTickIndex_.load()) +
                                           static_cast<uint32_t>(delay.count()));
    addQueue_.enQueue(KcpOutTime{id, slot});
    { std::lock_guard lock(wakeMutex_); }  // a thread about to block sees the request or gets the wake-up
    wake_.notify_one();
}

void TimingWheel::remove(int64_t id) {
    std::lock_guard lock(wheelMutex_);
    TakeOff(id);
    idsOnWheel_ = indicator_.size();
}

void TimingWheel::TakeOff(int64_t id) {
    const auto found = indicator_.find(id);
    if (found == indicator_.end()) return;
    std::vector<int64_t>* list = nullptr;
    // Values from 10,000 up belong to the next revolution: 10,003 is looked up as key 3.
    if (found->second < ticksPerWheel) {
        list = &slotsList_[static_cast<size_t>(found->second)];
    } else if (auto next = nextRoundSlots_.find(found->second - ticksPerWheel);
               next != nextRoundSlots_.end()) {
        list = &next->second;
    }
    if (list) list->erase(std::remove(list->begin(), list->end(), id), list->end());
    indicator_.erase(found);
}

void TimingWheel::tick() {
    std::vector<int64_t> due;  // handed to the runner once the wheel's lock is released
    std::vector<int64_t> dropped;
    {
        std::lock_guard lock(wheelMutex_);
        const int32_t now = currentTickIndex_.load();
        for (const KcpOutTime& request : addQueue_.switchAndGet()) {
            const int64_t id = request.kcpConv;
            const int32_t slot = request.slotIndex;
            TakeOff(id);
            // The limits apply to index plus delay. At index 9,998 a delay of 5 gives 10,003, kept
            // as slot 3 of the next revolution; a delay of 0 gives 9,998 and is due now; a sum of
            // 20,000 or more is dropped.
            if (now < slot && slot < ticksPerWheel) {
                slotsList_[static_cast<size_t>(slot)].push_back(id);
                indicator_[id] = slot;
            } else if (slot >= ticksPerWheel && slot < 2 * ticksPerWheel) {
                nextRoundSlots_[slot - ticksPerWheel].push_back(id);
                indicator_[id] = slot;
            } else if (slot > now) {
                dropped.push_back(id);
            } else {
                due.push_back(id);
            }
        }

        auto& expired = slotsList_[static_cast<size_t>(now)];
        for (int64_t id : expired) {
            indicator_.erase(id);
            due.push_back(id);
        }
        expired.clear();

        int32_t next = now + 1;
        if (next == ticksPerWheel) {
            next = 0;
            for (auto& slot : slotsList_) slot.clear();
            for (auto& [slot, ids] : nextRoundSlots_) {
                // The map's value falls from 10,000 + slot to the slot itself, so `TakeOff` finds
                // the id in its new list.
                for (int64_t id : ids) indicator_[id] = slot;
                auto& target = slotsList_[static_cast<size_t>(slot)];
                target.insert(target.end(), ids.begin(), ids.end());
            }
            nextRoundSlots_.clear();
        }
        currentTickIndex_ = next;
        idsOnWheel_ = indicator_.size();
        ++tickCount_;
    }
    for (int64_t id : dropped) logger_->Warn("remove drop :" + std::to_string(id));
    for (int64_t id : due) putIntoRunningList_(id);
}

void TimingWheel::Run(std::chrono::steady_clock::time_point firstTick) {
    using Clock = std::chrono::steady_clock;
    auto next = firstTick;
    std::unique_lock lock(wakeMutex_);
    while (running_) {
        if (idsOnWheel_.load() == 0 && addQueue_.size() == 0) {
            wake_.wait(lock, [&] { return !running_ || addQueue_.size() > 0; });
            if (!running_) break;
            const auto now = Clock::now();
            // With `next` at 100 ms and now at 112, 12 / 5 + 1 = 3 periods give 115, the first
            // grid point after now.
            if (next < now) next += ((now - next) / kPeriod + 1) * kPeriod;  // back on the tick grid
        }
        // An `add` does not cut this sleep short: only a cleared `running_` satisfies the
        // predicate.
        if (wake_.wait_until(lock, next, [&] { return !running_; })) break;
        lock.unlock();
        tick();
        next += kPeriod;
        lock.lock();
    }
}

std::chrono::nanoseconds TimingWheel::threadCpuTime() const {
    if (!timer_.joinable()) return std::chrono::nanoseconds::zero();
    return LocalTimer::ThreadCpuTime(timerHandle_);
}

}  // namespace game
