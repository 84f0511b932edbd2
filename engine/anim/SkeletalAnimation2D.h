#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Stand-in for a 2D skeletal animation player: named animations with durations only, played on numbered
// tracks on game time x time scale (0 freezes it). Each track plays one entry and may have more queued.
// A queued entry starts `delay` seconds after the entry before it finished its first play-through (its
// duration); time left over in that frame carries into it. An entry's onComplete runs each time it finishes
// a play-through (every loop of a looping entry, once for the others); a non-looping entry with nothing
// queued holds at its end. An entry set or started during a frame first advances in the next frame.
class SkeletalAnimation2D : public Component {
public:
    struct TrackEntry {
        std::string animation;
        float duration = 0;
        bool loop = false;
        float delay = 0;      // seconds after the previous entry's first play-through, for queued entries
        float timeScale = 1;  // on top of the component's
        double trackTime = 0;
        int completions = 0;
        std::function<void(TrackEntry&)> onComplete;

        bool IsComplete() const { return completions > 0; }
        // 0..1 of the current play-through.
        float NormalizedTime() const;

    private:
        friend class SkeletalAnimation2D;
        double waited = 0;  // of the delay, while the track was empty
        long long startedFrame = -1;
    };
    using Entry = std::shared_ptr<TrackEntry>;

    // Registers (or changes) an animation's duration in seconds; refused (logged) when negative.
    void DefineAnimation(std::string name, float durationSeconds);
    bool HasAnimation(std::string_view name) const;
    float AnimationDuration(std::string_view name) const;

    // Replaces what track `track` plays, dropping its queue; the replaced entry never completes. Null (and a
    // log line) for an unknown animation or a negative track.
    Entry SetAnimation(int track, std::string_view name, bool loop);
    // Queues after the track's last entry; on an empty track it starts after `delay` seconds.
    Entry AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
    Entry Current(int track) const;
    size_t QueuedCount(int track) const;
    void ClearTrack(int track);
    void ClearTracks();

    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale);

    void Update() override;

private:
    struct Track {
        Entry current;
        std::deque<Entry> queue;
    };
    Entry MakeEntry(int track, std::string_view name, bool loop, float delay);
    // Advances one track; stops early when a callback replaces its entry or removes the component.
    void AdvanceTrack(int track, double seconds);

    std::vector<std::pair<std::string, float>> animations_;
    std::map<int, Track> tracks_;
    float timeScale_ = 1;
};

}  // namespace engine
