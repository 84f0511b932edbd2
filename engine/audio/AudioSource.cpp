/*
 * Tracks what one source is playing by time alone: a main clip plus any number of one-shots, each
 * with its own elapsed time. Play and PlayOneShot put the source on Audio's list, and Audio then
 * calls Advance each frame until nothing is left to time. Actions go to the call record and, when
 * there is a back end, to that as well. The clocks here decide when a clip ends; nothing is read
 * back from the output.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Ids start at 1 and are not reused, so a back end can't confuse a new source with a destroyed
// one.
uint64_t NextVoiceId() {
    static uint64_t next = 0;
    return ++next;
}

}  // namespace

AudioSource::AudioSource() : voiceId_(NextVoiceId()) {}

void AudioSource::SendVolume() const {
    if (AudioBackend* out = Audio::Backend()) out->SetVolume(voiceId_, EffectiveVolume());
}

void AudioSource::Record(const char* action, const std::shared_ptr<AudioClip>& clip) const {
    Audio::Record(GetGameObject() ? GetGameObject()->Name() : std::string(), action,
                  clip ? clip->Name() : "");
}

// Marks the frame a sound starts in, so that Advance skips that frame's pass. A Play in frame 7
// first gains time in frame 8; one made outside a frame gets -1 and counts from the next pass.
long long AudioSource::CurrentFrameOrNone() { return World::Instance().InFrame() ? Time::FrameCount() : -1; }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again neither stops nor rewinds it.
    if (clip == clip_) return;
    if (playing_) {
        Record("stop", clip_);
        if (AudioBackend* out = Audio::Backend()) out->StopMain(voiceId_);
        playing_ = false;
        // One-shots outlive the clip change, so while some remain a pause must keep holding them.
        if (oneShots_.empty()) paused_ = false;
    }
    clip_ = std::move(clip);
    time_ = 0;
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    SendVolume();
}

void AudioSource::SetMute(bool muted) {
    muted_ = muted;
    SendVolume();
}

float AudioSource::EffectiveVolume() const { return muted_ ? 0 : volume_ * Audio::MasterVolume(); }

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on \"" + Name() +
                     "\": cannot play while it is disabled or its object inactive");
        return;
    }
    // Recorded even without a clip, with an empty clip name; a refused call on an inactive source
    // is not.
    Record("play", clip_);
    time_ = 0;
    paused_ = false;
    playing_ = clip_ != nullptr;
    startFrame_ = CurrentFrameOrNone();
    if (!playing_) return;
    Audio::Track(*this);
    if (AudioBackend* out = Audio::Backend()) {
        // The level goes first, so the clip does not begin at an outdated volume.
        SendVolume();
        out->Play(voiceId_, *clip_, loop_);
    }
}

void AudioSource::Stop() {
    Record("stop", clip_);
    if (AudioBackend* out = Audio::Backend()) out->Stop(voiceId_);
    playing_ = false;
    paused_ = false;
    time_ = 0;
    oneShots_.clear();
}

void AudioSource::Pause() {
    Record("pause", clip_);
    // An idle source is not marked paused: PlayOneShot does not clear the flag, so a later
    // one-shot would be held from its start.
    if (!NeedsClock()) return;
    paused_ = true;
    if (AudioBackend* out = Audio::Backend()) out->SetPaused(voiceId_, true);
}

void AudioSource::UnPause() {
    Record("unpause", clip_);
    if (paused_) {
        if (AudioBackend* out = Audio::Backend()) out->SetPaused(voiceId_, false);
    }
    paused_ = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning("AudioSource on \"" + Name() + "\": PlayOneShot without a clip; nothing plays");
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on \"" + Name() +
                     "\": cannot play while it is disabled or its object inactive");
        return;
    }
    Record("oneshot", clip);
    const float scale = std::clamp(volumeScale, 0.0f, 1.0f);
    if (AudioBackend* out = Audio::Backend()) {
        SendVolume();
        out->PlayOneShot(voiceId_, *clip, scale);
    }
    // Comes after the record and the back end call because the move empties clip.
    oneShots_.push_back({std::move(clip), scale, 0, CurrentFrameOrNone()});
    Audio::Track(*this);
}

bool AudioSource::IsPlaying() const { return !paused_ && NeedsClock(); }

void AudioSource::SetPlaybackTime(double seconds) {
    const double length = clip_ ? clip_->Length() : 0;
    // Without a clip the only position is 0; with a 3 second clip, 5 becomes 3.
    time_ = std::clamp(seconds, 0.0, length);
}

void AudioSource::OnDisable() {
    // The test keeps idle sources from recording a stop whenever they are disabled.
    if (NeedsClock()) Stop();
}

void AudioSource::Advance(double seconds) {
    if (paused_) return;
    const long long frame = Time::FrameCount();
    if (playing_ && startFrame_ != frame) {
        time_ += seconds;
        const double length = clip_->Length();
        if (loop_) {
            // Keeps the overshoot across the seam: 1.9 + 0.25 in a 2 second clip gives 0.15. A
            // zero length is skipped because fmod by 0 is not a number; such a loop plays until
            // stopped.
            if (length > 0) time_ = std::fmod(time_, length);
        } else if (time_ >= length) {
            playing_ = false;
            time_ = 0;
            Record("end", clip_);
        }
    }
    for (size_t i = 0; i < oneShots_.size();) {
        OneShot& shot = oneShots_[i];
        if (shot.startFrame != frame) shot.elapsed += seconds;
        // The frame test makes even a zero-length shot last until a later frame.
        if (shot.elapsed >= shot.clip->Length() && shot.startFrame != frame) {
            // Copied first, since the erase destroys the shot. The index then stays put, because
            // the next shot has moved into its place.
            auto clip = shot.clip;
            oneShots_.erase(oneShots_.begin() + static_cast<long>(i));
            Record("end", clip);
        } else {
            ++i;
        }
    }
}

}  // namespace engine
