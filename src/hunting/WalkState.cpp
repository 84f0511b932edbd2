/*
 * Walks an animal to a random nearby point and then returns it to idle. Entering picks the target
 * and a time limit, Act sets `end` on arrival or timeout, and Reason turns that flag into the
 * transition.
 */
#include "src/hunting/WalkState.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "src/hunting/FSMSystem.h"

namespace game {

namespace {

constexpr float kWalkArrival = 0.5f;
constexpr float kWalkSpareSeconds = 2;

}  // namespace

WalkState::WalkState(FSMSystem& owner) : AnimalState(owner) { stateID = StateID::Walk; }

engine::Vector3 WalkState::RandomOffset() const {
    const float sign = engine::Random::Range(0, 10) > 4 ? -1.0f : 1.0f;
    const float x = Between(config.randomDistance, sign);
    const float z = Between(config.randomDistance, sign);
    return {x, 0, z};
}

void WalkState::DoBeforeEntering(const FSMArgs& objs) {
    end = false;
    if (!TakeArgs(objs)) return;
    direction = Position() + RandomOffset();
    if (direction.z <= kMinZ) {
        engine::Log::Info("超过边界！！！！");
        // A target too close to the hunters goes either onto the border or mirrored beyond it: z
        // -3 becomes 4 or 7.
        direction.z = engine::Random::Range(0, 2) == 1 ? kMinZ : std::fabs(direction.z) + kMinZ;
    }
    Face(direction);
    SelectClip("walk");
    TakeAgent();
    MoveTo(direction, config.normalSpeed);
    // The limit starts from the straight distance: 6 units at speed 2 allow 3 + 2 = 5 s, so a
    // blocked path cannot hold the animal in this state.
    waitTime = 0;
    const float distance = DistanceTo(direction);
    const float speed = static_cast<float>(config.normalSpeed);
    // A row without a speed never arrives; its walk ends after the spare time alone.
    maxTime = (speed > 0 ? distance / speed : 0) + kWalkSpareSeconds;
    isRun = true;
}

void WalkState::Act(engine::GameObject&) {
    waitTime += engine::Time::DeltaTime();
    Play();
    if (DistanceTo(direction) <= kWalkArrival || waitTime >= maxTime) {
        end = true;
        StopAgent();
    }
}

void WalkState::Reason(engine::GameObject& target) {
    if (!end) return;
    // Cleared before the transition so that one walk asks for idle only once.
    end = false;
    fsm.PerformTransition(Transition::IdleTransition, Args(config, target));
}

void WalkState::DoBeforeLeaving() {
    isRun = false;
    StopAgent();
}

}  // namespace game
