#pragma once

#include <string>

namespace game {

// The bridge to the phone's native layer. Grows with the platform work; for now only what windows call.
class SDKManager {
public:
    // The window on screen, by its name. The native layer of this build keeps no screen analytics, so the
    // report goes nowhere.
    static void SetScreen(const std::string& screenName);
};

}  // namespace game
