/*
 * Carries the page choice through one showing: Awake ends the first login if the player is logged
 * in, OnEnter logs the page, and OnDidExit puts it back.
 */
#include "src/home/HomeWindow.h"

#include <string>

#include "engine/core/Log.h"
#include "src/home/LoginWindow.h"
#include "src/net/HttpNetWork.h"

namespace game {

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
    // Reached by a value without a case above, so the log line still gets a printable name.
    return "unknown";
}

void HomeWindow::Awake() {
    BaseWindow::Awake();
    if (HttpNetWork::isLogin) LoginWindow::firstLogin = false;
}

void HomeWindow::OnEnter() { engine::Log::Info(std::string("Home: enters on the page ") + ToString(page)); }

void HomeWindow::OnDidExit() {
    BaseWindow::OnDidExit();
    page = HomePageEnum::Match;
}

}  // namespace game
