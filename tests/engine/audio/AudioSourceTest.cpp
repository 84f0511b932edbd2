/*
 * Checks the audio source as a clock: frames of 1/60 s move its position, and the clip's length
 * decides when it ends. Audio also keeps a list of calls, which Actions() turns into
 * "source:action:clip" strings so that whole sequences can be compared. That list and the clip
 * table are global, so the fixture resets both before and after each test, then registers a 0.5 s
 * clip that lasts 30 frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// 30 frames of 1/60 s are just over 0.5 s of real time.
constexpr double kClipLength = 0.5;

// Plays its clip from its first frame, as a window's sound would.
class PlaysOnStart : public Component {
public:
    // Start runs inside a frame, so playback begins part-way through it and not between two steps.
    // The AudioSource must already be on the same object.
    void Start() override { GetGameObject()->GetComponent<AudioSource>()->Play(); }
};

class AudioSourceTest : public testing_support::EngineTest {
protected:
    AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> clip;
    void SetUp() override {
        EngineTest::SetUp();
        Audio::ResetForTests();
        AudioClips::ResetForTests();
        // Has to follow the reset above, which would otherwise drop the clip again.
        clip = AudioClips::Register("music/tap", kClipLength);
        source = GameObject::Create("effSource")->AddComponent<AudioSource>();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Audio::ResetForTests();
        AudioClips::ResetForTests();
    }
    // Calls for all sources have neither a source nor a clip, so pausing everything reads
    // ":pauseall:".
    static std::vector<std::string> Actions() {
        std::vector<std::string> out;
        for (const AudioCall& call : Audio::Calls())
            out.push_back(call.source + ":" + call.action + ":" + call.clip);
        return out;
    }
};

TEST_F(AudioSourceTest, ClipsRunOnRealTime) {
    struct Case {
        bool loop;
        bool oneShot;
        float timeScale;
        bool playingAfterLength;
    };
    // Rows with time scale 0 must end in the same frame as the row with scale 1, which shows that
    // clips ignore the game's time scale. The looping rows play on.
    const std::vector<Case> cases = {
        {false, false, 1, false}, {false, false, 0, false}, {false, true, 0, false},
        {true, false, 0, true},   {true, false, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "loop " << c.loop << " oneShot " << c.oneShot << " scale " << c.timeScale);
        Time::SetTimeScale(c.timeScale);
        source->Stop();
        source->SetLoop(c.loop);
        source->SetClip(clip);
        // Emptied after the stop and the clip change, so the "end" count below covers this row's
        // playback alone.
        Audio::ClearCalls();
        if (c.oneShot) {
            source->PlayOneShot(clip, 0.5f);
        } else {
            source->Play();
        }
        // 29 frames are 0.483 s, just short of the clip's 0.5 s; the next one reaches it.
        Step(29);
        EXPECT_TRUE(source->IsPlaying());
        Step(1);
        EXPECT_EQ(source->IsPlaying(), c.playingAfterLength);
        EXPECT_EQ(Audio::CountCalls("end", "music/tap"), c.playingAfterLength ? 0u : 1u);
        if (c.loop) {
            // 90 frames are 1.5 s in all, so a position below the clip's length shows that it
            // wraps at each loop.
            Step(60);
            EXPECT_TRUE(source->IsPlaying());
            EXPECT_LT(source->PlaybackTime(), kClipLength);
        }
    }
}

TEST_F(AudioSourceTest, TheFramePlayStartsInDoesNotCount) {
    source->SetClip(clip);
    source->GetGameObject()->AddComponent<PlaysOnStart>();
    // Start plays the clip within this step, yet the position stays 0: the frame in which playback
    // starts is not counted, and 30 more are needed to reach the end.
    Step(1);
    ASSERT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->PlaybackTime(), 0);
    Step(29);
    EXPECT_TRUE(source->IsPlaying());
    Step(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsOnlyTheMainPlayback) {
    source->SetClip(clip);
    source->Play();
    source->PlayOneShot(AudioClips::Register("music/all", 2));
    source->SetClip(AudioClips::Register("music/bgm", 60));
    // IsPlaying also covers one-shots. The new clip has been set but not played, so the 2 s
    // one-shot is what still sounds.
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->OneShotCount(), 1u);
    EXPECT_EQ(Audio::CountCalls("stop", "music/tap"), 1u);
    // 130 frames are about 2.17 s, enough for the one-shot to run out.
    Step(130);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PauseAllAndPauseStopTheClock) {
    source->SetClip(clip);
    source->Play();
    Step(10);
    const double at = source->PlaybackTime();
    EXPECT_NEAR(at, 10.0 / 60, 1e-6);

    Audio::SetPaused(true);
    Step(120);
    // Pausing everything leaves IsPlaying true, whereas the source's own Pause below turns it
    // false. Both hold the position.
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_DOUBLE_EQ(source->PlaybackTime(), at);
    Audio::SetPaused(false);

    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    Step(120);
    EXPECT_DOUBLE_EQ(source->PlaybackTime(), at);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    // 10 of the 30 frames were used before the pauses and the 240 paused ones do not count, so 20
    // are left: 19 and then the last.
    Step(19);
    EXPECT_TRUE(source->IsPlaying());
    Step(1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Actions(), (std::vector<std::string>{"effSource:play:music/tap", ":pauseall:", ":unpauseall:",
                                                   "effSource:pause:music/tap", "effSource:unpause:music/tap",
                                                   "effSource:end:music/tap"}));
}

TEST_F(AudioSourceTest, StopDisableAndRefusals) {
    source->SetClip(clip);
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(AudioClips::Register("music/all", 2));
    Step(5);
    // Ends the looping clip and the one-shot together and rewinds to 0, unlike Pause, which keeps
    // the position.
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->OneShotCount(), 0u);
    EXPECT_EQ(source->PlaybackTime(), 0);

    source->Play();
    source->GetGameObject()->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    Audio::ClearCalls();
    // On an inactive object both kinds of play are refused: nothing is recorded, and a warning
    // names the object.
    source->Play();
    source->PlayOneShot(clip);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(Audio::Calls().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "effSource"));

    source->GetGameObject()->SetActive(true);
    // A null one-shot leaves no record, while Play without a clip leaves one with an empty clip
    // name. That is why the list holds a single entry.
    source->PlayOneShot(nullptr);
    source->SetClip(nullptr);
    source->Play();  // recorded, but nothing sounds
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Actions(), (std::vector<std::string>{"effSource:play:"}));
}

TEST_F(AudioSourceTest, VolumesClamp) {
    source->SetVolume(1.5f);
    EXPECT_EQ(source->Volume(), 1);
    source->SetVolume(-1);
    EXPECT_EQ(source->Volume(), 0);
    source->SetVolume(0.8f);
    // Source and master volume are both held between 0 and 1. The effective volume is their
    // product, 0.8 * 0.5 = 0.4, and muting makes it 0.
    Audio::SetMasterVolume(2);
    EXPECT_EQ(Audio::MasterVolume(), 1);
    Audio::SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0.4f);
    source->SetMute(true);
    EXPECT_EQ(source->EffectiveVolume(), 0);
}

TEST_F(AudioSourceTest, ClipRegistryAndTables) {
    EXPECT_EQ(AudioClips::Find("music/none"), nullptr);
    EXPECT_EQ(AudioClips::Find("music/tap"), clip);
    // Two layouts are accepted: an object of name to length in seconds, or an array of objects
    // with name and length. An empty result means success.
    EXPECT_EQ(AudioClips::LoadTableText(R"({"music/warn": 1.25, "music/win": 3})"), "");
    EXPECT_EQ(AudioClips::LoadTableText(R"([{"name": "music/lose", "length": 2.5}])"), "");
    ASSERT_NE(AudioClips::Find("music/warn"), nullptr);
    EXPECT_DOUBLE_EQ(AudioClips::Find("music/warn")->Length(), 1.25);
    EXPECT_DOUBLE_EQ(AudioClips::Find("music/lose")->Length(), 2.5);

    // Tables are taken whole or not at all: "a" is valid in two of these, but the bad "b" beside
    // it keeps it from being registered too.
    for (const char* bad :
         {"{not json", R"({"a": 1, "b": "long"})", R"({"a": 1, "b": -1})", R"([{"name": "c"}])", "42"}) {
        EXPECT_NE(AudioClips::LoadTableText(bad), "") << bad;
        EXPECT_EQ(AudioClips::Find("a"), nullptr) << bad;
    }
    // A table that cannot be found is reported through the returned text as well.
    EXPECT_NE(AudioClips::LoadTable("no/such/table"), "");
}

}  // namespace
