#include "src/wifi/lobby/HomeSearchWindow.h"

#include "src/verararo/GameShare.h"

namespace game {

void HomeSearchWindow::Awake() {
    HomeStandInWindow::Awake();
    GameShare::CurMode = kWifiMode;
}

}  // namespace game
