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
#include "src/data/tables/TargetData.h"

namespace game {

class CombineHand;
class OneVsOneHeroContrl;
class SingleHeroContrl;

// The stage of a two-archer duel (the online match, a recorded challenge, a Wi-Fi match), built behind the
// loading screen for its controller: the arena's scenery, both targets at the first set's distance, both
// distance markers, the two full-body archers of the opening pan, both first-person hands dressed (the
// player's equipment; the opponent's at level 1) and one arrow per turn. The mode says where the target and
// the opponent's equipment come from, and may place its archers its own way. Everything is
// parented to the owner's object and goes with it. A missing asset leaves its object out (logged) and the
// rest goes on. Owned by the controller, whose routines run the loads. Main thread only.
class DuelStaging {
public:
    static constexpr const char* kHeroPath = "prefab/hero/hero_1";
    // Where each distance marker stands from where its asset places it, besides its distance: 1.5 m to the
    // right of its target, so that the nearest set's marker stays on the screen while the player zooms in.
    inline static const engine::Vector3 kMarker1Shift{-5.5f, 0, 0};
    inline static const engine::Vector3 kMarker2Shift{8.5f, 0, 0};

    // The opponent's equipment categories.
    struct Kit {
        int bow = 0;
        int arrow = 0;
        int sight = 0;
    };

    engine::Vector3 StartPos;
    engine::Vector3 ReadyPos1;  // the player's pose: camera and hand
    engine::Vector3 ReadyPos2;  // the opponent's pose
    engine::Handle<engine::GameObject> Hero1;
    engine::Handle<engine::GameObject> Hero2;
    engine::Handle<CombineHand> combine1;
    engine::Handle<CombineHand> combine2;
    engine::Handle<SingleHeroContrl> contrl1;
    engine::Handle<OneVsOneHeroContrl> contrl2;
    engine::Handle<engine::GameObject> cj;
    std::vector<engine::Handle<engine::GameObject>> arrows1;  // oldest first; the last is this turn's
    std::vector<engine::Handle<engine::GameObject>> arrows2;
    engine::Handle<engine::GameObject> JianBa1;
    engine::Handle<engine::GameObject> JianBa2;
    engine::Handle<engine::GameObject> DisBar1;
    engine::Handle<engine::GameObject> DisBar2;

    explicit DuelStaging(engine::Component& owner) : owner_(owner) {}
    virtual ~DuelStaging() = default;
    DuelStaging(const DuelStaging&) = delete;
    DuelStaging& operator=(const DuelStaging&) = delete;

    void RecordCameraPos();
    void ResetCameraPos(engine::Transform* camera) const;

    // The asset chain, run by the owner after its first frame; ends with "Msg_SingleGameLoadOver".
    engine::Routine LoadAssets();
    // The arena scenery of entry `arenaId` for the player's flags, or scenery `sceneId` where the match names
    // one of its own.
    static std::string SceneModelPath(int arenaId, int sceneId);
    // The arena of the match: its scenery and its music.
    virtual int ArenaId() const;

    // "PLAY_IngameBGM" "BG" + MusicId(), looping, then the opening pan; `onPanned` opens the window.
    void StartGame(engine::Transform* camera, engine::Handle<engine::Object> owner,
                   std::function<void()> onPanned);
    // The window has entered: the camera at the shooter's pose, the bodies hidden, the hands shown.
    void Ruchang(engine::Transform* camera);
    // A fresh arrow for the side whose turn it is, loaded at once.
    void SetArrow();
    // Targets and markers to the current set's distance.
    void MoveToSetDistance();
    // Stops the camera pan; nothing of it runs afterwards.
    void KillPan();

    // Names the mode in log lines.
    virtual const char* Who() const = 0;

protected:
    // The moving target of the match; none (logged by the mode) leaves both targets out.
    virtual std::optional<TargetData> MatchTarget() const = 0;
    // The opponent's equipment; none leaves his hand and his arrows out.
    virtual std::optional<Kit> Opponent() const = 0;
    // Whether a missing arena scenery is replaced by the first arena's.
    virtual bool SceneryFallback() const { return false; }
    // The scenery the arena is dressed in.
    virtual int SceneryId() const { return ArenaId(); }
    // The arena whose music plays.
    virtual int MusicId() const { return ArenaId(); }
    // The target's name once its model is asked for: the match's own, or the basic one's when that names no
    // model.
    virtual void TargetNamed(const std::string& /*name*/) {}
    // The two full-body archers of the opening pan: by default both kHeroPath, 7 m either side.
    virtual engine::Routine LoadMan();

    engine::Routine Load(std::string path, std::shared_ptr<engine::Template>* out);
    engine::Transform& Parent();

private:
    engine::Routine LoadCJ();
    engine::Routine LoadTarget();
    engine::Routine LoadDistance();
    engine::Routine LoadHand();
    engine::Routine LoadArrow();
    // The arrow model of the side whose turn it is; none when the opponent has no equipment.
    std::optional<std::string> ArrowPath() const;
    std::vector<engine::Handle<engine::GameObject>>& TurnArrows();

    engine::Component& owner_;
    engine::TweenHandle moveTween_;
    engine::TweenHandle rotateTween_;
};

}  // namespace game
