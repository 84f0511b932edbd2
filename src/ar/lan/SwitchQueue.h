#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

namespace game {

// A double-buffered hand-over from any number of producer threads to one consumer thread: producers append
// to the current list, the consumer takes everything queued so far in one switch and reads it without a lock
// while producers fill the other list.
template <class T>
class SwitchQueue {
public:
    // Empties both lists; producers start on list 0. Not while a producer or the consumer is at work.
    void init() {
        std::lock_guard lock(lock_);
        for (auto& list : queueBuffer_) list.clear();
        current_ = 0;
        size_.store(0, std::memory_order_relaxed);
    }

    // Any thread.
    void enQueue(T item) {
        std::lock_guard lock(lock_);
        queueBuffer_[current_].push_back(std::move(item));
        size_.store(queueBuffer_[current_].size(), std::memory_order_relaxed);
    }

    // Items in the current list: a hint for any thread (it may change at once).
    size_t size() const { return size_.load(std::memory_order_relaxed); }

    // The consumer thread only: makes the other list current and returns the one that was. The returned
    // list is the consumer's until its next switch, which empties it for the producers.
    std::vector<T>& switchAndGet() {
        std::lock_guard lock(lock_);
        const int32_t taken = current_;
        current_ = 1 - current_;
        queueBuffer_[current_].clear();
        size_.store(0, std::memory_order_relaxed);
        return queueBuffer_[taken];
    }

private:
    std::mutex lock_;
    std::array<std::vector<T>, 2> queueBuffer_;
    int32_t current_ = 0;  // the list producers append to
    std::atomic<size_t> size_{0};
};

}  // namespace game
