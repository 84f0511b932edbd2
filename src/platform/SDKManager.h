#pragma once

#include <string>

namespace game {

// The bridge to the phone's native layer. Grows with the platform work; for now what windows and the server
// client call. Main thread.
class SDKManager {
public:
    // The window on screen, by its name. The native layer of this build keeps no screen analytics, so the
    // report goes nowhere.
    static void SetScreen(const std::string& screenName);

    // The game server's base address, ending in "/", from the native layer.
    static std::string GetIp();
    // The time-zone text of the last address lookup, or "null" before one.
    static std::string GetTimeZoneOffset();
};

}  // namespace game
