#pragma once

#include <deque>
#include <string_view>

#include "engine/EngineFwd.h"
#include "engine/anim/AnimationClip.h"

namespace game {

// Clip lookups over an animator's controller that answer 0 or no for every missing input instead of failing.
// strict: the clip's name equals `clipName`; otherwise its lower-case name contains the lower-case `clipName`.
class AnimatorExtension {
public:
    static float GetClipLength(const engine::Animator* animator, std::string_view clipName, bool strict);
    // Adds `event` to the first matching clip. Without `multi`, an event with the same operation already on
    // the clip is not added again (logged) and the answer is still yes.
    static bool AddClipEvent(engine::Animator* animator, std::string_view clipName, const engine::AnimationEvent& event,
                             bool multi, bool strict);
    // The controller's clips in listed order; null when the animator or its controller is missing.
    static const std::deque<engine::AnimationClip>* GetAnimationClips(const engine::Animator* animator);
};

}  // namespace game
