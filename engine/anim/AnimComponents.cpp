/*
 * Teaches the component registry to fill the 2D skeleton, the animator and the clip player from
 * JSON. Each type gets a reader that takes the component, its fields and an error string, and
 * answers false at the first problem. The animator's reader builds a controller through
 * ReadController, which shares ReadClip with the clip player's reader. A controller is filled in a
 * fixed order, because states check clip names and transitions check states and bools.
 */
#include "engine/anim/AnimComponents.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/SkeletalAnimation2D.h"
#include "engine/core/Prefab.h"

namespace engine {

namespace {

using nlohmann::json;
using namespace PrefabFields;

// "controller": {"clips": [{name, length, loop, events: [{time, operation, argument}]}],
//                "states": [{name, clip, speed}], "bools": [{name, value}] or names,
//                "transitions": [{from, to, parameter, value}]}
// {name, length, loop, events: [{time, operation, argument}]}
bool ReadClip(const json& clipNode, AnimationClip& clip, std::string& e) {
    // Fields go straight into the caller's clip, so on false it may be half filled; both callers
    // drop it then.
    if (!ReadString(clipNode, "name", clip.name, e) || !ReadFloat(clipNode, "length", clip.length, e) ||
        !ReadBool(clipNode, "loop", clip.loop, e)) {
        return false;
    }
    for (const auto& ev : clipNode.value("events", json::array())) {
        AnimationEvent event;
        if (!ReadFloat(ev, "time", event.time, e) || !ReadString(ev, "operation", event.operationName, e) ||
            !ReadString(ev, "argument", event.argument, e)) {
            return false;
        }
        clip.events.push_back(std::move(event));
    }
    return true;
}

bool ReadController(const json& c, AnimatorController& controller, std::string& e) {
    if (!c.is_object()) {
        e = "\"controller\" must be an object";
        return false;
    }
    // Clips go in first because AddState refuses a state whose clip the controller doesn't hold. A
    // repeated clip name replaces the earlier clip.
    for (const auto& clipNode : c.value("clips", json::array())) {
        AnimationClip clip;
        if (!ReadClip(clipNode, clip, e)) return false;
        controller.AddClip(std::move(clip));
    }
    for (const auto& b : c.value("bools", json::array())) {
        if (b.is_string()) {
            controller.AddBool(b.get<std::string>());
            continue;
        }
        std::string name;
        bool value = false;
        if (!ReadString(b, "name", name, e) || !ReadBool(b, "value", value, e)) return false;
        controller.AddBool(name, value);
    }
    for (const auto& s : c.value("states", json::array())) {
        std::string name, clip;
        float speed = 1;
        if (!ReadString(s, "name", name, e) || !ReadString(s, "clip", clip, e) ||
            !ReadFloat(s, "speed", speed, e)) {
            return false;
        }
        // The first state accepted becomes the controller's default, so the order of the list
        // decides where the animator starts.
        if (!controller.AddState(name, clip, speed)) {
            e = "state \"" + name + "\" refused";
            return false;
        }
    }
    for (const auto& t : c.value("transitions", json::array())) {
        std::string from, to, parameter;
        bool value = true;
        if (!ReadString(t, "from", from, e) || !ReadString(t, "to", to, e) ||
            !ReadString(t, "parameter", parameter, e) || !ReadBool(t, "value", value, e)) {
            return false;
        }
        // Needs the states and bools above to be in place. An empty "from" stands for any state,
        // and the order of the list matters, as the animator takes the first transition that
        // holds.
        if (!controller.AddTransition(from, to, parameter, value)) {
            e = "transition to \"" + to + "\" refused";
            return false;
        }
    }
    return true;
}

// "animations": [{name, duration}]: the animations a 2D skeleton offers, with their lengths in seconds.
bool ReadSkeleton(SkeletalAnimation2D& s, const json& f, std::string& e) {
    float scale = s.TimeScale();
    if (!ReadFloat(f, "timeScale", scale, e)) return false;
    const json animations = f.value("animations", json::array());
    if (!animations.is_array()) {
        e = "\"animations\" must be a list of {name, duration}";
        return false;
    }
    for (const auto& a : animations) {
        std::string name;
        // Starting at -1 makes a duration that was never set fail the test below. Written as
        // !(duration >= 0), that test also refuses NaN, while 0 passes.
        float duration = -1;
        if (!ReadString(a, "name", name, e) || !ReadFloat(a, "duration", duration, e)) return false;
        if (name.empty() || !(duration >= 0)) {
            e = "an animation needs a name and a duration of 0 s or more";
            return false;
        }
        s.DefineAnimation(std::move(name), duration);
    }
    // Applied only once the whole list has been accepted, so a bad entry leaves the time scale as
    // it was.
    s.SetTimeScale(scale);
    return true;
}

}  // namespace

void RegisterAnimComponents() {
    ComponentRegistry::Register<SkeletalAnimation2D>("SkeletalAnimation2D", ReadSkeleton);
    ComponentRegistry::Register<Animator>("Animator", [](Animator& a, const json& f, std::string& e) {
        float speed = a.Speed();
        if (!ReadFloat(f, "speed", speed, e)) return false;
        if (f.contains("controller")) {
            // Built apart from the animator and handed over only when complete, so a bad
            // description leaves the animator's present controller in place. SetController then
            // enters the default state.
            auto controller = std::make_shared<AnimatorController>();
            if (!ReadController(f["controller"], *controller, e)) return false;
            a.SetController(std::move(controller));
        }
        a.SetSpeed(speed);
        return true;
    });
    // {"clips": [clip...], "defaultClip": name, "speed"}
    ComponentRegistry::Register<ClipPlayer>("ClipPlayer", [](ClipPlayer& p, const json& f, std::string& e) {
        float speed = p.Speed();
        std::string defaultClip;
        if (!ReadFloat(f, "speed", speed, e) || !ReadString(f, "defaultClip", defaultClip, e)) return false;
        for (const auto& clipNode : f.value("clips", json::array())) {
            AnimationClip clip;
            if (!ReadClip(clipNode, clip, e)) return false;
            p.AddClip(std::move(clip));
        }
        if (!defaultClip.empty()) {
            // Checked after the loop, so the default may name a clip anywhere in the list.
            if (!p.HasClip(defaultClip)) {
                e = "default clip \"" + defaultClip + "\" is not among the clips";
                return false;
            }
            p.SetDefaultClip(std::move(defaultClip));
        }
        p.SetSpeed(speed);
        return true;
    });
}

}  // namespace engine
