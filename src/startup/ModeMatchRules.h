/*
 * Declares the overrides in three groups, for career, duel and hunt, without data members, so a
 * single instance can serve the whole run.
 */
#pragma once

#include "src/verararo/MatchRules.h"

namespace game {

// The shooting core's questions answered from the modes' match state: the career's SingleGameConfig, the
// duels' OneVsOneGameConfig, the hunt's HuntingGameConfig. Installed at start-up.
class ModeMatchRules : public MatchRules {
public:
    float LevelDistance() const override;
    float CareerWind() const override;
    int CareerWindDir() const override;
    int ColorTime() const override;
    // A reference to the career's own variable, as with the two below: assigning to it changes the
    // match.
    bool& HaveAim() override;
    int& CurBull() override;
    int& OneShootBull() override;
    bool IsSpLevel() const override;
    bool HaveInvisibleTarget() const override;
    Target* TargetForInvisible() const override;
    int TargetGrade(const TargetSurface& surface, engine::Vector3 hitPos) const override;
    // Returned by reference so that the caller can also replace the current target.
    engine::Handle<Target>& CurTarget() override;
    engine::Handle<ArrowCotrl>& CurArrow() override;
    std::vector<engine::Handle<TargetSurface>>& HitTargets() override;
    int NewCalResult(engine::Vector3 hitPos) const override;
    void OneShootResult(int bull) override;
    void CareerShoot() override;

    int Turn() const override;
    bool IsMyTurn() const override;
    engine::Handle<Target>& DuelTarget(int side) override;
    int& CurGrade() override;
    void SetCurrentGrade(const std::optional<OneShotData>& shot) override;
    // Empty optionals are possible here, so check before reading the shot.
    std::optional<OneShotData> SelfCurrentGrade() const override;
    std::optional<OneShotData> OppCurrentGradeLocal() const override;
    float DuelDistance() const override;
    float DuelWind() const override;
    int DuelWindDir() const override;
    bool ThirdSetClosed() const override;
    // Not a plain query, unlike ThirdSetClosed: it has the big score calculated and may change the
    // shoot-off flag. True means a shoot-off follows.
    bool CloseThirdSet() override;

    engine::Vector3 HuntingStand(int side) const override;
    float HuntingMaxDistance() const override;
};

}  // namespace game
