/*
 * Keeps the one audio state of the process and runs the clocks of the sources that are sounding. A
 * source calls Track when it starts a clip; the first such call installs a frame hook, which from
 * then on advances the tracked sources and drops the finished ones. Calls are recorded whether or
 * not a back end is set, so the record reads the same when headless.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <deque>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {

struct AudioState {
    bool paused = false;
    float masterVolume = 1;
    std::deque<AudioCall> calls;
    std::vector<Handle<AudioSource>> sources;  // those whose clock runs
    std::shared_ptr<AudioBackend> backend;
    int hookId = 0;                            // frame hooks outlive World::Reset, so one for the run
};

AudioState& Sound() {
    static AudioState state;
    return state;
}

void AdvanceSources() {
    AudioState& s = Sound();
    if (s.paused) return;
    const double seconds = Time::UnscaledDeltaTime();
    // The loop walks a copy, so it stays valid even if the list changes during the pass.
    auto sources = s.sources;
    for (auto& handle : sources) {
        if (AudioSource* source = handle.Get()) source->Advance(seconds);
    }
    // Drops destroyed sources and those with nothing left to time; Play and PlayOneShot track a
    // source again.
    std::erase_if(s.sources, [](const Handle<AudioSource>& handle) {
        AudioSource* source = handle.Get();
        return !source || !source->NeedsClock();
    });
}

}  // namespace

void Audio::SetPaused(bool paused) {
    Sound().paused = paused;
    if (Sound().backend) Sound().backend->SetAllPaused(paused);
    Record("", paused ? "pauseall" : "unpauseall", "");
}

bool Audio::Paused() { return Sound().paused; }

void Audio::SetMasterVolume(float volume) {
    Sound().masterVolume = std::clamp(volume, 0.0f, 1.0f);
    if (!Sound().backend) return;
    // Only tracked sources need the new level now, since the others send theirs before they next
    // play. A source at 0.5 under master 0.4 gets 0.2.
    for (auto& handle : Sound().sources) {
        if (AudioSource* source = handle.Get())
            Sound().backend->SetVolume(source->VoiceId(), source->EffectiveVolume());
    }
}

float Audio::MasterVolume() { return Sound().masterVolume; }

std::vector<AudioCall> Audio::Calls() { return {Sound().calls.begin(), Sound().calls.end()}; }

size_t Audio::CountCalls(std::string_view action, std::string_view clip) {
    // An empty clip name counts the action for every clip.
    return std::count_if(Sound().calls.begin(), Sound().calls.end(), [&](const AudioCall& call) {
        return call.action == action && (clip.empty() || call.clip == clip);
    });
}

void Audio::ClearCalls() { Sound().calls.clear(); }

void Audio::SetBackend(std::shared_ptr<AudioBackend> backend) { Sound().backend = std::move(backend); }

AudioBackend* Audio::Backend() { return Sound().backend.get(); }

// The hook id is kept on purpose: clearing it would make the next Track add a second hook, and
// clocks would advance twice a frame.
void Audio::ResetForTests() {
    AudioState& s = Sound();
    s.backend.reset();
    s.paused = false;
    s.masterVolume = 1;
    s.calls.clear();
    s.sources.clear();
}

void Audio::Record(std::string source, std::string action, std::string clip) {
    auto& calls = Sound().calls;
    calls.push_back({std::move(source), std::move(action), std::move(clip)});
    if (calls.size() > kMaxCalls) calls.pop_front();
}

void Audio::Track(AudioSource& source) {
    AudioState& s = Sound();
    if (s.hookId == 0) s.hookId = World::Instance().AddFrameHook(FramePhase::AfterUpdate, AdvanceSources);
    // Dead handles go first, then the list is searched, because a source listed twice would run at
    // double speed.
    std::erase_if(s.sources, [](const Handle<AudioSource>& handle) { return !handle.Get(); });
    for (auto& handle : s.sources) {
        if (handle.Get() == &source) return;
    }
    s.sources.emplace_back(&source);
}

}  // namespace engine
