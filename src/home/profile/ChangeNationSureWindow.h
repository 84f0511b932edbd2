#pragma once

#include "src/home/profile/ResetSureWindow.h"

namespace game {

// The confirm dialog of a paid nation change (window ChangeNationSure): the career reset's dialog, priced
// with the player's current change cost. The opener sets `OnClickContinueButton` in the show callback; it
// runs only after a showing closed by "Continue". Layout parts as ResetSureWindow's. Main thread.
class ChangeNationSureWindow : public ResetSureWindow {
protected:
    void OnEnter() override;
};

}  // namespace game
