#pragma once

#include <string>
#include <vector>

namespace engine {

// A named operation called on the animating object when the clip's time crosses `time` (seconds from the
// clip's start; an event at the length fires when the clip ends).
struct AnimationEvent {
    float time = 0;
    std::string operationName;
    std::string argument;
};

// A clip as data: no curves, only a length and events. Players call each event's operation through
// GameObject::SendMessage (a receiver is required: none logs an error).
struct AnimationClip {
    std::string name;
    float length = 0;  // seconds at speed 1
    bool loop = false;
    std::vector<AnimationEvent> events;
};

}  // namespace engine
