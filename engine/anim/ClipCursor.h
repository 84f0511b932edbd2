#pragma once

#include <functional>

#include "engine/anim/AnimationClip.h"

namespace engine {

// The play position within one clip, shared by the clip players: advances time, wraps looping clips and
// reports the events crossed. Each event fires once per cycle of the clip; an event exactly at the time the
// cursor was reset to fires on the first advance.
class ClipCursor {
public:
    // Called for each event crossed, in time order (ties in list order); answer false to stop at once (the
    // player switched clips or went away).
    using EventSink = std::function<bool(const AnimationEvent&)>;

    void Reset(double seconds = 0);
    // Advances by `seconds` (>= 0) of clip time. Answers true when a non-looping clip reached its end in this
    // call; afterwards the cursor stays at the end.
    bool Advance(const AnimationClip& clip, double seconds, const EventSink& sink);

    double Seconds() const { return time_; }
    // 0..1 of the current cycle; 1 once a non-looping clip has ended, and for a zero-length clip.
    float Normalized(const AnimationClip& clip) const;
    bool Ended() const { return ended_; }
    long long Cycles() const { return cycles_; }  // completed cycles of a looping clip

private:
    // Fires events in (from, to], or [from, to] for the first stretch after a reset or a wrap.
    bool Fire(const AnimationClip& clip, double from, double to, bool inclusive, const EventSink& sink) const;

    double time_ = 0;
    bool fresh_ = true;
    bool ended_ = false;
    long long cycles_ = 0;
};

}  // namespace engine
