#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipCursor.h"
#include "engine/core/Component.h"

namespace engine {

// Plays the states of an AnimatorController on one layer. Each Update (game time) it first takes the first
// transition whose bool condition holds (one a frame), then advances the current state's clip by
// DeltaTime x speed x state speed and calls the events crossed through SendMessage on its object (a
// receiver is required). A state entered during a frame (Play, SetController) first advances in the next
// frame, so an event at a clip's end fires after length / speed seconds of game time. A non-looping state
// holds at its end. Stops advancing while its object is inactive.
class Animator : public Component {
public:
    // Enters the controller's default state from its start; bools take the controller's defaults.
    void SetController(std::shared_ptr<AnimatorController> controller);
    AnimatorController* Controller() const { return controller_.get(); }

    bool HasState(std::string_view state) const;
    // Enters `state` at `normalizedTime` (0..1) of its clip, even when it is the current state. Only layer 0
    // exists; anything else, or an unknown state, is refused with a log line.
    bool Play(std::string_view state, int layer = 0, float normalizedTime = 0);

    // Unknown parameters are refused with a log line (GetBool answers false).
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    float Speed() const { return speed_; }
    void SetSpeed(float speed);

    const std::string& CurrentState() const { return state_; }
    bool IsInState(std::string_view state) const { return !state_.empty() && state_ == state; }
    // 0..1 of the current state's clip (a looping clip wraps back to 0).
    float NormalizedTime() const;

    // Clip helpers over the controller (0, false and a log line without one).
    float GetClipLength(std::string_view clipName, bool strict) const;
    bool AddEvent(std::string_view clipName, AnimationEvent event, bool strict = true,
                  bool allowDuplicate = false);

    void Update() override;

private:
    void Enter(const AnimatorController::State& state, float normalizedTime);
    const AnimationClip* CurrentClip() const;
    bool* FindBool(std::string_view name);

    std::shared_ptr<AnimatorController> controller_;
    std::vector<std::pair<std::string, bool>> bools_;
    std::string state_;
    float stateSpeed_ = 1;
    std::string clip_;
    const AnimationClip* clipData_ = nullptr;  // clip_ in controller_, found once at Enter (clips stay put)
    ClipCursor cursor_;
    float speed_ = 1;
    long long enteredFrame_ = -1;
    unsigned stateSerial_ = 0;  // bumped at every state change; an event handler may change state
};

}  // namespace engine
