/*
 * Turns pointer input into a turning aim and runs the camera around a draw. BeginDraw stores the
 * camera pose and starts the drag, AimStep then samples the pointer once per held frame and turns
 * myTransform, and CancelDraw plays the camera back to the stored pose. The drag start,
 * curTouchPos, is shared state: it is taken only while it holds kNoTouch, moved whenever a limit
 * is hit, and cleared by ResetStartTouchPos, which has to run before another touch can set a new
 * start. Camera timings are divided by the hand's animator speed so that they keep pace with the
 * draw clip.
 */
#include "src/verararo/aim/FirstPersonAim.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/CameraTweens.h"
#include "engine/ui/EventSystem.h"
#include "src/verararo/aim/Breath.h"

namespace game {

namespace {

constexpr float kStillPixels = 0.01f;
constexpr int kStillFramesBeforeSway = 30;

}  // namespace

// A missing camera is logged and the hand is still looked up, so one call reports both problems.
void FirstPersonAim::FindCameraAndHand(engine::Transform& self, const char* owner) {
    if (engine::Camera* camera = engine::Camera::Main()) {
        ShootCamera = camera;
        ShootCameraTrans = &camera->GetTransform();
    } else {
        engine::Log::Error(std::string(owner) + ": no main camera; the archer cannot aim");
    }
    FindHand(self, owner);
}

void FirstPersonAim::FindHand(engine::Transform& self, const char* owner) {
    myTransform = &self;
    if (engine::GameObject* bones = self.GetGameObject()->FindChild("bones"))
        hand = bones->GetComponent<Breath>();
    if (!hand) engine::Log::Error(std::string(owner) + ": the hand has no child \"bones\" with a Breath");
}

// The result is always above zero because callers divide by it.
float FirstPersonAim::HandSpeed() const {
    Breath* h = hand.Get();
    engine::Animator* anim = h ? h->HandAnim() : nullptr;
    float speed = anim ? anim->Speed() : 1;
    return speed > 0 ? speed : 1;
}

// The pose is stored before any tween moves the camera; CancelDraw returns to exactly this pose,
// so BeginDraw has to come first. The zoom length follows the hand: with zoom 20 and speed 2 the
// view goes to 40 degrees in 1 second.
void FirstPersonAim::BeginDraw(double zoom) {
    if (engine::Transform* cam = ShootCameraTrans.Get()) {
        cameraOriginPos = cam->Position();
        cameraOriginRotation = cam->Rotation();
    }
    miniBreathCount = 0;
    first = true;
    SetStartTouchPos();
    if (Breath* h = hand.Get()) h->LaKai(true);
    if (engine::Camera* camera = ShootCamera.Get()) {
        CameraViewTween = engine::CameraTweens::FieldOfView(*camera, kFieldOfView - static_cast<float>(zoom),
                                                            kDrawZoomSeconds / HandSpeed());
    }
}

void FirstPersonAim::ZoomToSight(engine::Vector3 zoomPos, std::function<void()> arrived) {
    if (engine::Transform* cam = ShootCameraTrans.Get()) ZoomToSight(*cam, zoomPos, std::move(arrived));
}

void FirstPersonAim::ZoomToSight(engine::Transform& moved, engine::Vector3 zoomPos,
                                 std::function<void()> arrived) {
    CameraMoveTween = engine::Tweens::LocalMove(moved, zoomPos, kZoomMoveSeconds / HandSpeed())
                          .SetEase(engine::Ease::OutSine)
                          .OnComplete(std::move(arrived));
}

// The running draw tweens are killed first, otherwise they would compete with the way back for the
// same camera values.
void FirstPersonAim::CancelDraw(std::function<void()> turnedBack) {
    if (Breath* h = hand.Get()) h->Idle();
    CancelCameraTweens();
    engine::Camera* camera = ShootCamera.Get();
    engine::Transform* cam = ShootCameraTrans.Get();
    if (!camera || !cam) {
        turnedBack();
        return;
    }
    // The tween callbacks hold a handle and copies of the stored pose, not the archer, so they
    // stay valid if the camera or the archer is destroyed during the 0.5 seconds.
    engine::Handle<engine::Transform> camHandle(cam);
    const engine::Vector3 origin = cameraOriginPos;
    CameraViewTween = engine::CameraTweens::FieldOfView(*camera, kFieldOfView, kCancelSeconds)
                          .SetEase(engine::Ease::InSine);
    CameraMoveTween = engine::Tweens::Move(*cam, origin, kCancelSeconds)
                          .SetEase(engine::Ease::InSine)
                          .OnComplete([camHandle, origin] {
                              if (engine::Transform* t = camHandle.Get()) t->SetPosition(origin);
                          });
    // The engine has the rotation animated through a getter and a setter here; with the camera
    // gone the getter answers the stored rotation and the setter does nothing. The completion of
    // this tween is what reports the whole cancel as finished.
    CameraRotateTween = engine::Tweens::To<engine::Quaternion>(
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
                            .OnComplete(std::move(turnedBack));
}

void FirstPersonAim::CancelCameraTweens() {
    CameraViewTween.Kill();
    CameraMoveTween.Kill();
    CameraRotateTween.Kill();
}

// Works in world space and leaves both outputs untouched when it returns false, so check the
// result before using them.
bool FirstPersonAim::SightLine(engine::Vector3& from, engine::Vector3& dir) const {
    const engine::Transform* cam = ShootCameraTrans.Get();
    const Breath* h = hand.Get();
    const engine::Transform* sight = h ? h->GetZhunxing() : nullptr;
    if (!cam || !sight) return false;
    from = cam->Position();
    dir = (sight->Position() - from).Normalized();
    return true;
}

void FirstPersonAim::FollowAnchor() {
    engine::Transform* anchor = cameraPos.Get();
    engine::Transform* cam = ShootCameraTrans.Get();
    if (anchor && cam) cam->SetPositionAndRotation(anchor->Position(), anchor->Rotation());
}

void FirstPersonAim::AimStep() {
    engine::Transform* aim = myTransform.Get();
    if (!aim) return;
    // Has to come first: it refreshes both touchOffset, used for the stillness test, and
    // curTouchPos2, used for the turn.
    GetCurTouchPos();
    // Stillness compares this frame with the last one, not with the drag start. A finger resting
    // far from the start therefore sways and keeps turning the aim at the same time.
    if (touchOffset.Magnitude() <= kStillPixels) {
        if (++miniBreathCount >= kStillFramesBeforeSway) Breathe();
    } else {
        miniBreathCount = 0;
    }
    engine::Vector2 d = curTouchPos2 - curTouchPos;
    // The drag is turned a quarter so that vertical movement becomes pitch and horizontal movement
    // yaw; the minus makes a positive y drag look up.
    engine::Vector3 axis = engine::Vector3{-d.y, d.x, 0}.Normalized();
    float length = d.Magnitude();
    float m = std::min(length, 150.0f);
    // The two branches meet at 65 pixels, where 0.101 × 65 = 6.565, so the speed has no jump. A 50
    // pixel drag turns 50 × 6.565 × 0.01, about 3.3 degrees per second, and 100 pixels give 10.1.
    // Past 150 pixels m stops growing but k does not: 200 pixels give 150 × 20.2 × 0.01 = 30.3.
    float k = length < 65 ? 6.565f : 0.101f * length;
    // The angles are read after Breathe has written its sway, so both movements add up within the
    // frame.
    engine::Vector3 angles = aim->LocalEulerAngles() + axis * (engine::Time::DeltaTime() * (m * k * 0.01f));
    Limit(angles, 360 - 0.8f * 4 * offsetLimite);
    aim->SetLocalEulerAngles(angles);
}

void FirstPersonAim::Breathe() {
    engine::Transform* aim = myTransform.Get();
    if (!aim) return;
    float t = static_cast<float>(engine::Time::GameTime());
    float dt = engine::Time::DeltaTime();
    breathDir = engine::Vector3{std::cos(0.5f * t) * 0.25f * dt, std::sin(t) * 0.1f * dt, 0};
    engine::Vector3 angles = aim->LocalEulerAngles() + breathDir;
    // The upward limit is the full one here, while AimStep allows 0.8 of it and clamps again later
    // in the same frame.
    Limit(angles, 360 - 4 * offsetLimite);
    aim->SetLocalEulerAngles(angles);
}

// Angles wrap at 360, so values above 180 count as up or left and values below as down or right.
// With offsetLimite 5, g is 20: yaw 350 passes, 330 becomes 340 and 25 becomes 20. AimStep passes
// 344 as the upward pitch limit in that case. Moving the drag start to the pointer makes a
// reversed drag act at once, without first crossing the distance dragged past the limit.
void FirstPersonAim::Limit(engine::Vector3& angles, float upward) {
    const float g = 4 * offsetLimite;
    if (angles.x > 180 && angles.x < upward) {
        ResetStartTouchPosOutRange();
        angles.x = upward;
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
}

// Wind 5 against defend 20 gives 5 × 0.8 × 0.06 = 0.24; a defend of 100 or more gives 0, since the
// max stops the shift from changing sides.
engine::Vector3 FirstPersonAim::WindShift(float wind, int windDir, double defend) {
    const float w = std::max(wind * (static_cast<float>(defend) / -100 + 1), 0.0f) * 0.06f;
    return {windDir != 0 ? w : -w, 0, 0};
}

bool FirstPersonAim::IsTouchDown() {
    if (engine::Input::GetMouseButtonDown(0)) return true;
    return engine::Input::TouchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
}

bool FirstPersonAim::IsPress() {
    if (engine::Input::GetMouseButton(0)) return true;
    return engine::Input::TouchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Moved;
}

bool FirstPersonAim::IsTouchUp() {
    if (engine::Input::GetMouseButtonUp(0)) return true;
    return engine::Input::TouchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended;
}

// Answers true only in the frame the pointer goes down. On mobile the UI test needs the finger's
// own id, so a press without a reported touch counts as off the UI.
bool FirstPersonAim::IsTouchOnUI() {
    if (!IsTouchDown()) return false;
    if (engine::Application::IsMobilePlatform()) {
        if (engine::Input::TouchCount() == 0) return false;
        return engine::EventSystem::Instance().IsPointerOverUI(engine::Input::GetTouch(0).fingerId);
    }
    return engine::EventSystem::Instance().IsPointerOverUI(0);
}

void FirstPersonAim::SetStartTouchPos() {
    const bool noOrigin = curTouchPos.x == kNoTouch && curTouchPos.y == kNoTouch;
    if (engine::Input::GetMouseButtonDown(0) && noOrigin) {
        validTouch = true;
        curTouchPos = engine::Input::MousePosition();
    }
    // Tested again because the mouse branch may just have set the start; the mouse position then
    // wins over touch 0.
    const bool stillNoOrigin = curTouchPos.x == kNoTouch && curTouchPos.y == kNoTouch;
    if (stillNoOrigin && engine::Input::TouchCount() > 0 &&
        engine::Input::GetTouch(0).phase == engine::TouchPhase::Began) {
        validTouch = true;
        curTouchPos = engine::Input::GetTouch(0).position;
    }
}

// Moves the start only while the button is held or touch 0 is moving, so a clamp caused by the
// sway alone cannot begin a drag without a pointer.
void FirstPersonAim::ResetStartTouchPosOutRange() {
    if (engine::Input::GetMouseButton(0)) {
        curTouchPos = engine::Input::MousePosition();
        validTouch = true;
    }
    if (engine::Input::TouchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Moved) {
        curTouchPos = engine::Input::GetTouch(0).position;
        validTouch = true;
    }
}

void FirstPersonAim::ResetStartTouchPos() {
    validTouch = false;
    curTouchPos = curTouchPos1 = curTouchPos2 = engine::Vector2{kNoTouch, kNoTouch};
}

void FirstPersonAim::GetCurTouchPos() {
    curTouchPos1 = curTouchPos2;
    if (engine::Application::IsMobilePlatform()) {
        if (engine::Input::TouchCount() > 0) curTouchPos2 = engine::Input::GetTouch(0).position;
    } else {
        curTouchPos2 = engine::Input::MousePosition();
    }
    // On a new drag the previous sample is stale or still kNoTouch; copying the current one over
    // it makes the first offset zero instead of a large jump.
    if (first) {
        curTouchPos1 = curTouchPos2;
        first = false;
    }
    touchOffset = curTouchPos2 - curTouchPos1;
}

}  // namespace game
