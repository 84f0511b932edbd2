/*
 * Runs the opponent's turn on a clock: Ready picks the draw and release times, Update counts
 * toward them, and Release finds the landing point, stores the shot and announces it before
 * ShotSequence disarms the archer. The landing point comes from the match reply, a stored shot or
 * the forced-win tables, not from where the archer visibly points. The swing in LateUpdate toward
 * the point moved by WanderAim is therefore display alone. Set, shot index, target and mode are
 * read from shared statics at the moment of release, so they must already describe this turn.
 */
#include "src/duel/battle/OneVsOneHeroContrl.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "src/data/tables/GameData.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/duel/state/RealPVPGameData.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/verararo/GameShare.h"
#include "src/verararo/aim/Breath.h"
#include "src/verararo/models/AvtarCombiner.h"
#include "src/verararo/targets/Target.h"

namespace game {

namespace {

constexpr int kOnlineMode = 3;
constexpr int kWifiMode = 4;
constexpr int kRecordedMode = 5;
constexpr float kPullMin = 0.2f;
constexpr float kPullMax = 3.0f;
// Keeps the release range in order: the latest draw is at 3 s, so its lower end is at most 5 s,
// below kReleaseMax.
constexpr float kReleaseAfterPull = 2;
constexpr float kReleaseMax = 10;
constexpr float kWifiPull = 0.2f;
// A Wi-Fi opponent releases only on the host's word ("Msg_PlayerDataGot"): his time-out is the host clock's,
// which runs longer than any wait of ours, so a release of our own would end a turn he may still shoot.
constexpr float kWifiRelease = std::numeric_limits<float>::infinity();
constexpr float kWifiGotDelay = 0.2f;
constexpr float kNoShotPull = 18;
constexpr float kNoShotRelease = 20;
constexpr float kAimStepMin = 0.3f;
constexpr float kAimStepMax = 0.5f;
constexpr float kTurnRateFloor = 1;
constexpr float kIdleTurnRate = 2;
constexpr int kMissGrade = 0;  // the landing band beyond the rings

// The player's result in `slot` of the current set as a table key: -1 and an empty slot read as 0.
int PlayerKey(int slot) {
    // Sets and shots are counted from 1 in the duel state, so slot 0 asks for shot 1. A round
    // outside 1..kSets is moved to the nearest set.
    const int set = std::clamp(OneVsOneGameConfig::round, 1, OneVsOneGameConfig::kSets);
    const std::optional<OneShotData> shot = OneVsOneGameConfig::GetSelfGrade(set, slot + 1);
    if (!shot) {
        engine::Log::Error("OneVsOneHeroContrl: the player has no shot " + std::to_string(slot + 1) +
                           " in set " + std::to_string(set) + " to answer; it counts as 0");
        return 0;
    }
    return std::max(shot->result, 0);
}

}  // namespace

void OneVsOneHeroContrl::Awake() {
    myTransform = &GetTransform();
    if (engine::GameObject* bones = GetGameObject()->FindChild("bones")) hand = bones->GetComponent<Breath>();
    if (!hand) engine::Log::Error("OneVsOneHeroContrl: the archer has no child \"bones\" with a Breath");
    // Both listeners live from Awake to OnDestroy, not from enable to disable, so the handlers can
    // also run between turns. OnDestroy has to bind the same object and methods to take them off
    // again.
    Bus().Register(MessageDefine::Msg_OnVertical, funmsg::Bind(this, &OneVsOneHeroContrl::OnVertical));
    Bus().Register(MessageDefine::Msg_PlayerDataGot,
                   funmsg::Bind(this, &OneVsOneHeroContrl::OnPlayerDataGot));
}

void OneVsOneHeroContrl::OnDestroy() {
    Bus().Remove(MessageDefine::Msg_OnVertical, funmsg::Bind(this, &OneVsOneHeroContrl::OnVertical));
    Bus().Remove(MessageDefine::Msg_PlayerDataGot, funmsg::Bind(this, &OneVsOneHeroContrl::OnPlayerDataGot));
}

void OneVsOneHeroContrl::Start() {
    if (Breath* h = hand.Get()) {
        // The + 1 keeps the draw moving for the lowest bows: pull_speed 0 plays at speed 1,
        // pull_speed 0.5 at 1.5.
        if (engine::Animator* anim = h->HandAnim())
            anim->SetSpeed(static_cast<float>(equipBow.pull_speed + 1));
        if (engine::GameObject* eff = AvtarCombiner::CreateBowEffect(equipBow.cate_id))
            h->AddBowEff(eff->GetTransform());
    }
    // Set here and not in Awake, so that an OnEnable that comes before Start finds it false and
    // does not start a second loop beside this one.
    wandering_ = true;
    StartRoutine(WanderAim());
}

// Routines end when the object is hidden; the aim keeps wandering for as long as the archer exists.
void OneVsOneHeroContrl::OnEnable() {
    if (wandering_) StartRoutine(WanderAim());
}

// Endless loop that picks a new aim point every 0.3 to 0.5 s. The target is looked up again on
// each pass, so a replaced target is followed; while there is none, despos keeps its last value.
engine::Routine OneVsOneHeroContrl::WanderAim() {
    for (;;) {
        Target* target = OneVsOneGameConfig::CurTarget2.Get();
        if (engine::Transform* centre = target ? target->GetTargetCenter(0) : nullptr) {
            despos = centre->Position();
            // A random direction and a random distance up to kAimRadius, applied in world x and y
            // while z stays at the centre's. Angle 90 and distance 0.3, for example, put the point
            // 0.3 above the centre. Because the distance itself is drawn evenly, points gather
            // toward the middle.
            const float a = engine::Random::Range(0.0f, 360.0f) * engine::Mathf::Deg2Rad;
            const float r = engine::Random::Range(0.0f, kAimRadius);
            despos.x += std::cos(a) * r;
            despos.y += std::sin(a) * r;
        }
        co_await engine::WaitSeconds{engine::Random::Range(kAimStepMin, kAimStepMax)};
    }
}

// Arms the archer for one turn. The times must be chosen anew on each call, since OnPlayerDataGot
// overwrites releaseTime during a turn.
void OneVsOneHeroContrl::Ready() {
    const int mode = GameShare::CurMode;
    bool asOnline = mode == kOnlineMode;
    // A recorded shot that was really taken is played with the random online timing. One marked
    // invalid, or none at all, falls through to the long no-shot times below.
    if (mode == kRecordedMode) {
        const std::optional<OneShotData> recorded = OneVsOneGameConfig::GetOppCurrentGrade();
        asOnline = recorded && recorded->valid;
    }
    if (asOnline) {
        pullTime = engine::Random::Range(kPullMin, kPullMax);
        // The release follows the draw by at least 2 s: a draw at 1.5 s gives a release between
        // 3.5 and 10 s.
        releaseTime = engine::Random::Range(pullTime + kReleaseAfterPull, kReleaseMax);
    } else if (mode == kWifiMode) {
        pullTime = kWifiPull;
        releaseTime = kWifiRelease;
    } else {
        if (mode != kRecordedMode)
            engine::Log::Error("OneVsOneHeroContrl: mode " + std::to_string(mode) +
                               " is no duel; the opponent waits out its clock");
        // The archer draws at 18 s and lets go at 20 s, unless UnReady ends the turn before that.
        pullTime = kNoShotPull;
        releaseTime = kNoShotRelease;
    }
    counter = 0;
    canOp = true;
    first = true;
}

// Stops the turn's clock and the turning but leaves the pose alone; ResetPos and TimeOut are what
// put the hand back to idle.
void OneVsOneHeroContrl::UnReady() {
    canOp = false;
    counter = 0;
}

void OneVsOneHeroContrl::ResetPos() {
    GetTransform().SetRotation(engine::Quaternion::identity());
    if (Breath* h = hand.Get()) h->Idle();
}

void OneVsOneHeroContrl::TimeOut() {
    if (Breath* h = hand.Get()) h->Idle();
}

void OneVsOneHeroContrl::OnVertical(const funmsg::Payload&) {
    // The payload is not looked at, so canOp is what ties the message to this archer's turn; one
    // that arrives while it is unarmed is ignored.
    if (canOp) isLakai = true;
}

// Replaces the infinite Wi-Fi wait. The time is on the clock started by Ready: with the draw at
// 0.2 s the release falls due at 0.4 s. Data arriving at 0.1 s still leaves room for the draw,
// while data arriving at 7 s releases on the next Update.
void OneVsOneHeroContrl::OnPlayerDataGot(const funmsg::Payload&) { releaseTime = pullTime + kWifiGotDelay; }

void OneVsOneHeroContrl::Update() {
    if (!canOp) return;
    counter += engine::Time::DeltaTime();
    // The release test comes first: a frame past both times releases without a draw.
    if (counter >= releaseTime) {
        Release();
        // Puts the clock back below releaseTime, so the same threshold is not met again on the
        // next frame.
        counter = 0;
    } else if (first && counter >= pullTime) {
        // counter stays past pullTime until the release, so without this flag the draw would start
        // again on each frame.
        first = false;
        if (Breath* h = hand.Get()) h->LaKai(false);
        Bus().RunListener(MessageDefine::Msg_InOpration, true);
    }
}

void OneVsOneHeroContrl::LateUpdate() {
    if (!canOp) {
        // Restores the full turning rate between turns, so each swing starts fast again.
        delta = kIdleTurnRate;
        return;
    }
    if (!isLakai) return;
    const float dt = engine::Time::DeltaTime();
    // The rate falls by 1 per second of full draw down to the floor: 2 at first, 1.6 after 0.4 s,
    // 1 from the first second on.
    delta = std::max(delta - dt, kTurnRateFloor);
    engine::Transform& t = GetTransform();
    const engine::Vector3 look = despos - t.Position();
    // An aim point exactly at the archer's position gives no direction to look in, so the rotation
    // is left as it is.
    if (look.Magnitude() <= 0) return;
    // Turns by a fraction of the remaining angle, not by a fixed step: at rate 1.5 and a frame of
    // 0.02 s it covers 3 percent of what is left. The swing thus slows as it nears the aim point.
    t.SetRotation(
        engine::Quaternion::SlerpUnclamped(t.Rotation(), engine::Quaternion::LookRotation(look), delta * dt));
}

// The first shot is looked up by the player's first result alone, any other index by both of the
// player's results. Those results must therefore be stored before the opponent releases.
int OneVsOneHeroContrl::ForcedGrade(int shotIndex) {
    const GameData& data = GameData::GetInstance();
    if (shotIndex == 0) {
        const int key = PlayerKey(0);
        auto row = data.AIFirstData.find(key);
        if (row == data.AIFirstData.end()) {
            engine::Log::Error("OneVsOneHeroContrl: \"config/FirstShoot\" has no row " + std::to_string(key) +
                               "; the opponent scores 0");
            return kMissGrade;
        }
        const AIFirstShoot& r = row->second;
        // The + 1 lets the highest grade come up, as the integer range stops short of its end.
        // AiShoot 7 with AiShootRandom 1 gives 6, 7 or 8.
        return engine::Random::Range(r.AiShoot - r.AiShootRandom, r.AiShoot + r.AiShootRandom + 1);
    }
    // The key joins both results in shooting order, so 9 and then 7 reads row "9,7", and a
    // timed-out second shot reads "9,0". This grade has no random spread.
    const std::string key = std::to_string(PlayerKey(0)) + "," + std::to_string(PlayerKey(1));
    auto row = data.AISecondData.find(key);
    if (row == data.AISecondData.end()) {
        engine::Log::Error("OneVsOneHeroContrl: \"config/SecondShoot\" has no row \"" + key +
                           "\"; the opponent scores 0");
        return kMissGrade;
    }
    return row->second.AiShoot;
}

engine::Vector3 OneVsOneHeroContrl::OnlineLandingPoint(Target& target) const {
    const std::optional<PvpCondom>& reply = OneVsOneGameConfig::resData;
    const int shot = OneVsOneGameConfig::palyer2ShotIndex;
    // A forced win is tested first, so it overrides the distances the same reply may carry.
    if (reply && reply->data.force_win) return target.GetHitPosByGrade(ForcedGrade(shot));
    // round counts from 1 but the reply's list from 0: round 2 reads rounds[1].
    const int set = std::clamp(OneVsOneGameConfig::round, 1, OneVsOneGameConfig::kSets) - 1;
    if (reply && set < static_cast<int>(reply->data.rounds.size())) {
        const std::vector<float>& shots = reply->data.rounds[static_cast<size_t>(set)].shots;
        // The reply decides how many shots a set holds, so the index is checked at both ends
        // before it is used.
        if (shot >= 0 && shot < static_cast<int>(shots.size()))
            return target.GetHitPosByDistance(shots[static_cast<size_t>(shot)]);
    }
    engine::Log::Error("OneVsOneHeroContrl: the match reply has no opponent shot " +
                       std::to_string(shot + 1) + " in set " + std::to_string(set + 1) +
                       "; the arrow lands beyond the rings");
    return target.GetHitPosByGrade(kMissGrade);
}

// For online shots carried stays empty, which leaves the grading to Release. For Wi-Fi and
// recorded shots it is filled on every path, the failing one included.
engine::Vector3 OneVsOneHeroContrl::LandingPoint(Target& target, std::optional<OneShotData>& carried) const {
    const int mode = GameShare::CurMode;
    if (mode != kWifiMode && mode != kRecordedMode) return OnlineLandingPoint(target);
    carried = OneVsOneGameConfig::GetOppCurrentGrade();
    // Wi-Fi alone has a second source, the opponent's previous grade, tried when the current one
    // is empty.
    if (!carried && mode == kWifiMode) carried = OneVsOneGameConfig::GetOppPreGrade();
    if (carried) return target.GetHitPosByDistance(carried->distance, carried->angle);
    engine::Log::Error(std::string("OneVsOneHeroContrl: no ") +
                       (mode == kWifiMode ? "received" : "recorded") + " opponent shot for set " +
                       std::to_string(OneVsOneGameConfig::round) +
                       "; it counts as a time-out and the arrow lands beyond the rings");
    carried = OneShotData{false, -1, -1, -1};
    return target.GetHitPosByGrade(kMissGrade);
}

void OneVsOneHeroContrl::Release() {
    Target* target = OneVsOneGameConfig::CurTarget2.Get();
    if (!target) {
        engine::Log::Error("OneVsOneHeroContrl: the duel has no opponent target; the shot is a time-out");
        // Even without a target a shot is stored and the position and shot messages go out, so the
        // turn runs through the same steps.
        OneVsOneGameConfig::SetCurrentGradeOpp(OneShotData{false, -1, -1, -1});
        Bus().RunListener(MessageDefine::Msg_HitPos, GetTransform().Position());
    } else {
        std::optional<OneShotData> carried;
        const engine::Vector3 point = LandingPoint(*target, carried);
        CastShot(point);
        const OneShotData graded = target->GetGradeByHitPosPvp(point, RealPVPGameData::other_index);
        // A Wi-Fi or recorded shot is stored exactly as it came, so a grade recomputed from the
        // point cannot differ from the one already given. In the other modes the grade of the
        // landing point is what counts.
        OneVsOneGameConfig::SetCurrentGradeOpp(GameShare::CurMode == kWifiMode ||
                                                       GameShare::CurMode == kRecordedMode
                                                   ? carried
                                                   : std::optional<OneShotData>(graded));
        // Sent after the shot is stored, so a listener that reads the duel state finds this shot
        // there.
        Bus().RunListener(MessageDefine::Msg_HitPos, point);
    }
    StartRoutine(ShotSequence());
}

void OneVsOneHeroContrl::CastShot(engine::Vector3 point) {
    // Cleared first, so a missed ray or a missing sight does not leave the previous shot's hit
    // standing. HitTarget is written on a hit alone and has a meaning just while HitCollider is
    // true.
    GameShare::HitCollider = false;
    Breath* h = hand.Get();
    engine::Transform* sight = h ? h->GetZhunxing() : nullptr;
    if (!sight) {
        engine::Log::Error("OneVsOneHeroContrl: the hand has no sight centre; the shot ray is not cast");
        return;
    }
    const engine::Vector3 origin = sight->Position();
    const engine::Vector3 dir = (point - origin).Normalized();
    // The ray reaches past the nominal distance: a target at 50 is probed to 63, which leaves room
    // for a slanted line.
    const float length = OneVsOneGameConfig::GetTargetDistance() + kRayExtra;
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(origin, dir, length, engine::LayerMask::GetMask({"Target"}), hit)) {
        GameShare::HitCollider = true;
        GameShare::HitTarget = hit.collider->GetGameObject()->GetComponentInParent<Target>();
    }
}

engine::Routine OneVsOneHeroContrl::ShotSequence() {
    // Disarming comes before any message goes out, so a listener that arms the archer again is not
    // undone by these lines.
    canOp = false;
    isLakai = false;
    if (Breath* h = hand.Get()) h->Shoot();
    Bus().RunListener(MessageDefine::Msg_EnableTargetMove, false);
    Bus().RunListener(MessageDefine::Msg_Shoot);
    co_await engine::WaitSeconds{kBusySeconds};
    // Closes the busy period that the draw opened in Update. It is also sent when a long frame
    // skipped the draw and no opening message went out.
    Bus().RunListener(MessageDefine::Msg_InOpration, false);
}

}  // namespace game
