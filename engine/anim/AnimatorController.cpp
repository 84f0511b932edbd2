/*
 * Builds and searches the description of an animation state machine: clips, states that name them,
 * bools with defaults, and transitions between states. It plays nothing; Animator reads it and
 * keeps the running values. Names tie the parts together and are checked on adding, so clips must
 * come before the states that use them, and states and bools before transitions.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

void AnimatorController::AddClip(AnimationClip clip) {
    for (AnimationClip& existing : clips_) {
        if (existing.name == clip.name) {
            // Replacing in place keeps the clip's address, so an Animator already pointing at it
            // goes on with the new data.
            existing = std::move(clip);
            return;
        }
    }
    clips_.push_back(std::move(clip));
}

bool AnimatorController::AddState(std::string name, std::string clipName, float speed) {
    if (name.empty() || HasState(name)) {
        Log::Warning("Animator controller: state \"" + name + "\" is empty or exists already; not added");
        return false;
    }
    // FindClip answers null for an empty name, so a state without a clip is refused too.
    if (!FindClip(clipName, true)) {
        Log::Warning("Animator controller: state \"" + name + "\" names unknown clip \"" + clipName +
                     "\"; add the clip first");
        return false;
    }
    // The first state added is the default until SetDefaultState names another. The name is copied
    // here, before the next line moves it away.
    if (defaultState_.empty()) defaultState_ = name;
    states_.push_back(State{std::move(name), std::move(clipName), speed});
    return true;
}

void AnimatorController::AddBool(std::string name, bool defaultValue) {
    for (auto& [existing, value] : bools_) {
        if (existing == name) {
            // Animators that took their bools earlier keep their own copies; the new default
            // counts from the next SetController.
            value = defaultValue;
            return;
        }
    }
    bools_.emplace_back(std::move(name), defaultValue);
}

bool AnimatorController::AddTransition(std::string from, std::string to, std::string parameter, bool value) {
    const bool knownParameter = std::any_of(bools_.begin(), bools_.end(),
                                            [&](const auto& entry) { return entry.first == parameter; });
    if ((!from.empty() && !HasState(from)) || !HasState(to) || !knownParameter) {
        Log::Warning("Animator controller: transition " + (from.empty() ? std::string("(any)") : from) +
                     " -> " + to + " on \"" + parameter +
                     "\" names an unknown state or parameter; not added");
        return false;
    }
    transitions_.push_back(Transition{std::move(from), std::move(to), std::move(parameter), value});
    return true;
}

bool AnimatorController::SetDefaultState(std::string_view name) {
    if (!HasState(name)) {
        Log::Warning("Animator controller: unknown default state \"" + std::string(name) + "\"");
        return false;
    }
    defaultState_ = std::string(name);
    return true;
}

const AnimatorController::State* AnimatorController::FindState(std::string_view name) const {
    for (const State& state : states_) {
        if (state.name == name) return &state;
    }
    return nullptr;
}

const AnimationClip* AnimatorController::FindClip(std::string_view name, bool strict) const {
    // Without this, a loose search for an empty name would match the first clip, since every
    // string contains the empty one.
    if (name.empty()) return nullptr;
    const std::string needle = strict ? std::string() : Lower(name);
    for (const AnimationClip& clip : clips_) {
        // Strict wants the exact name. Otherwise a part of the name in any letter case will do and
        // the earliest clip wins: "attack" finds "Bow_Attack_01".
        if (strict ? clip.name == name : Lower(clip.name).find(needle) != std::string::npos) return &clip;
    }
    return nullptr;
}

AnimationClip* AnimatorController::FindClip(std::string_view name, bool strict) {
    return const_cast<AnimationClip*>(static_cast<const AnimatorController*>(this)->FindClip(name, strict));
}

float AnimatorController::GetClipLength(std::string_view name, bool strict) const {
    const AnimationClip* clip = FindClip(name, strict);
    return clip ? clip->length : 0.0f;
}

bool AnimatorController::AddEvent(std::string_view clipName, AnimationEvent event, bool strict,
                                  bool allowDuplicate) {
    if (event.operationName.empty() || !(event.time >= 0)) {
        Log::Warning(
            "Animator controller: an event needs an operation name and a time of zero or more; "
            "not added");
        return false;
    }
    AnimationClip* clip = FindClip(clipName, strict);
    if (!clip) return false;
    // Only the operation name is compared, not the time or argument: with "Fire" at 0.2 s in the
    // clip, adding "Fire" at 0.5 s changes nothing and still answers true.
    if (!allowDuplicate) {
        const bool present =
            std::any_of(clip->events.begin(), clip->events.end(),
                        [&](const AnimationEvent& e) { return e.operationName == event.operationName; });
        if (present) {
            Log::Info("Animator controller: clip \"" + clip->name + "\" already has an event calling \"" +
                      event.operationName + "\"; not added twice");
            return true;
        }
    }
    clip->events.push_back(std::move(event));
    return true;
}

}  // namespace engine
