#pragma once

#include <string>

namespace game {

// The front through which the game reports analytics: the attribution service (events named by tokens from
// the attribution settings, "config/attribution") and the app-analytics service, whose events are dropped
// until it has reported itself ready. Grows with the analytics work. Main thread.
class Statistics {
public:
    // Starts the attribution SDK (not on the KESTA channel), then hands it its push token.
    static void StartAdjust();
    // Sends the attribution event with that token, except on the OPPO and KESTA channels and on the desktop.
    static void Adjust_Event(const std::string& token);
    // The token of an event role ("appStart", ...) from the attribution settings; empty when unknown.
    static std::string EventToken(const std::string& role);
    // Asks the app-analytics SDK to check its dependencies; events go out once it answers available.
    static void IsSupportFirebase();
    static void Firebase_Event(const std::string& id);
    static bool isSupportFirebase();

    static void ResetForTests();
};

}  // namespace game
