#pragma once

namespace game {

// The lobby's top bar (window Top). So far only the app-wide touch gate that the lobby's windows read:
// false while a paid or video spin of a wheel is under way, true again once it has ended; the login entry
// and every teardown of the login state set it true.
class LobbyWindow {
public:
    static bool canTouch;
};

}  // namespace game
