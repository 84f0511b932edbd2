#pragma once

namespace game {

// Makes the Wi-Fi match components usable in object trees described as data. Idempotent.
void RegisterWifiMatchComponents();

}  // namespace game
