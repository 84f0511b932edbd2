#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

// The data of an Animator: clips, named states (each plays one clip at a speed), bool parameters, and
// transitions "when bool X is true (or false), go to state Y", from one state or from any. Shared between
// animators like an asset (std::shared_ptr): an event added to a clip is seen by every animator using it.
// Clip references stay valid while the controller lives (clips are never removed).
class AnimatorController {
public:
    struct State {
        std::string name;
        std::string clip;
        float speed = 1;
    };
    struct Transition {
        std::string from;  // empty: from any state
        std::string to;
        std::string parameter;
        bool value = true;
    };

    // A clip with an existing name replaces that clip's data.
    void AddClip(AnimationClip clip);
    // Refused (logged) when the clip is unknown or the state exists. The first state is the default.
    bool AddState(std::string name, std::string clipName, float speed = 1);
    void AddBool(std::string name, bool defaultValue = false);
    // Refused (logged) when a state or the parameter is unknown.
    bool AddTransition(std::string from, std::string to, std::string parameter, bool value);
    bool SetDefaultState(std::string_view name);

    const std::deque<AnimationClip>& Clips() const { return clips_; }
    const std::vector<State>& States() const { return states_; }
    const std::vector<Transition>& Transitions() const { return transitions_; }
    const std::vector<std::pair<std::string, bool>>& Bools() const { return bools_; }
    const std::string& DefaultState() const { return defaultState_; }
    const State* FindState(std::string_view name) const;
    bool HasState(std::string_view name) const { return FindState(name) != nullptr; }

    // Clip lookup in listed order. strict: the name is exactly `name`; loose: the name contains `name` in any
    // letter case (ASCII). Null for an empty name or no match.
    const AnimationClip* FindClip(std::string_view name, bool strict) const;
    AnimationClip* FindClip(std::string_view name, bool strict);
    // Seconds of the first matching clip; 0 when none matches.
    float GetClipLength(std::string_view name, bool strict) const;
    // Adds the event to the first matching clip. Unless allowDuplicate, an event with the same operation name
    // already on that clip is not added again and the answer is still true. False when no clip matches or
    // the event is bad (no operation name, negative time).
    bool AddEvent(std::string_view clipName, AnimationEvent event, bool strict = true,
                  bool allowDuplicate = false);

private:
    std::deque<AnimationClip> clips_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<std::pair<std::string, bool>> bools_;
    std::string defaultState_;
};

}  // namespace engine
