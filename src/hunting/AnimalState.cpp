/*
 * Gives the animal states their common tools for arguments, clips, facing and walking. A state
 * calls TakeArgs on entry to fill the row, the object and the clip player, and those that walk
 * call TakeAgent before MoveTo. The helpers look the handles up at each call and do nothing, or
 * return a neutral value, when the object behind one is gone.
 */
#include "src/hunting/AnimalState.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/NavAgent.h"

namespace game {

FSMArgs AnimalState::Args(const HuntingAnimalConfig& config, engine::GameObject& animal) {
    // The order is a contract with TakeArgs, which reads the row at 0 and the handle at 1 and
    // accepts only these exact types.
    return FSMArgs{config, engine::Handle<engine::GameObject>(&animal)};
}

bool AnimalState::Refuse(size_t count) {
    engine::Log::Error(std::string("AnimalState: ") + ToString(stateID) + " entered without its " +
                       std::to_string(count) + " arguments; the state does not run");
    isRun = false;
    return false;
}

bool AnimalState::TakeArgs(const FSMArgs& objs) {
    const auto* row = Arg<HuntingAnimalConfig>(objs, 0);
    const auto* animal = Arg<engine::Handle<engine::GameObject>>(objs, 1);
    if (!row || !animal || !animal->Get()) return Refuse(2);
    // A copy, so the state does not depend on the argument list after entry.
    config = *row;
    targetGo = *animal;
    animation = targetGo->GetComponentInChildren<engine::ClipPlayer>(true);
    return true;
}

float AnimalState::Between(const std::vector<double>& pair, float sign) {
    if (pair.size() < 2) return 0;
    // The sign can swap the order, hence the min and max: {3, 5} with sign -1 becomes -3 and -5
    // and draws between -5 and -3.
    const float a = static_cast<float>(pair[0]) * sign;
    const float b = static_cast<float>(pair[1]) * sign;
    return engine::Random::Range(std::min(a, b), std::max(a, b));
}

engine::Vector3 AnimalState::Position() const {
    engine::GameObject* animal = Animal();
    return animal ? animal->GetTransform().Position() : engine::Vector3::zero();
}

float AnimalState::DistanceTo(engine::Vector3 point) const {
    return engine::Vector3::Distance(Position(), point);
}

void AnimalState::Play(bool restart) {
    engine::ClipPlayer* player = animation.Get();
    if (!player || clip_.empty()) return;
    if (restart || !player->IsPlaying(clip_)) player->Play(clip_);
}

float AnimalState::ClipTime() const {
    engine::ClipPlayer* player = animation.Get();
    // Another clip's progress must not count, or a state that waits for its own clip, as
    // DeathState does at 0.95, could end too early.
    if (!player || player->CurrentClip() != clip_) return 0;
    return player->NormalizedTime();
}

void AnimalState::Face(engine::Vector3 point) {
    engine::GameObject* animal = Animal();
    if (!animal) return;
    engine::Transform& t = animal->GetTransform();
    const engine::Vector3 here = t.Position();
    // Dropping the height keeps the animal from tilting towards a higher or lower point. A point
    // straight above, below or at the animal leaves no direction, so the present heading stays.
    const engine::Vector3 flat{point.x - here.x, 0, point.z - here.z};
    if (flat.Magnitude() < 1e-5f) return;
    t.SetForward(flat);
}

engine::NavAgent* AnimalState::TakeAgent() {
    engine::GameObject* animal = Animal();
    navAgent = animal ? animal->GetComponentInChildren<engine::NavAgent>(true) : nullptr;
    if (!navAgent && animal)
        engine::Log::Error("AnimalState: animal \"" + animal->Name() + "\" has no NavAgent; it cannot move");
    return navAgent.Get();
}

void AnimalState::MoveTo(engine::Vector3 point, double speed) {
    if (engine::NavAgent* agent = navAgent.Get()) agent->SetSpeed(static_cast<float>(speed));
    MoveTo(point);
}

void AnimalState::MoveTo(engine::Vector3 point) {
    engine::NavAgent* agent = navAgent.Get();
    if (!agent) return;
    // StopAgent leaves the agent stopped, so it is released before it gets a new destination.
    agent->SetIsStopped(false);
    agent->SetDestination(point);
}

void AnimalState::StopAgent(bool onlyWhenEnabled) {
    engine::NavAgent* agent = navAgent.Get();
    if (!agent || (onlyWhenEnabled && !agent->Enabled())) return;
    agent->SetIsStopped(true);
}

}  // namespace game
