/*
 * Checks which calls audio sources make on a backend, without any sound. The fixture installs a
 * recording backend that turns each call into a line of text, and each table row runs one action
 * and compares the lines. The rows share one source, so the loop restores its settings before each
 * row, and the actions empty the record after their own setup. The last test takes the backend
 * away and checks that the source still keeps its state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Writes what reached it as "call clip/value" lines, the source id left out (one source per case).
class RecordingBackend : public AudioBackend {
public:
    std::vector<std::string> calls;
    void Play(uint64_t, const AudioClip& clip, bool loop) override {
        calls.push_back("play " + clip.Name() + (loop ? " loop" : ""));
    }
    void PlayOneShot(uint64_t, const AudioClip& clip, float scale) override {
        calls.push_back("oneshot " + clip.Name() + " " + Number(scale));
    }
    void StopMain(uint64_t) override { calls.push_back("stopmain"); }
    void Stop(uint64_t) override { calls.push_back("stop"); }
    void SetPaused(uint64_t, bool paused) override { calls.push_back(paused ? "pause" : "unpause"); }
    void SetVolume(uint64_t, float volume) override { calls.push_back("volume " + Number(volume)); }
    void SetAllPaused(bool paused) override { calls.push_back(paused ? "pauseall" : "unpauseall"); }

private:
    // Stream output gives "0.5" where std::to_string would give "0.500000", which keeps the
    // expected lines short.
    static std::string Number(float v) {
        std::ostringstream out;
        out << v;
        return out.str();
    }
};

// Installs the recorder before the source is made, so the source has a backend from its first call
// on.
class AudioBackendTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        backend = std::make_shared<RecordingBackend>();
        Audio::SetBackend(backend);
        tap = AudioClips::Register("music/tap", 0.5);
        bgm = AudioClips::Register("music/BG1", 120);
        source = GameObject::Create("bgm")->AddComponent<AudioSource>();
    }

public:  // the cases' actions reach them
    // Shared with Audio; the fixture's own pointer keeps the record readable after
    // SetBackend(nullptr).
    std::shared_ptr<RecordingBackend> backend;
    std::shared_ptr<AudioClip> tap, bgm;
    AudioSource* source = nullptr;
};

TEST_F(AudioBackendTest, SourcesTellTheBackendWhatTheSpeakerShouldDo) {
    struct Case {
        const char* name;
        // The lambdas belong to a test class derived from the fixture, and C++ does not allow
        // protected access through a reference to the base, so the members used here have to be
        // public.
        std::function<void(AudioBackendTest&)> act;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {"a looping play carries its volume first",
         [](AudioBackendTest& t) {
             t.source->SetClip(t.bgm);
             t.source->SetLoop(true);
             t.source->SetVolume(0.5f);
             // Emptied after the setup, so the volume line must come from Play() itself. It
             // precedes the play line, so the clip starts at the right level.
             t.backend->calls.clear();
             t.source->Play();
         },
         {"volume 0.5", "play music/BG1 loop"}},
        {"changing the clip ends only the main playback",
         [](AudioBackendTest& t) {
             t.source->SetClip(t.bgm);
             t.source->Play();
             // With a one-shot sounding too, the difference matters: "stopmain" lets it ring on,
             // while "stop" would end it.
             t.source->PlayOneShot(t.tap, 0.25f);
             t.backend->calls.clear();
             t.source->SetClip(t.tap);
         },
         {"stopmain"}},
        {"muting and the master volume reach a playing source",
         [](AudioBackendTest& t) {
             t.source->SetClip(t.bgm);
             t.source->Play();
             t.backend->calls.clear();
             // The backend gets the combined level: 1 * 0.5 = 0.5 first, then 0 once the source is
             // muted.
             Audio::SetMasterVolume(0.5f);
             t.source->SetMute(true);
         },
         {"volume 0.5", "volume 0"}},
        {"pausing a silent source sends nothing, a playing one holds and resumes",
         [](AudioBackendTest& t) {
             t.source->SetClip(t.bgm);
             t.source->Pause();
             t.source->UnPause();
             t.source->Play();
             t.backend->calls.clear();
             t.source->Pause();
             t.source->UnPause();
         },
         {"pause", "unpause"}},
        {"a one-shot keeps its own scale",
         [](AudioBackendTest& t) {
             t.source->SetVolume(0.8f);
             t.backend->calls.clear();
             // The source's 0.8 and the one-shot's 0.5 are sent separately, not as their product
             // 0.4.
             t.source->PlayOneShot(t.tap, 0.5f);
         },
         {"volume 0.8", "oneshot music/tap 0.5"}},
        {"deactivating the object silences it",
         [](AudioBackendTest& t) {
             t.source->SetClip(t.bgm);
             t.source->Play();
             t.backend->calls.clear();
             // Sends the full "stop", unlike the clip change above, which ends the main playback
             // alone.
             t.source->GetGameObject()->SetActive(false);
         },
         {"stop"}},
        {"pause-all is one call",
         [](AudioBackendTest& t) {
             t.backend->calls.clear();
             Audio::SetPaused(true);
             Audio::SetPaused(false);
         },
         {"pauseall", "unpauseall"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reactivation comes first, because the deactivation row leaves the object switched off.
        // Calls made by these resets do not count, since each action empties the record before the
        // part it checks. The clip is not reset, so rows that need one set it themselves.
        source->GetGameObject()->SetActive(true);
        source->Stop();
        source->SetMute(false);
        source->SetVolume(1);
        source->SetLoop(false);
        Audio::SetMasterVolume(1);
        c.act(*this);
        EXPECT_EQ(backend->calls, c.heard);
    }
}

TEST_F(AudioBackendTest, EachSourceHasItsOwnVoiceAndNoBackendMeansSilence) {
    auto* other = GameObject::Create("eff")->AddComponent<AudioSource>();
    // The id is how a backend tells sources apart, so a shared one would let one source stop or
    // pause another.
    EXPECT_NE(other->VoiceId(), source->VoiceId());

    // Done before Play, so the recorder must stay empty while the source and the call list carry
    // on without it.
    Audio::SetBackend(nullptr);
    source->SetClip(tap);
    source->Play();
    EXPECT_TRUE(source->IsPlaying()) << "headless, the engine keeps time by itself";
    EXPECT_TRUE(backend->calls.empty());
    EXPECT_EQ(Audio::CountCalls("play", "music/tap"), 1u) << "and still records the call";
}

}  // namespace
