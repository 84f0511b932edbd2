#pragma once

#include "src/hunting/AnimalState.h"

namespace game {

// Wandering: to the animal's position plus a random offset within the row's `randomDistance` (one sign for
// both axes, never to z below 4) at `normalSpeed`, for at most the straight distance over that speed plus
// 2 s, then standing again.
class WalkState : public AnimalState {
public:
    static constexpr float kMinZ = 4;  // the hunters stand near z -2.6

    explicit WalkState(FSMSystem& owner);

    float waitTime = 0;  // seconds since entering
    float maxTime = 0;

    void DoBeforeEntering(const FSMArgs& objs) override;
    void DoBeforeLeaving() override;
    void Act(engine::GameObject& target) override;
    void Reason(engine::GameObject& target) override;

private:
    engine::Vector3 RandomOffset() const;
};

}  // namespace game
