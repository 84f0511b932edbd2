/*
 * Runs one animator's playback over a controller that other animators may share. The controller
 * holds clips, states and transitions, while this side keeps its own bool values, current state,
 * clip cursor and speeds. SetController, Play and the transitions in Update change state through
 * Enter, which resets the cursor and bumps stateSerial_. Update then moves the cursor, sends the
 * events it crosses, and uses that serial to notice a handler that changed the state.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    // What came from the old controller is dropped at once, since clipData_ points into it and it
    // may just have been freed. The serial is bumped even for a null controller, so an Update busy
    // sending events notices.
    bools_.clear();
    state_.clear();
    clip_.clear();
    clipData_ = nullptr;
    ++stateSerial_;
    if (!controller_) return;
    // A copy, so SetBool on this animator doesn't touch others with the same controller.
    bools_ = controller_->Bools();
    if (const auto* state = controller_->FindState(controller_->DefaultState())) Enter(*state, 0);
}

bool Animator::HasState(std::string_view state) const { return controller_ && controller_->HasState(state); }

bool Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (layer != 0) {
        Log::Warning("Animator on \"" + Name() + "\": only layer 0 exists; Play of \"" + std::string(state) +
                     "\" on layer " + std::to_string(layer) + " ignored");
        return false;
    }
    const AnimatorController::State* found = controller_ ? controller_->FindState(state) : nullptr;
    if (!found) {
        Log::Warning("Animator on \"" + Name() + "\": no state \"" + std::string(state) + "\" to play");
        return false;
    }
    Enter(*found, std::clamp(normalizedTime, 0.0f, 1.0f));
    return true;
}

void Animator::Enter(const AnimatorController::State& state, float normalizedTime) {
    state_ = state.name;
    stateSpeed_ = state.speed;
    clip_ = state.clip;
    clipData_ = controller_ && !clip_.empty() ? controller_->FindClip(clip_, true) : nullptr;
    const AnimationClip* clip = CurrentClip();
    // A 2 s clip entered at 0.25 starts at 0.5 s; without a clip the cursor starts at 0.
    cursor_.Reset(clip ? static_cast<double>(clip->length) * normalizedTime : 0.0);
    // Inside a frame, Update holds the new state until the frame number changes; outside one, -1
    // lets the next Update advance it.
    enteredFrame_ = World::Instance().InFrame() ? Time::FrameCount() : -1;
    ++stateSerial_;
}

const AnimationClip* Animator::CurrentClip() const { return clipData_; }

bool* Animator::FindBool(std::string_view name) {
    for (auto& [n, value] : bools_) {
        if (n == name) return &value;
    }
    return nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (bool* slot = FindBool(name)) {
        *slot = value;
        return;
    }
    Log::Warning("Animator on \"" + Name() + "\": no bool parameter \"" + std::string(name) + "\"");
}

bool Animator::GetBool(std::string_view name) const {
    for (const auto& [n, value] : bools_) {
        if (n == name) return value;
    }
    Log::Warning("Animator on \"" + Name() + "\": no bool parameter \"" + std::string(name) + "\"");
    return false;
}

void Animator::SetSpeed(float speed) {
    if (!(speed >= 0)) {
        Log::Warning("Animator speed must be zero or more; kept " + std::to_string(speed_));
        return;
    }
    speed_ = speed;
}

float Animator::NormalizedTime() const {
    const AnimationClip* clip = CurrentClip();
    return clip ? cursor_.Normalized(*clip) : 0.0f;
}

float Animator::GetClipLength(std::string_view clipName, bool strict) const {
    if (!controller_) {
        Log::Warning("Animator on \"" + Name() + "\" has no controller; no clip \"" + std::string(clipName) +
                     "\"");
        return 0;
    }
    return controller_->GetClipLength(clipName, strict);
}

bool Animator::AddEvent(std::string_view clipName, AnimationEvent event, bool strict, bool allowDuplicate) {
    if (!controller_) {
        Log::Warning("Animator on \"" + Name() + "\" has no controller; event not added to \"" +
                     std::string(clipName) + "\"");
        return false;
    }
    // The event goes into the controller's clip, so it reaches other animators that share the
    // controller.
    return controller_->AddEvent(clipName, std::move(event), strict, allowDuplicate);
}

void Animator::Update() {
    if (!controller_ || state_.empty()) return;
    const std::shared_ptr<AnimatorController> controller = controller_;  // an event may replace it
    for (const AnimatorController::Transition& t : controller->Transitions()) {
        // Skipping a transition to the current state keeps an any-state rule from restarting it
        // each frame: with (any) -> "run" on a bool that stays true, "run" is entered once and
        // plays on.
        if ((!t.from.empty() && t.from != state_) || t.to == state_) continue;
        const bool* value = FindBool(t.parameter);
        if (!value || *value != t.value) continue;
        if (const auto* target = controller->FindState(t.to)) Enter(*target, 0);
        break;
    }
    if (enteredFrame_ == Time::FrameCount()) return;  // entered earlier in this frame
    const AnimationClip* clip = CurrentClip();
    // A 0.1 s frame at speed 2 in a state of speed 1.5 moves the clip by 0.3 s.
    const double seconds = static_cast<double>(Time::DeltaTime()) * speed_ * stateSpeed_;
    if (!clip || !(seconds > 0) || cursor_.Ended()) return;
    const Handle<Component> self(this);
    const unsigned serial = stateSerial_;
    GameObject* object = GetGameObject();
    cursor_.Advance(*clip, seconds, [&](const AnimationEvent& event) {
        object->SendMessage(event.operationName, event.argument, true);
        // The handler may have destroyed this component, so the handle is tested before
        // stateSerial_ is read. A changed serial means the remaining events belong to a playback
        // already left.
        return self && serial == stateSerial_;
    });
}

}  // namespace engine
