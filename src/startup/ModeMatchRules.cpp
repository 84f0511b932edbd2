/*
 * Answers the shooting core by forwarding to the configs of the career, duel and hunt modes. It
 * keeps no state, so each answer is the config's value at the moment of the call, and methods that
 * return a reference let the caller write straight into that config. CloseThirdSet is the
 * exception to plain forwarding: it decides whether a shoot-off follows and records that in the
 * duel state.
 */
#include "src/startup/ModeMatchRules.h"

#include "src/career/SingleGameConfig.h"
#include "src/duel/state/HuntingGameConfig.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/verararo/GameShare.h"

namespace game {

namespace {

// Reaches the per-instance career values such as Wind; the methods that name SingleGameConfig
// directly use its static members.
SingleGameConfig& Career() { return SingleGameConfig::GetInstance(); }
using Duel = OneVsOneGameConfig;

}  // namespace

float ModeMatchRules::LevelDistance() const { return SingleGameConfig::config.TargetDistance; }
float ModeMatchRules::CareerWind() const { return Career().Wind; }
int ModeMatchRules::CareerWindDir() const { return Career().WindDir; }
int ModeMatchRules::ColorTime() const { return Career().ColorTime; }
bool& ModeMatchRules::HaveAim() { return Career().HaveAim; }
int& ModeMatchRules::CurBull() { return Career().CurBull; }
int& ModeMatchRules::OneShootBull() { return Career().OneShootBull; }
bool ModeMatchRules::IsSpLevel() const { return SingleGameConfig::IsSpLevel(); }
bool ModeMatchRules::HaveInvisibleTarget() const { return SingleGameConfig::HaveInvisibleTarget(); }
Target* ModeMatchRules::TargetForInvisible() const { return SingleGameConfig::GetTargetForInvisible(); }
int ModeMatchRules::TargetGrade(const TargetSurface& surface, engine::Vector3 hitPos) const {
    return SingleGameConfig::GetTargetGradle(surface, hitPos);
}
engine::Handle<Target>& ModeMatchRules::CurTarget() { return SingleGameConfig::CurTarget; }
engine::Handle<ArrowCotrl>& ModeMatchRules::CurArrow() { return SingleGameConfig::curActrl; }
std::vector<engine::Handle<TargetSurface>>& ModeMatchRules::HitTargets() { return SingleGameConfig::hitTargetList; }
int ModeMatchRules::NewCalResult(engine::Vector3 hitPos) const { return Career().NewCalResult(hitPos); }
void ModeMatchRules::OneShootResult(int bull) { Career().OneShootResult(bull); }
void ModeMatchRules::CareerShoot() { Career().Shoot(); }

int ModeMatchRules::Turn() const { return Duel::turn; }
bool ModeMatchRules::IsMyTurn() const { return Duel::IsMyTurn(); }
// Side 1 is the first target; any other value gives the second, with no range check.
engine::Handle<Target>& ModeMatchRules::DuelTarget(int side) { return side == 1 ? Duel::CurTarget1 : Duel::CurTarget2; }
int& ModeMatchRules::CurGrade() { return Duel::CurGrade; }
void ModeMatchRules::SetCurrentGrade(const std::optional<OneShotData>& shot) { Duel::SetCurrentGrade(shot); }
std::optional<OneShotData> ModeMatchRules::SelfCurrentGrade() const { return Duel::GetSelfCurrentGrade(); }
std::optional<OneShotData> ModeMatchRules::OppCurrentGradeLocal() const { return Duel::GetOppCurrentGradeLocal(); }
float ModeMatchRules::DuelDistance() const { return Duel::GetTargetDistance(); }
float ModeMatchRules::DuelWind() const { return Duel::GetInstance().Wind; }
int ModeMatchRules::DuelWindDir() const { return Duel::GetInstance().WindDir; }
// Both must be 3: round 3 with turnCount 2 is still open.
bool ModeMatchRules::ThirdSetClosed() const { return Duel::round == 3 && Duel::turnCount == 3; }

bool ModeMatchRules::CloseThirdSet() {
    // Runs before the won sets are compared, so the comparison uses the counts as they stand after
    // it.
    Duel::CalcBigScore();
    // In mode 5 with three total rounds a tie does not lead to a shoot-off, so this test must come
    // before the comparison.
    if (GameShare::CurMode == 5 && Duel::GetTotalRoundsChallenge() == 3) {
        Duel::willShootOff = false;
        return false;
    }
    // Equal sets, such as 1 to 1, set the flag and return true; 2 to 1 returns false and leaves
    // the flag as it was.
    if (Duel::Player1WonSet == Duel::Player2WonSet) {
        Duel::willShootOff = true;
        return true;
    }
    return false;
}

engine::Vector3 ModeMatchRules::HuntingStand(int side) const {
    // As with DuelTarget, any side other than 1 means the second.
    return side == 1 ? HuntingGameConfig::readyPos1 : HuntingGameConfig::readyPos2;
}
float ModeMatchRules::HuntingMaxDistance() const { return HuntingGameConfig::GetMaxDistance(); }

}  // namespace game
