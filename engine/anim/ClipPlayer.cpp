/*
 * Plays one clip at a time from a named list, moving a cursor through it and sending crossed
 * events to the game object as messages. Play and Stop both advance a serial number, so Update can
 * tell when an event handler changed playback in the middle of an advance.
 */
#include "engine/anim/ClipPlayer.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

void ClipPlayer::AddClip(AnimationClip clip) {
    if (clip.name.empty()) {
        Log::Warning("ClipPlayer on \"" + Name() + "\": a clip needs a name; not added");
        return;
    }
    // Assigning in place keeps the clip's address, so pointers handed out by GetClip then show the
    // new data.
    if (AnimationClip* existing = Find(clip.name)) {
        *existing = std::move(clip);
        return;
    }
    clips_.push_back(std::move(clip));
}

AnimationClip* ClipPlayer::Find(std::string_view name) {
    for (AnimationClip& clip : clips_) {
        if (clip.name == name) return &clip;
    }
    return nullptr;
}

const AnimationClip* ClipPlayer::GetClip(std::string_view name) const {
    for (const AnimationClip& clip : clips_) {
        if (clip.name == name) return &clip;
    }
    return nullptr;
}

bool ClipPlayer::Play(std::string_view name) {
    if (!Find(name)) {
        Log::Warning("ClipPlayer on \"" + Name() + "\": no clip \"" + std::string(name) + "\" to play");
        return false;
    }
    current_ = std::string(name);
    cursor_.Reset();
    playing_ = true;
    // The frame number makes Update skip the rest of this frame; -1 marks a start outside a frame,
    // where there is nothing to skip.
    startedFrame_ = World::Instance().InFrame() ? Time::FrameCount() : -1;
    ++serial_;
    return true;
}

void ClipPlayer::Stop() {
    playing_ = false;
    ++serial_;
}

float ClipPlayer::NormalizedTime() const {
    const AnimationClip* clip = GetClip(current_);
    return clip ? cursor_.Normalized(*clip) : 0.0f;
}

void ClipPlayer::SetSpeed(float speed) {
    // Written as a negation so that NaN is refused as well.
    if (!(speed >= 0)) {
        Log::Warning("ClipPlayer speed must be zero or more; kept " + std::to_string(speed_));
        return;
    }
    speed_ = speed;
}

void ClipPlayer::Start() {
    if (!defaultClip_.empty() && !playing_) Play(defaultClip_);
}

void ClipPlayer::Update() {
    if (!playing_ || startedFrame_ == Time::FrameCount()) return;
    const AnimationClip* clip = Find(current_);
    const double seconds = static_cast<double>(Time::DeltaTime()) * speed_;
    // A zero step, from a zero delta or speed, returns before the cursor moves, so an event at
    // time 0 waits until time passes.
    if (!clip || !(seconds > 0)) return;
    // A handler may destroy this component, so the handle is tested before the serial, which is a
    // member.
    const Handle<Component> self(this);
    const unsigned serial = serial_;
    GameObject* object = GetGameObject();
    const bool ended = cursor_.Advance(*clip, seconds, [&](const AnimationEvent& event) {
        object->SendMessage(event.operationName, event.argument, true);
        return self && serial == serial_;
    });
    // Without the serial test, a clip that its own last event restarted would be stopped here.
    if (ended && self && serial == serial_) playing_ = false;
}

}  // namespace engine
