/*
 * Plays named animations by adding up time per track and working out from the totals when
 * play-throughs end and queued entries take over. SetAnimation and AddAnimation put entries into
 * tracks_, and Update passes the frame's scaled time to AdvanceTrack for each track. onComplete
 * runs in the middle of that and may change tracks or destroy the component, so both are checked
 * again after it returns.
 */
#include "engine/anim/SkeletalAnimation2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {
constexpr int kMaxStepsPerFrame = 1000;  // bound on loops and queue hand-overs in one frame
}  // namespace

// trackTime keeps growing while a finished entry holds its end, so the completions test is needed
// to stop fmod from wrapping it back to 0. A looping entry of 2 seconds at trackTime 2.5 gives
// 0.25.
float SkeletalAnimation2D::TrackEntry::NormalizedTime() const {
    if (duration <= 0) return 1.0f;
    if (!loop && completions > 0) return 1.0f;
    const double cycle = std::fmod(trackTime, static_cast<double>(duration));
    return static_cast<float>(cycle / duration);
}

void SkeletalAnimation2D::DefineAnimation(std::string name, float durationSeconds) {
    if (name.empty() || !(durationSeconds >= 0)) {
        Log::Warning("SkeletalAnimation2D on \"" + Name() + "\": animation \"" + name +
                     "\" needs a name and a duration of zero or more seconds; not defined");
        return;
    }
    // Redefining affects only entries made later, since MakeEntry copies the duration into the
    // entry.
    for (auto& [n, d] : animations_) {
        if (n == name) {
            d = durationSeconds;
            return;
        }
    }
    animations_.emplace_back(std::move(name), durationSeconds);
}

bool SkeletalAnimation2D::HasAnimation(std::string_view name) const {
    return std::any_of(animations_.begin(), animations_.end(),
                       [&](const auto& a) { return a.first == name; });
}

float SkeletalAnimation2D::AnimationDuration(std::string_view name) const {
    for (const auto& [n, d] : animations_) {
        if (n == name) return d;
    }
    return 0;
}

// Builds an entry without touching tracks_, so a refused request leaves the track playing as
// before. A negative delay becomes 0.
SkeletalAnimation2D::Entry SkeletalAnimation2D::MakeEntry(int track, std::string_view name, bool loop,
                                                          float delay) {
    if (track < 0 || !HasAnimation(name)) {
        Log::Warning("SkeletalAnimation2D on \"" + Name() + "\": no animation \"" + std::string(name) +
                     "\" or a bad track " + std::to_string(track));
        return nullptr;
    }
    auto entry = std::make_shared<TrackEntry>();
    entry->animation = std::string(name);
    entry->duration = AnimationDuration(name);
    entry->loop = loop;
    entry->delay = std::max(0.0f, delay);
    return entry;
}

SkeletalAnimation2D::Entry SkeletalAnimation2D::SetAnimation(int track, std::string_view name, bool loop) {
    Entry entry = MakeEntry(track, name, loop, 0);
    if (!entry) return nullptr;
    Track& t = tracks_[track];
    t.queue.clear();
    t.current = entry;
    // The frame number makes AdvanceTrack skip the entry for the rest of this frame; -1 marks one
    // set outside a frame, which may advance in the next update.
    entry->startedFrame = World::Instance().InFrame() ? Time::FrameCount() : -1;
    return entry;
}

SkeletalAnimation2D::Entry SkeletalAnimation2D::AddAnimation(int track, std::string_view name, bool loop,
                                                             float delay) {
    Entry entry = MakeEntry(track, name, loop, delay);
    if (!entry) return nullptr;
    Track& t = tracks_[track];
    if (!t.current) {
        // Waits out its delay as the track's entry.
        t.current = entry;
        entry->startedFrame = World::Instance().InFrame() ? Time::FrameCount() : -1;
        entry->waited = 0;
    } else {
        t.queue.push_back(entry);
    }
    return entry;
}

SkeletalAnimation2D::Entry SkeletalAnimation2D::Current(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? nullptr : it->second.current;
}

size_t SkeletalAnimation2D::QueuedCount(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? 0 : it->second.queue.size();
}

void SkeletalAnimation2D::ClearTrack(int track) { tracks_.erase(track); }

void SkeletalAnimation2D::ClearTracks() { tracks_.clear(); }

void SkeletalAnimation2D::SetTimeScale(float scale) {
    if (!(scale >= 0)) {
        Log::Warning("SkeletalAnimation2D time scale must be zero or more; kept " +
                     std::to_string(timeScale_));
        return;
    }
    timeScale_ = scale;
}

void SkeletalAnimation2D::Update() {
    const double seconds = static_cast<double>(Time::DeltaTime()) * timeScale_;
    if (!(seconds > 0)) return;
    // The ids are copied first because a callback may add or erase tracks, which would upset a
    // loop over the map itself.
    std::vector<int> ids;
    for (const auto& [id, track] : tracks_) ids.push_back(id);
    const Handle<Component> self(this);
    for (int id : ids) {
        AdvanceTrack(id, seconds);
        if (!self) return;
    }
}

void SkeletalAnimation2D::AdvanceTrack(int track, double seconds) {
    const Handle<Component> self(this);
    auto found = tracks_.find(track);
    if (found == tracks_.end() || !found->second.current) return;
    Entry entry = found->second.current;
    if (entry->startedFrame == Time::FrameCount()) return;
    // The first entry of an empty track waits out its own delay.
    if (entry->waited < entry->delay && entry->trackTime == 0 && entry->completions == 0) {
        entry->waited += seconds;
        if (entry->waited < entry->delay) return;
        // Only the time beyond the delay is played: with a delay of 0.5, 0.48 waited and a step of
        // 0.05, 0.03 seconds go on.
        seconds = entry->waited - entry->delay;
        entry->delay = 0;
    }
    double remaining = seconds * entry->timeScale;
    for (int step = 0; step < kMaxStepsPerFrame; ++step) {
        const double before = entry->trackTime;
        entry->trackTime += remaining;
        remaining = 0;
        // Completions crossed by this advance, each reported in turn.
        const double length = entry->duration;
        // A 0.5 second loop at trackTime 1.2 gives 2 completions in total, and the loop below
        // reports those not yet counted. The cap keeps the value within int; a zero-length entry
        // completes once.
        const int target =
            length > 0 ? static_cast<int>(std::min(std::floor(entry->trackTime / length), 1e6)) : 1;
        const int due = entry->loop ? target : std::min(target, 1);
        while (entry->completions < due) {
            ++entry->completions;
            if (entry->onComplete) {
                // Runs a copy, as the callback may replace onComplete on its own entry.
                auto callback = entry->onComplete;
                callback(*entry);
                if (!self) return;
                auto again = tracks_.find(track);
                if (again == tracks_.end() || again->second.current != entry) return;
            }
        }
        auto it = tracks_.find(track);
        if (it == tracks_.end() || it->second.current != entry || it->second.queue.empty()) return;
        Entry next = it->second.queue.front();
        const double handOver = length + next->delay;
        if (entry->trackTime < handOver) return;
        // Carried time counts from the hand-over point: reaching 1.25 with a hand-over at 1.2
        // carries 0.05. If the entry was already past that point before this step, only the step
        // itself counts, so going from 3.0 to 3.1 carries 0.1 and not 1.9.
        const double overflow = entry->trackTime - std::max(handOver, before);
        it->second.queue.pop_front();
        it->second.current = next;
        entry = next;
        remaining = overflow * entry->timeScale;
    }
}

}  // namespace engine
