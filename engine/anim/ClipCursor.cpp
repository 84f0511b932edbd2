#include "engine/anim/ClipCursor.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace engine {

namespace {
// A frame that spans more cycles than this (a near-zero clip length) fires the events of the last ones only.
constexpr int kMaxCyclesPerAdvance = 1000;
}  // namespace

void ClipCursor::Reset(double seconds) {
    time_ = std::max(0.0, seconds);
    fresh_ = true;
    ended_ = false;
    cycles_ = 0;
}

bool ClipCursor::Fire(const AnimationClip& clip, double from, double to, bool inclusive,
                      const EventSink& sink) const {
    if (clip.events.empty()) return true;
    std::vector<size_t> order(clip.events.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return clip.events[a].time < clip.events[b].time; });
    const double length = std::max(0.0, static_cast<double>(clip.length));
    for (size_t index : order) {
        if (index >= clip.events.size()) continue;  // a handler removed events
        // Events past the end fire at the end.
        const double at = std::min(static_cast<double>(clip.events[index].time), length);
        const bool crossed = (inclusive ? at >= from : at > from) && at <= to;
        if (!crossed) continue;
        const AnimationEvent event = clip.events[index];  // a handler may change the list
        if (!sink(event)) return false;
    }
    return true;
}

bool ClipCursor::Advance(const AnimationClip& clip, double seconds, const EventSink& sink) {
    if (ended_) return false;
    const double length = std::max(0.0, static_cast<double>(clip.length));
    double remaining = std::max(0.0, seconds);
    // State is settled before each round of events: a handler may destroy the owner of this cursor, and
    // nothing here touches it after a handler says stop.
    if (length <= 0) {
        fresh_ = false;
        ended_ = true;
        time_ = 0;
        Fire(clip, 0, 0, true, sink);
        return true;
    }
    for (int cycle = 0;; ++cycle) {
        const double from = time_;
        const double to = time_ + remaining;
        const bool inclusive = fresh_;
        fresh_ = false;
        if (to < length) {
            time_ = to;
            Fire(clip, from, to, inclusive, sink);
            return false;
        }
        time_ = length;
        remaining = to - length;
        if (!clip.loop) ended_ = true;
        if (!Fire(clip, from, length, inclusive, sink)) return !clip.loop;
        if (!clip.loop) return true;
        ++cycles_;
        time_ = 0;
        fresh_ = true;
        if (cycle >= kMaxCyclesPerAdvance) remaining = std::fmod(remaining, length);
    }
}

float ClipCursor::Normalized(const AnimationClip& clip) const {
    if (ended_ || clip.length <= 0) return 1.0f;
    return static_cast<float>(std::clamp(time_ / clip.length, 0.0, 1.0));
}

}  // namespace engine
