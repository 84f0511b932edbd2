/*
 * Turns one touch into a draw, an aim and a shot. A press starts the draw, Msg_OnVertical marks it
 * full by setting canShoot, and the lift either shoots or cancels. canOp gates all of this: it
 * drops at the lift and comes back when a cancelled view has widened, or by way of Msg_Ready after
 * a shot. The arrow, the controller and the window are reached only through bus messages, so the
 * order of sending matters.
 */
#include "src/ar/game/ARHeroContrl.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Ease.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/CameraTweens.h"
#include "engine/ui/EventSystem.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/verararo/GameShare.h"
#include "src/verararo/aim/Breath.h"
#include "src/verararo/models/AvtarCombiner.h"

namespace game {

namespace {

constexpr int kMultiMode = 7;
constexpr const char* kSingleCamera = "arcamera";
constexpr const char* kMultiCamera = "AR Session Origin/AR Camera";

}  // namespace

void ARHeroContrl::Awake() {
    FindHand(GetTransform(), "ARHeroContrl");
    FindCamera();
    Bus().Register(MessageDefine::Msg_OnVertical, funmsg::Bind(this, &ARHeroContrl::OnVertical));
}

void ARHeroContrl::OnDestroy() {
    // Binds the same object and method as Awake did, so that the bus can find the listener to
    // remove.
    Bus().Remove(MessageDefine::Msg_OnVertical, funmsg::Bind(this, &ARHeroContrl::OnVertical));
}

void ARHeroContrl::FindCamera() {
    const char* path = GameShare::CurMode == kMultiMode ? kMultiCamera : kSingleCamera;
    engine::GameObject* controller = ManagerScene::CurSceneController.Get();
    engine::GameObject* object = controller ? controller->FindChild(path) : nullptr;
    engine::Camera* camera = object ? object->GetComponent<engine::Camera>() : nullptr;
    // The hand normally hangs under the camera, so a camera among the parents serves when the
    // controller or its path gives none.
    if (!camera) camera = GetGameObject()->GetComponentInParent<engine::Camera>();
    if (!camera) {
        engine::Log::Error(std::string("ARHeroContrl: no AR camera \"") + path + "\"; the archer cannot aim");
        return;
    }
    ShootCamera = camera;
    ShootCameraTrans = &camera->GetTransform();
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

// The mouse button is the first finger: a second finger has another id and neither starts nor ends a draw.
void ARHeroContrl::Update() {
    // While this is false neither a press nor a lift is read.
    if (!canOp) return;
    const bool began = engine::Input::GetMouseButtonDown(0);
    // Only the press is tested against the UI; a draw begun outside it may end with the finger
    // over a button.
    if (began && engine::EventSystem::Instance().IsPointerOverUI(0)) return;
    if (began) {
        Bus().RunListener(MessageDefine::Msg_EnablePasue, false);
        // Stops the earlier view tween before the draw narrows the view, so that two tweens don't
        // drive the field of view together.
        CameraViewTween.Kill();
        BeginDraw(equipSight.zoom);
        CameraViewTween.SetTarget(this);
    }
    if (validTouch && engine::Input::GetMouseButtonUp(0)) Release();
}

void ARHeroContrl::Release() {
    Bus().RunListener(MessageDefine::Msg_DisableAim);
    // Closed at once, so no new draw can start while the shot or the cancel plays out.
    canOp = false;
    if (canShoot) {
        // Cleared for the next draw, which must reach Msg_OnVertical again before it can shoot.
        canShoot = false;
        // Must precede Shoot: Msg_HitPos places the arrow that Msg_Shoot then launches.
        SendDir();
        Shoot();
    } else {
        Cancel();
    }
    ResetStartTouchPos();
}

void ARHeroContrl::Cancel() {
    Bus().RunListener(MessageDefine::Msg_EnablePasue, true);
    if (Breath* h = hand.Get()) h->Idle();
    CameraViewTween.Kill();
    engine::Camera* camera = ShootCamera.Get();
    if (!camera) return;
    engine::Handle<ARHeroContrl> self(this);
    CameraViewTween = engine::CameraTweens::FieldOfView(*camera, kFieldOfView, kCancelSeconds)
                          .SetTarget(this)
                          .SetEase(engine::Ease::InSine)
                          .OnComplete([self] {
                              // Touches return only when the view is fully wide again, so even a
                              // quick tap costs kCancelSeconds. The handle covers an archer
                              // destroyed during the tween.
                              if (ARHeroContrl* archer = self.Get()) archer->canOp = true;
                          });
}

void ARHeroContrl::SendDir() {
    GameShare::HitCollider = false;
    engine::Vector3 from, dir;
    if (!SightLine(from, dir)) {
        engine::Log::Error("ARHeroContrl: no camera or sight to aim through; the shot goes nowhere");
        return;
    }
    // With a sight line from (0, 1, 0) along (0, 0, 1), the point sent is (0, 1, 30). It is a
    // fixed distance out, not the place of anything hit.
    Bus().RunListener(MessageDefine::Msg_HitPos, from + dir * kAimDistance);
}

void ARHeroContrl::Shoot() {
    canOp = false;
    // The view snaps back here instead of easing as in Cancel; a tween left running would
    // overwrite the value on its next step.
    CameraViewTween.Kill();
    if (engine::Camera* camera = ShootCamera.Get()) camera->SetFieldOfView(kFieldOfView);
    if (Breath* h = hand.Get()) h->Shoot();
    Bus().RunListener(MessageDefine::Msg_EnableTargetMove, false);
    Bus().RunListener(MessageDefine::Msg_Shoot);
    Bus().RunListener(MessageDefine::Msg_ScreenBlink, false);
    StartRoutine(DelayReady());
}

// Msg_Ready makes the controller arm an arrow and ready the archer, so this delay sets the
// shortest time between shots.
engine::Routine ARHeroContrl::DelayReady() {
    co_await engine::WaitSeconds{kReadyDelay};
    Bus().RunListener(MessageDefine::Msg_Ready);
}

void ARHeroContrl::OnVertical(const funmsg::Payload&) {
    // The bow may report full draw just after the finger lifted; without this test canShoot would
    // stay set for the next draw.
    if (!canOp) return;
    canShoot = true;
    CameraMoveTween.Kill();
    // Msg_AimPos goes out from the move's callback, not from here, so the crosshair waits for the
    // hand. The callback captures nothing and needs no living archer.
    ZoomToSight(GetTransform(), ZoomPos,
                [] { UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_AimPos); });
}

void ARHeroContrl::ResetPos() {
    // A move still running would carry the hand away from the zero position set below.
    CameraMoveTween.Kill();
    if (Breath* h = hand.Get()) h->Idle();
    GetTransform().SetLocalPosition(engine::Vector3::zero());
}

}  // namespace game
