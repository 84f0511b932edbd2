/*
 * Keeps an animal standing for a random time: entering draws the time, Act counts it down, and
 * Reason starts the walk once it reaches zero.
 */
#include "src/hunting/IdleState.h"

#include "engine/core/Time.h"
#include "src/hunting/FSMSystem.h"

namespace game {

IdleState::IdleState(FSMSystem& owner) : AnimalState(owner) { stateID = StateID::Idle; }

void IdleState::DoBeforeEntering(const FSMArgs& objs) {
    // Without usable arguments `isRun` stays unset.
    if (!TakeArgs(objs)) return;
    idleTime = Between(config.standbyRange);
    SelectClip("idle");
    isRun = true;
}

void IdleState::Act(engine::GameObject&) {
    idleTime -= engine::Time::DeltaTime();
    Play();
}

void IdleState::Reason(engine::GameObject& target) {
    if (idleTime <= 0) fsm.PerformTransition(Transition::WalkTransition, Args(config, target));
}

}  // namespace game
