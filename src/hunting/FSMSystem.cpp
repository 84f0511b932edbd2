/*
 * Owns an animal's states and moves between them. AddState fills the list, PerformTransition asks
 * the current state's table for a target, and Update runs the state that is current. That state is
 * held twice, as a pointer and as an ID, and the two have to be changed together.
 */
#include "src/hunting/FSMSystem.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

void FSMSystem::AddState(std::unique_ptr<FSMState> s) {
    if (!s) {
        engine::Log::Error("FSM ERROR: Null reference is not allowed");
        return;
    }
    if (states.empty()) {
        currentState = s.get();
        currentStateID = s->ID();
        states.push_back(std::move(s));
        return;
    }
    if (GetState(s->ID())) {
        engine::Log::Error(std::string("FSM ERROR: Impossible to add state ") + ToString(s->ID()) +
                           " because state has already been added");
        return;
    }
    states.push_back(std::move(s));
}

void FSMSystem::DeleteState(StateID id) {
    if (id == StateID::NullStateID) {
        engine::Log::Error("FSM ERROR: NullStateID is not allowed for a real state");
        return;
    }
    for (auto it = states.begin(); it != states.end(); ++it) {
        if ((*it)->ID() != id) continue;
        // Both are cleared before the erase destroys the object, or currentState would dangle.
        if (it->get() == currentState) {
            currentState = nullptr;
            currentStateID = StateID::NullStateID;
        }
        states.erase(it);
        return;
    }
    engine::Log::Error(std::string("FSM ERROR: Impossible to delete state ") + ToString(id) +
                       ". It was not on the list of states");
}

void FSMSystem::PerformTransition(Transition trans, const FSMArgs& objs) {
    if (trans == Transition::NullTransition) {
        engine::Log::Error("FSM ERROR: NullTransition is not allowed for a real transition");
        return;
    }
    const StateID id = currentState ? currentState->GetOutputState(trans) : StateID::NullStateID;
    if (id == StateID::NullStateID) {
        engine::Log::Error(std::string("FSM ERROR: State ") + ToString(currentStateID) +
                           " does not have a target state  for transition " + ToString(trans));
        return;
    }
    FSMState* next = GetState(id);
    if (!next) {
        // A table naming a state that was never added (or was deleted): nothing changes.
        engine::Log::Error(std::string("FSM ERROR: State ") + ToString(id) + " is not on the list of states");
        return;
    }
    // The checks are done by now, so a refused transition leaves the old state running. While
    // DoBeforeLeaving runs, the ID already names the new state but CurrentState() still returns
    // the old one. The pointer moves before DoBeforeEntering, so a transition made from there
    // starts out from the new state.
    currentStateID = id;
    currentState->DoBeforeLeaving();
    currentState = next;
    next->DoBeforeEntering(objs);
}

void FSMSystem::Update(engine::GameObject& target) {
    FSMState* state = currentState;
    if (!state || !state->isRun) return;
    state->Act(target);
    // Act may have changed the state, and the old state's Reason must not then decide for the new
    // one.
    if (state == currentState && state->isRun) state->Reason(target);
}

FSMState* FSMSystem::GetState(StateID stateId) const {
    for (const auto& s : states)
        if (s->ID() == stateId) return s.get();
    return nullptr;
}

}  // namespace game
