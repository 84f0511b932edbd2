#pragma once

#include <memory>
#include <vector>

#include "src/hunting/FSMState.h"

namespace game {

// A finite state machine over FSMState objects, which it owns. The first state added is current but not
// entered, so Update does nothing until the first transition. Transitions complete inside the call; a
// state's Reason that transitions returns into a machine already in the new state. Refusals write one line
// to the error log and change nothing. Main thread only.
class FSMSystem {
public:
    StateID CurrentStateID() const { return currentStateID; }
    FSMState* CurrentState() const { return currentState; }

    void AddState(std::unique_ptr<FSMState> s);
    // Deleting the current state leaves the machine without one until states are added again.
    void DeleteState(StateID id);
    void PerformTransition(Transition trans, const FSMArgs& objs);
    // The current state's Act and then its Reason, while it runs; Reason is skipped when Act left it.
    void Update(engine::GameObject& target);
    // The first registered state with that ID; null when none.
    FSMState* GetState(StateID stateId) const;

    const std::vector<std::unique_ptr<FSMState>>& States() const { return states; }

private:
    std::vector<std::unique_ptr<FSMState>> states;
    StateID currentStateID = StateID::NullStateID;
    FSMState* currentState = nullptr;
};

}  // namespace game
