#pragma once

#include "src/home/lobby/HomeStandInWindow.h"

namespace game {

// The asymmetric arenas chooser (window Asymmetry), opened by the home panel after closing the top bar and
// the home screen; its back button "btnBack" leads back to both on Match. The arena pages join it with the
// asymmetric-match work. Main thread.
class AsymmetryWindow : public HomeStandInWindow {
public:
    AsymmetryWindow() : HomeStandInWindow("btnBack", 0.3f, 0.5f) {}
};

}  // namespace game
