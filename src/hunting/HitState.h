#pragma once

#include "src/hunting/AnimalState.h"

namespace game {

// Charging: runs at `frightenedSpeed` to the stand point of the hunter it is angry at (element 2, an
// engine::Vector3; that hunter's index, element 3, an int), plays "atk" once within `dis` of it, at half of
// the clip sets the hunter's attack cool-down to `recoveryTime` and sends "Msg_HuntingAnimalATK" with his
// index (at most once a charge), at 0.95 of it runs back to where it began and stands again there.
class HitState : public AnimalState {
public:
    static constexpr float kReachHunter = 4;
    static constexpr float kReachHome = 1;

    explicit HitState(FSMSystem& owner);

    engine::Vector3 oldPos;  // where the charge began
    int playerIndex = 1;
    bool arrive = false;      // attacking at the hunter
    bool playHitAni = false;  // the attack has begun: the trip is the return
    bool needCheck = true;
    bool haveAtk = false;
    float dis = kReachHunter;  // arrival radius of the current trip

    void DoBeforeEntering(const FSMArgs& objs) override;
    void DoBeforeLeaving() override;
    void Act(engine::GameObject& target) override;
    void Reason(engine::GameObject& target) override;
    // Breaks the charge off and sends the animal back at once (an attack on its hunter has landed).
    void Break();

private:
    void Return();
};

}  // namespace game
