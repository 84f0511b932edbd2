/*
 * Flies one arrow from the bow along a straight line until it has covered its range, then hands it
 * back to its pool. Msg_HitPos fixes the line and hides the arrow, and Msg_Shoot shows it and
 * starts the flight; SetDirAndDest does both in one call. The shoot and die flags decide whether
 * Update moves the arrow, and Ready clears them to put it back on the bow.
 */
#include "src/ar/game/ARArrowCotrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "src/ar/game/ArArrowShoot.h"
#include "src/ar/game/ArrowPool.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/verararo/GameShare.h"
#include "src/verararo/aim/Breath.h"

namespace game {

namespace {

constexpr int kARArrowCotrlMultiMode = 7;

}  // namespace

void ARArrowCotrl::Awake() {
    myTransform = &GetTransform();
    // Head is looked up first because TriggerCollider prefers the collider on the head and falls
    // back to the arrow's own.
    if (engine::GameObject* head = GetGameObject()->FindChild("head")) Head = &head->GetTransform();
    if (engine::Collider* trigger = TriggerCollider()) trigger->GetGameObject()->SetTag(kTag);
    Listen(true);
}

void ARArrowCotrl::OnDestroy() { Listen(false); }

void ARArrowCotrl::Listen(bool on) {
    // Repeated calls with the same value do nothing, so the handlers are not registered twice.
    if (on == listening_) return;
    listening_ = on;
    static const std::pair<const char*, void (ARArrowCotrl::*)(const funmsg::Payload&)> rows[] = {
        {MessageDefine::Msg_HitPos, &ARArrowCotrl::GetHitPos},
        {MessageDefine::Msg_Shoot, &ARArrowCotrl::Shoot},
    };
    UnsafeMsgCenter::Instance().Listen(on, this, rows);
}

void ARArrowCotrl::Start() {
    engine::Transform& t = GetTransform();
    if (t.ChildCount() >= kModelChildrenWithTrail) {
        eff = t.GetChild(1)->GetGameObject();
        return;
    }
    std::shared_ptr<engine::Template> trail = ResourcesManager::LoadTemplateSync(kTrailPath);
    if (!trail) {
        engine::Log::Warning(std::string("ARArrowCotrl: \"") + kTrailPath +
                             "\" yields no object; the arrow flies without a trail");
        return;
    }
    engine::Transform* head = Head.Get();
    eff = trail->Instantiate(head ? head->GetGameObject() : GetGameObject());
}

engine::Collider* ARArrowCotrl::TriggerCollider() const {
    if (engine::Transform* head = Head.Get())
        if (auto* c = head->GetGameObject()->GetComponent<engine::Collider>()) return c;
    return GetGameObject()->GetComponent<engine::Collider>();
}

void ARArrowCotrl::SetColliderEnabled(bool on) {
    if (engine::Collider* c = TriggerCollider()) c->SetEnabled(on);
}

void ARArrowCotrl::ResetSweep() {
    if (engine::Collider* c = TriggerCollider()) c->ResetSweep();
}

void ARArrowCotrl::Ready() {
    GetGameObject()->SetActive(true);
    shoot = false;
    die = false;
    s = 0;
    // Die switched the collider off, so a reused arrow needs it on again.
    SetColliderEnabled(true);
    GetTransform().SetLocalPosition(kOnBow);
    ResetSweep();
}

void ARArrowCotrl::Place(engine::Vector3 origin, engine::Vector3 towards) {
    originPos = origin;
    const engine::Vector3 line = towards - origin;
    // When both points coincide there is no direction to take, so the previous dir stays. From
    // (0,0,0) towards (0,0,5) dir becomes (0,0,1), whatever the distance.
    if (line.Magnitude() > 0) dir = line.Normalized();
    GetTransform().SetPositionAndRotation(origin, engine::Quaternion::LookRotation(dir));
    ResetSweep();
}

void ARArrowCotrl::SetDirAndDest(engine::Vector3 origin, engine::Vector3 hit) {
    GetGameObject()->SetActive(true);
    die = false;
    s = 0;
    SetColliderEnabled(true);
    Place(origin, hit);
    // Set last, once the position and direction are in place for Update.
    shoot = true;
}

void ARArrowCotrl::GetHitPos(const funmsg::Payload& data) {
    if (!OnBow()) return;
    const engine::Vector3* aim = PayloadAs<engine::Vector3>(data);
    if (!aim) {
        engine::Log::Error(
            "ARArrowCotrl: \"Msg_HitPos\" came without an aim point; the arrow stays on the bow");
        return;
    }
    Breath* hand = HandBreath.Get();
    // Without a hand the line starts at the arrow's current position.
    const engine::Vector3 origin = hand ? hand->GetHandArrowPos() : GetTransform().Position();
    Place(origin, *aim);
    // Hidden only until Shoot activates it again.
    GetGameObject()->SetActive(false);
    // In this mode the same origin and aim point are also sent out as Msg_ArShootArrow.
    if (GameShare::CurMode == kARArrowCotrlMultiMode)
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_ArShootArrow,
                                                ArArrowShoot{originPos, *aim});
}

void ARArrowCotrl::Shoot(const funmsg::Payload&) {
    if (!OnBow()) return;
    GetGameObject()->SetActive(true);
    shoot = true;
}

void ARArrowCotrl::Update() {
    if (!shoot || die) return;
    const float dt = engine::Time::DeltaTime();
    engine::Transform& t = GetTransform();
    t.Rotate(engine::Vector3::forward(), kSpinDegreesPerSecond * dt, engine::Space::Self);
    temp = t.Position() + dir * (speed * dt);
    // The distance is summed from the steps, not measured from originPos. At a speed of 20 and a
    // frame of 0.05 seconds, s grows by 1.
    s += speed * dt;
    if (s >= kRange) Die();
    t.SetPosition(temp);
}

void ARArrowCotrl::Die() {
    shoot = false;
    die = true;
    s = 0;
    // The arrow leaves the used list first and joins the unused one only when it is hidden and its
    // collider is off. Without a pool it is just hidden.
    ArrowPool* owner = pool.Get();
    if (owner) owner->RemoveFromUsing(*this);
    GetGameObject()->SetActive(false);
    SetColliderEnabled(false);
    if (owner) owner->Add2Unuse(*this);
}

}  // namespace game
