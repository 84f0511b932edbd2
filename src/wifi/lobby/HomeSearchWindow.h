#pragma once

#include "src/home/lobby/HomeStandInWindow.h"

namespace game {

// The Wi-Fi lobby (window HomeSearch). Its creation makes the Wi-Fi duel the current mode (4). Opened after
// the top bar and the home screen have closed; its close button "btnClose" leads back to both on Match.
// Main thread.
class HomeSearchWindow : public HomeStandInWindow {
public:
    static constexpr int kWifiMode = 4;
    // The creator's phone left a match early: the lobby creates a new room by itself when it next opens
    // and clears the flag.
    static bool AutoCreateRoom;

    HomeSearchWindow() : HomeStandInWindow("btnClose", 0.2f, 0.2f) {}

    void Awake() override;
};

}  // namespace game
