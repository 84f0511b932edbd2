/*
 * Creates one persistent carrier object holding the player and both audio sources, and keeps
 * handles to them at file level. The source getters go through GetInstance first, so callers need
 * no set-up step.
 */
#include "src/shell/sound/BGMPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "src/shell/scenes/GameSingletons.h"

namespace game {

namespace {
engine::Handle<BGMPlayer> player;
engine::Handle<engine::AudioSource> lobbySource;
engine::Handle<engine::AudioSource> ingameSource;

// Runs during static initialisation to register the reset, which drops all three handles together
// so the next use builds a new carrier.
const bool resetRegistered = [] {
    GameSingletons::OnReset([] {
        player = {};
        lobbySource = {};
        ingameSource = {};
    });
    return true;
}();
}  // namespace

BGMPlayer* BGMPlayer::GetInstance() {
    // A live player means its sources were added too, so they are only created along with it.
    if (BGMPlayer* live = player.Get()) return live;
    engine::GameObject* carrier = engine::GameObject::Create("BGMPlayer");
    carrier->SetPersistent(true);
    BGMPlayer* made = carrier->AddComponent<BGMPlayer>();
    player = made;
    lobbySource = carrier->AddComponent<engine::AudioSource>();
    ingameSource = carrier->AddComponent<engine::AudioSource>();
    return made;
}

engine::AudioSource* BGMPlayer::GetLobbyAudioSource() {
    GetInstance();
    return lobbySource.Get();
}

engine::AudioSource* BGMPlayer::GetIngameAudioSource() {
    GetInstance();
    return ingameSource.Get();
}

}  // namespace game
