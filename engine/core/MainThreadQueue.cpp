/*
 * Posted work collects in one mutex-guarded vector, which Drain empties whole and runs in posting
 * order.
 */
#include "engine/core/MainThreadQueue.h"

#include <utility>

#include "engine/core/HookGuard.h"

namespace engine {

MainThreadQueue& MainThreadQueue::Instance() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::Post(Work work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
}

size_t MainThreadQueue::Drain() {
    std::vector<Work> batch;
    {
        // The lock ends before the items run, so an item may itself call Post without deadlocking
        // on this non-recursive mutex.
        std::lock_guard lock(mutex_);
        batch.swap(pending_);
    }
    for (auto& work : batch) GuardHook("a main-thread queue item", nullptr, work);
    return batch.size();
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(mutex_);
    pending_.clear();
}

}  // namespace engine
