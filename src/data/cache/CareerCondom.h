#pragma once

#include "src/data/cache/CareerData.h"
#include "src/data/replies/SyncReply.h"

namespace game {

// The career replies ("career/info", "career/playerInfo", "career/reset"): the header and the CareerData.
using CareerCondom = SyncReply<CareerData>;

}  // namespace game
