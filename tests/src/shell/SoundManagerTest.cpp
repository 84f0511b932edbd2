/*
 * Drives the sound code the way the game does, by sending play messages with a clip name and a
 * loop flag over the bus, and then looks at the audio sources, the effect pool, the saved switches
 * and the recorded play calls. Each test fetches SoundManager before it sends anything, so that
 * the manager is there to react. Clips are registered with made-up lengths, which the effect pool
 * test relies on.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Toggle.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/sound/BGMPlayer.h"
#include "src/shell/sound/ButtonSound.h"
#include "src/shell/sound/SoundManager.h"
#include "src/shell/widgets/effects/EffectPlayer.h"
#include "tests/support/GameTest.h"

using namespace game;

namespace {

class SoundManagerTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::AudioClips::ResetForTests();
        engine::Audio::ResetForTests();
        // Clips are registered with the "music/" prefix and a length in seconds, while messages
        // carry the bare name: "lobby_bgm" ends up playing "music/lobby_bgm".
        engine::AudioClips::Register("music/lobby_bgm", 60);
        engine::AudioClips::Register("music/game_bgm", 60);
        engine::AudioClips::Register("music/tap", 0.5);
        engine::AudioClips::Register("music/hit", 1.0);
    }
    void TearDown() override {
        engine::AudioClips::ResetForTests();
        GameTest::TearDown();
    }
    static void Send(const char* message, MicData data) {
        UnsafeMsgCenter::Instance().RunListener(message, data);
    }
};

TEST_F(SoundManagerTest, LobbySwitchOffStopsIngameMusicAndPlaysNothing) {
    SoundManager* sound = SoundManager::GetInstance();
    Send(MessageDefine::PLAY_IngameBGM, {"game_bgm", true});
    ASSERT_TRUE(BGMPlayer::GetIngameAudioSource()->IsPlaying());
    sound->CloseLobbyBGM();
    // With the lobby switch off, the request still has to end in silence: the in-game source is
    // stopped, the lobby source is not started, and nothing is left on the stack.
    Send(MessageDefine::PLAY_LobbyBGM, {"lobby_bgm", true});
    EXPECT_FALSE(BGMPlayer::GetIngameAudioSource()->IsPlaying());
    EXPECT_FALSE(BGMPlayer::GetLobbyAudioSource()->IsPlaying());
    EXPECT_EQ(sound->BgmStackSize(), 0u);
}

TEST_F(SoundManagerTest, OpenLobbyReplaysHeldClipAndRequestOnPlayingSourceSwapsClipOnly) {
    SoundManager* sound = SoundManager::GetInstance();
    engine::AudioSource* lobby = BGMPlayer::GetLobbyAudioSource();
    Send(MessageDefine::PLAY_LobbyBGM, {"lobby_bgm", true});
    ASSERT_TRUE(lobby->IsPlaying());
    EXPECT_TRUE(lobby->Loop());
    // The request asks for no loop, but the source is already playing, so only its clip changes
    // and the loop flag of the first request stays.
    Send(MessageDefine::PLAY_LobbyBGM, {"game_bgm", false});
    EXPECT_TRUE(lobby->IsPlaying());
    EXPECT_EQ(lobby->Clip()->Name(), "music/game_bgm");
    EXPECT_TRUE(lobby->Loop()) << "a playing source keeps its loop flag";

    sound->CloseLobbyBGM();
    EXPECT_FALSE(lobby->IsPlaying());
    sound->OpenLobbyBGM();
    EXPECT_TRUE(lobby->IsPlaying());
    EXPECT_EQ(lobby->Clip()->Name(), "music/game_bgm");
    // Reopening plays the held clip again without adding a second entry to the stack.
    EXPECT_EQ(sound->BgmStackSize(), 1u);
}

TEST_F(SoundManagerTest, TwoEffectsUseTwoPooledSourcesReturnedAfterClipLengthInRealTime) {
    SoundManager::GetInstance();
    EffectPlayer* effects = EffectPlayer::GetInstance();
    // Game time stands still here, so the sources can come back only if the clip length is counted
    // in real time.
    engine::Time::SetTimeScale(0);
    Send(MessageDefine::PLAY_EFFECT, {"tap", false});
    Send(MessageDefine::PLAY_EFFECT, {"hit", true});
    EXPECT_EQ(effects->UsedCount(), 2u);
    // Seven steps of 0.1 s pass the 0.5 s of "tap" but not the 1.0 s of "hit"; five more make 1.2
    // s and bring back the second source. It returns even though "hit" was sent with the loop flag
    // set.
    Step(7, 0.1f);
    EXPECT_EQ(effects->UsedCount(), 1u);
    EXPECT_EQ(effects->UnusedCount(), 1u);
    Step(5, 0.1f);
    EXPECT_EQ(effects->UsedCount(), 0u);
    EXPECT_EQ(effects->UnusedCount(), 2u);
    Send(MessageDefine::PLAY_EFFECT, {"tap", false});
    // The sum tells reuse from growth: a newly made source would make it 3.
    EXPECT_EQ(effects->UsedCount() + effects->UnusedCount(), 2u) << "a free source is reused";
}

TEST_F(SoundManagerTest, EffectsIgnoredWhenOffEmptyOrMissing) {
    SoundManager* sound = SoundManager::GetInstance();
    EffectPlayer* effects = EffectPlayer::GetInstance();
    Send(MessageDefine::PLAY_EFFECT, {"", false});
    Send(MessageDefine::PLAY_EFFECT, {"no_such_clip", false});
    EXPECT_EQ(effects->UsedCount(), 0u);
    // The clip is registered only after the failed request, so a lookup that tried again would
    // find it. The manager remembers the miss.
    engine::AudioClips::Register("music/no_such_clip", 1);
    EXPECT_EQ(sound->GetAudioClip("no_such_clip"), nullptr) << "a missing clip stays missing for the run";
    sound->CloseEffect();
    Send(MessageDefine::PLAY_EFFECT, {"tap", false});
    EXPECT_EQ(effects->UsedCount(), 0u);
}

TEST_F(SoundManagerTest, SwitchesPersistUnderTheirKeys) {
    SoundManager* sound = SoundManager::GetInstance();
    EXPECT_TRUE(sound->isLobbyBGMOpen());
    EXPECT_TRUE(sound->isIngameBGMOpen());
    EXPECT_TRUE(sound->isEffectOpen());
    sound->CloseLobbyBGM();
    sound->CloseIngameBGM();
    sound->CloseEffect();
    auto& settings = engine::Settings::Instance();
    // The default of 7 is neither 0 nor 1, so a key that was never written would show up.
    EXPECT_EQ(settings.GetInt("lobby_music", 7), 0);
    EXPECT_EQ(settings.GetInt("ingame_music", 7), 0);
    EXPECT_EQ(settings.GetInt("effect", 7), 0);
    sound->OpenIngameBGM();
    EXPECT_EQ(settings.GetInt("ingame_music", 7), 1);
}

TEST_F(SoundManagerTest, ButtonSoundPlaysOnItsChosenMoment) {
    SoundManager::GetInstance();
    struct Case {
        const char* name;
        bool toggle;
        ButtonSound::SoundTime time;
        int onDown;
        int onUp;
    };
    // The last two numbers are the plays expected on pointer down and on click. Toggle rows have
    // no Button to click, so "toggle, up" stays silent throughout.
    const Case cases[] = {
        {"button, up (default)", false, ButtonSound::SoundTime::Up, 0, 1},
        {"button, down", false, ButtonSound::SoundTime::Down, 1, 0},
        {"toggle, down", true, ButtonSound::SoundTime::Down, 1, 0},
        {"toggle, up", true, ButtonSound::SoundTime::Up, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* object = engine::GameObject::Create("control");
        engine::Button* button = c.toggle ? nullptr : object->AddComponent<engine::Button>();
        if (c.toggle) object->AddComponent<engine::Toggle>();
        ButtonSound* bs = object->AddComponent<ButtonSound>();
        // The moment is chosen before the first step, and the clip is looked at only after it.
        bs->soundTime = c.time;
        Step();
        ASSERT_NE(bs->Clip(), nullptr);
        EXPECT_EQ(bs->Clip()->Name(), "music/tap");
        // The recorded calls are cleared before each action, so the two counts do not mix.
        engine::Audio::ClearCalls();
        bs->OnPointerDown(engine::PointerEventData{});
        EXPECT_EQ(engine::Audio::CountCalls("play", "music/tap"), static_cast<size_t>(c.onDown));
        engine::Audio::ClearCalls();
        if (button) button->OnClick().Invoke();
        EXPECT_EQ(engine::Audio::CountCalls("play", "music/tap"), static_cast<size_t>(c.onUp));
        // Lets the half-second "tap" run out before the next row plays it again.
        Step(60);
    }
}

}  // namespace
