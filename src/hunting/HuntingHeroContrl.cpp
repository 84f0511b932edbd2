/*
 * Turns touches into a draw, an aim and a shot for the player's archer, and reports each stage on
 * the bus. Update acts on touches only while `canOp` is set; Msg_OnVertical then starts the zoom,
 * whose end sets `cameraFollowPos`. That flag stands for full draw: it turns on the aim steps, the
 * distance label and the anchor following in LateUpdate, and it decides whether a release shoots
 * or cancels. A shot sends its aim point before the shoot message. Both the shot and an attack at
 * full draw leave `canOp` cleared.
 */
#include "src/hunting/HuntingHeroContrl.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/scene3d/Camera.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Text.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/ProjectConst.h"
#include "src/duel/state/HuntingGameConfig.h"
#include "src/hunting/HuntingGameWindow.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/verararo/GameShare.h"
#include "src/verararo/aim/Breath.h"

namespace game {

namespace {

constexpr int kPlayer = 1;

// An animal's object, as the controller names them ("animal-" and its index).
bool IsAnimalName(const std::string& name) { return name.size() > 6 && name.rfind("animal", 0) == 0; }

}  // namespace

void HuntingHeroContrl::Awake() {
    FindCameraAndHand(GetTransform(), "HuntingHeroContrl");
    Listen(true);
}

void HuntingHeroContrl::Listen(bool on) {
    // Repeated calls with the same state do nothing, so each listener is added and removed once
    // per pair of calls.
    if (on == listening_) return;
    listening_ = on;
    static const std::pair<const char*, void (HuntingHeroContrl::*)(const funmsg::Payload&)> rows[] = {
        {MessageDefine::Msg_OnVertical, &HuntingHeroContrl::OnVertical},
        {MessageDefine::Msg_HuntingAnimalATK, &HuntingHeroContrl::AnimalATK},
    };
    Bus().Listen(on, this, rows);
}

void HuntingHeroContrl::OnDestroy() { Listen(false); }

void HuntingHeroContrl::Start() {
    // The hand is looked up in Awake, so it can be set up here; `equipBow` must already hold the
    // equipped bow, because its pull speed and category are read now.
    if (Breath* h = hand.Get())
        h->SetUpDraw(static_cast<float>(equipBow.pull_speed), equipBow.cate_id, "HuntingHeroContrl");
}

void HuntingHeroContrl::ResetPos() {
    if (Breath* h = hand.Get()) h->Idle();
}

void HuntingHeroContrl::Update() {
    if (canOp) SelfLogic();
}

void HuntingHeroContrl::SelfLogic() {
    if (IsTouchOnUI()) return;
    if (IsTouchDown()) BeginDraw(UserData::GetInstance().GetEquipSightData().zoom);
    if (!validTouch) return;
    // Holding before the zoom has ended does nothing yet: the aim moves only once
    // `cameraFollowPos` is set. Lifting at either stage reaches ShootArrow, which tells the two
    // apart.
    if (cameraFollowPos && IsPress()) {
        AimStep();
        UpdateSightDistance();
    } else if (IsTouchUp()) {
        ShootArrow();
    }
}

// The next draw zooms to where this aim ends.
void HuntingHeroContrl::LateUpdate() {
    if (!cameraFollowPos) return;
    FollowAnchor();
    if (engine::Transform* anchor = cameraPos.Get()) HuntingGameConfig::cameraPos = anchor->Position();
}

void HuntingHeroContrl::OnVertical(const funmsg::Payload& data) {
    const int* index = PayloadAs<int>(data);
    // The message carries a hand's player index, so other hunters' draws are dropped here, as is
    // one that arrives after `canOp` was cleared by a release.
    if (!canOp || !index || *index != kPlayer) return;
    Breath* h = hand.Get();
    cameraPos = h ? h->GetCamera() : nullptr;
    ZoomPos = HuntingGameConfig::cameraPos;
    engine::Handle<HuntingHeroContrl> self(this);
    ZoomToSight(ZoomPos, [self] {
        HuntingHeroContrl* s = self.Get();
        if (!s) return;
        // Only the first completed draw copies the camera's pose to the anchor. Later draws leave
        // the anchor as the previous aim left it, so aiming resumes from there.
        if (!s->isFirstShoot) {
            engine::Transform* anchor = s->cameraPos.Get();
            engine::Transform* cam = s->ShootCameraTrans.Get();
            if (anchor && cam) anchor->SetPositionAndRotation(cam->Position(), cam->Rotation());
            s->isFirstShoot = true;
        }
        Bus().RunListener(MessageDefine::Msg_AimPos);
        s->cameraFollowPos = true;
    });
}

void HuntingHeroContrl::ShootArrow() {
    Bus().RunListener(MessageDefine::Msg_DisableAim);
    // The flag is read before it is cleared below, since it alone decides between shot and cancel.
    // A cancel gives `canOp` back when CancelDraw finishes; after a shot nothing here does.
    const bool drawn = cameraFollowPos;
    first = false;
    canOp = false;
    cameraFollowPos = false;
    if (drawn) {
        SendDir();
        Shoot();
    } else {
        engine::Handle<HuntingHeroContrl> self(this);
        CancelDraw([self] {
            if (HuntingHeroContrl* s = self.Get()) s->canOp = true;
        });
    }
    ResetStartTouchPos();
}

void HuntingHeroContrl::SendDir() {
    GameShare::HitCollider = false;
    engine::Vector3 from;
    engine::Vector3 dir;
    // Without a sight line no Msg_HitPos goes out, but ShootArrow still goes on to Shoot.
    if (!SightLine(from, dir)) {
        engine::Log::Error("HuntingHeroContrl: no camera or no sight centre; the arrow gets no aim point");
        return;
    }
    // The wind moves the start of the line, not its direction, so the whole line shifts sideways
    // in parallel. With the camera at (0, 2, 0), direction (0, 0, 1) and a shift of (1.5, 0, 0),
    // the aim point is (1.5, 2, 60).
    const engine::Vector3 origin =
        from + WindShift(HuntingGameConfig::Wind, HuntingGameConfig::WindDir, equipArrow.defend);
    engine::Log::Warning("没射中！！！");
    Bus().RunListener(MessageDefine::Msg_HuntingIsPlayerOrAI, kPlayer);
    Bus().RunListener(MessageDefine::Msg_HitPos, origin + dir * kShotReach);
}

void HuntingHeroContrl::Shoot() {
    canOp = false;
    cameraFollowPos = false;
    // A draw zoom still running would pull the view back in after the release.
    CameraViewTween.Kill();
    if (engine::Camera* camera = ShootCamera.Get()) camera->SetFieldOfView(kFieldOfView);
    if (Breath* h = hand.Get()) h->Shoot();
    HuntingGameConfig::shootIndex += 1;
    Bus().RunListener(MessageDefine::Msg_HuntingIsPlayerOrAI, kPlayer);
    Bus().RunListener(MessageDefine::Msg_Shoot);
    Bus().RunListener(MessageDefine::Msg_Ready);
}

void HuntingHeroContrl::AnimalATK(const funmsg::Payload& ob) {
    const int* attacked = PayloadAs<int>(ob);
    if (!attacked || *attacked != kPlayer) return;
    // An attack has three outcomes: at full draw the aim is broken off without Msg_Shoot, during
    // an unfinished draw it is cancelled, and with no draw the hand goes idle and may act again.
    if (cameraFollowPos) {
        Bus().RunListener(MessageDefine::Msg_DisableAim);
        first = false;
        canOp = false;
        cameraFollowPos = false;
        CameraViewTween.Kill();
        if (engine::Camera* camera = ShootCamera.Get()) camera->SetFieldOfView(kFieldOfView);
        // The release animation and sound only: the loaded arrow stays parked for the next shot.
        if (Breath* h = hand.Get()) h->Shoot();
        Bus().RunListener(MessageDefine::Msg_Ready, true);
        ResetStartTouchPos();
    } else if (validTouch && !IsTouchUp()) {
        // `cameraFollowPos` is false in this branch, so ShootArrow takes its cancel path and no
        // arrow leaves.
        ShootArrow();
    } else {
        if (Breath* h = hand.Get()) h->Idle();
        canOp = true;
    }
}

void HuntingHeroContrl::UpdateSightDistance() {
    if (!UserData::GetInstance().GetEquipSightData().realShowDis) return;
    HuntingGameWindow* hud = HuntingGameConfig::gameWindow.Get();
    engine::GameObject* label = hud ? hud->sightDis.Get() : nullptr;
    engine::Vector3 from;
    engine::Vector3 dir;
    if (!label || !SightLine(from, dir)) return;
    // The player's own bow and mounted arrow are passed over.
    engine::RaycastHit hit;
    // The name is tested only after a hit, because `hit.collider` is filled by a successful ray
    // alone.
    const bool onAnimal =
        engine::Physics::RaycastExcept(from, dir, kSightRayLength, engine::LayerMask::GetMask({"Default"}),
                                       *GetGameObject(), hit) &&
        IsAnimalName(hit.collider->GetGameObject()->Name());
    label->SetActive(onAnimal);
    if (!onAnimal) return;
    // The read-out is depth along z, not the length of the ray: a hit at z 32.46 with the sight at
    // z 0.2 shows 32.3 and "m".
    const float sightZ = hand->GetZhunxing()->Position().z;
    if (engine::Text* text = hud->sightDisText.Get()) {
        text->SetText(
            engine::NumberFormat::Format("{0:F1}", hit.point.z - sightZ, ProjectConst::GetCurrentCulture()) +
            "m");
    }
}

}  // namespace game
