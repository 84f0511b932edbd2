#pragma once

#include "src/home/HomePageEnum.h"
#include "src/shell/BaseWindow.h"

namespace game {

// The home screen (window Home), so far only the page it opens on. Openers set `page` in the show callback,
// which runs before the enter step; each showing ends back on Match, so a cached instance reused by a
// later opener that sets nothing does not open on an old choice. Made while the player is logged in, it
// ends the app's first login: later login windows no longer log in silently. Main thread.
class HomeWindow : public BaseWindow {
public:
    HomePageEnum page = HomePageEnum::Match;

    void Awake() override;

protected:
    void OnEnter() override;
    void OnDidExit() override;
};

}  // namespace game
