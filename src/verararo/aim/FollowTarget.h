#pragma once

#include <functional>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

enum class CameraMode { Normal = 1, CloseUp = 2 };

// The shot camera on the main camera: after the release it follows the arrow from behind (Normal) or, for a
// top shot, watches it pass in slow motion (CloseUp); when the arrow lands or passes the target it frames the
// hit surface; on "Msg_CameraGoBack" it flies back to the next shooter's ready pose and sends "Msg_Ready".
// The arrow drives the flight part; the scene controllers call ResetPos, StopLook and TimeOutMove. Positions
// are world units, angles degrees. Main thread only.
class FollowTarget : public engine::Component {
public:
    engine::Handle<engine::Transform> myTransform;
    engine::Vector3 ReadyPos{0.04f, 1.6917f, -0.3627f};
    engine::Vector3 ReadyPos1{-6.96f, 1.6917f, -0.3627f};  // left lane, player one
    engine::Vector3 ReadyPos2{6.83f, 1.7f, -0.24f};        // right lane, player two
    engine::Vector3 offset;                                // follow offset from the followed transform
    float smoothing = 5;  // each frame the camera covers smoothing x frame time of the way to its goal
    bool follow = false;
    bool look = false;
    float flag = -1;                               // direction of the close-up's time-scale ramp
    engine::Handle<engine::Transform> Target;      // what Normal mode follows
    engine::Handle<engine::Transform> LookTarget;  // what CloseUp mode looks at
    CameraMode Mode = CameraMode::Normal;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void StartFollow();
    void StopFollow() { follow = false; }
    // Normal mode's offset and tilt: one of three side views when the ray hit a collider, else level behind.
    void ConfirmTrackMode();
    // Starts the slow-motion close-up on `t`.
    void Look(engine::Transform* t);
    void StopLook();
    // Ends the flight shot and frames the target; only while following, so once per flight.
    void StopAndLookAtTarget();
    // Frames the current shooter's target after a duel shot clock ran out.
    void TimeOutMove();
    // The next shooter's ready pose at once.
    void ResetPos();
    // "Msg_CameraGoBack": flies back to the ready pose; the duel modes pass the lane (1 left, else right).
    void MoveToStartPos(const funmsg::Payload& data);
    void HuntingStopAndLook();

private:
    void RecordCameraPos();
    float GetTargetDis() const;
    void FollowStep();
    void TimeRamp();
    engine::Vector3 ClampGoal(engine::Vector3 goal) const;
    void CancelAnimations();
    engine::Camera* CameraOf() const;
    // Moves to `anchor` + `view` in 1 s and turns to the framing angles in 1.1 s; `onTurned` runs at the end.
    void FrameAnchor(engine::Vector3 anchor, engine::Vector3 view, std::function<void()> onTurned);
    // Frames the target of the shooter's lane; `scored` says whether the shot needs no zero shown.
    void FrameShooterLane(bool (*scored)());
    engine::Routine HuntingReturn();
};

}  // namespace game
