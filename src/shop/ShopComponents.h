#pragma once

namespace game {

// Makes the shop's components (balance labels, the selling sequence, the reward pop-up, the cash-short
// dialog) usable in object trees described as data. Called at start-up and by test set-up; idempotent.
void RegisterShopComponents();

}  // namespace game
