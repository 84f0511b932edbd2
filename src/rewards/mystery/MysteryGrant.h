#pragma once

#include "src/rewards/mystery/MysteryReplies.h"

namespace game {

// Applies and shows what a discount card purchase or a career bonus claim granted: coins or cash fly into
// their counter from the AddCurrency pop-up (the balance stored without moving the counter), equipment
// cards show in GetItem and are added with the new-item mark. `balances`: a purchase, whose reply's
// balances are the player's now; a claim costs nothing and keeps them. Main thread.
void MysteryGrant(const MysteryGetRewardItem& got, bool balances);

}  // namespace game
