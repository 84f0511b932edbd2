#include "src/ar/game/ARHeroContrl.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/CameraTweens.h"
#include "engine/ui/EventSystem.h"
#include "src/shell/ManagerScene.h"
#include "src/shell/MessageDefine.h"
#include "src/verararo/AvtarCombiner.h"
#include "src/verararo/Breath.h"
#include "src/verararo/GameShare.h"

namespace game {

namespace {

constexpr int kMultiMode = 7;
constexpr const char* kSingleCamera = "arcamera";
constexpr const char* kMultiCamera = "AR Session Origin/AR Camera";

UnsafeMsgCenter& Bus() { return UnsafeMsgCenter::Instance(); }

}  // namespace

void ARHeroContrl::Awake() {
    myTransform = &GetTransform();
    if (engine::GameObject* bones = GetGameObject()->FindChild("bones")) hand = bones->GetComponent<Breath>();
    if (!hand)
        engine::Log::Error("ARHeroContrl: the hand has no child \"bones\" with a Breath; it cannot draw");
    FindCamera();
    Bus().Register(MessageDefine::Msg_OnVertical, funmsg::Bind(this, &ARHeroContrl::OnVertical));
}

void ARHeroContrl::OnDestroy() {
    Bus().Remove(MessageDefine::Msg_OnVertical, funmsg::Bind(this, &ARHeroContrl::OnVertical));
}

void ARHeroContrl::FindCamera() {
    const char* path = GameShare::CurMode == kMultiMode ? kMultiCamera : kSingleCamera;
    engine::GameObject* controller = ManagerScene::CurSceneController.Get();
    engine::GameObject* object = controller ? controller->FindChild(path) : nullptr;
    engine::Camera* camera = object ? object->GetComponent<engine::Camera>() : nullptr;
    if (!camera) camera = GetGameObject()->GetComponentInParent<engine::Camera>();
    if (!camera) {
        engine::Log::Error(std::string("ARHeroContrl: no AR camera \"") + path + "\"; the archer cannot aim");
        return;
    }
    ShootCamera = camera;
    ShootCameraTrans = &camera->GetTransform();
}

void ARHeroContrl::SetEquipInfo(const BowLevel& bow, const SightLevel& sight, const ArrowLevel& arrow) {
    equipBow = bow;
    equipSight = sight;
    equipArrow = arrow;
}

// A bow without a positive draw speed draws at 1, as in the career: at 0 the draw would never end.
void ARHeroContrl::Start() {
    Breath* h = hand.Get();
    if (!h) return;
    if (engine::Animator* anim = h->HandAnim())
        anim->SetSpeed(equipBow.pull_speed > 0 ? static_cast<float>(equipBow.pull_speed) : 1.0f);
    if (engine::GameObject* eff = AvtarCombiner::CreateBowEffect(equipBow.cate_id))
        h->AddBowEff(eff->GetTransform());
}

float ARHeroContrl::HandSpeed() const {
    Breath* h = hand.Get();
    engine::Animator* anim = h ? h->HandAnim() : nullptr;
    const float speed = anim ? anim->Speed() : 1;
    return speed > 0 ? speed : 1;
}

// The mouse button is the first finger: a second finger has another id and neither starts nor ends a draw.
void ARHeroContrl::Update() {
    if (!canOp) return;
    const bool began = engine::Input::GetMouseButtonDown(0);
    if (began && engine::EventSystem::Instance().IsPointerOverUI(0)) return;
    if (began) {
        Bus().RunListener(MessageDefine::Msg_EnablePasue, false);
        if (curTouchPos.x == kNoTouch && curTouchPos.y == kNoTouch) {
            validTouch = true;
            curTouchPos = engine::Input::MousePosition();
        }
        if (Breath* h = hand.Get()) h->LaKai(true);
        TweenView(kFieldOfView - static_cast<float>(equipSight.zoom), kDrawZoomSeconds / HandSpeed());
    }
    if (validTouch && engine::Input::GetMouseButtonUp(0)) Release();
}

void ARHeroContrl::TweenView(float degrees, float seconds) {
    CameraViewTween.Kill();
    if (engine::Camera* camera = ShootCamera.Get())
        CameraViewTween = engine::CameraTweens::FieldOfView(*camera, degrees, seconds).SetTarget(this);
}

void ARHeroContrl::Release() {
    Bus().RunListener(MessageDefine::Msg_DisableAim);
    canOp = false;
    if (canShoot) {
        canShoot = false;
        SendDir();
        Shoot();
    } else {
        Cancel();
    }
    ForgetTouch();
}

void ARHeroContrl::Cancel() {
    Bus().RunListener(MessageDefine::Msg_EnablePasue, true);
    if (Breath* h = hand.Get()) h->Idle();
    TweenView(kFieldOfView, kCancelSeconds);
    engine::Handle<ARHeroContrl> self(this);
    CameraViewTween.SetEase(engine::Ease::InSine).OnComplete([self] {
        if (ARHeroContrl* archer = self.Get()) archer->canOp = true;
    });
}

void ARHeroContrl::ForgetTouch() {
    validTouch = false;
    curTouchPos = {kNoTouch, kNoTouch};
}

void ARHeroContrl::SendDir() {
    GameShare::HitCollider = false;
    engine::Transform* cam = ShootCameraTrans.Get();
    Breath* h = hand.Get();
    engine::Transform* sight = h ? h->GetZhunxing() : nullptr;
    if (!cam || !sight) {
        engine::Log::Error("ARHeroContrl: no camera or sight to aim through; the shot goes nowhere");
        return;
    }
    const engine::Vector3 d = (sight->Position() - cam->Position()).Normalized();
    Bus().RunListener(MessageDefine::Msg_HitPos, cam->Position() + d * kAimDistance);
}

void ARHeroContrl::Shoot() {
    canOp = false;
    CameraViewTween.Kill();
    if (engine::Camera* camera = ShootCamera.Get()) camera->SetFieldOfView(kFieldOfView);
    if (Breath* h = hand.Get()) h->Shoot();
    Bus().RunListener(MessageDefine::Msg_EnableTargetMove, false);
    Bus().RunListener(MessageDefine::Msg_Shoot);
    Bus().RunListener(MessageDefine::Msg_ScreenBlink, false);
    StartRoutine(DelayReady());
}

engine::Routine ARHeroContrl::DelayReady() {
    co_await engine::WaitSeconds{kReadyDelay};
    Bus().RunListener(MessageDefine::Msg_Ready);
}

void ARHeroContrl::OnVertical(const funmsg::Payload&) {
    if (!canOp) return;
    canShoot = true;
    CameraMoveTween.Kill();
    CameraMoveTween =
        engine::Tweens::LocalMove(GetTransform(), ZoomPos, kZoomMoveSeconds / HandSpeed())
            .SetEase(engine::Ease::OutSine)
            .OnComplete([] { UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_AimPos); });
}

void ARHeroContrl::ResetPos() {
    CameraMoveTween.Kill();
    if (Breath* h = hand.Get()) h->Idle();
    GetTransform().SetLocalPosition(engine::Vector3::zero());
}

}  // namespace game
