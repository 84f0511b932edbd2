/*
 * Keeps a list of voices that the engine's calls add and remove and that Mix plays into the output
 * buffer. MakeVoice settles whether a voice has recorded samples or is computed by Tone, and Mix
 * reads either one sample at a time from the voice's position. Volume and pause belong to the
 * source, not the voice, and are looked up at each Mix, so a change reaches voices already
 * sounding. The voices, the source states and the overall pause are accessed under one lock.
 */
#include "app/desktop/ToneMixer.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kMusicAfter = 3.0;  // clips longer than this are music
constexpr double kNoteSeconds = 0.25;

// Gives the same number for a name on every run, so a clip keeps its sound.
uint32_t Hash(const std::string& text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

// Spreads the bits so that neighbouring steps of the arpeggio pick unrelated notes.
uint32_t Scramble(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    return x ^ (x >> 16);
}

// Twelve semitones double the frequency: 0 is 440 Hz, -12 is 220 Hz.
double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

}  // namespace

ToneMixer::ToneMixer(int sampleRate, SampleSource samples)
    : rate_(sampleRate), samples_(std::move(samples)) {}

float ToneMixer::Tone(const std::string& clip, double length, double seconds) {
    // This also catches a length of zero or less, before the division by it below.
    if (seconds < 0 || seconds >= length) return 0;
    const uint32_t h = Hash(clip);
    if (length <= kMusicAfter) {
        // A plucked note: quick attack, decaying to about -40 dB at the clip's end.
        const double f = Note(-5 + static_cast<int>(h % 12));
        // The 5 ms rise from zero avoids a click at the start.
        const double envelope = std::min(1.0, seconds / 0.005) * std::exp(-4.6 * seconds / length);
        return static_cast<float>(
            0.3 * envelope * (std::sin(kTwoPi * f * seconds) + 0.3 * std::sin(kTwoPi * 2 * f * seconds)));
    }
    // Music: a pentatonic arpeggio on a root from the name, one soft note per step.
    static constexpr int kScale[5] = {0, 2, 4, 7, 9};
    const int step = static_cast<int>(seconds / kNoteSeconds);
    // The step repeats after 16, so the pattern returns every 4 seconds.
    const uint32_t pick = Scramble(h ^ static_cast<uint32_t>(step % 16) * 0x9e3779b9u);
    const double f =
        Note(-21 + static_cast<int>(h % 7) + kScale[pick % 5] + 12 * static_cast<int>((pick / 5) % 2));
    // Time within the current note: at 1.3 s the step is 5 and t is 0.05, so each note starts its
    // envelope anew.
    const double t = seconds - step * kNoteSeconds;
    const double envelope = std::min(1.0, t / 0.01) * std::exp(-6 * t);
    return static_cast<float>(0.12 * envelope * std::sin(kTwoPi * f * t));
}

ToneMixer::Voice ToneMixer::MakeVoice(uint64_t source, bool main, const engine::AudioClip& clip, bool loop,
                                      float scale) const {
    Voice v{source, main, clip.Name(), clip.Length(), loop, scale, samples_ ? samples_(clip) : nullptr};
    // The recording's real length replaces the clip's stated one, which keeps Mix's index inside
    // the samples.
    if (v.samples) v.length = static_cast<double>(v.samples->size()) / rate_;
    return v;
}

void ToneMixer::Play(uint64_t source, const engine::AudioClip& clip, bool loop) {
    // Built before taking the lock, so a slow sample source does not hold up the audio thread.
    Voice v = MakeVoice(source, true, clip, loop, 1);
    std::lock_guard<std::mutex> guard(lock_);
    // A source has one main voice at a time; its one-shots play on.
    std::erase_if(voices_, [&](const Voice& o) { return o.source == source && o.main; });
    sources_[source].paused = false;
    voices_.push_back(std::move(v));
}

void ToneMixer::PlayOneShot(uint64_t source, const engine::AudioClip& clip, float volumeScale) {
    Voice v = MakeVoice(source, false, clip, false, volumeScale);
    std::lock_guard<std::mutex> guard(lock_);
    voices_.push_back(std::move(v));
}

void ToneMixer::StopMain(uint64_t source) {
    std::lock_guard<std::mutex> guard(lock_);
    std::erase_if(voices_, [&](const Voice& o) { return o.source == source && o.main; });
}

void ToneMixer::Stop(uint64_t source) {
    std::lock_guard<std::mutex> guard(lock_);
    std::erase_if(voices_, [&](const Voice& o) { return o.source == source; });
    // Forgets volume and pause too, so a later voice of this source starts at full volume.
    sources_.erase(source);
}

void ToneMixer::SetPaused(uint64_t source, bool paused) {
    std::lock_guard<std::mutex> guard(lock_);
    sources_[source].paused = paused;
}

void ToneMixer::SetVolume(uint64_t source, float volume) {
    std::lock_guard<std::mutex> guard(lock_);
    sources_[source].volume = std::clamp(volume, 0.0f, 1.0f);
}

void ToneMixer::SetAllPaused(bool paused) {
    std::lock_guard<std::mutex> guard(lock_);
    allPaused_ = paused;
}

size_t ToneMixer::Voices() const {
    std::lock_guard<std::mutex> guard(lock_);
    return voices_.size();
}

void ToneMixer::Mix(float* out, int frames) {
    // Cleared first because voices add to the buffer, and a full pause then leaves silence.
    std::fill(out, out + frames, 0.0f);
    std::lock_guard<std::mutex> guard(lock_);
    if (allPaused_) return;
    for (Voice& v : voices_) {
        const SourceState state = sources_.count(v.source) ? sources_[v.source] : SourceState{};
        // The position does not move, so the voice resumes where it stopped.
        if (state.paused) continue;
        const float gain = state.volume * v.scale;
        const int64_t length = static_cast<int64_t>(std::llround(v.length * rate_));
        for (int i = 0; i < frames; ++i) {
            if (v.position >= length) {
                // An empty clip must leave here even when it loops, as there is no sample to read.
                if (!v.loop || length == 0) break;
                v.position = 0;
            }
            const float s = v.samples ? (*v.samples)[static_cast<size_t>(v.position)]
                                      : Tone(v.clip, v.length, static_cast<double>(v.position) / rate_);
            out[i] += gain * s;
            ++v.position;
        }
    }
    // Finished voices go after the loop, so the vector does not change while it is walked.
    std::erase_if(voices_, [&](const Voice& v) {
        const int64_t length = static_cast<int64_t>(std::llround(v.length * rate_));
        return length == 0 || (!v.loop && v.position >= length);
    });
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace desktop
