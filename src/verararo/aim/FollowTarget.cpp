/*
 * Moves the shot camera through one arrow's flight and back. StartFollow or Look begins it,
 * LateUpdate chases or watches a transform, StopAndLookAtTarget or TimeOutMove frames the target,
 * and "Msg_CameraGoBack" brings the camera to its start, after which "Msg_Ready" lets play go on.
 * In the close-up, Update ramps the global time scale down and up again, then hands over from
 * looking to following. The follow and look flags decide which step acts, and every new camera
 * move first kills the tweens of the one before, so that two moves never pull on the same
 * transform.
 */
#include "src/verararo/aim/FollowTarget.h"

#include <string>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/CameraTweens.h"
#include "src/data/player/CurrentMatch.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/verararo/GameShare.h"
#include "src/verararo/MatchRules.h"
#include "src/verararo/aim/ArrowCotrl.h"
#include "src/verararo/targets/Target.h"

namespace game {

namespace {

constexpr float kFieldOfView = 60;
constexpr float kCloseUpFieldOfView = 44;
constexpr float kCloseUpTimeScale = 0.4f;
constexpr float kRampRate = 4;  // time scale per (scaled) second
constexpr float kRampFloor = 0.01f;
constexpr float kRampSnap = 0.96f;
constexpr float kFollowBack = -0.54f;
constexpr float kFrameMoveSeconds = 1;
constexpr float kFrameTurnSeconds = 1.1f;
constexpr float kReturnSeconds = 0.4f;
constexpr float kHuntingReturnDelay = 0.5f;
constexpr float kFovRestoreSeconds = 1.3f;
constexpr float kFastChaseZ = 8;
const engine::Vector3 kFrameEuler{-1.5f, -8, 2};
const engine::Vector3 kNearView{0.4f, 0, -2.5f};
const engine::Vector3 kSpecialLevelView{0.8f, 1.5f, -5.5f};
const engine::Vector3 kRightLaneEuler{0, 6, 0};

// The framing anchor of a target: its last hit surface, else its ring centre 0.
engine::Transform* AnchorOf(const ::game::Target& target) {
    if (engine::Transform* surface = target.HitSurface()) return surface;
    return target.GetTargetCenter(0);
}

}  // namespace

void FollowTarget::Awake() {
    // Only hunting mode fills the two ready positions from the match rules; in the other modes the
    // values already in them stay.
    RecordCameraPos();
    Bus().Register(MessageDefine::Msg_CameraGoBack, funmsg::Bind(this, &FollowTarget::MoveToStartPos));
}

// The camera outlives its shot camera: a return still running would announce "Msg_Ready" to whatever mode
// comes next.
void FollowTarget::OnDestroy() {
    Bus().Remove(MessageDefine::Msg_CameraGoBack, funmsg::Bind(this, &FollowTarget::MoveToStartPos));
    CancelAnimations();
}

void FollowTarget::Start() {
    // Any mode chosen before the first frame is overwritten here, so select the close-up after
    // Start.
    Mode = CameraMode::Normal;
    myTransform = &GetTransform();
}

void FollowTarget::RecordCameraPos() {
    if (!GameShare::IsHuntingMode()) return;
    ReadyPos1 = MatchRules::Get().HuntingStand(1);
    ReadyPos2 = MatchRules::Get().HuntingStand(2);
}

float FollowTarget::GetTargetDis() const {
    const MatchRules& rules = MatchRules::Get();
    if (GameShare::IsHuntingMode()) return rules.HuntingMaxDistance();
    if (GameShare::IsPvpMode()) return rules.DuelDistance();
    return rules.LevelDistance();
}

engine::Camera* FollowTarget::CameraOf() const { return GetGameObject()->GetComponent<engine::Camera>(); }

// No tween handles are kept in this class, so animations are stopped by the object they run on.
void FollowTarget::CancelAnimations() { engine::Tweens::Kill(*GetGameObject()); }

void FollowTarget::StartFollow() {
    follow = true;
    engine::Time::SetTimeScale(1);
}

void FollowTarget::ConfirmTrackMode() {
    engine::Vector3 euler;
    offset = {0, 0.1f, kFollowBack};
    if (GameShare::HitCollider) {
        const int r = engine::Random::Range(1, 10);
        if (r <= 3) {
            offset.x = -0.15f;
            euler = {15, 0, 0};
        } else if (r >= 7) {
            offset.x = 0.15f;
            euler = {-15, 0, 0};
        }
    }
    GetTransform().SetLocalEulerAngles(euler);
}

// Starts the slow close-up; flag -1 makes the ramp go down first. The turning and the ramp act
// only while Mode is CloseUp.
void FollowTarget::Look(engine::Transform* t) {
    look = true;
    LookTarget = t;
    flag = -1;
    engine::Time::SetTimeScale(kCloseUpTimeScale);
    if (engine::Camera* camera = CameraOf()) camera->SetFieldOfView(kCloseUpFieldOfView);
}

// The ramp needs look, so it stops here too; the time scale and field of view keep their present
// values.
void FollowTarget::StopLook() {
    LookTarget.Reset();
    look = false;
}

void FollowTarget::Update() { TimeRamp(); }

void FollowTarget::LateUpdate() { FollowStep(); }

// Keeps the chase above the ground and at least 1 short of the target distance. At distance 30, a
// goal of (0, 0.3, 29.26) becomes (0, 0.5, 29).
engine::Vector3 FollowTarget::ClampGoal(engine::Vector3 goal) const {
    using engine::Mathf::Clamp;
    return {Clamp(goal.x, -9.0f, 9.0f), Clamp(goal.y, 0.5f, 6.0f), Clamp(goal.z, -10.0f, GetTargetDis() - 1)};
}

void FollowTarget::FollowStep() {
    engine::Transform& self = GetTransform();
    // The camera covers a share of the remaining way each frame, so it trails and eases in instead
    // of jumping to the goal.
    const float t = smoothing * engine::Time::DeltaTime();
    if (Mode == CameraMode::Normal) {
        engine::Transform* followed = Target.Get();
        if (!follow || !followed) return;
        self.SetPosition(engine::Vector3::Lerp(self.Position(), ClampGoal(followed->Position() + offset), t));
        // A slowed chase returns to normal speed once the camera reaches z 8. Setting the scale to
        // 1 makes this test fail afterwards, so the field of view tween starts once.
        if (engine::Time::TimeScale() < 1 && self.Position().z >= kFastChaseZ) {
            engine::Time::SetTimeScale(1);
            if (engine::Camera* camera = CameraOf())
                engine::CameraTweens::FieldOfView(*camera, kFieldOfView, kFovRestoreSeconds);
        }
        return;
    }
    engine::Transform* watched = LookTarget.Get();
    if (!watched) return;
    // While look is set the camera only turns in place; TimeRamp later clears look and sets
    // follow, which switches to the chase below.
    if (look) {
        self.LookAt(*watched);
    } else if (follow) {
        self.SetPosition(engine::Vector3::Lerp(self.Position(), ClampGoal(watched->Position() + offset), t));
        self.LookAt(*watched);
    }
}

void FollowTarget::TimeRamp() {
    if (Mode != CameraMode::CloseUp || !look || engine::Time::TimeScale() >= 1) return;
    // The step shrinks with the scale itself because the delta time is scaled. At scale 0.4 and a
    // real frame of 0.02 seconds it is 0.4 × 0.02 × 4 = 0.032, giving 0.368.
    float s = engine::Time::TimeScale() + flag * engine::Time::DeltaTime() * kRampRate;
    // The scale must stay above zero: at zero the scaled delta would be zero as well and the ramp
    // could never climb again.
    if (s <= kRampFloor) {
        flag = 1;
        s = kRampFloor;
    } else if (s >= kRampSnap) {
        if (engine::Camera* camera = CameraOf()) camera->SetFieldOfView(kFieldOfView);
        follow = true;
        look = false;
        const engine::Transform* watched = LookTarget.Get();
        const float rise = watched ? (GetTransform().Position().y - watched->Position().y) * 0.2f : 0;
        offset = {0, rise, kFollowBack};
        s = 1;
    }
    engine::Time::SetTimeScale(s);
}

// The view is added along the world axes: an anchor at (0, 1.5, 20) with the near view puts the
// camera at (0.4, 1.5, 17.5). The turn lasts 0.1 seconds longer than the move, so onTurned runs
// when both are done.
void FollowTarget::FrameAnchor(engine::Vector3 anchor, engine::Vector3 view, std::function<void()> onTurned) {
    engine::Transform& self = GetTransform();
    engine::Tweens::Move(self, anchor + view, kFrameMoveSeconds).SetEase(engine::Ease::OutSine);
    engine::Tweens::Rotate(self, kFrameEuler, kFrameTurnSeconds).OnComplete(std::move(onTurned));
}

void FollowTarget::StopAndLookAtTarget() {
    // Clearing follow below makes a second call for the same shot return here, so the result is
    // not booked twice.
    if (!follow) return;
    CancelAnimations();
    follow = false;
    look = false;
    LookTarget.Reset();

    if (GameShare::IsPvpMode()) {
        // In a duel any grade from 0 up counts as scored here, while TimeOutMove accepts a grade
        // of 0 only together with a hit collider.
        FrameShooterLane([] { return MatchRules::Get().CurGrade() >= 0; });
        return;
    }

    MatchRules& rules = MatchRules::Get();
    const ArrowCotrl* arrow = rules.CurArrow().Get();
    rules.OneShootBull() = rules.NewCalResult(arrow ? arrow->hitPos : engine::Vector3::zero());
    // A bull of 0 with a collider hit is not a miss, but a negative bull is one regardless. The
    // answer is captured now, so later changes to the rules' state do not alter it.
    const bool miss = (rules.CurBull() == 0 && !GameShare::HitCollider) || rules.CurBull() < 0;
    // Each way out below runs this once: at once when there is nothing to frame, otherwise after
    // the camera has turned. The result is booked before the score animation is requested.
    auto bookMiss = [miss] {
        if (!miss) return;
        MatchRules::Get().OneShootResult(0);
        Bus().RunListener(MessageDefine::Msg_ShowScoreAnim);
    };
    if (rules.HaveInvisibleTarget()) {
        bookMiss();
        return;
    }
    const ::game::Target* target = rules.CurTarget().Get();
    engine::Transform* anchor = target ? AnchorOf(*target) : nullptr;
    if (!anchor) {
        engine::Log::Error("FollowTarget: the level has no main target to frame");
        bookMiss();
        return;
    }
    FrameAnchor(anchor->Position(), rules.IsSpLevel() ? kSpecialLevelView : kNearView, bookMiss);
}

void FollowTarget::TimeOutMove() {
    CancelAnimations();
    LookTarget.Reset();
    follow = false;
    look = false;
    FrameShooterLane([] { return MatchRules::Get().CurGrade() > 0 || GameShare::HitCollider; });
}

void FollowTarget::FrameShooterLane(bool (*scored)()) {
    const ::game::Target* target =
        MatchRules::Get().DuelTarget(MatchRules::Get().IsMyTurn() ? 1 : 2).Get();
    engine::Transform* anchor = target ? AnchorOf(*target) : nullptr;
    // A shot without a score shows its zero once the view has turned.
    auto scoreless = [scored] {
        if (scored()) return;
        Bus().RunListener(MessageDefine::Msg_ScoreChange);
        Bus().RunListener(MessageDefine::Msg_ShowScoreAnim);
    };
    if (!anchor) {
        engine::Log::Error("FollowTarget: the shooter's lane has no target to frame");
        scoreless();
        return;
    }
    FrameAnchor(anchor->Position(), kNearView, scoreless);
}

// Places the camera at once, without tweens. The hunting branch sets the position only and leaves
// the rotation as it is.
void FollowTarget::ResetPos() {
    engine::Transform& self = GetTransform();
    if (!GameShare::IsPvpMode()) {
        self.SetPositionAndRotation(ReadyPos, engine::Quaternion::identity());
    } else if (GameShare::IsHuntingMode()) {
        self.SetPosition(MatchRules::Get().HuntingStand(1));
    } else if (MatchRules::Get().Turn() != CurrentMatch::myIndex) {
        self.SetPositionAndRotation(ReadyPos1, engine::Quaternion::identity());
    } else {
        self.SetPositionAndRotation(ReadyPos2, engine::Quaternion::Euler(kRightLaneEuler));
    }
}

void FollowTarget::MoveToStartPos(const funmsg::Payload& data) {
    CancelAnimations();
    engine::Transform& self = GetTransform();
    engine::Camera* camera = CameraOf();

    if (!GameShare::IsPvpMode()) {
        engine::Tweens::Rotate(self, engine::Vector3::zero(), kReturnSeconds);
        if (camera) engine::CameraTweens::FieldOfView(*camera, kFieldOfView, kReturnSeconds);
        // Readiness hangs on the move and not on the field of view, so it is announced even
        // without a camera component.
        engine::Tweens::Move(self, ReadyPos, kReturnSeconds).SetEase(engine::Ease::OutSine).OnComplete([] {
            Bus().RunListener(MessageDefine::Msg_Ready);
            Bus().RunListener(MessageDefine::Msg_EnableTargetMove, true);
        });
        MatchRules::Get().OneShootBull() = 0;
        return;
    }
    if (GameShare::IsHuntingMode()) {
        StartRoutine(HuntingReturn());
        return;
    }

    bool ready = true;
    MatchRules& rules = MatchRules::Get();
    // CloseThirdSet is called only when the third set is closed. If it returns true, the shoot-off
    // animation is requested and this return does not send "Msg_Ready"; target movement is still
    // enabled at the end.
    if (rules.ThirdSetClosed() && rules.CloseThirdSet()) {
        ready = false;
        Bus().RunListener(MessageDefine::Msg_ShowShootOffAnim);
    }
    // A payload that holds no int gives null and takes the same way as any side other than 1, to
    // ReadyPos2.
    const int* side = PayloadAs<int>(data);
    if (side && *side == 1) {
        engine::Tweens::Move(self, ReadyPos1, kReturnSeconds).SetEase(engine::Ease::OutSine);
        engine::Tweens::Rotate(self, engine::Vector3::zero(), kReturnSeconds).SetEase(engine::Ease::OutSine);
        engine::Log::Info("摄像机回我这边！！！！！！！！！！！！");
    } else {
        engine::Tweens::Move(self, ReadyPos2, kReturnSeconds).SetEase(engine::Ease::OutSine);
        engine::Tweens::Rotate(self, kRightLaneEuler, kReturnSeconds).SetEase(engine::Ease::OutSine);
        engine::Log::Info("摄像机回对手那边！！！！！！！！！！！！");
    }
    auto done = [ready] {
        if (ready) Bus().RunListener(MessageDefine::Msg_Ready);
        Bus().RunListener(MessageDefine::Msg_EnableTargetMove, true);
    };
    // The three tweens share one length, so the end of the zoom stands for the end of the whole
    // return. Without a camera there is no zoom to wait for, and the messages go out immediately.
    if (camera) {
        engine::CameraTweens::FieldOfView(*camera, kFieldOfView, kReturnSeconds).OnComplete(done);
    } else {
        done();
    }
}

// Waits half a second before moving, so the last view stays visible. Unlike the other returns it
// sends only "Msg_Ready" and no target movement message.
engine::Routine FollowTarget::HuntingReturn() {
    engine::WaitSeconds delay{kHuntingReturnDelay};
    co_await delay;
    engine::Transform& self = GetTransform();
    engine::Tweens::Move(self, ReadyPos1, kReturnSeconds).SetEase(engine::Ease::OutSine);
    engine::Tweens::Rotate(self, engine::Vector3::zero(), kReturnSeconds).SetEase(engine::Ease::OutSine);
    engine::Camera* camera = CameraOf();
    if (!camera) {
        Bus().RunListener(MessageDefine::Msg_Ready);
        co_return;
    }
    engine::CameraTweens::FieldOfView(*camera, kFieldOfView, kReturnSeconds).OnComplete([] {
        Bus().RunListener(MessageDefine::Msg_Ready);
    });
}

void FollowTarget::HuntingStopAndLook() {
    if (!follow) return;
    CancelAnimations();
    follow = false;
    look = false;
    LookTarget.Reset();
    // The empty payload is enough in hunting mode, where the return starts its routine before the
    // side is read.
    MoveToStartPos({});
}

}  // namespace game
