#include "src/wifi/lobby/HomeSearchWindow.h"

#include "src/shell/GameSingletons.h"
#include "src/verararo/GameShare.h"

namespace game {

bool HomeSearchWindow::AutoCreateRoom = false;

namespace {
[[maybe_unused]] const bool registered = [] {
    GameSingletons::OnReset([] { HomeSearchWindow::AutoCreateRoom = false; });
    return true;
}();
}  // namespace

void HomeSearchWindow::Awake() {
    HomeStandInWindow::Awake();
    GameShare::CurMode = kWifiMode;
}

}  // namespace game
