/*
 * Keeps one state's table from transition to target state, which FSMSystem::PerformTransition
 * reads through GetOutputState to learn where to go. Entries are checked as they are added, so a
 * lookup needs no checks of its own. The ToString pair turns both enums into words for the error
 * lines here and in FSMSystem.
 */
#include "src/hunting/FSMState.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

const char* ToString(StateID id) {
    switch (id) {
        case StateID::NullStateID:
            return "NullStateID";
        case StateID::Idle:
            return "Idle";
        case StateID::Walk:
            return "Walk";
        case StateID::Escape:
            return "Escape";
        case StateID::Hit:
            return "Hit";
        case StateID::Death:
            return "Death";
    }
    // Reached by a value outside the enumerators, such as one cast from an integer.
    return "UnknownStateID";
}

const char* ToString(Transition trans) {
    switch (trans) {
        case Transition::NullTransition:
            return "NullTransition";
        case Transition::IdleTransition:
            return "IdleTransition";
        case Transition::WalkTransition:
            return "WalkTransition";
        case Transition::EscapeTransition:
            return "EscapeTransition";
        case Transition::HitTransition:
            return "HitTransition";
        case Transition::DeathTransition:
            return "DeathTransition";
    }
    return "UnknownTransition";
}

void FSMState::AddTransition(Transition trans, StateID id) {
    if (trans == Transition::NullTransition) {
        engine::Log::Error("FSMState ERROR: NullTransition is not allowed for a real transition");
        return;
    }
    if (id == StateID::NullStateID) {
        engine::Log::Error("FSMState ERROR: NullStateID is not allowed for a real ID");
        return;
    }
    // The first target given for a transition stands; to change it, delete the entry and add it
    // again.
    if (map.count(trans)) {
        engine::Log::Error(std::string("FSMState ERROR: State ") + ToString(stateID) +
                           " already has transition " + ToString(trans) +
                           "Impossible to assign to another state");
        return;
    }
    map.emplace(trans, id);
}

void FSMState::DeleteTransition(Transition trans) {
    if (trans == Transition::NullTransition) {
        engine::Log::Error("FSMState ERROR: NullTransition is not allowed");
        return;
    }
    // erase returns how many entries went, so 0 means the transition was not in the table.
    if (map.erase(trans) == 0) {
        engine::Log::Error(std::string("FSMState ERROR: Transition ") + ToString(trans) + " passed to " +
                           ToString(stateID) + " was not on the state's transition list");
    }
}

StateID FSMState::GetOutputState(Transition trans) const {
    // Since AddTransition refuses NullStateID as a target, that answer means a missing entry and
    // not a stored one.
    auto it = map.find(trans);
    return it == map.end() ? StateID::NullStateID : it->second;
}

}  // namespace game
