/*
 * Carries one arrow from aim to removal, with shoot and stay as its flight state: a parked arrow
 * has neither, a flying one has shoot, an ended one has stay. GetHitPos must come before Shoot,
 * because it sets the launch point and the dir that Update moves along. Update ends a flight at
 * the range limit or the ground, StopArrow ends it on contact, and both finish in EndShoot. After
 * a StopArrow, LateUpdate turns the shaft with the shaking tip through FollowHead.
 */
#include "src/hunting/HuntingArrowCotrl.h"

#include <memory>
#include <string>

#include "engine/anim/Tweens.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "src/duel/state/HuntingGameConfig.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/sound/SoundManager.h"
#include "src/verararo/aim/Breath.h"

namespace game {

namespace {

const engine::Vector3 kShakeStrength{5, 5, 0};  // degrees about the tip's x, y and z
constexpr int kShakeVibrato = 20;
constexpr float kShakeRandomness = 5;

}  // namespace

void HuntingArrowCotrl::Awake() {
    myTransform = &GetTransform();
    if (engine::GameObject* head = GetGameObject()->FindChild("head")) {
        Head = &head->GetTransform();
    } else {
        engine::Log::Error("HuntingArrowCotrl: arrow \"" + GetGameObject()->Name() +
                           "\" has no child \"head\"; its root stands for the tip (fix the arrow asset)");
    }
    auto& bus = Bus();
    bus.Register(MessageDefine::Msg_HuntingIsPlayerOrAI,
                 funmsg::Bind(this, &HuntingArrowCotrl::IsPlayerOrAI));
    bus.Register(MessageDefine::Msg_HitPos, funmsg::Bind(this, &HuntingArrowCotrl::GetHitPos));
    bus.Register(MessageDefine::Msg_Shoot, funmsg::Bind(this, &HuntingArrowCotrl::Shoot));
}

void HuntingArrowCotrl::OnDestroy() {
    shakeTween_.Kill();
    auto& bus = Bus();
    bus.Remove(MessageDefine::Msg_HuntingIsPlayerOrAI, funmsg::Bind(this, &HuntingArrowCotrl::IsPlayerOrAI));
    bus.Remove(MessageDefine::Msg_HitPos, funmsg::Bind(this, &HuntingArrowCotrl::GetHitPos));
    bus.Remove(MessageDefine::Msg_Shoot, funmsg::Bind(this, &HuntingArrowCotrl::Shoot));
}

void HuntingArrowCotrl::Start() {
    relativeDis = engine::Vector3::Distance(HeadOrSelf().Position(), GetTransform().Position());
    engine::GameObject& self = *GetGameObject();
    // A model with three or more children is taken to bring its own flight effect as the second
    // child; only a smaller one gets the effect loaded.
    if (self.ChildCount() >= 3) {
        eff = self.Child(1);
        return;
    }
    auto templ = engine::Resources::Load<engine::Template>(kFlyingEffectPath);
    engine::GameObject* trail = templ ? templ->Instantiate() : nullptr;
    if (!trail) {
        engine::Log::Error(std::string("HuntingArrowCotrl: flight effect \"") + kFlyingEffectPath +
                           "\" is missing; the arrow flies without one");
        return;
    }
    trail->GetTransform().SetParent(&HeadOrSelf(), false);
    eff = trail;
}

engine::Transform& HuntingArrowCotrl::HeadOrSelf() const {
    engine::Transform* head = Head.Get();
    return head ? *head : GetTransform();
}

engine::Vector3 HuntingArrowCotrl::LaunchPoint() const {
    // While the hand exists its present arrow position is used, so the flown distance is measured
    // from where the hand is now, not from the saved originPos.
    const Breath* hand = HandBreath.Get();
    return hand ? hand->GetHandArrowPos() : originPos;
}

float HuntingArrowCotrl::GetDistance() const {
    return engine::Vector3::Distance(LaunchPoint(), GetTransform().Position());
}

void HuntingArrowCotrl::IsPlayerOrAI(const funmsg::Payload& ob) {
    const int* shooter = PayloadAs<int>(ob);
    // A payload that is not an int disarms the arrow, just as another shooter's index does.
    listenerEvent = shooter && *shooter == PlayerIndex;
}

void HuntingArrowCotrl::GetHitPos(const funmsg::Payload& data) {
    if (!Listens()) return;
    const engine::Vector3* point = PayloadAs<engine::Vector3>(data);
    if (!point) {
        engine::Log::Error("HuntingArrowCotrl: \"Msg_HitPos\" without a point; the arrow stays parked");
        return;
    }
    if (!HandBreath)
        engine::Log::Error("HuntingArrowCotrl: no hand to launch from; the arrow starts where it is");
    hitPos = *point;
    // Without a hand LaunchPoint would return the old originPos, so the arrow's own position is
    // read instead.
    originPos = HandBreath ? LaunchPoint() : GetTransform().Position();
    dir = (hitPos - originPos).Normalized();
    engine::Transform& t = GetTransform();
    t.SetPosition(originPos);
    // An aim point equal to the launch point gives no direction, and the rotation is then left as
    // it was.
    if (dir.SqrMagnitude() > 0) t.SetForward(dir);
    GetGameObject()->SetActive(false);
    ResetSweeps();
}

void HuntingArrowCotrl::Shoot(const funmsg::Payload&) {
    if (!Listens()) return;
    GetGameObject()->SetActive(true);
    ResetSweeps();
    shoot = true;
}

void HuntingArrowCotrl::ResetSweeps() {
    // The true takes in inactive objects, which GetHitPos needs because it has just hidden the
    // arrow.
    for (engine::Collider* collider : GetGameObject()->GetComponentsInChildren<engine::Collider>(true))
        collider->ResetSweep();
}

void HuntingArrowCotrl::Update() {
    if (!shoot || stay) return;
    const float dt = engine::Time::DeltaTime();
    engine::Transform& t = GetTransform();
    t.Rotate(engine::Vector3::forward(), kRollDegreesPerSecond * dt);
    const engine::Vector3 position = t.Position();
    temp = position + dir * (speed * dt);
    // Measured before this frame's step. With a limit of 60 m the flight ends once the root is
    // 59.337 m out, since 0.663 m of arrow length is added.
    if (GetDistance() + arrowLengh >= HuntingGameConfig::GetMaxDistance()) {
        shoot = false;
        stay = true;
        EndShoot(false);
    } else if (HeadOrSelf().Position().y + (temp.y - position.y) < kGroundHeight) {
        // The tip's height after this frame's drop decides: a tip at 0.2 m that falls 0.15 m would
        // be at 0.05 m, under 0.09 m, so the flight ends and the arrow stays visible.
        shoot = false;
        stay = true;
        EndShoot(true);
    }
    // Runs on the ending frame too, so a landed arrow rests at the end of its last step.
    t.SetPosition(temp);
}

void HuntingArrowCotrl::EndShoot(bool show) {
    GetGameObject()->SetActive(show);
    engine::Destroy(GetGameObject(), kRemoveAfterSeconds);
}

void HuntingArrowCotrl::StopArrow(bool show) {
    if (!shoot) return;
    engine::Log::Info("StopArrow -------");
    shoot = false;
    stay = true;
    if (SoundManager::GetInstance()->isEffectOpen()) {
        if (auto* source = GetGameObject()->GetComponent<engine::AudioSource>()) source->Play();
    }
    if (engine::GameObject* trail = eff.Get()) engine::Destroy(trail);
    eff.Reset();
    StartShake();
    EndShoot(show);
}

// The tip shakes in place and the shaft follows it; an arrow hidden at once takes the shake with it.
void HuntingArrowCotrl::StartShake() {
    shake = true;
    stuckHead_ = HeadOrSelf().Position();
    stuckRotation_ = GetTransform().Rotation();
    engine::Transform* head = Head.Get();
    if (!head) {
        shake = false;
        return;
    }
    // The callback may outlive the arrow, so it holds a handle and checks it.
    engine::Handle<HuntingArrowCotrl> self(this);
    shakeTween_ = engine::Tweens::ShakeRotation(*head, kShakeSeconds, kShakeStrength, kShakeVibrato,
                                                kShakeRandomness, true)
                      .OnKill([self] {
                          HuntingArrowCotrl* arrow = self.Get();
                          if (!arrow) return;
                          arrow->shake = false;
                          if (engine::Transform* tip = arrow->Head.Get())
                              tip->SetLocalRotation(engine::Quaternion::identity());
                          // With the tip back at identity this puts the shaft exactly at
                          // stuckRotation_; LateUpdate no longer moves it once shake is false.
                          arrow->FollowHead();
                      });
}

void HuntingArrowCotrl::LateUpdate() {
    if (shake) FollowHead();
}

// The shaft takes the tip's shaken turn about the tip's stopped position: the tip stays where it stopped.
void HuntingArrowCotrl::FollowHead() {
    engine::Transform* head = Head.Get();
    const engine::Quaternion turn = head ? head->LocalRotation() : engine::Quaternion::identity();
    const engine::Quaternion rotation = stuckRotation_ * turn;
    // The root lies relativeDis behind the fixed tip: a tip at z = 10 facing +z, with 0.6 m
    // between them, puts the root at z = 9.4.
    GetTransform().SetPositionAndRotation(stuckHead_ - rotation * engine::Vector3::forward() * relativeDis,
                                          rotation);
}

}  // namespace game
