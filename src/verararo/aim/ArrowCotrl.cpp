/*
 * Takes one arrow from aim to rest. The aim message grades the shot and mounts the arrow, the
 * shoot message releases it, and Update then moves it until it lands or is lost; the grade is
 * settled before the flight, so the flight only acts out `result`. The flags `shoot` and `stay`
 * gate everything: messages are ignored once either is set, and movement needs the first without
 * the second. Grading reads and writes the shared state in MatchRules and GameShare, so the ray's
 * hit must be stored there before the aim message arrives.
 */
#include "src/verararo/aim/ArrowCotrl.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/ShakeTween.h"
#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene3d/Camera.h"
#include "src/data/player/CurrentMatch.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/sound/SoundManager.h"
#include "src/verararo/GameShare.h"
#include "src/verararo/MatchRules.h"
#include "src/verararo/aim/Breath.h"
#include "src/verararo/aim/FollowTarget.h"
#include "src/verararo/targets/Target.h"
#include "src/verararo/targets/TargetSurface.h"

namespace game {

namespace {

// Three and a third turns a second, or 20 degrees a frame at 60 frames a second.
constexpr float kSpinDegreesPerSecond = 1200;
constexpr float kGoneBeyondPlane = 10;  // a miss is hidden this far past the target plane
constexpr float kGroundHeight = 0.09f;
constexpr float kSpecialDealSeconds = 0.5f;
constexpr float kShakeSeconds = 0.5f;
const engine::Vector3 kShakeStrength{5, 5, 0};
constexpr int kShakeVibrato = 20;
constexpr float kShakeRandomness = 5;
// Close-up camera offsets: sideways and down from the head, and ahead of the arrow's origin.
constexpr float kCloseUpSide = 0.6f;
constexpr float kCloseUpBelow = 0.1f;
constexpr float kCloseUpAhead = 2.5f;

}  // namespace

void ArrowCotrl::Awake() {
    myTransform = &GetTransform();
    if (engine::GameObject* head = GetGameObject()->FindChild("head")) {
        Head = &head->GetTransform();
    } else {
        engine::Log::Error(
            "ArrowCotrl: arrow \"" + GetGameObject()->Name() +
            "\" has no child \"head\"; its own origin stands for the head (fix the arrow asset)");
    }
    // Without a camera script the arrow still flies: Camera() then gives null, which its callers
    // test.
    if (engine::Camera* camera = engine::Camera::Main()) {
        followCamera = &camera->GetTransform();
        followCameraScript = camera->GetGameObject()->GetComponent<FollowTarget>();
    }
    if (!followCameraScript)
        engine::Log::Error("ArrowCotrl: the main camera has no FollowTarget; no shot camera");
    Bus().Register(MessageDefine::Msg_HitPos, funmsg::Bind(this, &ArrowCotrl::GetHitPos));
    Bus().Register(MessageDefine::Msg_Shoot, funmsg::Bind(this, &ArrowCotrl::Shoot));
}

void ArrowCotrl::OnDestroy() {
    // Names the same object and method pairs as Awake; keep the two lists in step, or a message
    // could reach a destroyed arrow.
    Bus().Remove(MessageDefine::Msg_HitPos, funmsg::Bind(this, &ArrowCotrl::GetHitPos));
    Bus().Remove(MessageDefine::Msg_Shoot, funmsg::Bind(this, &ArrowCotrl::Shoot));
}

void ArrowCotrl::Start() {
    // Kept for the quiver, which rebuilds the origin from the head. Without a "head" child this is
    // 0, and the arrow turns about its own origin.
    relativeDis = engine::Vector3::Distance(HeadOrSelf().Position(), GetTransform().Position());
    engine::GameObject& self = *GetGameObject();
    // An arrow with three or more children brings its own trail as the second child; otherwise one
    // is loaded and hung on the head.
    if (self.ChildCount() >= 3) {
        eff = self.Child(1);
        return;
    }
    auto templ = engine::Resources::Load<engine::Template>(flyingEffectPath);
    if (!templ) {
        engine::Log::Error(std::string("ArrowCotrl: trail effect \"") + flyingEffectPath + "\" is missing");
        return;
    }
    engine::GameObject* trail = templ->Instantiate();
    if (!trail) return;
    trail->GetTransform().SetParent(&HeadOrSelf(), false);
    eff = trail;
}

engine::Transform& ArrowCotrl::HeadOrSelf() const {
    engine::Transform* head = Head.Get();
    return head ? *head : GetTransform();
}

bool ArrowCotrl::IgnoresMessages() const {
    if (shoot || stay) return true;
    // In a duel both arrows hear the same messages, and the turn decides which one answers: the
    // arrow of player 2 ignores them while Turn() is 1.
    return GameShare::IsPvpMode() && PlayerIndex != MatchRules::Get().Turn();
}

void ArrowCotrl::GetHitPos(const funmsg::Payload& data) {
    if (IgnoresMessages()) return;
    const engine::Vector3* point = PayloadAs<engine::Vector3>(data);
    if (!point) {
        engine::Log::Error("ArrowCotrl: \"Msg_HitPos\" without a point; the shot is not taken");
        return;
    }
    // Stored before grading, which reads it.
    hitPos = *point;
    if (GameShare::IsPvpMode()) {
        GradeDuelShot();
    } else {
        GradeShot();
    }
    Breath* hand = HandBreath.Get();
    if (!hand) engine::Log::Error("ArrowCotrl: no hand to launch from; the arrow starts where it stands");
    originPos = hand ? hand->GetHandArrowPos() : GetTransform().Position();
    // Computed only after grading, because the aim aid may have moved `hitPos` to another point.
    dir = (hitPos - originPos).Normalized();
    GetTransform().SetPosition(originPos);
    GetTransform().SetForward(dir);
    // Hidden until Shoot switches it on again.
    GetGameObject()->SetActive(false);
}

void ArrowCotrl::GradeDuelShot() {
    // An empty slot (the shot was stored as none) lands as a miss.
    MatchRules& rules = MatchRules::Get();
    // A duel shot is not graded here: its grade was stored earlier, on my side or the opponent's,
    // and is only looked up.
    const std::optional<OneShotData> shot =
        PlayerIndex == CurrentMatch::myIndex ? rules.SelfCurrentGrade() : rules.OppCurrentGradeLocal();
    result = GameShare::HitCollider && shot ? shot->result : -1;
    rules.CurGrade() = result;
    // Grade 11 on my own turn gets the close-up; the opponent's 11, or a 10 of mine, gets the
    // normal camera.
    mode = result > 10 && rules.IsMyTurn() ? 2 : 1;
}

void ArrowCotrl::GradeShot() {
    MatchRules& rules = MatchRules::Get();
    // Without an aid, or on such a level, the aimed point is graded as it is, and a ray that met
    // nothing is a miss.
    if (!rules.HaveAim() || rules.IsSpLevel()) {
        result = GameShare::HitCollider ? CalResult() : -1;
    } else {
        ApplyAimAid();
    }
    rules.CurBull() = result;
    mode = result <= 10 ? 1 : 2;
}

// One use of the bought aim aid: the shot goes to the bull's eye of the main target, or, on a level with an
// invisible target, to the prop of the farthest visible one.
void ArrowCotrl::ApplyAimAid() {
    MatchRules& rules = MatchRules::Get();
    // Spent before the target is looked up, so the aid is used up even when the shot falls back to
    // its aimed point.
    rules.HaveAim() = false;
    if (rules.HaveInvisibleTarget()) {
        Target* target = rules.TargetForInvisible();
        TargetSurface* surface = target ? target->GetSurface(0) : nullptr;
        engine::GameObject* chip = surface ? surface->GetGameObject()->FindChild("chip") : nullptr;
        if (!chip) {
            engine::Log::Error(
                "ArrowCotrl: the aim aid's target has no surface with a \"chip\"; the shot flies "
                "where it was aimed");
            result = GameShare::HitCollider ? CalResult() : -1;
            return;
        }
        hitPos = chip->GetTransform().Position();
        // Sent once `hitPos` holds the new point.
        Bus().RunListener(MessageDefine::Msg_ChangeAim);
        result = rules.TargetGrade(*surface, hitPos);
        return;
    }
    Target* main = rules.CurTarget().Get();
    engine::Transform* centre = main ? main->GetTargetCenter(0) : nullptr;
    if (!centre) {
        engine::Log::Error("ArrowCotrl: the level has no main target; the aim aid is spent on a plain shot");
        result = GameShare::HitCollider ? CalResult() : -1;
        return;
    }
    hitPos = centre->Position();
    Bus().RunListener(MessageDefine::Msg_ChangeAim);
    // The current arrow gets the main target before CalResult below reads CurTarget.
    if (ArrowCotrl* current = rules.CurArrow().Get()) current->CurTarget = main;
    // The ray met nothing, so the hit list lacks the face the corrected shot will strike; it is
    // added because the score at landing goes over that list.
    if (!GameShare::HitCollider) {
        if (TargetSurface* face = main->GetSurface(0)) rules.HitTargets().emplace_back(face);
    }
    result = CalResult();
}

int ArrowCotrl::CalResult() {
    Target* target = CurTarget.Get();
    if (!target) {
        engine::Log::Error("ArrowCotrl: no target to grade against; the shot is a miss");
        return -1;
    }
    // Grading also updates the target's `distance` and `angle`.
    return target->GetGradeByHitPos(hitPos);
}

int ArrowCotrl::NewCalResult() const {
    for (const auto& handle : MatchRules::Get().HitTargets()) {
        // Surfaces destroyed since the hit give null and are left out of the log.
        if (const TargetSurface* tag = handle.Get())
            engine::Log::Debug("ArrowCotrl: surface type " +
                               std::to_string(static_cast<int>(tag->targetSurfacetype)));
    }
    return MatchRules::Get().NewCalResult(hitPos);
}

void ArrowCotrl::Shoot(const funmsg::Payload&) {
    if (IgnoresMessages()) return;
    GetGameObject()->SetActive(true);
    // Set before the camera is looked up, so a missing camera cannot hold the arrow back.
    shoot = true;
    FollowTarget* camera = Camera();
    if (!camera) return;
    const bool duel = GameShare::IsPvpMode();
    camera->Mode = mode == 2 ? CameraMode::CloseUp : CameraMode::Normal;
    engine::Transform& head = HeadOrSelf();
    if (mode != 2) {
        camera->Target = &head;
        camera->ConfirmTrackMode();
        camera->smoothing = duel ? 14 : 2;
        camera->StartFollow();
        return;
    }
    const int r = engine::Random::Range(0, 10);
    const engine::Vector3 h = head.Position();
    // Draws of 7 and up film from the smaller x. With the head at x 0, y 1.5 and the arrow's
    // origin at z 0, the camera stands at (-0.6, 1.4, 2.5), otherwise at (0.6, 1.4, 2.5).
    const float x = r >= 7 ? h.x - kCloseUpSide : h.x + kCloseUpSide;
    camera->GetTransform().SetPosition({x, h.y - kCloseUpBelow, GetTransform().Position().z + kCloseUpAhead});
    camera->Look(&head);
    camera->smoothing = duel ? 6 : 3;
}

void ArrowCotrl::Update() {
    if (!shoot || stay) return;
    GetTransform().Rotate(engine::Vector3::forward(), engine::Time::DeltaTime() * kSpinDegreesPerSecond);
    NormalFly();
}

bool ArrowCotrl::PlaneZ(float& z) const {
    const Target* target = CurTarget.Get();
    // The target plane is reduced to the depth of its current centre, which supposes that arrows
    // fly towards larger z.
    const engine::Transform* centre = target ? target->GetTargetCenter(target->index) : nullptr;
    if (!centre) return false;
    z = centre->Position().z;
    return true;
}

void ArrowCotrl::NormalFly() {
    engine::Transform& self = GetTransform();
    const engine::Vector3 position = self.Position();
    // Only a proposed position; the branches below decide whether the arrow takes it.
    temp = position + dir * (speed * engine::Time::DeltaTime());
    float plane = 0;
    if (!PlaneZ(plane)) {
        // No target to stop against (a data fault): the aim point's depth stands in for the plane.
        engine::Log::WarningOnce("ArrowCotrl: the arrow has no target; it stops at its aim point's depth");
        plane = hitPos.z;
    }
    // Depth of the tip after this step. With the plane at 20, speed 20 and 0.02 s a frame, an
    // origin at 19.3 gives a tip at 19.963 and flies on; the next step gives 20.363 and lands.
    const float tipZ = temp.z + self.Forward().z * arrowLengh;
    if (result >= 0) {
        if (tipZ < plane) {
            self.SetPosition(temp);
        } else {
            // The proposed step is dropped: the arrow lands from last frame's position and
            // StayOnJianBa closes the gap to the plane.
            Land();
        }
        return;
    }
    // Runs once per miss: the camera stops following as the tip passes the plane, while the arrow
    // keeps going.
    if (!enterOutBranch && tipZ >= plane) {
        enterOutBranch = true;
        if (FollowTarget* camera = Camera()) camera->StopAndLookAtTarget();
        self.SetPosition(temp);
        return;
    }
    if (tipZ >= plane + kGoneBeyondPlane) {
        shoot = false;
        stay = true;
        self.SetPosition(temp);
        GetGameObject()->SetActive(false);
        return;
    }
    // The transform has not moved yet, so the step's change in height is added to the head's: a
    // head at 0.10 sinking 0.02 would reach 0.08, below 0.09, and the arrow comes to rest.
    if (HeadOrSelf().Position().y + (temp.y - position.y) < kGroundHeight && shoot) {
        shoot = false;
        stay = true;
        if (FollowTarget* camera = Camera()) camera->StopAndLookAtTarget();
        temp.y = kGroundHeight;
    }
    self.SetPosition(temp);
}

void ArrowCotrl::Land() {
    if (GameShare::IsPvpMode()) {
        Bus().RunListener(MessageDefine::Msg_ScoreChange);
    } else {
        MatchRules& rules = MatchRules::Get();
        // Stored before OneShootResult books the shot.
        rules.OneShootBull() = rules.NewCalResult(hitPos);
        rules.OneShootResult(result);
    }
    StayOnJianBa();
    // The stuck arrow stays on view for half a second before the camera lets go.
    StartRoutine(SpecialDeal());
}

engine::Routine ArrowCotrl::SpecialDeal() {
    engine::WaitSeconds wait{kSpecialDealSeconds};
    co_await wait;
    if (FollowTarget* camera = Camera()) {
        camera->StopLook();
        camera->StopAndLookAtTarget();
    }
}

void ArrowCotrl::StayOnJianBa() {
    shoot = false;
    stay = true;
    // A duel sticks the arrow into the target the ray hit, other modes into the arrow's own
    // target.
    Target* target = GameShare::IsPvpMode() ? GameShare::HitTarget.Get() : CurTarget.Get();
    const engine::Transform* centre = target ? target->GetTargetCenter(target->index) : nullptr;
    engine::Transform& self = GetTransform();
    if (centre) {
        engine::Transform* surface = target->HitSurface();
        // Hung on the struck surface, or on the target itself without one, so the arrow goes along
        // when its target moves.
        self.SetParent(surface ? surface : &target->GetTransform(), true);
        const engine::Vector3 forward = self.Forward();
        // Slide along the shaft until the head lies on the target plane.
        if (std::fabs(forward.z) > 1e-4f) {
            // Dividing by forward.z turns a gap in depth into a length along the shaft: a gap of
            // 0.4 at forward.z 0.8 means sliding 0.5. A head already past the plane gives a
            // negative value and slides back.
            const float along = (centre->Position().z - HeadOrSelf().Position().z) / forward.z;
            self.SetPosition(self.Position() + forward * along);
        }
    } else {
        engine::Log::Error("ArrowCotrl: no target to stick into; the arrow stops where it is");
    }
    const SoundManager* sound = SoundManager::Existing();
    // With no sound manager around, the hit sound plays as if effects were on.
    if (!sound || sound->isEffectOpen()) {
        if (auto* source = GetGameObject()->GetComponent<engine::AudioSource>()) source->Play();
    }
    Bus().RunListener(MessageDefine::Msg_ShowScoreAnim);
    if (engine::GameObject* trail = eff.Get()) engine::Destroy(trail);
    // Comes last because it records the resting pose, which must be final by then.
    Shake();
}

// The shaft quivers about the stuck head: the shake's Euler offset turns the arrow, whose head stays put.
void ArrowCotrl::Shake() {
    shake = true;
    stuckHead_ = HeadOrSelf().Position();
    stuckRotation_ = GetTransform().Rotation();
    shakeOffset_ = engine::Vector3::zero();
    // The tween's callbacks hold a handle instead of `this`, so they can tell when the arrow is
    // gone.
    engine::Handle<ArrowCotrl> self(this);
    auto tween = std::make_unique<engine::ShakeTween>([] {},
                                                      [self](const engine::Vector3& offset) {
                                                          // Only stores the offset; LateUpdate turns it into a
                                                          // pose.
                                                          if (ArrowCotrl* arrow = self.Get())
                                                              arrow->shakeOffset_ = offset;
                                                      },
                                                      kShakeSeconds, kShakeStrength, kShakeVibrato,
                                                      kShakeRandomness, true);
    shakeTween_ = engine::TweenManager::Instance().Add(std::move(tween)).SetTarget(this).OnKill([self] {
        ArrowCotrl* arrow = self.Get();
        if (!arrow) return;
        // Ending the shake clears the offset and places the arrow once more, so it rests exactly
        // in its recorded pose.
        arrow->shake = false;
        arrow->shakeOffset_ = engine::Vector3::zero();
        arrow->PlaceAboutHead();
    });
}

void ArrowCotrl::LateUpdate() {
    if (shake) PlaceAboutHead();
}

void ArrowCotrl::PlaceAboutHead() {
    // Multiplied on the right, so the offset turns the arrow about its own axes.
    const engine::Quaternion rotation = stuckRotation_ * engine::Quaternion::Euler(shakeOffset_);
    const engine::Vector3 forward = rotation * engine::Vector3::forward();
    // Steps back from the fixed head along the turned shaft: with the head at z 20, `relativeDis`
    // 0.6 and no offset, the origin lies at 19.4. This relies on the head lying on the arrow's
    // forward axis.
    GetTransform().SetPositionAndRotation(stuckHead_ - forward * relativeDis, rotation);
}

void ArrowCotrl::DelayToResume(float t) { StartRoutine(DelayToResumeRoutine(t)); }

engine::Routine ArrowCotrl::DelayToResumeRoutine(float t) {
    // Real seconds, because waiting in scaled time would stretch with the slow motion it is meant
    // to end: at scale 0.1, one second would last ten.
    engine::WaitRealSeconds wait{t};
    co_await wait;
    engine::Time::SetTimeScale(1);
}

}  // namespace game
