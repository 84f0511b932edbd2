#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// Plays clips on its object. The main playback (Play) has a clip, loop flag, playback time and a paused
// state; one-shots (PlayOneShot) sound beside it until their clip ends and are stopped by Stop and held by
// Pause. A non-looping clip ends after its length of real time; a looping one runs until stopped. Playing
// needs the source active and enabled; disabling it stops everything. Every call is recorded by Audio and
// handed to its back end, if one is installed. Main thread only.
class AudioSource : public Component {
public:
    AudioSource();

    // This source's name towards the audio back end; never reused within a run.
    uint64_t VoiceId() const { return voiceId_; }

    // Changing the clip stops the main playback; one-shots go on.
    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float Volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    bool IsMuted() const { return muted_; }
    void SetMute(bool muted);
    // What would reach the speaker: volume x master volume, 0 while muted.
    float EffectiveVolume() const;

    // From the start of the clip, also when already playing. Without a clip nothing sounds.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);

    // True while the main playback runs unpaused or a one-shot sounds unpaused.
    bool IsPlaying() const;
    bool IsPaused() const { return paused_; }
    size_t OneShotCount() const { return oneShots_.size(); }
    // Seconds into the main playback's clip.
    double PlaybackTime() const { return time_; }
    void SetPlaybackTime(double seconds);  // clamped to the clip

    void OnDisable() override;

    // Engine bookkeeping: Audio's frame hook advances the clocks by real seconds.
    void Advance(double seconds);
    bool NeedsClock() const { return playing_ || !oneShots_.empty(); }

private:
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale;
        double elapsed;
        long long startFrame;
    };
    void Record(const char* action, const std::shared_ptr<AudioClip>& clip) const;
    void SendVolume() const;
    static long long CurrentFrameOrNone();

    uint64_t voiceId_;
    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool muted_ = false;
    bool playing_ = false;  // the main playback started and has not ended or been stopped
    bool paused_ = false;
    double time_ = 0;
    long long startFrame_ = -1;  // the frame Play ran in, whose time is not the clip's
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
