#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

class CombineHand;
class FollowTarget;
class OneVsOneHeroContrl;
class SingleHeroContrl;

// The steps of the two-archer duel that every duel controller (online, recorded challenge) runs the same
// way over the duel state OneVsOneGameConfig: the turn cycle's wind, arming, shot clock, time-out, camera
// return and turn passing, and the staging's hands, targets, markers and arrows. Side 1 is the player,
// side 2 the opponent; `turn` and the indexes given to targets, hands and arrows are the room's player
// indexes in a Wi-Fi match (the local player may be 2 there) and the sides otherwise. Missing objects (null pointers, dead handles) are skipped. Main thread only.
class DuelSteps {
public:
    static constexpr float kBlinkSeconds = 5;  // the last seconds of the player's own shot clock
    static constexpr float kMarkerBack = 3;    // a marker stands this far in front of its target
    static constexpr float kPanSeconds = 1.5f;
    static constexpr const char* kScenePathPrefix = "prefab/cj/scene-";
    static constexpr const char* kOldScenePath = "prefab/cj/scene-1-old";
    static constexpr const char* kTargetPathPrefix = "prefab/Target/";
    static constexpr const char* kTargetPrefix = "Target_";
    static constexpr const char* kFallbackTarget = "Target_Basic";
    static constexpr const char* kBarPath = "prefab/Target/DistanceBar";
    static constexpr const char* kHandPath = "prefab/hero/bones";
    static constexpr const char* kArrowPathPrefix = "prefab/arrow/arrow_";
    inline static const engine::Vector3 kStartEuler{9.88f, -4, 0};
    inline static const engine::Vector3 kReadyEuler1{0, 0, 0};
    inline static const engine::Vector3 kReadyEuler2{0, 6, 0};
    inline static const engine::Vector3 kArrowParked{0, -5, 0};  // below the ground until the hand mounts it

    // ---- The turn.

    // The set's wind from its signed speed `s` (strength |s|, direction 1 above 0), then "Msg_ShowWindAnim".
    static void SetWind(float s);
    // The shooter of `turn` armed and the other disarmed, the hit state cleared, the clock full and running
    // (`startCount`, `playClock`), then "Msg_StartCount".
    static void Arm(SingleHeroContrl* player, OneVsOneHeroContrl* opp, bool& startCount, bool& playClock);
    // One frame of the shot clock on unscaled time: at 5 s left in the player's own turn "Msg_ScreenBlink"
    // true once; below 0 the clock stops and refills, `timeOut` runs, then "Msg_StopCount" and
    // "Msg_DisableAim".
    static void StepClock(bool& startCount, bool& playClock, const std::function<void()>& timeOut);
    // Side `side` let its clock run out: both archers disarmed, its hand idle, the arrow made for the turn
    // (the last of `arrows`) destroyed, a time-out stored as its shot unless `storeShot` is off (the shot is
    // another's word, as the Wi-Fi host's), and the camera moved to its target.
    static void TimeOut(int side, SingleHeroContrl* player, OneVsOneHeroContrl* opp,
                        std::vector<engine::Handle<engine::GameObject>>& arrows, FollowTarget* camera,
                        bool storeShot = true);
    // At "Msg_Ready": the shot camera stops looking and stands at the next shooter's pose, both hands reset.
    static void ReturnToPose(FollowTarget* camera, SingleHeroContrl* player, OneVsOneHeroContrl* opp);
    // The turn passes to the other side; a full set (4 shots, the shoot-off 2) closes: the round moves on
    // and `roundIncreaed` is set ("Msg_SetChange" after sets 1 to 3). Returns the closed set, else 0.
    static int PassTurn();
    // Whether the set points decide the match once a set has closed (`round` names the one that would come
    // next): a lead of two after the second set, any lead after the third, and the shoot-off always.
    static bool SetsDecide();
    // Targets to depth `d` (x and y kept), markers to (x, 0, d - 3) showing whole metres.
    static void MoveToDistance(float d, const engine::Handle<engine::GameObject>& target1,
                               const engine::Handle<engine::GameObject>& target2,
                               const engine::Handle<engine::GameObject>& bar1,
                               const engine::Handle<engine::GameObject>& bar2);

    // ---- The staging.

    // The target model path of a target name from a match reply or another player's record: only
    // "Target_" and a frame kind Target::ParseFrameType knows, since the name becomes a resource path;
    // nothing, logged by `who`, for any other text.
    static std::optional<std::string> TargetPath(const std::string& name, const char* who);
    // Loads the target model named `*name`; a name TargetPath refuses or a model that does not load falls
    // back to "Target_Basic" (logged), which `*name` then holds. `out` stays null when neither loads.
    static engine::Routine LoadTarget(const char* who, std::string* name,
                                      std::shared_ptr<engine::Template>* out);
    // An instance of `templ` parented to `parent` with its world position kept.
    static engine::GameObject* Place(const engine::Template& templ, engine::Transform& parent);
    // A target of side `side` at (-7 or 7, its own height, `depth`) whose Target becomes CurTarget1 or 2 with
    // the frame of `name` ("Target_" + kind), the distance `infoDistance` and the move speed `speed`. Null,
    // logged, when the model carries no Target.
    static engine::GameObject* MakeTarget(const engine::Template& templ, engine::Transform& parent, int side,
                                          float depth, const std::string& name, float infoDistance,
                                          float speed, const char* who);
    // A distance marker showing `meter`, parented, moved by `shift` from where the asset placed it.
    static engine::GameObject* MakeMarker(const engine::Template& templ, engine::Transform& parent, int meter,
                                          engine::Vector3 shift, const char* who);
    // A first-person hand of `side` dressed with the skins of `bow`, `arrow` and `sight`, at `stand` with no
    // rotation and scale 1; fills Hand1/2, HandBreath1/2 and `skins`.
    static engine::GameObject& MakeHand(const engine::Template& templ, engine::Transform& parent, int side,
                                        int bow, int arrow, int sight, engine::Vector3 stand,
                                        engine::Handle<CombineHand>& skins, const char* who);
    // The player's archer on hand 1 with the equipped bow, sight and arrow.
    static SingleHeroContrl* ArmPlayer(engine::GameObject& hand);
    // The opponent's archer on hand 2 with level 1 of the bow, sight and arrow categories (category x 100 +
    // 1; a bare record, logged, when the table lacks it); the model's own aim controller is removed, as the
    // opponent's hand takes no input.
    static OneVsOneHeroContrl* ArmOpponent(engine::GameObject& hand, int bow, int sight, int arrow,
                                           const char* who);
    // The arrow of the side of `turn`, aimed at its target, added to `arrows`, parked out of sight.
    static void ArmArrow(engine::GameObject& object, std::vector<engine::Handle<engine::GameObject>>& arrows);
    // An arrow from `path` loaded at once, made under `parent` and armed; none, logged, when it does not
    // load.
    static void MakeArrowNow(const std::string& path, engine::GameObject& parent,
                             std::vector<engine::Handle<engine::GameObject>>& arrows, const char* who);
    // The camera at `StartPos` with the opening rotation.
    static void ResetCamera(engine::Transform* camera, engine::Vector3 startPos);
    // The opening pan: the camera to the first shooter's pose (`ready1` for side 1, `ready2` for side 2)
    // and its rotation in 1.5 s, out-sine; `onPanned` runs when the turn ends (never after a Kill of either
    // tween). Without a camera `onPanned` runs at once.
    static void Pan(engine::Transform* camera, engine::Vector3 ready1, engine::Vector3 ready2,
                    engine::TweenHandle& move, engine::TweenHandle& rotate, std::function<void()> onPanned);
    // The shooting pose once the match window has entered: the camera at the shooter's pose, the full-body
    // archers hidden, both hands shown.
    static void TakePose(engine::Transform* camera, engine::Vector3 ready1, engine::Vector3 ready2,
                         const engine::Handle<engine::GameObject>& hero1,
                         const engine::Handle<engine::GameObject>& hero2);
};

}  // namespace game
