/*
 * Receives play messages from the bus, turns their clip names into cached clips and sends them to
 * the lobby source, the in-game source or the effect player. Awake must get through Init before
 * the handles, stored switches and bus listeners are in place. Both music channels share one stack
 * of clips, which PlayPreBGM uses to step back to the previous track.
 */
#include "src/shell/sound/SoundManager.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/Settings.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/sound/BGMPlayer.h"
#include "src/shell/widgets/effects/EffectPlayer.h"

namespace game {

void SoundManager::Awake() {
    // When Register answers false, Init is skipped and registered_ stays false, so OnDestroy
    // leaves the bus alone.
    if (!Register()) return;
    Init();
}

void SoundManager::Init() {
    bgm_lobby = BGMPlayer::GetLobbyAudioSource();
    bgm_ingame = BGMPlayer::GetIngameAudioSource();
    effPlayer_ = EffectPlayer::GetInstance();
    auto& settings = engine::Settings::Instance();
    lobby_music = settings.GetInt(kLobbyKey, 1);
    ingame_music = settings.GetInt(kIngameKey, 1);
    effect = settings.GetInt(kEffectKey, 1);
    auto& bus = UnsafeMsgCenter::Instance();
    bus.Register(MessageDefine::PLAY_LobbyBGM, funmsg::Bind(this, &SoundManager::PlayLobbyBgmMsg));
    bus.Register(MessageDefine::PLAY_IngameBGM, funmsg::Bind(this, &SoundManager::PlayIngameBgmMsg));
    bus.Register(MessageDefine::PLAY_EFFECT, funmsg::Bind(this, &SoundManager::PlayEffectMsg));
    registered_ = true;
}

void SoundManager::OnDestroy() {
    // The bus holds listeners strongly: a manager torn down with the world takes its own out.
    if (!registered_) return;
    auto& bus = UnsafeMsgCenter::Instance();
    bus.Remove(MessageDefine::PLAY_LobbyBGM, funmsg::Bind(this, &SoundManager::PlayLobbyBgmMsg));
    bus.Remove(MessageDefine::PLAY_IngameBGM, funmsg::Bind(this, &SoundManager::PlayIngameBgmMsg));
    bus.Remove(MessageDefine::PLAY_EFFECT, funmsg::Bind(this, &SoundManager::PlayEffectMsg));
    registered_ = false;
}

// The cache key is the bare name; the folder is added only for the lookup, so callers pass names
// without it.
std::shared_ptr<engine::AudioClip> SoundManager::GetAudioClip(const std::string& name) {
    if (auto it = audioClips_.find(name); it != audioClips_.end()) return it->second;
    auto clip = engine::AudioClips::Find(std::string(kClipFolder) + name);
    audioClips_.emplace(name, clip);
    return clip;
}

void SoundManager::PlayEffect(std::shared_ptr<engine::AudioClip> clip, float volumScale, bool loop) {
    if (effect != 1 || !clip) return;
    // The handle can go empty if the player is destroyed; a new one is then fetched and
    // remembered.
    if (EffectPlayer* player = effPlayer_.Get() ? effPlayer_.Get() : EffectPlayer::GetInstance()) {
        effPlayer_ = player;
        player->PlayEffect(std::move(clip), volumScale, loop);
    }
}

// The clip is resolved before the effect switch is tested, so it enters the cache even while
// effects are off.
void SoundManager::PlayEffect(const std::string& clipPath, float volumScale, bool loop) {
    PlayEffect(GetAudioClip(clipPath), volumScale, loop);
}

void SoundManager::Store(const char* key, int value) {
    auto& settings = engine::Settings::Instance();
    settings.SetInt(key, value);
}

// Restarts whatever clip the lobby source already holds and pushes it, so the stack's top matches
// what plays. The switch is stored even when the source is gone.
void SoundManager::OpenLobbyBGM() {
    if (engine::AudioSource* source = bgm_lobby.Get()) {
        source->Play();
        bgmStack_.push_back(source->Clip());
    }
    lobby_music = 1;
    Store(kLobbyKey, 1);
}

void SoundManager::CloseLobbyBGM() {
    if (engine::AudioSource* source = bgm_lobby.Get()) source->Stop();
    lobby_music = 0;
    Store(kLobbyKey, 0);
    // The stack is shared, so this also forgets in-game tracks and PlayPreBGM has nothing to
    // return to.
    bgmStack_.clear();
}

// Unlike the lobby version this starts nothing; music begins with the next in-game play message.
void SoundManager::OpenIngameBGM() {
    ingame_music = 1;
    Store(kIngameKey, 1);
}

void SoundManager::CloseIngameBGM() {
    if (engine::AudioSource* source = bgm_ingame.Get()) source->Stop();
    ingame_music = 0;
    Store(kIngameKey, 0);
    bgmStack_.clear();
}

void SoundManager::OpenEffect() {
    effect = 1;
    Store(kEffectKey, 1);
}

void SoundManager::CloseEffect() {
    effect = 0;
    Store(kEffectKey, 0);
}

void SoundManager::StopEffect() {
    if (EffectPlayer* player = effPlayer_.Get()) player->StopEffect();
}

// Pauses only the two music channels, keeping their positions for ResumeBGM; PauseAll acts on the
// engine's audio as a whole.
void SoundManager::PauseBGM() {
    if (auto* s = bgm_lobby.Get()) s->Pause();
    if (auto* s = bgm_ingame.Get()) s->Pause();
}

void SoundManager::ResumeBGM() {
    if (auto* s = bgm_lobby.Get()) s->UnPause();
    if (auto* s = bgm_ingame.Get()) s->UnPause();
}

void SoundManager::PauseAll() { engine::Audio::SetPaused(true); }
void SoundManager::ResumAll() { engine::Audio::SetPaused(false); }
// Values outside 0 to 1 are clamped, so 1.5 becomes 1.
void SoundManager::SetVolume(float v) { engine::Audio::SetMasterVolume(std::clamp(v, 0.0f, 1.0f)); }

void SoundManager::SetBGMVolume(float v) {
    float volume = std::clamp(v, 0.0f, 1.0f);
    if (auto* s = bgm_lobby.Get()) s->SetVolume(volume);
    if (auto* s = bgm_ingame.Get()) s->SetVolume(volume);
}

// The top entry is the current track, so it is popped and the one beneath is played but left on
// the stack. With A then B stacked, B is removed and A plays; with A alone the stack empties and
// the source is not touched. A null entry, left by a missing clip, plays nothing.
void SoundManager::PlayPreBGM(engine::AudioSource* source) {
    if (!bgmStack_.empty()) bgmStack_.pop_back();
    if (bgmStack_.empty() || !source || !bgmStack_.back()) return;
    source->SetClip(bgmStack_.back());
    source->Play();
}

void SoundManager::PlayMusic(engine::AudioSource* play, engine::AudioSource* other, bool open,
                             const funmsg::Payload& data) {
    // Comes before the checks, so the other channel falls silent even when this one is switched
    // off or the message has no usable path.
    if (other) other->Stop();
    const MicData* mic = PayloadAs<MicData>(data);
    if (!open || !mic || mic->path.empty() || !play) return;
    auto clip = GetAudioClip(mic->path);
    // A source already playing only swaps its clip: its loop flag stays. Setting a clip halts the main
    // playback, so the swapped clip is started again.
    const bool wasPlaying = play->IsPlaying();
    play->SetClip(clip);
    if (!wasPlaying) play->SetLoop(mic->loop);
    play->Play();
    // Pushed even when null, so each accepted message adds one entry and PlayPreBGM's single pop
    // stays matched to it.
    bgmStack_.push_back(clip);
}

void SoundManager::PlayLobbyBgmMsg(const funmsg::Payload& data) {
    PlayMusic(bgm_lobby.Get(), bgm_ingame.Get(), isLobbyBGMOpen(), data);
}

void SoundManager::PlayIngameBgmMsg(const funmsg::Payload& data) {
    PlayMusic(bgm_ingame.Get(), bgm_lobby.Get(), isIngameBGMOpen(), data);
}

// The switch test is left to PlayEffect; the volume scale is fixed at 1 and only the loop flag
// comes from the message.
void SoundManager::PlayEffectMsg(const funmsg::Payload& data) {
    const MicData* mic = PayloadAs<MicData>(data);
    if (!mic || mic->path.empty()) return;
    PlayEffect(GetAudioClip(mic->path), 1, mic->loop);
}

}  // namespace game
