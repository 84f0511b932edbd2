#pragma once

#include "src/net/SyncReply.h"
#include "src/rewards/MysteryInfoNetData.h"

namespace game {

// The reply of "arcane/shop": the whole shop state.
using MysteryNetData = SyncReply<MysteryInfoNetData>;

}  // namespace game
