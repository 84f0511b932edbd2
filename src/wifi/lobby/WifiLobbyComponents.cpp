#include "src/wifi/lobby/WifiLobbyComponents.h"

#include "src/shell/WindowTemplate.h"
#include "src/wifi/lobby/HomeSearchWindow.h"

namespace game {

void RegisterWifiLobbyComponents() { RegisterWindow<HomeSearchWindow>("HomeSearchWindow"); }

}  // namespace game
