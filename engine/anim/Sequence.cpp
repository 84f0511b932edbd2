/*
 * Runs tweens and callbacks from one item list, each item placed at a start time in seconds. The
 * building calls fill the list and extend the length, Startup sorts it once, and Render then moves
 * from the last rendered time to the new one in either direction. Since child tweens and callbacks
 * can kill the sequence, the walks over the list check for that after each of them. Children are
 * looked up through handles, so one that is gone is skipped.
 */
#include "engine/anim/Sequence.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/anim/TweenManager.h"
#include "engine/core/Log.h"

namespace engine {

Sequence::Sequence() { SetEase(Ease::Linear); }

// Building stops at the start because Startup sorts the list just once; a later item could land
// out of order. A killed sequence refuses without a log line.
bool Sequence::CanBuild(const char* operation) const {
    if (Killed()) return false;
    if (Started()) {
        Log::Warning(std::string("Sequence ") + operation + " refused: the sequence has already started");
        return false;
    }
    return true;
}

bool Sequence::Adopt(const TweenHandle& handle, double at) {
    Tween* tween = handle.Get();
    if (!tween) {
        Log::Warning("Sequence: the tween to add is gone (completed or killed); not added");
        return false;
    }
    if (tween == this) {
        Log::Warning("Sequence: a sequence cannot contain itself; not added");
        return false;
    }
    if (tween->nested_) {
        Log::Warning("Sequence: the tween is already in a sequence; not added");
        return false;
    }
    if (tween->started_) {
        Log::Warning("Sequence: the tween has already started on its own; not added");
        return false;
    }
    // The length below is computed from the child's span, so the loop count has to be finite
    // before that.
    if (tween->loops_ < 0) {
        Log::Warning("Sequence: an endless tween inside a sequence plays one loop");
        tween->loops_ = 1;
    }
    tween->nested_ = true;
    items_.push_back(Item{at, handle, nullptr});
    lastStart_ = at;
    // The length is the latest end, not a sum: at length 2, a tween of span 1 inserted at 0.5
    // leaves it at 2, while one at 1.5 makes it 2.5. It is not recomputed if the child changes
    // later.
    length_ = std::max(length_, at + tween->Span());
    return true;
}

bool Sequence::Append(const TweenHandle& tween) { return CanBuild("Append") && Adopt(tween, length_); }

bool Sequence::Join(const TweenHandle& tween) { return CanBuild("Join") && Adopt(tween, lastStart_); }

bool Sequence::Insert(float atSeconds, const TweenHandle& tween) {
    if (!CanBuild("Insert")) return false;
    if (!(atSeconds >= 0)) {
        Log::Warning("Sequence Insert refused: the time must be zero or more seconds");
        return false;
    }
    return Adopt(tween, atSeconds);
}

bool Sequence::AppendInterval(float seconds) {
    if (!CanBuild("AppendInterval")) return false;
    if (!(seconds >= 0)) {
        Log::Warning("Sequence AppendInterval refused: the interval must be zero or more seconds");
        return false;
    }
    // The last start stays put, so a Join after an interval still lines up with the item before
    // it.
    length_ += seconds;
    return true;
}

bool Sequence::PrependInterval(float seconds) {
    if (!CanBuild("PrependInterval")) return false;
    if (!(seconds >= 0)) {
        Log::Warning("Sequence PrependInterval refused: the interval must be zero or more seconds");
        return false;
    }
    for (Item& item : items_) item.start += seconds;
    // Shifted along with the items, so a following Join still meets the same one.
    lastStart_ += seconds;
    length_ += seconds;
    return true;
}

bool Sequence::AppendCallback(std::function<void()> callback) {
    if (!CanBuild("AppendCallback")) return false;
    return InsertCallback(static_cast<float>(length_), std::move(callback));
}

bool Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (!CanBuild("InsertCallback")) return false;
    if (!callback || !(atSeconds >= 0)) {
        Log::Warning(
            "Sequence InsertCallback refused: it needs a callback and a time of zero or more seconds");
        return false;
    }
    items_.push_back(Item{atSeconds, TweenHandle(), std::move(callback)});
    lastStart_ = atSeconds;
    length_ = std::max(length_, static_cast<double>(atSeconds));
    return true;
}

void Sequence::Startup() {
    // Render walks the list in time order; the stable sort keeps items with equal times in the
    // order they were added.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.start < b.start; });
}

void Sequence::RenderTween(Item& item, double time, bool forwards) {
    Tween* child = TweenManager::Instance().Get(item.tween);
    if (!child) return;
    if (child->OwnerGone()) {
        child->Drop();
        return;
    }
    // Time since the child's delay ran out: start 2, delay 0.5 and sequence time 3 give 0.5.
    // Negative means it has not been reached.
    double local = time - item.start - child->delay_;
    // Forwards, a tween not yet reached stays as it is; it would otherwise overwrite earlier tweens of the
    // same property with its start values. Backwards, later tweens go first, so earlier ones win.
    if (local < 0 && (forwards || !child->started_)) return;
    if (!child->started_) {
        child->Start();
        // Starting the child may have killed it.
        if (child->killed_) return;
    }
    // The span counts the delay, which local time has already left out. Clamping lets a long step
    // land exactly on the child's end.
    local = std::clamp(local, 0.0, child->Span() - child->delay_);
    if (item.rendered && local == child->position_) return;  // unchanged: don't overwrite later tweens
    item.rendered = true;
    child->Goto(local);
}

bool Sequence::RenderTweens(double time, bool forwards) {
    if (forwards) {
        for (Item& item : items_) {
            if (!item.callback) RenderTween(item, time, true);
            if (Killed()) return false;
        }
    } else {
        for (size_t i = items_.size(); i-- > 0;) {
            if (!items_[i].callback) RenderTween(items_[i], time, false);
            if (Killed()) return false;
        }
    }
    return true;
}

void Sequence::Render(double loopTime) {
    double time = loopTime;
    if (GetEase() != Ease::Linear && length_ > 0) time = EasedFraction(loopTime) * length_;
    const double previous = lastTime_;
    // Stored before any callback runs; the comparisons below use the local copy of the old time.
    lastTime_ = time;
    const bool forwards = time >= previous;
    // The tweens are brought to each crossed callback's time before it fires, so that a long step keeps the
    // callbacks of nested sequences and the tweens' completions in time order with this sequence's own.
    if (forwards) {
        for (Item& item : items_) {
            // The old time is excluded and the new one included, so steps 1 to 1.5 to 2 fire a
            // callback at 1.5 once, in the first step. Before a loop the old time is -1, which
            // lets a callback at 0 fire.
            if (!item.callback || !(item.start > previous && item.start <= time)) continue;
            if (!RenderTweens(item.start, true)) return;
            // Running a copy keeps the function object alive whatever happens to the item
            // meanwhile.
            auto callback = item.callback;
            callback();
            if (Killed()) return;
        }
    } else {
        for (size_t i = items_.size(); i-- > 0;) {
            const Item& item = items_[i];
            if (!item.callback || !(item.start >= time && item.start < previous)) continue;
            if (!RenderTweens(item.start, false)) return;
            auto callback = item.callback;
            callback();
            if (Killed()) return;
        }
    }
    // Covers the stretch after the last crossed callback, or the whole step when none was crossed.
    RenderTweens(time, forwards);
}

void Sequence::Rewind() {
    // Latest first, so where several tweens drive one property the earliest one's start value is
    // written last and stays.
    for (size_t i = items_.size(); i-- > 0;) {
        Item& item = items_[i];
        item.rendered = false;
        Tween* child = TweenManager::Instance().Get(item.tween);
        if (child && child->started_) child->RewindToStart();
        if (Killed()) return;
    }
    lastTime_ = -1;
}

// Nested tweens go with the sequence, including those it never reached.
void Sequence::OnKilled() {
    for (Item& item : items_) {
        if (Tween* child = TweenManager::Instance().Get(item.tween)) child->Drop();
    }
}

}  // namespace engine
