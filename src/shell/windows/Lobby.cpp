/*
 * Passes requests for the lobby on to roads that are installed elsewhere, so callers need no link
 * to the lobby itself. Each request first checks its road with Installed, which logs an error when
 * the road is empty; the request is then dropped. The marks go back to their defaults on a reset.
 */
#include "src/shell/windows/Lobby.h"

#include <utility>

#include "engine/core/Log.h"
#include "src/shell/scenes/GameSingletons.h"

namespace game {

namespace {

// Initialised at start-up for its side effect, registering the reset. The roads are not among the
// things reset, so they stay installed.
[[maybe_unused]] const bool kReset = [] {
    GameSingletons::OnReset([] {
        Lobby::shopSection = ShopPageEnum::Normal;
        Lobby::willGoto = HomePageEnum::Match;
        Lobby::canTouch = true;
        Lobby::showAward = Lobby::requestHot = Lobby::requestMysteryInfo = Lobby::requestRankInfo = false;
        Lobby::lastIndex = 0;
    });
    return true;
}();

bool Installed(bool road, const char* what) {
    if (!road) engine::Log::Error(std::string("Lobby: no road installed to ") + what);
    return road;
}

}  // namespace

void Lobby::ReturnTo(UIWindowName view, std::function<void()> alsoThen) {
    if (Installed(static_cast<bool>(returnRoad), "return to the lobby")) returnRoad(view, std::move(alsoThen));
}

void Lobby::Open(UIWindowName view, std::function<void()> alsoThen) {
    if (Installed(static_cast<bool>(openRoad), "open the lobby")) openRoad(view, std::move(alsoThen));
}

void Lobby::ShowWithTop(HomePageEnum page) {
    if (Installed(static_cast<bool>(showRoad), "show the home window")) showRoad(page);
}

bool Lobby::SetPage(BaseWindow* window, HomePageEnum page) {
    // The && keeps an empty std::function from being called, which would throw.
    return Installed(static_cast<bool>(pageRoad), "set the home window's page") && pageRoad(window, page);
}

const char* ToString(HomePageEnum page) {
    switch (page) {
        case HomePageEnum::Inbox:
            return "Inbox";
        case HomePageEnum::Equip:
            return "Equip";
        case HomePageEnum::Match:
            return "Match";
        case HomePageEnum::Shop:
            return "Shop";
        case HomePageEnum::Rank:
            return "Rank";
    }
    return "unknown";
}

}  // namespace game
