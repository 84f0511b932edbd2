#pragma once

#include "engine/anim/TweenHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "src/data/ArrowLevel.h"
#include "src/data/BowLevel.h"
#include "src/data/SightLevel.h"
#include "src/duel/state/OneShotData.h"
#include "src/shell/UnsafeMsgCenter.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

class Breath;

// Turns the player's touch into a shot in every mode with the first-person hand. A press outside the UI
// draws and zooms; at full draw the camera flies to the sight and then follows it; the finger's offset from
// the touch-down point turns the aim like a joystick (a rate, in degrees per second) within fixed limits, a
// resting finger adds a breathing sway; lifting at full draw casts the shot ray and releases, lifting earlier
// cancels. Sits on the root of the hand model; the hand itself is its child "bones". Main thread only.
class SingleHeroContrl : public engine::Component {
public:
    static constexpr float kNoTouch = -999;

    engine::Handle<engine::Transform> ShootCameraTrans;
    engine::Handle<engine::Camera> ShootCamera;
    engine::Handle<engine::Transform> myTransform;
    engine::Handle<Breath> hand;
    engine::TweenHandle CameraViewTween;
    engine::TweenHandle CameraMoveTween;
    engine::TweenHandle CameraRotateTween;
    float offsetLimite = 8;  // a quarter of the aim limit in degrees
    bool first = true;
    bool canOp = false;
    bool cameraFollowPos = false;
    engine::Handle<engine::Transform> cameraPos;
    engine::Vector3 cameraOriginPos;
    engine::Quaternion cameraOriginRotation;
    engine::Vector3 ZoomPos{0.05f, 1.71f, 0.1f};
    bool validTouch = false;
    engine::Vector2 curTouchPos{kNoTouch, kNoTouch};
    engine::Vector2 curTouchPos1{kNoTouch, kNoTouch};
    engine::Vector2 curTouchPos2{kNoTouch, kNoTouch};
    engine::Vector2 touchOffset;
    int miniBreathCount = 0;
    engine::Vector3 breathDir;
    BowLevel equipBow;
    SightLevel equipSight;
    ArrowLevel equipArrow;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Called by the scene controller right after creating the hero, before its first frame.
    void SetEquipInfo(const BowLevel& bow, const SightLevel& sight, const ArrowLevel& arrow);
    void Ready() { canOp = true; }
    void UnReady() { canOp = false; }
    void TimeOut();
    void ResetPos();
    void OnVertical(const funmsg::Payload& data);
    void SendDir();
    void Shoot();
    OneShotData CalResultPvp(engine::Vector3 hitPos);
    void AutoShoot();
    void DelayReady();

    static float RegularAngle(float angle) { return angle < 0 ? angle + 360 : angle; }
    static float UnRegularAngle(float angle) { return angle > 180 ? angle - 360 : angle; }

private:
    void SelfLogic();
    void Breathe();
    void Aim();
    void Release();
    void CancelCameraTweens();
    float HandSpeed();

    bool IsTouchDown() const;
    bool IsPress() const;
    bool IsTouchUp() const;
    bool IsTouchOnUI() const;
    void SetStartTouchPos();
    void ResetStartTouchPosOutRange();
    void ResetStartTouchPos();
    void GetCurTouchPos();

    engine::Routine AutoShootRoutine();
    engine::Routine DelayReadyRoutine();
};

}  // namespace game
