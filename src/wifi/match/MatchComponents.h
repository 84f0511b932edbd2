#pragma once

namespace game {

// Makes the Wi-Fi match components (and the Wi-Fi player widget) usable in object trees described as data. Idempotent.
void RegisterWifiMatchComponents();

}  // namespace game
