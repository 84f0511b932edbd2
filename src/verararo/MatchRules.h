#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "src/data/records/OneShotData.h"

namespace game {

class ArrowCotrl;
class Target;
class TargetSurface;

// What the shooting core asks of the match being played: the career level's targets, aim aid and scoring,
// the duel's turn and shots, the hunting stand points. The modes keep this state (SingleGameConfig,
// OneVsOneGameConfig, HuntingGameConfig); start-up installs the object that answers from it, so the core
// never names a mode. Main thread.
class MatchRules {
public:
    virtual ~MatchRules() = default;

    // The installed rules; start-up installs them before any match can start (none is a programming fault).
    static MatchRules& Get();
    static void Install(MatchRules* rules);  // not owned; kept for the run

    // The career level.
    virtual float LevelDistance() const = 0;  // from the shooter to the level's target
    virtual float CareerWind() const = 0;
    virtual int CareerWindDir() const = 0;
    virtual int ColorTime() const = 0;
    virtual bool& HaveAim() = 0;  // the bought aim aid is loaded for the next shot
    virtual int& CurBull() = 0;
    virtual int& OneShootBull() = 0;
    virtual bool IsSpLevel() const = 0;
    virtual bool HaveInvisibleTarget() const = 0;
    virtual Target* TargetForInvisible() const = 0;
    virtual int TargetGrade(const TargetSurface& surface, engine::Vector3 hitPos) const = 0;
    virtual engine::Handle<Target>& CurTarget() = 0;
    virtual engine::Handle<ArrowCotrl>& CurArrow() = 0;
    virtual std::vector<engine::Handle<TargetSurface>>& HitTargets() = 0;
    virtual int NewCalResult(engine::Vector3 hitPos) const = 0;
    virtual void OneShootResult(int bull) = 0;
    virtual void CareerShoot() = 0;  // the shot is taken: one arrow less

    // The duel.
    virtual int Turn() const = 0;
    virtual bool IsMyTurn() const = 0;
    virtual engine::Handle<Target>& DuelTarget(int side) = 0;  // 1 the local player's lane, 2 the other's
    virtual int& CurGrade() = 0;
    virtual void SetCurrentGrade(const std::optional<OneShotData>& shot) = 0;
    virtual std::optional<OneShotData> SelfCurrentGrade() const = 0;
    virtual std::optional<OneShotData> OppCurrentGradeLocal() const = 0;
    virtual float DuelDistance() const = 0;
    virtual float DuelWind() const = 0;
    virtual int DuelWindDir() const = 0;
    virtual bool ThirdSetClosed() const = 0;  // the third set's last shot is the one in flight
    // Counts the set points after the third set; true when they are level and a shoot-off follows (a
    // challenge over three sets ends there).
    virtual bool CloseThirdSet() = 0;

    // The hunt.
    virtual engine::Vector3 HuntingStand(int side) const = 0;  // 1 the player's, 2 the computer hunter's
    virtual float HuntingMaxDistance() const = 0;
};

}  // namespace game
