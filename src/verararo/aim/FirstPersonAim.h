#pragma once

#include <functional>

#include "engine/EngineFwd.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class Breath;

// What the first-person archers of every mode share: the main camera and its three animations, the touch
// that draws, the joystick drag that turns the aim (a rate in degrees per second that grows with the
// finger's distance from the drag start) within fixed limits, the sway of a resting finger, the zoom to the
// sight and the cancelled draw's way back. The archer component derives from it beside `engine::Component`
// and says what a draw, a release and a shot send. Angles are local Euler degrees in 0..360 (x: pitch,
// positive looks down; y: yaw, positive turns right); pointer positions are screen pixels. Main thread only.
class FirstPersonAim {
public:
    static constexpr float kNoTouch = -999;
    static constexpr float kFieldOfView = 60;
    static constexpr float kCancelSeconds = 0.5f;
    static constexpr float kDrawZoomSeconds = 2;           // at animator speed 1
    static constexpr float kZoomMoveSeconds = 1.2666667f;  // at animator speed 1

    explicit FirstPersonAim(float limitQuarter) : offsetLimite(limitQuarter) {}

    engine::Handle<engine::Transform> ShootCameraTrans;
    engine::Handle<engine::Camera> ShootCamera;
    engine::Handle<engine::Transform> myTransform;
    engine::Handle<Breath> hand;
    engine::TweenHandle CameraViewTween;
    engine::TweenHandle CameraMoveTween;
    engine::TweenHandle CameraRotateTween;
    float offsetLimite;  // a quarter of the aim limit in degrees
    bool first = true;   // the next pointer sample starts a new drag
    bool canOp = false;  // the player may act
    bool cameraFollowPos = false;
    engine::Handle<engine::Transform> cameraPos;  // the sight anchor the camera follows while aiming
    engine::Vector3 cameraOriginPos;
    engine::Quaternion cameraOriginRotation;
    bool validTouch = false;
    engine::Vector2 curTouchPos{kNoTouch, kNoTouch};  // the drag start
    engine::Vector2 curTouchPos1{kNoTouch, kNoTouch};
    engine::Vector2 curTouchPos2{kNoTouch, kNoTouch};
    engine::Vector2 touchOffset;
    int miniBreathCount = 0;
    engine::Vector3 breathDir;

    // The scene controller lets the archer act, or stops it.
    void Ready() { canOp = true; }
    void UnReady() { canOp = false; }

    static float RegularAngle(float angle) { return angle < 0 ? angle + 360 : angle; }
    static float UnRegularAngle(float angle) { return angle > 180 ? angle - 360 : angle; }

    // The sideways shift of a shot's ray origin: wind × (1 − `defend` / 100) × 0.06 metres, none when that
    // is not positive, toward +x when `windDir` is not 0 and −x when it is 0.
    static engine::Vector3 WindShift(float wind, int windDir, double defend);

    // Pointer tests: button 0 is also the first finger; touch 0 is read where the platform reports touches.
    static bool IsTouchDown();
    static bool IsPress();
    static bool IsTouchUp();
    static bool IsTouchOnUI();

    // From the archer's Awake: the main camera, and the hand on the child "bones" of `self`; `owner` names
    // the archer in the error lines.
    void FindCameraAndHand(engine::Transform& self, const char* owner);
    // The hand alone, for an archer that finds its camera elsewhere.
    void FindHand(engine::Transform& self, const char* owner);
    // The hand animator's playback speed; 1 without an animator or a speed.
    float HandSpeed() const;
    // Touch-down: the camera's pose kept for a cancel, the drag begun, the draw started and the field of view
    // zooming to 60 - `zoom` over 2 / hand speed seconds.
    void BeginDraw(double zoom);
    // The camera's local position runs to `zoomPos` over 1.2666667 / hand speed seconds (sine out), then
    // `arrived` runs; `arrived` must not outlive the archer unchecked (capture a handle).
    void ZoomToSight(engine::Vector3 zoomPos, std::function<void()> arrived);
    // The same move of `moved`'s local position, for an archer whose camera the player holds.
    void ZoomToSight(engine::Transform& moved, engine::Vector3 zoomPos, std::function<void()> arrived);
    // Released before the full draw: hand idle; field of view, position and rotation back to the pose at the
    // touch in 0.5 s (sine in); `turnedBack` runs when the rotation has arrived (at once without a camera).
    void CancelDraw(std::function<void()> turnedBack);
    void CancelCameraTweens();
    // The camera's position and the unit vector from it through the sight's centre; false without a camera
    // or a sight.
    bool SightLine(engine::Vector3& from, engine::Vector3& dir) const;
    // After the frame's updates while aiming: the camera on the sight anchor.
    void FollowAnchor();
    // One held aim frame on `myTransform`: the sway on the 30th still frame on, the drag turn and the limits.
    void AimStep();
    void Breathe();

    void SetStartTouchPos();
    void ResetStartTouchPosOutRange();
    void ResetStartTouchPos();
    void GetCurTouchPos();

private:
    // Clamps pitch and yaw to the limits (`upward` for the upward pitch); a clamp moves the drag start.
    void Limit(engine::Vector3& angles, float upward);
};

}  // namespace game
