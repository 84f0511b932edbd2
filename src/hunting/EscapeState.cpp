/*
 * Runs a frightened animal to its escape point, then hides it and reports its index. Act decides
 * when the run is over, by arrival or by time, and sets end; Reason acts on that flag.
 */
#include "src/hunting/EscapeState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/NavAgent.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

namespace {

constexpr float kEscapeArrival = 1;
constexpr float kEscapeSpareSeconds = 5;

}  // namespace

EscapeState::EscapeState(FSMSystem& owner) : AnimalState(owner) { stateID = StateID::Escape; }

void EscapeState::DoBeforeEntering(const FSMArgs& objs) {
    end = false;
    if (!TakeArgs(objs, direction, index)) return;
    Face(direction);
    SelectClip("run");
    waitTime = 0;
    const float speed = static_cast<float>(config.frightenedSpeed);
    // A time limit in case the animal never arrives: 20 m at speed 4 gives 20 / 4 + 5 = 10
    // seconds. A speed of 0 or less skips the division and leaves the 5 spare seconds.
    maxTime = (speed > 0 ? DistanceTo(direction) / speed : 0) + kEscapeSpareSeconds;
    // TakeAgent fills navAgent, which MoveTo reads, so it has to come first.
    if (engine::NavAgent* agent = TakeAgent()) agent->SetEnabled(true);
    MoveTo(direction, config.frightenedSpeed);
    isRun = true;
}

void EscapeState::Act(engine::GameObject&) {
    waitTime += engine::Time::DeltaTime();
    Play();
    if (DistanceTo(direction) <= kEscapeArrival || waitTime >= maxTime) {
        end = true;
        StopAgent(true);
    }
}

void EscapeState::Reason(engine::GameObject& target) {
    if (!end) return;
    end = false;
    target.SetActive(false);
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_HuntingAnimalEscape, index);
}

void EscapeState::DoBeforeLeaving() {
    isRun = false;
    StopAgent(true);
}

}  // namespace game
