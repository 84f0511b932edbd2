/*
 * Shows a coin win as a flight of coins followed by a rolling total. Start fixes the starting
 * total, Fly launches the coins after kRollDelay, and the first landing message starts the roll
 * and its sound. The flags flying_ and rolled_ keep that order and let the roll start once. Flying
 * the panel away or destroying it stops the sound.
 */
#include "src/rewards/boxes/opening/OpenBoxCoinPanel.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "src/data/player/UserData.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/sound/SoundManager.h"
#include "src/shell/widgets/effects/UICoinAnimation.h"
#include "src/shell/windows/TemplatePart.h"

namespace game {

namespace {

const engine::Vector3 kCoinStartSize{90, 90, 1};
const engine::Vector3 kCoinEndSize{70, 70, 1};

// A missing point reads as the default vector, so the flight still gets two positions.
engine::Vector3 WorldPoint(const engine::Handle<engine::GameObject>& point) {
    const engine::GameObject* object = point.Get();
    return object ? object->GetTransform().Position() : engine::Vector3{};
}

}  // namespace

void OpenBoxCoinPanel::Awake() {
    engine::GameObject& root = *GetGameObject();
    anim_ = TemplatePart<UICoinAnimation>(root, "anim");
    spawn_ = TemplateChild(root, "SpawnPos");
    dst_ = TemplateChild(root, "DstPos");
    source_ = TemplatePart<engine::AudioSource>(root, "source");
    OpenBoxPanel::Awake();
}

void OpenBoxCoinPanel::Listen(bool on) {
    UnsafeMsgCenter& bus = UnsafeMsgCenter::Instance();
    // One binding serves both branches, so Remove is given the same object and method as Register.
    const funmsg handler = funmsg::Bind(this, &OpenBoxCoinPanel::OnFirstArrive);
    if (on) {
        bus.Register(MessageDefine::Msg_FirstArrive, handler);
    } else {
        bus.Remove(MessageDefine::Msg_FirstArrive, handler);
    }
}

void OpenBoxCoinPanel::Start() {
    // With 1000 coins held and a count of 200, a `from` of -1 starts at 800; a `from` of 300
    // starts at 300 whatever the balance.
    start_ = from == -1 ? UserData::GetInstance().GetCoin() - data.count : from;
    FillCurrency("coins", start_);
    Invoke("fly", kRollDelay, [this] { Fly(); });
}

void OpenBoxCoinPanel::Fly() {
    UICoinAnimation* anim = anim_.Get();
    if (!anim) return;
    anim->GetGameObject()->SetActive(true);
    // Set before Animate, so that a landing reported from within that call would already count as
    // this panel's own.
    flying_ = true;
    anim->Animate(false, coinSprite, WorldPoint(spawn_), WorldPoint(dst_), kCoinStartSize, kCoinEndSize);
}

// Another pop-up's coins may land too; only this panel's own flight starts its roll, once.
void OpenBoxCoinPanel::OnFirstArrive(const funmsg::Payload&) {
    if (!flying_ || rolled_ || flyAway()) return;
    rolled_ = true;
    // With `from` set the end is `from` plus the count, not the balance, which may already hold
    // coins from other cards: 300 and a count of 200 end at 500.
    RollTotal(start_, from == -1 ? UserData::GetInstance().GetCoin() : from + data.count, kRollSeconds);
    engine::AudioSource* source = source_.Get();
    if (source && SoundManager::EffectsOn()) source->Play();
}

void OpenBoxCoinPanel::OnFlyAway() {
    StopSound();
    if (UICoinAnimation* anim = anim_.Get()) anim->GetGameObject()->SetActive(false);
}

void OpenBoxCoinPanel::OnDestroy() {
    StopSound();
    OpenBoxPanel::OnDestroy();
}

void OpenBoxCoinPanel::StopSound() {
    if (engine::AudioSource* source = source_.Get()) source->Stop();
}

}  // namespace game
