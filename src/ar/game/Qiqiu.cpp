/*
 * Takes a balloon from its start through its pop and back to the pool. Begin draws speed, travel,
 * direction and score and shows it, Update moves it up and down, and an arrow's trigger leads
 * through OnTriggerEnter to Die, which scores, plays the burst and starts DelayGc to park it. From
 * the pop until the next Begin the `die` flag stops both movement and hits. A balloon may have no
 * pool, so the handle is checked at each use.
 */
#include "src/ar/game/Qiqiu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene3d/Material.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/ParticleSystem.h"
#include "src/ar/game/ARArrowCotrl.h"
#include "src/ar/game/ARGameConfig.h"
#include "src/ar/game/ArHitData.h"
#include "src/ar/game/QiqiuPool.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/HeldParts.h"
#include "src/verararo/GameShare.h"

namespace game {

namespace {

constexpr int kSingleMode = 6;
constexpr int kQiqiuMultiMode = 7;

}  // namespace

void Qiqiu::Awake() {
    engine::GameObject& root = *GetGameObject();
    trigger = root.GetComponent<engine::Collider>();
    if (engine::GameObject* render = root.FindChild("render")) {
        renderObj = render;
        if (auto* mesh = render->GetComponent<engine::MeshRenderer>()) {
            const auto& materials = mesh->Materials();
            // With fewer than three materials all three pointers stay null, and the check on mRed
            // below reports it.
            if (materials.size() >= 3) {
                mBlue = materials[0];
                mYellow = materials[1];
                mRed = materials[2];
            }
        }
    }
    if (engine::GameObject* burst = root.FindChild("eff")) {
        effObj = burst;
        par = burst->GetComponent<engine::ParticleSystem>();
    }
    if (!trigger || !renderObj || !mRed) {
        engine::Log::Error("Qiqiu: the balloon \"" + root.Name() +
                           "\" lacks its trigger, its \"render\" part or the three score materials");
    }
}

// The first activation draws the first score; later ones keep what Begin drew.
void Qiqiu::OnEnable() {
    if (started) return;
    started = true;
    SetScore(DrawScore());
}

int32_t Qiqiu::DrawScore() { return engine::Random::Range(1, 4); }

void Qiqiu::SetScore(int32_t value) {
    score = value;
    // Any value other than 1 or 2 takes the red material.
    const std::shared_ptr<engine::Material>& material = value == 1 ? mBlue : value == 2 ? mYellow : mRed;
    engine::GameObject* render = renderObj.Get();
    auto* mesh = render ? render->GetComponent<engine::MeshRenderer>() : nullptr;
    if (mesh && material) mesh->SetSharedMaterial(material);
}

void Qiqiu::SetTrigger(bool on) {
    if (engine::Collider* c = trigger.Get()) c->SetEnabled(on);
}

void Qiqiu::Begin() {
    die = false;
    speed = engine::Random::Range(0.1f, 0.8f);
    h = engine::Random::Range(0.6f, 1.0f);
    s = 0;
    sign = engine::Random::Range(0, 10) < 5 ? -1.0f : 1.0f;
    const int32_t drawn = DrawScore();
    // Read before SetActive, because the first activation runs OnEnable, which sets `started` and
    // draws a score itself. Only a balloon used before takes `drawn`.
    const bool shownBefore = started;
    GetGameObject()->SetActive(true);
    SetTrigger(true);
    SetShown(renderObj, true);
    SetShown(effObj, false);
    if (shownBefore) SetScore(drawn);
}

void Qiqiu::Update() {
    if (die || GameShare::CurMode != kSingleMode) return;
    const float step = speed * engine::Time::DeltaTime();
    // s is the distance since the last turn: at speed 0.5 and h 0.8 the balloon turns after about
    // 1.6 seconds. What a frame overshoots is dropped, as s restarts at 0.
    s += step;
    GetTransform().Translate({0, step * sign, 0}, engine::Space::World);
    if (s >= h) {
        s = 0;
        sign = -sign;
    }
}

void Qiqiu::OnTriggerEnter(engine::Collider& other) {
    if (die || !other.GetGameObject()->CompareTag(ARArrowCotrl::kTag)) return;
    if (GameShare::CurMode != kQiqiuMultiMode) {
        Die();
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_QiqiuDie);
        return;
    }
    // Only the shooter's phone decides a hit: a replayed arrow (owner 0) or another phone's passes through.
    const auto* arrow = other.GetGameObject()->GetComponentInParent<ARArrowCotrl>();
    // An arrow object without an ARArrowCotrl counts as owner 0. Example: on the phone with id 7,
    // the balloon of player 9 is popped by an arrow of 7, not by one of 9 or 0.
    const uint32_t owner = arrow ? arrow->Owner : 0;
    if (owner == belongTo || owner == 0 || owner != ARGameConfig::self.kcpId) return;
    Die();
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_QiqiuDie, ArHitData{owner, belongTo});
}

void Qiqiu::Die() {
    die = true;
    // Off the lent list at once: if UnuseAll still found it during the burst, it would be queued
    // there and again by DelayGc.
    if (QiqiuPool* p = pool.Get()) p->RemoveFromUsing(*this);
    SetTrigger(false);
    SetShown(renderObj, false);
    SetShown(effObj, true);
    if (engine::ParticleSystem* burst = par.Get()) burst->Play(true);
    auto& bus = UnsafeMsgCenter::Instance();
    bus.RunListener(MessageDefine::PLAY_EFFECT, MicData{kBoomSound, false});
    // Added before the message, so a listener that reads TotalScore finds this pop in it.
    ARGameConfig::TotalScore += score;
    bus.RunListener(MessageDefine::Msg_ShowScoreAnim, score);
    StartRoutine(DelayGc());
}

engine::Routine Qiqiu::DelayGc() {
    co_await engine::WaitSeconds{kBurstSeconds};
    GetGameObject()->SetActive(false);
    // The parts go back to their unpopped state while the root is hidden, so the change is not
    // seen.
    SetShown(renderObj, true);
    SetShown(effObj, false);
    if (QiqiuPool* p = pool.Get()) p->Add2Unuse(*this);
}

void Qiqiu::SilentDie() {
    die = true;
    if (QiqiuPool* p = pool.Get()) p->RemoveFromUsing(*this);
    SetTrigger(false);
    // Destroyed, not parked, so it is not queued for reuse.
    engine::Destroy(GetGameObject());
}

void Qiqiu::Unuse() {
    die = true;
    if (QiqiuPool* p = pool.Get()) {
        p->RemoveFromUsing(*this);
        p->Add2Unuse(*this);
    }
    SetTrigger(false);
    GetGameObject()->SetActive(false);
}

}  // namespace game
