/*
 * Runs one shot from touch to release. Update hands touches to SelfLogic while canOp is set, and
 * Msg_OnVertical starts the camera's flight to the sight, whose end sets cameraFollowPos. That
 * flag then means full draw: it lets LateUpdate follow, lets a held finger aim, and makes Release
 * shoot instead of cancel. A shot is SendDir followed by Shoot, in that order, and it leaves canOp
 * false until something such as DelayReady opens input again.
 */
#include "src/verararo/aim/SingleHeroContrl.h"

#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/scene3d/Camera.h"
#include "src/data/player/CurrentMatch.h"
#include "src/data/player/UserData.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/verararo/GameShare.h"
#include "src/verararo/MatchRules.h"
#include "src/verararo/aim/ArrowCotrl.h"
#include "src/verararo/aim/Breath.h"
#include "src/verararo/targets/Target.h"
#include "src/verararo/targets/TargetSurface.h"

namespace game {

namespace {

// Added to the target distance to get the ray's length, so a target at 20 is searched for up to 33
// units.
constexpr float kRayExtra = 13;

std::string Text(engine::Vector3 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

}  // namespace

void SingleHeroContrl::Awake() {
    FindCameraAndHand(GetTransform(), "SingleHeroContrl");
    Bus().Register(MessageDefine::Msg_OnVertical, funmsg::Bind(this, &SingleHeroContrl::OnVertical));
}

void SingleHeroContrl::OnDestroy() {
    Bus().Remove(MessageDefine::Msg_OnVertical, funmsg::Bind(this, &SingleHeroContrl::OnVertical));
}

void SingleHeroContrl::Start() {
    // equipBow has to be filled in before the first frame, because the hand is given its pull
    // speed and category here.
    if (Breath* h = hand.Get())
        h->SetUpDraw(static_cast<float>(equipBow.pull_speed), equipBow.cate_id, "SingleHeroContrl");
}

void SingleHeroContrl::Update() {
    if (canOp) SelfLogic();
}

void SingleHeroContrl::LateUpdate() {
    if (cameraFollowPos) FollowAnchor();
}

void SingleHeroContrl::SelfLogic() {
    // Tested before the touch-down, so a press on a button does not start a draw.
    if (IsTouchOnUI()) return;
    if (IsTouchDown()) {
        Bus().RunListener(MessageDefine::Msg_EnablePasue, false);
        BeginDraw(UserData::GetInstance().GetEquipSightData().zoom);
    }
    if (!validTouch) return;
    if (cameraFollowPos && IsPress()) {
        AimStep();
    } else if (IsTouchUp()) {
        Release();
    }
}

// cameraFollowPos tells the two outcomes apart. A finger lifted while the zoom of OnVertical is
// still running finds it false and cancels; lifted after the zoom has ended, it finds it true and
// shoots.
void SingleHeroContrl::Release() {
    Bus().RunListener(MessageDefine::Msg_DisableAim);
    first = false;
    canOp = false;
    if (cameraFollowPos) {
        cameraFollowPos = false;
        // Must come before Shoot: the ray needs the camera still in its sight pose, and the
        // listeners of Msg_Shoot run after the hit and the grade have been stored.
        SendDir();
        Shoot();
    } else {
        Bus().RunListener(MessageDefine::Msg_EnablePasue, true);
        cameraFollowPos = false;
        engine::Handle<SingleHeroContrl> self(this);
        // canOp stays false until the cancel reports its end, so no new draw begins in between.
        // The handle covers the case that this component is gone by then.
        CancelDraw([self] {
            if (SingleHeroContrl* s = self.Get()) s->canOp = true;
        });
    }
    ResetStartTouchPos();
}

// Ends a draw without a shot: no ray is cast and no Msg_Shoot goes out.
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
    // Release clears canOp, so a message that arrives after the finger has lifted does not start a
    // zoom.
    if (!canOp) return;
    Breath* h = hand.Get();
    // Asked for on each draw, since mounting the sight again replaces the camera anchor.
    cameraPos = h ? h->GetCamera() : nullptr;
    // Duels pick the lane by turn, x -6.95 on the player's own turn and 7.05 otherwise; other
    // modes use ZoomPos as it was set.
    if (GameShare::IsPvpMode()) {
        ZoomPos = MatchRules::Get().IsMyTurn() ? engine::Vector3{-6.95f, 1.71f, 0.1f}
                                                : engine::Vector3{7.05f, 1.71f, 0.2f};
    }
    engine::Handle<SingleHeroContrl> self(this);
    ZoomToSight(ZoomPos, [self] {
        SingleHeroContrl* s = self.Get();
        if (!s) return;
        engine::Transform* anchor = s->cameraPos.Get();
        engine::Transform* c = s->ShootCameraTrans.Get();
        // The anchor takes over the camera's pose before following is switched on, so the follow
        // starts from where the zoom ended and the view does not jump.
        if (anchor && c) anchor->SetPositionAndRotation(c->Position(), c->Rotation());
        Bus().RunListener(MessageDefine::Msg_AimPos);
        s->cameraFollowPos = true;
    });
}

void SingleHeroContrl::SendDir() {
    // Cleared first, so the early return below counts as no hit instead of keeping the last shot's
    // result.
    GameShare::HitCollider = false;
    engine::Vector3 camPos;
    engine::Vector3 dir;
    if (!SightLine(camPos, dir)) {
        engine::Log::Error("SingleHeroContrl: no camera or no sight centre; the shot has no ray");
        return;
    }
    const bool duel = GameShare::IsPvpMode();
    MatchRules& rules = MatchRules::Get();
    float distance = 0;
    float wind = 0;
    int windDir = 0;
    if (duel) {
        distance = rules.DuelDistance();
        wind = rules.DuelWind();
        windDir = rules.DuelWindDir();
    } else {
        distance = rules.LevelDistance();
        wind = rules.CareerWind();
        windDir = rules.CareerWindDir();
    }
    // Wind moves the start of the ray and leaves its direction alone, so the whole path is
    // displaced sideways in parallel.
    engine::Vector3 origin = camPos + WindShift(wind, windDir, equipArrow.defend);
    const float length = distance + kRayExtra;

    engine::Vector3 point;
    engine::RaycastHit hit;
    // The mask limits the ray to the Target layer; colliders on other layers neither stop it nor
    // count as hits.
    if (engine::Physics::Raycast(origin, dir, length, engine::LayerMask::GetMask({"Target"}), hit)) {
        engine::Log::Warning("射中了！！！");
        point = hit.point;
        GameShare::HitCollider = true;
        engine::GameObject* struck = hit.collider->GetGameObject();
        // The collider may sit on a child of the target, hence the search through the parents. The
        // result can be null, which the log line below allows for.
        Target* target = struck->GetComponentInParent<Target>();
        GameShare::HitTarget = target;
        if (duel) {
            rules.SetCurrentGrade(CalResultPvp(point));
        } else {
            rules.CurTarget() = target;
            if (ArrowCotrl* arrowCtrl = rules.CurArrow().Get()) arrowCtrl->CurTarget = target;
            if (TargetSurface* surface = struck->GetComponentInParent<TargetSurface>()) {
                rules.HitTargets().emplace_back(surface);
            }
            engine::Transform* centre = target ? target->GetTargetCenter(0) : nullptr;
            engine::Log::Warning("靶心位置：" + (centre ? Text(centre->Position()) : std::string("none")) +
                                 " 击中位置：" + Text(point));
        }
    } else {
        engine::Log::Warning("没射中！！！");
        GameShare::HitCollider = false;
        // A miss still needs a point for the grade and for Msg_HitPos: the ray's full length ahead
        // of the camera, 33 units for a distance of 20.
        point = camPos + dir * length;
        if (duel) rules.SetCurrentGrade(CalResultPvp(point));
    }
    Bus().RunListener(MessageDefine::Msg_HitPos, point);
}

void SingleHeroContrl::Shoot() {
    // Release has already cleared both flags, but AutoShootRoutine comes here without passing
    // through it.
    canOp = false;
    cameraFollowPos = false;
    // A draw zoom still running would pull the view back in after the release.
    CameraViewTween.Kill();
    if (engine::Camera* camera = ShootCamera.Get()) camera->SetFieldOfView(kFieldOfView);
    if (Breath* h = hand.Get()) h->Shoot();
    if (!GameShare::IsPvpMode()) MatchRules::Get().CareerShoot();
    Bus().RunListener(MessageDefine::Msg_EnableTargetMove, false);
    Bus().RunListener(MessageDefine::Msg_Shoot);
    Bus().RunListener(MessageDefine::Msg_ScreenBlink, false);
}

// The grade comes from the target that DuelTarget(1) returns, with myIndex passed along; without
// that target a default OneShotData is returned.
OneShotData SingleHeroContrl::CalResultPvp(engine::Vector3 hitPos) {
    Target* target = MatchRules::Get().DuelTarget(1).Get();
    if (!target) {
        engine::Log::Error("SingleHeroContrl: the duel has no player-one target; the shot is not graded");
        return OneShotData{};
    }
    return target->GetGradeByHitPosPvp(hitPos, CurrentMatch::myIndex);
}

void SingleHeroContrl::AutoShoot() { StartRoutine(AutoShootRoutine()); }

// Fires with the aim as it stands after 0.3 s, with no test for a touch or for full draw.
engine::Routine SingleHeroContrl::AutoShootRoutine() {
    co_await engine::WaitSeconds{0.3f};
    SendDir();
    Shoot();
}

void SingleHeroContrl::DelayReady() { StartRoutine(DelayReadyRoutine()); }

engine::Routine SingleHeroContrl::DelayReadyRoutine() {
    // Input opens at the end of the frame, so a touch-down already seen in this frame's Update
    // cannot start a draw.
    co_await engine::EndOfFrame{};
    canOp = true;
}

}  // namespace game
