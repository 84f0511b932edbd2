#pragma once

namespace game {

// The Wi-Fi lobby's window and parts, by their layout names.
void RegisterWifiLobbyComponents();

}  // namespace game
