#pragma once

#include <string>

#include "src/hunting/AnimalState.h"

namespace game {

// Dying: plays "death"; at 95 % of the clip or after 2 s, whichever comes first, hides the animal, sends
// "Msg_HuntingAnimalEscape" with its index (element 2, an int), on which the controller destroys it, and
// leaves the shooter's flag (element 3: 1 the player's blue one, else the AI's red one) where it fell,
// announced with "Msg_HuntingAnimalDeath". The table has no way out.
class DeathState : public AnimalState {
public:
    static constexpr const char* kFlagPathPrefix = "prefab/hunting/flag_";
    static constexpr float kMaxSeconds = 2;

    explicit DeathState(FSMSystem& owner);

    int index = -1;
    int playerIndex = 1;
    float time = 0;  // seconds since entering

    static std::string FlagPath(int playerIndex);

    void DoBeforeEntering(const FSMArgs& objs) override;
    void Act(engine::GameObject& target) override;
    void Reason(engine::GameObject& target) override;
};

}  // namespace game
