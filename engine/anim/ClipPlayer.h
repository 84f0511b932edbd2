#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipCursor.h"
#include "engine/core/Component.h"

namespace engine {

// Plays one named clip at a time ("idle", "walk", "run") on game time x speed. A looping clip wraps; a
// non-looping one stops at its end (IsPlaying false, normalised time 1). Clip events are called through
// SendMessage on its object (a receiver is required). A clip started during a frame first advances in the
// next frame. With a default clip set, that clip starts on the component's first frame.
class ClipPlayer : public Component {
public:
    // A clip with an existing name replaces it; refused (logged) without a name.
    void AddClip(AnimationClip clip);
    const AnimationClip* GetClip(std::string_view name) const;
    bool HasClip(std::string_view name) const { return GetClip(name) != nullptr; }
    size_t ClipCount() const { return clips_.size(); }

    // From its start, even when it is the current clip. An unknown name is refused with a log line and the
    // current clip goes on.
    bool Play(std::string_view name);
    void Stop();
    bool IsPlaying() const { return playing_; }
    bool IsPlaying(std::string_view name) const { return playing_ && current_ == name; }
    const std::string& CurrentClip() const { return current_; }
    // 0..1 of the current clip's cycle; 0 before anything played.
    float NormalizedTime() const;

    float Speed() const { return speed_; }
    void SetSpeed(float speed);
    void SetDefaultClip(std::string name) { defaultClip_ = std::move(name); }

    void Start() override;
    void Update() override;

private:
    AnimationClip* Find(std::string_view name);

    std::deque<AnimationClip> clips_;  // stable references while events run
    std::string current_;
    std::string defaultClip_;
    ClipCursor cursor_;
    bool playing_ = false;
    float speed_ = 1;
    long long startedFrame_ = -1;
    unsigned serial_ = 0;
};

}  // namespace engine
