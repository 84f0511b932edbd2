#pragma once

#include "engine/EngineFwd.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

class Breath;
class FollowTarget;
class Target;

// The arrow of one shot in every mode with the first-person hand. "Msg_HitPos" grades the shot (or applies
// the bought aim aid) and mounts the arrow, hidden, at the hand pointing at the point; "Msg_Shoot" flies it
// straight at `speed` units per second, spinning, while the shot camera films it. Its flight tests no
// collisions: a graded arrow stops when its tip reaches the target plane, sticks into the hit surface with
// its head on that plane, quivers and books the shot; a miss flies on and is hidden 10 units past the plane,
// or lies down where it would sink below 0.09. In the duel modes it reacts only on its player's turn. A
// finished arrow stays where it is and ignores every further message. Main thread only.
class ArrowCotrl : public engine::Component {
public:
    static constexpr const char* flyingEffectPath = "prefab/arrow/Effect_Arrow_Flying";

    engine::Handle<engine::Transform> myTransform;
    engine::Handle<engine::Transform> followCamera;
    engine::Handle<FollowTarget> followCameraScript;
    engine::Vector3 hitPos;     // the aim point of this shot
    engine::Vector3 originPos;  // the launch point on the hand
    float speed = 20;
    engine::Vector3 dir;
    bool shoot = false;                      // in flight
    bool stay = false;                       // finished: stuck, or gone after a miss
    bool shake = false;                      // quivering after sticking
    int result = -1;                         // the shot's grade, -1 a miss
    int mode = 1;                            // camera mode of the flight: 1 follow, 2 slow-motion close-up
    float arrowLengh = 0.663f;               // from the arrow's origin to its tip along its forward axis
    engine::Handle<engine::GameObject> eff;  // the flight trail
    engine::Vector3 temp;
    engine::Handle<engine::Transform> Head;
    float relativeDis = 0;  // head to arrow origin
    engine::Handle<Target> CurTarget;
    engine::Handle<Breath> HandBreath;
    int PlayerIndex = 1;
    bool enterOutBranch = false;  // a miss has passed the target plane

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void GetHitPos(const funmsg::Payload& data);
    void Shoot(const funmsg::Payload& data);
    bool GetIsStay() const { return stay; }
    // The ring grade of `hitPos` on CurTarget; -1 without a target.
    int CalResult();
    // The shot's score over the career's hit list (scoring itself uses SingleGameConfig's).
    int NewCalResult() const;
    // Time scale back to 1 after `t` seconds of real time.
    void DelayToResume(float t);

private:
    bool IgnoresMessages() const;
    void GradeDuelShot();
    void GradeShot();
    void ApplyAimAid();
    void NormalFly();
    void Land();
    void StayOnJianBa();
    bool PlaneZ(float& z) const;
    engine::Transform& HeadOrSelf() const;
    FollowTarget* Camera() const { return followCameraScript.Get(); }

    engine::Routine SpecialDeal();
    void Shake();
    void PlaceAboutHead();
    engine::Routine DelayToResumeRoutine(float t);

    engine::Vector3 stuckHead_;         // world position of the head once stuck: the quiver's pivot
    engine::Quaternion stuckRotation_;  // the arrow's rotation once stuck
    engine::Vector3 shakeOffset_;       // the quiver's current Euler offset
    engine::TweenHandle shakeTween_;
};

}  // namespace game
