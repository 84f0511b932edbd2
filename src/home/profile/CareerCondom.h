#pragma once

#include "src/home/profile/CareerData.h"
#include "src/net/SyncReply.h"

namespace game {

// The career replies ("career/info", "career/playerInfo", "career/reset"): the header and the CareerData.
using CareerCondom = SyncReply<CareerData>;

}  // namespace game
