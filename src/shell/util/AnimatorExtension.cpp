/*
 * Looks up clips through an animator's controller and tolerates missing pieces, answering 0, false
 * or null instead of failing. The length and event calls share one precheck, while the clip list
 * needs only a controller.
 */
#include "src/shell/util/AnimatorExtension.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"

namespace game {

namespace {

// Null stands for a missing animator or controller, an empty name or an empty clip list, so
// callers test one result.
engine::AnimatorController* ControllerWithClips(const engine::Animator* animator, std::string_view clipName) {
    if (!animator || clipName.empty()) return nullptr;
    engine::AnimatorController* controller = animator->Controller();
    if (!controller || controller->Clips().empty()) return nullptr;
    return controller;
}

}  // namespace

float AnimatorExtension::GetClipLength(const engine::Animator* animator, std::string_view clipName, bool strict) {
    engine::AnimatorController* controller = ControllerWithClips(animator, clipName);
    return controller ? controller->GetClipLength(clipName, strict) : 0.0f;
}

// True means the event is on the clip, whether added now or found there; false means no such clip
// was reached.
bool AnimatorExtension::AddClipEvent(engine::Animator* animator, std::string_view clipName,
                                     const engine::AnimationEvent& event, bool multi, bool strict) {
    engine::AnimatorController* controller = ControllerWithClips(animator, clipName);
    if (!controller) return false;
    engine::AnimationClip* clip = controller->FindClip(clipName, strict);
    if (!clip) return false;
    // Only the operation name is compared, so an event differing in other fields still counts as
    // present unless multi is set.
    const bool present = std::any_of(clip->events.begin(), clip->events.end(), [&](const auto& e) {
        return e.operationName == event.operationName;
    });
    if (present && !multi) {
        engine::Log::Info("UI: =>Animator: => AddClipEvent => 已经存在这个事件，不会重复添加！");
        return true;
    }
    clip->events.push_back(event);
    return true;
}

// The pointer refers to the controller's own list, so it must not outlive it. An empty list is
// returned as such, not as null.
const std::deque<engine::AnimationClip>* AnimatorExtension::GetAnimationClips(const engine::Animator* animator) {
    const engine::AnimatorController* controller = animator ? animator->Controller() : nullptr;
    return controller ? &controller->Clips() : nullptr;
}

}  // namespace game
