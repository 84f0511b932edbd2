#pragma once

#include "src/hunting/AnimalState.h"

namespace game {

// Fleeing: runs to an escape point (element 2, an engine::Vector3) at `frightenedSpeed` for at most the
// straight distance over that speed plus 5 s, then hides the animal and sends "Msg_HuntingAnimalEscape" with
// its index (element 3, an int), on which the controller removes it. No transition follows.
class EscapeState : public AnimalState {
public:
    explicit EscapeState(FSMSystem& owner);

    float waitTime = 0;  // seconds since entering
    float maxTime = 0;
    int index = -1;

    void DoBeforeEntering(const FSMArgs& objs) override;
    void DoBeforeLeaving() override;
    void Act(engine::GameObject& target) override;
    void Reason(engine::GameObject& target) override;
};

}  // namespace game
