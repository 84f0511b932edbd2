#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

// Where sound really goes: a platform output (the desktop's speakers). Audio hands it what every source
// does; without one the game is silent, as headless. A source is known by its id (AudioSource::VoiceId).
// The engine calls it on the main thread; an output that mixes on a thread of its own locks inside.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // The source's main playback starts over with `clip`, replacing the one it had.
    virtual void Play(uint64_t source, const AudioClip& clip, bool loop) = 0;
    // Sounds beside the main playback until the clip ends, at `volumeScale` of the source's volume.
    virtual void PlayOneShot(uint64_t source, const AudioClip& clip, float volumeScale) = 0;
    // Ends the main playback only (the clip was changed); one-shots go on.
    virtual void StopMain(uint64_t source) = 0;
    // Ends the main playback and the one-shots.
    virtual void Stop(uint64_t source) = 0;
    virtual void SetPaused(uint64_t source, bool paused) = 0;
    // What reaches the speaker from the source: its volume times the master volume, 0 while muted.
    virtual void SetVolume(uint64_t source, float volume) = 0;
    // Pause-all: everything holds where it is.
    virtual void SetAllPaused(bool paused) = 0;
};

}  // namespace engine
