#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/scenes/BaseAllSceneSingleton.h"

namespace game {

class EffectPlayer;

// Sound switches, the clip cache and the music channels, for the whole run. Made at start-up. The switches
// (1 on, 0 off) persist under "lobby_music", "ingame_music" and "effect"; a clip name is looked up under
// "music/" once and the answer, also a missing clip, is kept. Main thread only.
class SoundManager : public BaseAllSceneSingleton<SoundManager> {
public:
    static constexpr const char* kLobbyKey = "lobby_music";
    static constexpr const char* kIngameKey = "ingame_music";
    static constexpr const char* kEffectKey = "effect";
    static constexpr const char* kClipFolder = "music/";

    void Awake() override;
    void OnDestroy() override;

    std::shared_ptr<engine::AudioClip> GetAudioClip(const std::string& name);
    void PlayEffect(std::shared_ptr<engine::AudioClip> clip, float volumScale, bool loop);
    void PlayEffect(const std::string& clipPath, float volumScale, bool loop);

    bool isLobbyBGMOpen() const { return lobby_music != 0; }
    bool isIngameBGMOpen() const { return ingame_music != 0; }
    bool isEffectOpen() const { return effect != 0; }
    // A live manager with sound effects on: the test before a component plays a sound of its own.
    static bool EffectsOn() {
        const SoundManager* sound = Existing();
        return sound && sound->isEffectOpen();
    }

    void OpenLobbyBGM();
    void CloseLobbyBGM();
    void OpenIngameBGM();
    void CloseIngameBGM();
    void OpenEffect();
    void CloseEffect();
    void StopEffect();
    void PauseBGM();
    void ResumeBGM();
    void PauseAll();
    void ResumAll();
    void SetVolume(float v);
    void SetBGMVolume(float v);
    void PlayPreBGM(engine::AudioSource* source);

    size_t BgmStackSize() const { return bgmStack_.size(); }

    int lobby_music = 1;
    int ingame_music = 1;
    int effect = 1;

private:
    void Init();
    void PlayMusic(engine::AudioSource* play, engine::AudioSource* other, bool open,
                   const funmsg::Payload& data);
    void PlayLobbyBgmMsg(const funmsg::Payload& data);
    void PlayIngameBgmMsg(const funmsg::Payload& data);
    void PlayEffectMsg(const funmsg::Payload& data);
    void Store(const char* key, int value);

    engine::Handle<engine::AudioSource> bgm_lobby;
    engine::Handle<engine::AudioSource> bgm_ingame;
    engine::Handle<EffectPlayer> effPlayer_;
    std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> audioClips_;
    std::vector<std::shared_ptr<engine::AudioClip>> bgmStack_;
    bool registered_ = false;
};

}  // namespace game
