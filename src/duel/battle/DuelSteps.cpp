/*
 * Runs the turn cycle of a two-archer duel and builds the objects it is played with, as steps that
 * keep nothing themselves: the duel state sits in OneVsOneGameConfig, while the caller holds the
 * clock flags, the arrow lists and the tweens. Staging comes first, because MakeHand and
 * MakeTarget fill the hand, breath and target entries that ArmArrow, Arm and TakePose read later.
 * In play, Arm starts the clock, StepClock drains it frame by frame, PassTurn hands the turn over
 * and SetsDecide judges the round PassTurn has moved on to. Several steps pick their side from
 * IsMyTurn at the moment of the call, so their place before or after PassTurn matters.
 */
#include "src/duel/battle/DuelSteps.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <string_view>
#include <utility>

#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/duel/battle/OneVsOneHeroContrl.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/duel/state/RealPVPGameData.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/verararo/GameShare.h"
#include "src/verararo/ModeController.h"
#include "src/verararo/aim/ArrowCotrl.h"
#include "src/verararo/aim/Breath.h"
#include "src/verararo/aim/DistanceBar.h"
#include "src/verararo/aim/FollowTarget.h"
#include "src/verararo/aim/SingleHeroContrl.h"
#include "src/verararo/models/CombineHand.h"
#include "src/verararo/targets/Target.h"

namespace game {

namespace {

// Side 1's target stands at x = -7 and side 2's at x = 7, in the parent's space.
constexpr float kTargetSide = 7;

// The room's player index of side 1 (the local player) or 2: the Wi-Fi room's own indexes from mode 4 on,
// the sides themselves before.
int SideIndex(int side) {
    // With CurMode 4 and my_index 2, side 1 gives 2 and side 2 gives other_index; with CurMode 3
    // they give 1 and 2.
    if (GameShare::CurMode < 4) return side;
    return side == 1 ? RealPVPGameData::my_index : RealPVPGameData::other_index;
}

// Looks up level 1 of an equipment category: keys are category * 100 + level, so category 12 is
// found under 1201. A missing key is logged and gives a default-built Level, so arming goes on
// without that record.
template <class Level>
Level LevelOne(const std::map<int, Level>& table, int category, const char* kind, const char* who) {
    if (auto it = table.find(category * 100 + 1); it != table.end()) return it->second;
    engine::Log::Error(std::string(who) + ": no level 1 of " + kind + " " + std::to_string(category) +
                       "; the opponent uses a bare one");
    return Level{};
}

}  // namespace

// ---- The turn.

void DuelSteps::SetWind(float s) {
    OneVsOneGameConfig& duel = OneVsOneGameConfig::GetInstance();
    // A speed of -3.2 is stored as Wind 3.2 with WindDir 0, and 3.2 as Wind 3.2 with WindDir 1;
    // zero counts as direction 0. Both fields are written before the message, so a listener that
    // reads them finds the new wind.
    duel.Wind = std::fabs(s);
    duel.WindDir = s > 0 ? 1 : 0;
    Bus().RunListener(MessageDefine::Msg_ShowWindAnim);
}

void DuelSteps::Arm(SingleHeroContrl* player, OneVsOneHeroContrl* opp, bool& startCount, bool& playClock) {
    // Allows one blink warning for this turn; StepClock clears it when the warning goes out.
    playClock = true;
    if (OneVsOneGameConfig::IsMyTurn()) {
        if (player) player->Ready();
        if (opp) opp->UnReady();
    } else {
        if (opp) opp->Ready();
        if (player) player->UnReady();
    }
    // What the last shot left behind is wiped before the clock starts, so the new turn does not
    // begin with the previous grade or hit surface.
    GameShare::HitCollider = false;
    OneVsOneGameConfig::CurGrade = 0;
    for (const auto* target : {&OneVsOneGameConfig::CurTarget1, &OneVsOneGameConfig::CurTarget2})
        if (Target* t = target->Get()) t->SetHitSurface(nullptr);
    // The counter is refilled before startCount lets StepClock draw on it.
    OneVsOneGameConfig::counter = OneVsOneGameConfig::limite;
    startCount = true;
    Bus().RunListener(MessageDefine::Msg_StartCount);
}

void DuelSteps::StepClock(bool& startCount, bool& playClock, const std::function<void()>& timeOut) {
    if (!startCount) return;
    // Unscaled time keeps the shot clock at real speed even when the game's time scale is changed.
    OneVsOneGameConfig::counter -= engine::Time::UnscaledDeltaTime();
    if (OneVsOneGameConfig::counter < 0) {
        // The flag and the counter are settled before timeOut runs, so a callback that arms the
        // next turn is not overwritten here. The clock expires strictly below 0; a counter of
        // exactly 0 lasts one more frame.
        startCount = false;
        OneVsOneGameConfig::counter = OneVsOneGameConfig::limite;
        if (timeOut) timeOut();
        Bus().RunListener(MessageDefine::Msg_StopCount);
        Bus().RunListener(MessageDefine::Msg_DisableAim);
    } else if (OneVsOneGameConfig::counter <= kBlinkSeconds && playClock && OneVsOneGameConfig::IsMyTurn()) {
        // Clearing the flag limits the warning to one per Arm, though the counter stays under the
        // threshold for many frames. A single frame that jumps from above 5 to below 0 takes the
        // branch above and sends no blink.
        playClock = false;
        Bus().RunListener(MessageDefine::Msg_ScreenBlink, true);
    }
}

void DuelSteps::TimeOut(int side, SingleHeroContrl* player, OneVsOneHeroContrl* opp,
                        std::vector<engine::Handle<engine::GameObject>>& arrows, FollowTarget* camera,
                        bool storeShot) {
    if (player) player->UnReady();
    if (opp) opp->UnReady();
    // Both archers are already disarmed here; only the one whose clock ran out gets its own
    // TimeOut.
    if (side == 1 && player) player->TimeOut();
    if (side == 2 && opp) opp->TimeOut();
    // The entry is popped even when its object is already gone, so no dead handle stays behind as
    // the last arrow.
    if (!arrows.empty()) {
        if (engine::GameObject* arrow = arrows.back().Get()) engine::Destroy(arrow);
        arrows.pop_back();
    }
    // The same record serves both sides; `side` decides whose current grade receives it.
    const OneShotData timedOut{false, -1, -1, -1};
    if (storeShot && side == 1) OneVsOneGameConfig::SetCurrentGrade(timedOut);
    if (storeShot && side == 2) OneVsOneGameConfig::SetCurrentGradeOpp(timedOut);
    if (camera) camera->TimeOutMove();
}

void DuelSteps::ReturnToPose(FollowTarget* camera, SingleHeroContrl* player, OneVsOneHeroContrl* opp) {
    if (camera) {
        camera->StopLook();
        camera->ResetPos();
    }
    if (player) player->ResetPos();
    if (opp) opp->ResetPos();
}

int DuelSteps::PassTurn() {
    using C = OneVsOneGameConfig;
    // The shot is counted before the turn changes, and IsMyTurn still names the archer who has
    // just finished, so the index that grows is the shooter's own.
    ++C::turnCount;
    if (C::IsMyTurn()) {
        ++C::palyer1ShotIndex;
        C::turn = SideIndex(2);
    } else {
        ++C::palyer2ShotIndex;
        C::turn = SideIndex(1);
    }
    // The shoot-off closes after one shot each. Moving the round one past kShootOff gives
    // SetsDecide a value that ends the match; the shot indexes are kept and no Msg_SetChange is
    // sent.
    if (C::round == C::kShootOff) {
        if (C::turnCount < 2) return 0;
        C::turnCount = 0;
        C::round = C::kShootOff + 1;
        C::roundIncreaed = true;
        return C::kShootOff;
    }
    if (C::turnCount < 4) return 0;
    // The closing round is saved before the increment. In round 1 the fourth call raises turnCount
    // from 3 to 4, clears the counters, sets round to 2 and returns 1; the three calls before it
    // return 0.
    const int closed = C::round;
    C::palyer1ShotIndex = C::palyer2ShotIndex = 0;
    C::turnCount = 0;
    ++C::round;
    C::roundIncreaed = true;
    Bus().RunListener(MessageDefine::Msg_SetChange);
    return closed;
}

bool DuelSteps::SetsDecide() {
    using C = OneVsOneGameConfig;
    // Must run after PassTurn, with the closed set already counted in the won sets. At round 3 a
    // score of 2-0 decides and 1-1 plays on; at kShootOff 2-1 is enough; one past it the match is
    // over even at a lead of 0.
    const int lead = std::abs(C::Player1WonSet - C::Player2WonSet);
    return (C::round == 3 && lead >= 2) || (C::round == C::kShootOff && lead > 0) ||
           C::round == C::kShootOff + 1;
}

void DuelSteps::MoveToDistance(float d, const engine::Handle<engine::GameObject>& target1,
                               const engine::Handle<engine::GameObject>& target2,
                               const engine::Handle<engine::GameObject>& bar1,
                               const engine::Handle<engine::GameObject>& bar2) {
    for (const auto* target : {&target1, &target2}) {
        if (engine::GameObject* t = target->Get()) {
            engine::Transform& tr = t->GetTransform();
            const engine::Vector3 p = tr.LocalPosition();
            tr.SetLocalPosition({p.x, p.y, d});
        }
    }
    // The marker shows whole metres cut off, not rounded, while its position keeps the fraction:
    // for d = 18.9 it reads 18 and stands at z = 15.9.
    const int m = static_cast<int>(std::trunc(d));
    for (const auto* bar : {&bar1, &bar2}) {
        engine::GameObject* b = bar->Get();
        if (!b) continue;
        engine::Transform& tr = b->GetTransform();
        tr.SetLocalPosition({tr.LocalPosition().x, 0, d - kMarkerBack});
        if (DistanceBar* marker = b->GetComponent<DistanceBar>()) marker->SetMeter(m);
    }
}

// ---- The staging.

std::optional<std::string> DuelSteps::TargetPath(const std::string& name, const char* who) {
    // The size test comes first, so "Target_" alone is refused and the part handed to
    // ParseFrameType is never empty. "Target_Basic" passes "Basic" and gives
    // "prefab/Target/Target_Basic".
    const std::string_view prefix = kTargetPrefix;
    if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
        Target::ParseFrameType(std::string_view(name).substr(prefix.size())))
        return kTargetPathPrefix + name;
    engine::Log::Error(std::string(who) + ": the target \"" + name + "\" names no target model");
    return std::nullopt;
}

engine::Routine DuelSteps::LoadTarget(const char* who, std::string* name,
                                      std::shared_ptr<engine::Template>* out) {
    // `out` must be null on entry, since a filled one is taken below as a successful load. `who`,
    // `name` and `out` are raw pointers used again after the wait, so what they point to has to
    // outlive the routine.
    if (std::optional<std::string> path = TargetPath(*name, who))
        co_await ModeController::LoadTemplate(who, *path, out);
    if (*out) co_return;
    engine::Log::Error(std::string(who) + ": no target model for \"" + *name + "\"; \"" + kFallbackTarget +
                       "\" is used");
    *name = kFallbackTarget;
    co_await ModeController::LoadTemplate(who, std::string(kTargetPathPrefix) + kFallbackTarget, out);
}

engine::GameObject* DuelSteps::Place(const engine::Template& templ, engine::Transform& parent) {
    engine::GameObject* object = templ.Instantiate();
    if (object) object->GetTransform().SetParent(&parent, true);
    return object;
}

engine::GameObject* DuelSteps::MakeTarget(const engine::Template& templ, engine::Transform& parent, int side,
                                          float depth, const std::string& name, float infoDistance,
                                          float speed, const char* who) {
    engine::GameObject* object = Place(templ, parent);
    if (!object) return nullptr;
    engine::Transform& t = object->GetTransform();
    // Set after parenting, so x and depth are measured in the parent's space; only the height
    // comes from the asset.
    t.SetLocalPosition({side == 1 ? -kTargetSide : kTargetSide, t.LocalPosition().y, depth});
    Target* target = object->GetComponent<Target>();
    if (!target) {
        engine::Log::Error(std::string(who) + ": the target model \"" + name +
                           "\" carries no Target; left out");
        // Leaves before CurTarget1 or CurTarget2 is written, so a model without a Target never
        // becomes the side's current target.
        engine::Destroy(object);
        return nullptr;
    }
    target->PlayerIndex = SideIndex(side);
    TargetInfo info;
    const std::string_view prefix = kTargetPrefix;
    // "Target_Basic" gives the frame "Basic". The prefix itself is not checked here, only cut off
    // by length, so `name` should be one that LoadTarget has settled on.
    info.FrameType = name.size() > prefix.size() ? name.substr(prefix.size()) : std::string();
    // Separate from `depth`: this distance goes into the target's record and does not move the
    // object.
    info.TargetDistance = infoDistance;
    info.targetMoveSpeed = speed;
    target->CreateTargetInfo(info);
    (side == 1 ? OneVsOneGameConfig::CurTarget1 : OneVsOneGameConfig::CurTarget2) = target;
    return object;
}

engine::GameObject* DuelSteps::MakeMarker(const engine::Template& templ, engine::Transform& parent, int meter,
                                          engine::Vector3 shift, const char* who) {
    engine::GameObject* bar = templ.Instantiate();
    if (!bar) return nullptr;
    if (DistanceBar* marker = bar->GetComponent<DistanceBar>()) {
        marker->SetMeter(meter);
    } else {
        engine::Log::Error(std::string(who) + ": the distance marker carries no DistanceBar");
    }
    engine::Transform& t = bar->GetTransform();
    t.SetParent(&parent, true);
    // The shift is added in the parent's space on top of the asset's own placement. A marker
    // without a DistanceBar is still placed and returned.
    t.SetLocalPosition(t.LocalPosition() + shift);
    return bar;
}

// The order here is bow, arrow, sight, while ArmOpponent takes bow, sight, arrow; all are ints, so
// a swapped call still compiles.
engine::GameObject& DuelSteps::MakeHand(const engine::Template& templ, engine::Transform& parent, int side,
                                        int bow, int arrow, int sight, engine::Vector3 stand,
                                        engine::Handle<CombineHand>& skins, const char* who) {
    engine::GameObject* object = templ.Instantiate();
    Breath* breath = nullptr;
    CombineHand* combine = nullptr;
    // Without "bones" both pointers stay null, and the side's breath entry and `skins` are then
    // set to null as well, replacing what an earlier hand left there.
    if (engine::GameObject* bones = object->FindChild("bones")) {
        breath = bones->GetComponent<Breath>();
        combine = bones->GetComponent<CombineHand>();
    }
    if (breath) breath->PlayerIndex = SideIndex(side);
    if (combine) {
        // Categories are put straight into the resource paths: bow 3 gives "prefab/bow/gong_3".
        combine->ArrowSkin = kArrowPathPrefix + std::to_string(arrow);
        combine->BowSkin = "prefab/bow/gong_" + std::to_string(bow);
        combine->SightSkin = "prefab/miaozhun/maozhun_" + std::to_string(sight);
    } else {
        engine::Log::Error(std::string(who) + ": hand " + std::to_string(side) +
                           " has no child \"bones\" with a CombineHand; it shows no equipment");
    }
    (side == 1 ? OneVsOneGameConfig::HandBreath1 : OneVsOneGameConfig::HandBreath2) = breath;
    skins = combine;
    (side == 1 ? OneVsOneGameConfig::Hand1 : OneVsOneGameConfig::Hand2) = object;
    engine::Transform& t = object->GetTransform();
    t.SetParent(&parent, true);
    // The local pose is overwritten in full, so nothing of the asset's own placement remains and
    // `stand` is read in the parent's space.
    t.SetLocalRotation(engine::Quaternion::identity());
    t.SetLocalPosition(stand);
    t.SetLocalScale({1, 1, 1});
    return *object;
}

SingleHeroContrl* DuelSteps::ArmPlayer(engine::GameObject& hand) {
    // A controller already on the model is reused, so a repeated call only refreshes the equipment
    // instead of adding a second one.
    SingleHeroContrl* aim = hand.GetComponent<SingleHeroContrl>();
    if (!aim) aim = hand.AddComponent<SingleHeroContrl>();
    const UserData& user = UserData::GetInstance();
    aim->SetEquipInfo(user.GetEquipBowData(), user.GetEquipSightData(), user.GetEquipArrowData());
    return aim;
}

OneVsOneHeroContrl* DuelSteps::ArmOpponent(engine::GameObject& hand, int bow, int sight, int arrow,
                                           const char* who) {
    // Removed before the opponent's controller is added, so the hand does not carry both.
    if (SingleHeroContrl* player = hand.GetComponent<SingleHeroContrl>())
        engine::World::Instance().DestroyImmediate(player);
    const GameData& data = GameData::GetInstance();
    OneVsOneHeroContrl* archer = hand.AddComponent<OneVsOneHeroContrl>();
    archer->SetEquipInfo(LevelOne(data.BowLevelDic, bow, "bow", who),
                         LevelOne(data.SightLevelDic, sight, "sight", who),
                         LevelOne(data.ArrowLevelDic, arrow, "arrow", who));
    return archer;
}

void DuelSteps::MakeArrowNow(const std::string& path, engine::GameObject& parent,
                             std::vector<engine::Handle<engine::GameObject>>& arrows, const char* who) {
    auto templ = ResourcesManager::LoadTemplateSync(path);
    // On failure `arrows` is left as it was, with no empty entry for the turn.
    if (!templ) {
        engine::Log::Error(std::string(who) + ": no arrow at \"" + path +
                           "\"; the shooter has no next arrow");
        return;
    }
    ArmArrow(*templ->Instantiate(&parent), arrows);
}

void DuelSteps::ArmArrow(engine::GameObject& object,
                         std::vector<engine::Handle<engine::GameObject>>& arrows) {
    // The side is read from the current turn, so `turn` must already name the shooter, `arrows`
    // must be that side's list, and its hand and target must have been made.
    const bool mine = OneVsOneGameConfig::IsMyTurn();
    ArrowCotrl* arrow = object.AddComponent<ArrowCotrl>();
    arrow->HandBreath = mine ? OneVsOneGameConfig::HandBreath1 : OneVsOneGameConfig::HandBreath2;
    arrow->CurTarget = mine ? OneVsOneGameConfig::CurTarget1 : OneVsOneGameConfig::CurTarget2;
    arrow->PlayerIndex = SideIndex(mine ? 1 : 2);
    // Appended last, because TimeOut takes the back of the list as this turn's arrow.
    arrows.emplace_back(&object);
    object.GetTransform().SetPosition(kArrowParked);
}

void DuelSteps::Pan(engine::Transform* camera, engine::Vector3 ready1, engine::Vector3 ready2,
                    engine::TweenHandle& move, engine::TweenHandle& rotate, std::function<void()> onPanned) {
    if (!camera) {
        // Runs the callback even without a camera, since the caller continues from it.
        if (onPanned) onPanned();
        return;
    }
    const bool first = OneVsOneGameConfig::IsMyTurn();
    // Stops an earlier pan first, so two tweens never steer the same camera.
    move.Kill();
    rotate.Kill();
    move = engine::Tweens::Move(*camera, first ? ready1 : ready2, kPanSeconds).SetEase(engine::Ease::OutSine);
    // Only the rotation carries the callback; the move has the same length and easing, so both end
    // together and onPanned is called once.
    rotate = engine::Tweens::Rotate(*camera, first ? kReadyEuler1 : kReadyEuler2, kPanSeconds)
                 .SetEase(engine::Ease::OutSine)
                 .OnComplete(std::move(onPanned));
}

void DuelSteps::TakePose(engine::Transform* camera, engine::Vector3 ready1, engine::Vector3 ready2,
                         const engine::Handle<engine::GameObject>& hero1,
                         const engine::Handle<engine::GameObject>& hero2) {
    if (camera) {
        const bool first = OneVsOneGameConfig::IsMyTurn();
        // The same poses Pan ends at, so after a finished pan the camera does not jump; after an
        // interrupted one this puts it in place.
        camera->SetPosition(first ? ready1 : ready2);
        camera->SetEulerAngles(first ? kReadyEuler1 : kReadyEuler2);
    }
    // The bodies and hands are switched even when there is no camera.
    for (const auto* hero : {&hero1, &hero2})
        if (engine::GameObject* h = hero->Get()) h->SetActive(false);
    for (const auto* hand : {&OneVsOneGameConfig::Hand1, &OneVsOneGameConfig::Hand2})
        if (engine::GameObject* h = hand->Get()) h->SetActive(true);
}

void DuelSteps::ResetCamera(engine::Transform* camera, engine::Vector3 startPos) {
    if (!camera) return;
    // Pan starts from wherever the camera stands, so this must come before it for the opening view
    // to be its first frame.
    camera->SetPosition(startPos);
    camera->SetEulerAngles(kStartEuler);
}

}  // namespace game
