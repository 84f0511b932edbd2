/*
 * Ties the lobby's classes to the text names used in layouts: the window goes through
 * RegisterWindow, its room cell and room panel through the component registry.
 */
#include "src/wifi/lobby/WifiLobbyComponents.h"

#include "engine/core/Prefab.h"
#include "src/shell/windows/WindowTemplate.h"
#include "src/wifi/lobby/HomeSearchWindow.h"
#include "src/wifi/lobby/RoomCell.h"
#include "src/wifi/lobby/RoomPanel.h"

namespace game {

void RegisterWifiLobbyComponents() {
    RegisterWindow<HomeSearchWindow>("HomeSearchWindow");
    engine::ComponentRegistry::Register<RoomCell>("RoomCell");
    engine::ComponentRegistry::Register<RoomPanel>("RoomPanel");
}

}  // namespace game
