#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace desktop {

// Mixes every sounding clip into mono float samples. A clip plays its recorded samples when the sample
// source has them, otherwise a tone made from its name for its length: a plucked note for a short effect, a
// soft arpeggio for music. The engine's calls arrive on the main thread, Mix runs on the audio device's
// thread; one lock keeps them apart.
class ToneMixer : public engine::AudioBackend {
public:
    // Samples of a clip at the mixer's rate, or null when it has none (then it is a tone).
    using SampleSource = std::function<std::shared_ptr<const std::vector<float>>(const engine::AudioClip&)>;

    explicit ToneMixer(int sampleRate, SampleSource samples = nullptr);

    void Play(uint64_t source, const engine::AudioClip& clip, bool loop) override;
    void PlayOneShot(uint64_t source, const engine::AudioClip& clip, float volumeScale) override;
    void StopMain(uint64_t source) override;
    void Stop(uint64_t source) override;
    void SetPaused(uint64_t source, bool paused) override;
    void SetVolume(uint64_t source, float volume) override;
    void SetAllPaused(bool paused) override;

    // Writes `frames` samples, clamped to -1..1, and moves every voice on; silence where nothing sounds.
    void Mix(float* out, int frames);
    int SampleRate() const { return rate_; }
    size_t Voices() const;

    // The tone of a clip without samples at `seconds` into it (a clip of `length` seconds), -1..1.
    static float Tone(const std::string& clip, double length, double seconds);

private:
    struct Voice {
        uint64_t source;
        bool main;
        std::string clip;
        double length;
        bool loop;
        float scale;
        std::shared_ptr<const std::vector<float>> samples;
        int64_t position = 0;  // samples into the clip
    };
    struct SourceState {
        float volume = 1;
        bool paused = false;
    };
    Voice MakeVoice(uint64_t source, bool main, const engine::AudioClip& clip, bool loop, float scale) const;

    const int rate_;
    SampleSource samples_;
    mutable std::mutex lock_;
    std::vector<Voice> voices_;
    std::map<uint64_t, SourceState> sources_;
    bool allPaused_ = false;
};

}  // namespace desktop
