#pragma once

#include "src/hunting/AnimalState.h"

namespace game {

// Standing: the "idle" clip for a random time within the row's `standbyRange`, then a walk.
class IdleState : public AnimalState {
public:
    explicit IdleState(FSMSystem& owner);

    float idleTime = 0;  // seconds left

    void DoBeforeEntering(const FSMArgs& objs) override;
    void DoBeforeLeaving() override { isRun = false; }
    void Act(engine::GameObject& target) override;
    void Reason(engine::GameObject& target) override;
};

}  // namespace game
