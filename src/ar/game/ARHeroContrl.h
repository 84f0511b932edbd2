#pragma once

#include "engine/anim/TweenHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/data/ArrowLevel.h"
#include "src/data/BowLevel.h"
#include "src/data/SightLevel.h"
#include "src/shell/UnsafeMsgCenter.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

class Breath;

// The archer of the AR games, on the root of the hand model under the AR camera. A touch outside the UI
// (the mouse button or the first finger) draws and narrows the view by the sight's zoom; at full draw the
// hand moves in to aim; lifting then shoots toward the point kAimDistance units out through the sight, and
// a new arrow is asked for one second later ("Msg_Ready"); lifting earlier cancels and the view widens back
// before the next draw. The camera is the single-player controller's "arcamera", or in the multi-player game
// "AR Session Origin/AR Camera". Main thread only.
class ARHeroContrl : public engine::Component {
public:
    static constexpr float kNoTouch = -999;
    static constexpr float kFieldOfView = 60;
    static constexpr float kCancelSeconds = 0.5f;
    static constexpr float kDrawZoomSeconds = 2;           // at animator speed 1
    static constexpr float kZoomMoveSeconds = 1.2666667f;  // at animator speed 1
    static constexpr float kAimDistance = 30;
    static constexpr float kReadyDelay = 1;
    static inline const engine::Vector3 kZoomPos{-0.01f, -0.018f, -0.4627f};

    engine::Handle<engine::Transform> ShootCameraTrans;
    engine::Handle<engine::Camera> ShootCamera;
    engine::Handle<engine::Transform> myTransform;
    engine::Handle<Breath> hand;
    engine::TweenHandle CameraViewTween;
    engine::TweenHandle CameraMoveTween;
    bool canOp = false;
    bool canShoot = false;
    engine::Vector3 ZoomPos = kZoomPos;
    bool validTouch = false;
    engine::Vector2 curTouchPos{kNoTouch, kNoTouch};
    BowLevel equipBow;
    SightLevel equipSight;
    ArrowLevel equipArrow;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Before the first frame, by the controller that made the hand.
    void SetEquipInfo(const BowLevel& bow, const SightLevel& sight, const ArrowLevel& arrow);
    void Ready() { canOp = true; }
    void ResetPos();
    void OnVertical(const funmsg::Payload& data);
    void SendDir();
    void Shoot();
    // The hand animator's speed, 1 when it has none or a non-positive one.
    float HandSpeed() const;

private:
    void FindCamera();
    void Release();
    void Cancel();
    void ForgetTouch();
    void TweenView(float degrees, float seconds);
    engine::Routine DelayReady();
};

}  // namespace game
