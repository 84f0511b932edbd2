#pragma once

namespace game {

// What a Wi-Fi match leaves for the Wi-Fi lobby window (`HomeSearch`) to act on when it next opens. Main
// thread.
struct HomeSearchSeam {
    // The creator's phone left a match early: the lobby creates a new room by itself and clears the flag.
    static bool AutoCreateRoom;
};

}  // namespace game
