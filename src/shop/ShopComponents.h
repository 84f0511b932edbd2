#pragma once

namespace game {

// Makes the shop's windows usable in object trees described as data. Idempotent.
void RegisterShopComponents();

}  // namespace game
