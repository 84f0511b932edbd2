/*
 * Runs one draw-and-shoot gesture as a small state machine spread over frames, bus messages and
 * tweens. `canOp` opens input, `validTouch` ties the later frames to a press that began outside
 * the UI, and `cameraFollowPos` marks full draw. A press starts the hand and the view zoom;
 * Msg_OnVertical then starts the camera move, whose completion sets `cameraFollowPos`. From there
 * Update turns the root, LateUpdate copies the anchor's pose to the camera, and a release goes
 * through SendDir and then Shoot. A release before that point undoes the draw and opens input
 * again when the camera is back.
 */
#include "src/verararo/SingleHeroContrl.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/CameraTweens.h"
#include "engine/ui/EventSystem.h"
#include "src/career/SingleGameConfig.h"
#include "src/data/UserData.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/shell/MessageDefine.h"
#include "src/verararo/ArrowCotrl.h"
#include "src/verararo/AvtarCombiner.h"
#include "src/verararo/Breath.h"
#include "src/verararo/GameShare.h"
#include "src/verararo/Target.h"
#include "src/verararo/TargetSurface.h"
#include "src/wifi/RealPVPGameData.h"

namespace game {

namespace {

constexpr float kFieldOfView = 60;
constexpr float kStillPixels = 0.01f;
constexpr int kStillFramesBeforeSway = 30;
constexpr float kCancelSeconds = 0.5f;
constexpr float kZoomMoveSeconds = 1.2666667f;  // at animator speed 1
constexpr float kDrawZoomSeconds = 2;           // at animator speed 1
constexpr float kRayExtra = 13;

std::string Text(engine::Vector3 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

UnsafeMsgCenter& Bus() { return UnsafeMsgCenter::Instance(); }

}  // namespace

void SingleHeroContrl::Awake() {
    if (engine::Camera* camera = engine::Camera::Main()) {
        ShootCamera = camera;
        ShootCameraTrans = &camera->GetTransform();
    } else {
        engine::Log::Error("SingleHeroContrl: no main camera; the hero cannot aim");
    }
    myTransform = &GetTransform();
    if (engine::GameObject* bones = GetGameObject()->FindChild("bones")) hand = bones->GetComponent<Breath>();
    if (!hand) engine::Log::Error("SingleHeroContrl: the hero has no child \"bones\" with a Breath");
    Bus().Register(MessageDefine::Msg_OnVertical, funmsg::Bind(this, &SingleHeroContrl::OnVertical));
}

void SingleHeroContrl::OnDestroy() {
    Bus().Remove(MessageDefine::Msg_OnVertical, funmsg::Bind(this, &SingleHeroContrl::OnVertical));
}

void SingleHeroContrl::SetEquipInfo(const BowLevel& bow, const SightLevel& sight, const ArrowLevel& arrow) {
    equipBow = bow;
    equipSight = sight;
    equipArrow = arrow;
}

// Needs SetEquipInfo to have run: the draw speed and the bow effect both come from `equipBow`.
// With a draw speed of zero or less the animator's speed is left alone.
void SingleHeroContrl::Start() {
    Breath* h = hand.Get();
    if (!h) return;
    if (engine::Animator* anim = h->HandAnim()) {
        if (equipBow.pull_speed > 0) {
            anim->SetSpeed(static_cast<float>(equipBow.pull_speed));
        } else {
            engine::Log::Error("SingleHeroContrl: bow level " + std::to_string(equipBow.id) +
                               " has no draw speed; the hand draws at speed 1 (call SetEquipInfo first)");
        }
    }
    if (engine::GameObject* eff = AvtarCombiner::CreateBowEffect(equipBow.cate_id))
        h->AddBowEff(eff->GetTransform());
}

// The divisor for the camera times, so that zoom and move keep pace with the hand: at speed 2 the
// view zoom takes 1 second instead of 2. Without an animator, or at a speed of zero or below, it
// gives 1, so the division stays finite.
float SingleHeroContrl::HandSpeed() {
    Breath* h = hand.Get();
    engine::Animator* anim = h ? h->HandAnim() : nullptr;
    float speed = anim ? anim->Speed() : 1;
    return speed > 0 ? speed : 1;
}

void SingleHeroContrl::Update() {
    if (canOp) SelfLogic();
}

// Comes after Update in the frame, so the camera takes the anchor's pose once Aim has finished
// turning the root.
void SingleHeroContrl::LateUpdate() {
    if (!cameraFollowPos) return;
    engine::Transform* anchor = cameraPos.Get();
    engine::Transform* cam = ShootCameraTrans.Get();
    if (anchor && cam) cam->SetPositionAndRotation(anchor->Position(), anchor->Rotation());
}

void SingleHeroContrl::SelfLogic() {
    // A press that begins on the UI leaves before SetStartTouchPos, so it does not set
    // `validTouch` and does not by itself lead to aiming or a release.
    if (IsTouchOnUI()) return;
    engine::Transform* cam = ShootCameraTrans.Get();
    if (IsTouchDown()) {
        Bus().RunListener(MessageDefine::Msg_EnablePasue, false);
        if (cam) {
            cameraOriginPos = cam->Position();
            cameraOriginRotation = cam->Rotation();
        }
        miniBreathCount = 0;
        first = true;
        SetStartTouchPos();
        if (Breath* h = hand.Get()) h->LaKai(true);
        if (engine::Camera* camera = ShootCamera.Get()) {
            float zoom = static_cast<float>(UserData::GetInstance().GetEquipSightData().zoom);
            CameraViewTween = engine::CameraTweens::FieldOfView(*camera, kFieldOfView - zoom,
                                                                kDrawZoomSeconds / HandSpeed());
        }
    }
    if (!validTouch) return;
    if (cameraFollowPos && IsPress()) {
        Aim();
    } else if (IsTouchUp()) {
        Release();
    }
}

void SingleHeroContrl::Aim() {
    GetCurTouchPos();
    if (touchOffset.Magnitude() <= kStillPixels) {
        // Counts frames in which the finger moved at most 0.01 pixels. The sway begins on the 30th
        // in a row and goes on each frame until the finger moves. Breathe writes the root's angles
        // first and the turn below reads them back, so both add up.
        if (++miniBreathCount >= kStillFramesBeforeSway) Breathe();
    } else {
        miniBreathCount = 0;
    }
    engine::Vector2 d = curTouchPos2 - curTouchPos;
    engine::Vector3 axis = engine::Vector3{-d.y, d.x, 0}.Normalized();
    float length = d.Magnitude();
    // The turn rate is m * k * 0.01 degrees per second. A drag of 50 pixels gives 50 * 6.565 *
    // 0.01 = 3.28, 100 gives 100 * 10.1 * 0.01 = 10.1, and 200 gives 150 * 20.2 * 0.01 = 30.3. The
    // two forms of k meet at 65 pixels, so the rate does not jump there; past 150 only m is
    // capped, and k goes on growing.
    float m = std::min(length, 150.0f);
    float k = length < 65 ? 6.565f : 0.101f * length;
    engine::Vector3 angles =
        GetTransform().LocalEulerAngles() + axis * (engine::Time::DeltaTime() * (m * k * 0.01f));
    // Euler angles are read here as 0 to 360, so a small negative turn shows as a value just under
    // 360 and each side is tested apart. With `offsetLimite` 8, g is 32: x is held between -25.6
    // (334.4) and 32, y between -32 (328) and 32; an x of 330 becomes 334.4.
    const float g = 4 * offsetLimite;
    if (angles.x > 180 && angles.x < 360 - 0.8f * g) {
        ResetStartTouchPosOutRange();
        angles.x = 360 - 0.8f * g;
    }
    if (angles.x > g && angles.x < 180) {
        ResetStartTouchPosOutRange();
        angles.x = g;
    }
    if (angles.y > 180 && angles.y < 360 - g) {
        ResetStartTouchPosOutRange();
        angles.y = 360 - g;
    }
    if (angles.y > g && angles.y < 180) {
        ResetStartTouchPosOutRange();
        angles.y = g;
    }
    GetTransform().SetLocalEulerAngles(angles);
}

void SingleHeroContrl::Breathe() {
    float t = static_cast<float>(engine::Time::GameTime());
    float dt = engine::Time::DeltaTime();
    // A drift per frame, not an offset: x changes by at most 0.25 and y by at most 0.1 degrees per
    // second, and a cycle of x takes twice as long as one of y.
    breathDir = engine::Vector3{std::cos(0.5f * t) * 0.25f * dt, std::sin(t) * 0.1f * dt, 0};
    engine::Vector3 angles = GetTransform().LocalEulerAngles() + breathDir;
    const float g = 4 * offsetLimite;
    for (float* a : {&angles.x, &angles.y}) {
        if (*a > 180 && *a < 360 - g) {
            ResetStartTouchPosOutRange();
            *a = 360 - g;
        }
        if (*a > g && *a < 180) {
            ResetStartTouchPosOutRange();
            *a = g;
        }
    }
    GetTransform().SetLocalEulerAngles(angles);
}

void SingleHeroContrl::Release() {
    Bus().RunListener(MessageDefine::Msg_DisableAim);
    first = false;
    canOp = false;
    if (cameraFollowPos) {
        cameraFollowPos = false;
        // First the ray, then the shot: the hit flags are set and Msg_HitPos is sent before Shoot
        // sends Msg_Shoot. This branch leaves `canOp` false; Ready or DelayReady opens input
        // again.
        SendDir();
        Shoot();
    } else {
        Bus().RunListener(MessageDefine::Msg_EnablePasue, true);
        cameraFollowPos = false;
        if (Breath* h = hand.Get()) h->Idle();
        // The draw's zoom and move may still be running and would pull against the return.
        CancelCameraTweens();
        engine::Camera* camera = ShootCamera.Get();
        engine::Transform* cam = ShootCameraTrans.Get();
        if (camera && cam) {
            // The tweens can outlive the hero or the camera, so the callbacks hold handles and
            // check them instead of using raw pointers.
            engine::Handle<SingleHeroContrl> self(this);
            engine::Handle<engine::Transform> camHandle(cam);
            engine::Vector3 origin = cameraOriginPos;
            CameraViewTween = engine::CameraTweens::FieldOfView(*camera, kFieldOfView, kCancelSeconds)
                                  .SetEase(engine::Ease::InSine);
            CameraMoveTween = engine::Tweens::Move(*cam, origin, kCancelSeconds)
                                  .SetEase(engine::Ease::InSine)
                                  .OnComplete([camHandle, origin] {
                                      if (engine::Transform* t = camHandle.Get()) t->SetPosition(origin);
                                  });
            CameraRotateTween =
                engine::Tweens::To<engine::Quaternion>(
                    *cam,
                    [camHandle, origin = cameraOriginRotation] {
                        const engine::Transform* t = camHandle.Get();
                        return t ? t->Rotation() : origin;
                    },
                    [camHandle](const engine::Quaternion& q) {
                        if (engine::Transform* t = camHandle.Get()) t->SetRotation(q);
                    },
                    cameraOriginRotation, kCancelSeconds)
                    .SetEase(engine::Ease::InSine)
                    .OnComplete([self] {
                        // Input opens when the return ends, since the next press stores the
                        // camera's pose as its origin and a pose halfway back would become the new
                        // resting place.
                        if (SingleHeroContrl* s = self.Get()) s->canOp = true;
                    });
        } else {
            canOp = true;
        }
    }
    ResetStartTouchPos();
}

void SingleHeroContrl::CancelCameraTweens() {
    CameraViewTween.Kill();
    CameraMoveTween.Kill();
    CameraRotateTween.Kill();
}

void SingleHeroContrl::TimeOut() {
    cameraFollowPos = false;
    if (Breath* h = hand.Get()) h->Idle();
    CancelCameraTweens();
}

void SingleHeroContrl::ResetPos() {
    GetTransform().SetRotation(engine::Quaternion::identity());
    if (Breath* h = hand.Get()) h->Idle();
}

void SingleHeroContrl::OnVertical(const funmsg::Payload&) {
    // An early lift has closed `canOp`, so a message that arrives during the return does not send
    // the camera forward again.
    if (!canOp) return;
    Breath* h = hand.Get();
    cameraPos = h ? h->GetCamera() : nullptr;
    if (GameShare::IsPvpMode()) {
        ZoomPos = OneVsOneGameConfig::IsMyTurn() ? engine::Vector3{-6.95f, 1.71f, 0.1f}
                                                 : engine::Vector3{7.05f, 1.71f, 0.2f};
    }
    engine::Transform* cam = ShootCameraTrans.Get();
    if (!cam) return;
    engine::Handle<SingleHeroContrl> self(this);
    CameraMoveTween = engine::Tweens::LocalMove(*cam, ZoomPos, kZoomMoveSeconds / HandSpeed())
                          .SetEase(engine::Ease::OutSine)
                          .OnComplete([self] {
                              SingleHeroContrl* s = self.Get();
                              if (!s) return;
                              engine::Transform* anchor = s->cameraPos.Get();
                              engine::Transform* c = s->ShootCameraTrans.Get();
                              // The anchor is moved to the camera, not the other way round, so
                              // that following starts from the pose the move ended in and the view
                              // does not jump.
                              if (anchor && c) anchor->SetPositionAndRotation(c->Position(), c->Rotation());
                              Bus().RunListener(MessageDefine::Msg_AimPos);
                              s->cameraFollowPos = true;
                          });
}

void SingleHeroContrl::SendDir() {
    GameShare::HitCollider = false;
    engine::Transform* cam = ShootCameraTrans.Get();
    Breath* h = hand.Get();
    engine::Transform* sight = h ? h->GetZhunxing() : nullptr;
    if (!cam || !sight) {
        engine::Log::Error("SingleHeroContrl: no camera or no sight centre; the shot has no ray");
        return;
    }
    const bool duel = GameShare::IsPvpMode();
    engine::Vector3 camPos = cam->Position();
    engine::Vector3 dir = (sight->Position() - camPos).Normalized();
    float distance = 0;
    float wind = 0;
    int windDir = 0;
    if (duel) {
        distance = OneVsOneGameConfig::GetTargetDistance();
        wind = OneVsOneGameConfig::GetInstance().Wind;
        windDir = OneVsOneGameConfig::GetInstance().WindDir;
    } else {
        distance = SingleGameConfig::config.TargetDistance;
        wind = SingleGameConfig::GetInstance().Wind;
        windDir = SingleGameConfig::GetInstance().WindDir;
    }
    // Wind moves the start of the ray along world x and leaves its direction alone. Wind 5 with
    // defend 20 gives w = 5 * 0.8 = 4 and a shift of 0.24, to +x for a nonzero windDir and to -x
    // for 0; a defend above 100 makes w negative, which counts as no wind.
    float w = wind * (1 - static_cast<float>(equipArrow.defend) / 100);
    float shift = std::max(w, 0.0f) * 0.06f;
    engine::Vector3 origin = camPos + engine::Vector3{windDir != 0 ? shift : -shift, 0, 0};
    const float length = distance + kRayExtra;

    engine::Vector3 point;
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(origin, dir, length, engine::LayerMask::GetMask({"Target"}), hit)) {
        engine::Log::Warning("射中了！！！");
        point = hit.point;
        // Set together with HitTarget before CalResultPvp, because the grading reads both.
        // HitTarget is not cleared on a miss, so it means something only along with HitCollider.
        GameShare::HitCollider = true;
        engine::GameObject* struck = hit.collider->GetGameObject();
        Target* target = struck->GetComponentInParent<Target>();
        GameShare::HitTarget = target;
        if (duel) {
            OneVsOneGameConfig::SetCurrentGrade(CalResultPvp(point));
        } else {
            SingleGameConfig::CurTarget = target;
            if (ArrowCotrl* arrowCtrl = SingleGameConfig::curActrl.Get()) arrowCtrl->CurTarget = target;
            if (TargetSurface* surface = struck->GetComponentInParent<TargetSurface>()) {
                SingleGameConfig::hitTargetList.emplace_back(surface);
            }
            engine::Transform* centre = target ? target->GetTargetCenter(0) : nullptr;
            engine::Log::Warning("靶心位置：" + (centre ? Text(centre->Position()) : std::string("none")) +
                                 " 击中位置：" + Text(point));
        }
    } else {
        engine::Log::Warning("没射中！！！");
        GameShare::HitCollider = false;
        point = camPos + dir * length;
        if (duel) OneVsOneGameConfig::SetCurrentGrade(CalResultPvp(point));
    }
    Bus().RunListener(MessageDefine::Msg_HitPos, point);
}

void SingleHeroContrl::Shoot() {
    canOp = false;
    cameraFollowPos = false;
    // A draw zoom still running would pull the view back in after the release.
    CameraViewTween.Kill();
    if (engine::Camera* camera = ShootCamera.Get()) camera->SetFieldOfView(kFieldOfView);
    if (Breath* h = hand.Get()) h->Shoot();
    if (!GameShare::IsPvpMode()) SingleGameConfig::GetInstance().Shoot();
    Bus().RunListener(MessageDefine::Msg_EnableTargetMove, false);
    Bus().RunListener(MessageDefine::Msg_Shoot);
    Bus().RunListener(MessageDefine::Msg_ScreenBlink, false);
}

OneShotData SingleHeroContrl::CalResultPvp(engine::Vector3 hitPos) {
    Target* target = OneVsOneGameConfig::CurTarget1.Get();
    if (!target) {
        engine::Log::Error("SingleHeroContrl: the duel has no player-one target; the shot is not graded");
        return OneShotData{};
    }
    return target->GetGradeByHitPosPvp(hitPos, RealPVPGameData::my_index);
}

void SingleHeroContrl::AutoShoot() { StartRoutine(AutoShootRoutine()); }

engine::Routine SingleHeroContrl::AutoShootRoutine() {
    co_await engine::WaitSeconds{0.3f};
    SendDir();
    Shoot();
}

void SingleHeroContrl::DelayReady() { StartRoutine(DelayReadyRoutine()); }

engine::Routine SingleHeroContrl::DelayReadyRoutine() {
    // The wait keeps input closed for the rest of this frame, so a press already seen in it does
    // not also start a draw.
    co_await engine::EndOfFrame{};
    canOp = true;
}

// Pointer tests: button 0 is also the first finger; touch 0 is read where the platform reports touches.

bool SingleHeroContrl::IsTouchDown() const {
    if (engine::Input::GetMouseButtonDown(0)) return true;
    return engine::Input::TouchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
}

bool SingleHeroContrl::IsPress() const {
    // The button test also covers a resting finger, whose touch phase is not Moved; without it the
    // still frames in Aim would not be counted.
    if (engine::Input::GetMouseButton(0)) return true;
    return engine::Input::TouchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Moved;
}

bool SingleHeroContrl::IsTouchUp() const {
    if (engine::Input::GetMouseButtonUp(0)) return true;
    return engine::Input::TouchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended;
}

bool SingleHeroContrl::IsTouchOnUI() const {
    // Asked only in the frame of the press, so a drag that slides over the UI keeps aiming.
    if (!IsTouchDown()) return false;
    if (engine::Application::IsMobilePlatform()) {
        if (engine::Input::TouchCount() == 0) return false;
        return engine::EventSystem::Instance().IsPointerOverUI(engine::Input::GetTouch(0).fingerId);
    }
    return engine::EventSystem::Instance().IsPointerOverUI(0);
}

void SingleHeroContrl::SetStartTouchPos() {
    // kNoTouch in both coordinates marks a missing origin. The button is tried first, and the
    // touch only if that set nothing, so one finger seen both ways sets the origin once.
    const bool noOrigin = curTouchPos.x == kNoTouch && curTouchPos.y == kNoTouch;
    if (engine::Input::GetMouseButtonDown(0) && noOrigin) {
        validTouch = true;
        curTouchPos = engine::Input::MousePosition();
    }
    const bool stillNoOrigin = curTouchPos.x == kNoTouch && curTouchPos.y == kNoTouch;
    if (stillNoOrigin && engine::Input::TouchCount() > 0 &&
        engine::Input::GetTouch(0).phase == engine::TouchPhase::Began) {
        validTouch = true;
        curTouchPos = engine::Input::GetTouch(0).position;
    }
}

// Called when an angle hits its limit: the joystick's centre moves under the finger, so dragging
// back turns the aim at once instead of first having to cross the old centre.
void SingleHeroContrl::ResetStartTouchPosOutRange() {
    if (engine::Input::GetMouseButton(0)) {
        curTouchPos = engine::Input::MousePosition();
        validTouch = true;
    }
    if (engine::Input::TouchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Moved) {
        curTouchPos = engine::Input::GetTouch(0).position;
        validTouch = true;
    }
}

void SingleHeroContrl::ResetStartTouchPos() {
    validTouch = false;
    curTouchPos = curTouchPos1 = curTouchPos2 = engine::Vector2{kNoTouch, kNoTouch};
}

void SingleHeroContrl::GetCurTouchPos() {
    curTouchPos1 = curTouchPos2;
    if (engine::Application::IsMobilePlatform()) {
        if (engine::Input::TouchCount() > 0) curTouchPos2 = engine::Input::GetTouch(0).position;
    } else {
        curTouchPos2 = engine::Input::MousePosition();
    }
    // The first sample has no predecessor: from the -999 marker a finger at (400, 300) would seem
    // to jump by (1399, 1299) and not count as still. Copying the current position makes the first
    // offset zero.
    if (first) {
        curTouchPos1 = curTouchPos2;
        first = false;
    }
    touchOffset = curTouchPos2 - curTouchPos1;
}

}  // namespace game
