/*
 * Holds one-shot calls until their time and owner allow them to run. RunDue moves due entries from
 * calls_ into batch_, sorts them and runs them one by one. A running call may use Add, Cancel or
 * Clear: additions go to calls_, never to the batch being walked.
 */
#include "engine/core/DelayedCalls.h"

#include <algorithm>
#include <utility>

#include "engine/core/HookGuard.h"
#include "engine/core/Time.h"

namespace engine {

DelayedCalls::Id DelayedCalls::Add(float seconds, std::function<void()> call, TimeKind kind,
                                   std::shared_ptr<LifeToken> owner) {
    const double now = kind == TimeKind::Game ? Time::GameTime() : Time::RealtimeSinceStartup();
    const Id id = nextId_++;
    const bool hasOwner = owner != nullptr;
    // A negative delay counts as zero: Add(-2) at time 10 is due at 10, yet addedFrame still holds
    // it back until a later frame.
    calls_.push_back(Call{id, now + std::max(0.0f, seconds), kind, Time::FrameCount(), std::move(call),
                          std::move(owner), hasOwner});
    return id;
}

bool DelayedCalls::Cancel(Id id) {
    for (auto& c : batch_) {
        if (c.id == id && c.call) {
            // Blanked, not erased, because RunDue may be walking batch_ by index.
            c.call = nullptr;
            return true;
        }
    }
    auto it = std::find_if(calls_.begin(), calls_.end(), [id](const Call& c) { return c.id == id; });
    if (it == calls_.end()) return false;
    calls_.erase(it);
    return true;
}

bool DelayedCalls::Pending(Id id) const {
    return std::any_of(calls_.begin(), calls_.end(), [id](const Call& c) { return c.id == id; });
}

void DelayedCalls::RunDue() {
    const long long frame = Time::FrameCount();
    std::vector<Call>& due = batch_;
    due.clear();
    for (auto it = calls_.begin(); it != calls_.end();) {
        const double now = it->kind == TimeKind::Game ? Time::GameTime() : Time::RealtimeSinceStartup();
        const bool ownerGone = it->hasOwner && !(it->owner && it->owner->alive);
        if (ownerGone) {
            it = calls_.erase(it);
        } else if (it->addedFrame < frame && now >= it->due) {
            due.push_back(std::move(*it));
            it = calls_.erase(it);
        } else {
            ++it;
        }
    }
    // Earliest first; equal times keep the order they were added in.
    std::stable_sort(due.begin(), due.end(), [](const Call& a, const Call& b) { return a.due < b.due; });
    for (size_t i = 0; i < due.size(); ++i) {
        // Checked again because an earlier call in this batch may have cancelled this one or ended
        // its owner.
        if (!due[i].call || (due[i].hasOwner && !(due[i].owner && due[i].owner->alive))) continue;
        // Moved to a local so the callable outlives a Clear made from inside it.
        auto call = std::move(due[i].call);
        due[i].call = nullptr;
        GuardHook("a delayed call", nullptr, call);
    }
    due.clear();
}

void DelayedCalls::Clear() {
    calls_.clear();
    batch_.clear();
}

}  // namespace engine
