/*
 * Plays sounds on pooled audio sources: PlayEffect takes a source from unusedSources_ or makes
 * one, starts it and leaves ReturnAfter to move it back. The player itself is created by
 * GetInstance when its handle holds no live one.
 */
#include "src/shell/widgets/effects/EffectPlayer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "src/shell/scenes/GameSingletons.h"
#include "src/shell/sound/SoundManager.h"

namespace game {

namespace {
engine::Handle<EffectPlayer> player;

const bool resetRegistered = [] {
    GameSingletons::OnReset([] { player = {}; });
    return true;
}();
}  // namespace

EffectPlayer* EffectPlayer::GetInstance() {
    if (EffectPlayer* live = player.Get()) return live;
    engine::GameObject* carrier = engine::GameObject::Create("EffectPlayer");
    carrier->SetPersistent(true);
    player = carrier->AddComponent<EffectPlayer>();
    return player.Get();
}

void EffectPlayer::PlayEffect(std::shared_ptr<engine::AudioClip> clip, float volum, bool loop) {
    // Also covers a path for which GetAudioClip answers null.
    if (!clip) return;
    engine::Handle<engine::AudioSource> source;
    // Pops until a live source turns up or the pool is empty, so handles to destroyed sources drop
    // out on the way.
    while (!unusedSources_.empty() && !source) {
        source = unusedSources_.back();
        unusedSources_.pop_back();
    }
    if (!source) {
        engine::GameObject* child = engine::GameObject::Create("effSource", GetGameObject());
        engine::AudioSource* made = child->AddComponent<engine::AudioSource>();
        made->SetLoop(false);
        source = made;
    }
    // A pooled source was switched off by ReturnAfter and has to be active again before Play.
    source->GetGameObject()->SetActive(true);
    usedSources_.push_back(source);
    source->SetClip(clip);
    source->SetLoop(loop);
    source->SetVolume(volum);
    source->Play();
    StartRoutine(ReturnAfter(source, static_cast<float>(clip->Length())));
}

void EffectPlayer::PlayEffect(const std::string& clipPath, float volum, bool loop) {
    PlayEffect(SoundManager::GetInstance()->GetAudioClip(clipPath), volum, loop);
}

void EffectPlayer::StopEffect() {
    for (auto& source : usedSources_) {
        if (source) source->Stop();
    }
}

engine::Routine EffectPlayer::ReturnAfter(engine::Handle<engine::AudioSource> source, float seconds) {
    co_await engine::WaitRealSeconds{seconds};
    // The used list is dealt with before the null check, because a source destroyed during the
    // wait must not be pooled.
    auto it = std::find(usedSources_.begin(), usedSources_.end(), source);
    if (it != usedSources_.end()) usedSources_.erase(it);
    if (!source) co_return;
    source->GetGameObject()->SetActive(false);
    unusedSources_.push_back(source);
}

}  // namespace game
