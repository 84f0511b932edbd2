#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/EngineFwd.h"

namespace game {

class FSMSystem;

// The states an animal's machine knows; NullStateID means none and is refused as a real argument.
enum class StateID : int32_t { NullStateID = 0, Idle = 1, Walk = 2, Escape = 3, Hit = 4, Death = 5 };
// The transitions between them; NullTransition means none and is refused as a real argument.
enum class Transition : int32_t {
    NullTransition = 0,
    IdleTransition = 1,
    WalkTransition = 2,
    EscapeTransition = 3,
    HitTransition = 4,
    DeathTransition = 5,
};

// The member's name ("Walk", "HitTransition"), as the machine's error lines show it.
const char* ToString(StateID id);
const char* ToString(Transition trans);

// What a transition hands the state it enters: two or four elements, read by each state as it documents.
using FSMArgs = std::vector<std::any>;

// One state of an FSMSystem, with its own table of allowed transitions. Refusals write one line to the
// error log and change nothing. Main thread only.
class FSMState {
public:
    explicit FSMState(FSMSystem& owner) : fsm(owner) {}
    virtual ~FSMState() = default;
    FSMState(const FSMState&) = delete;
    FSMState& operator=(const FSMState&) = delete;

    StateID ID() const { return stateID; }
    void AddTransition(Transition trans, StateID id);
    void DeleteTransition(Transition trans);
    // NullStateID when the table has no entry for `trans`.
    StateID GetOutputState(Transition trans) const;

    virtual void DoBeforeEntering(const FSMArgs& /*objs*/) {}
    virtual void DoBeforeLeaving() {}
    // The per-frame work, run by the machine only while `isRun` is set; `target` is the animal's object.
    virtual void Act(engine::GameObject& target) = 0;
    virtual void Reason(engine::GameObject& target) = 0;

    bool isRun = false;  // set while entered; the machine runs Act and Reason only then

protected:
    FSMSystem& fsm;
    std::map<Transition, StateID> map;
    StateID stateID = StateID::NullStateID;
};

}  // namespace game
