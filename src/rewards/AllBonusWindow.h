#pragma once

#include "src/shell/PopUpWindow.h"

namespace game {

// The daily-reward and bonus window (window AllBonus). `autoJump` (set in the set-up callback) marks a
// showing the home screen's pop-up chain opened by itself: closing it then goes on with the chain's last
// step (a hot offer, the random gift or an interstitial) for a logged-in player. Main thread.
class AllBonusWindow : public PopUpWindow {
public:
    bool autoJump = false;

protected:
    void OnClosed() override;
};

}  // namespace game
