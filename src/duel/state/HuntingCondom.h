#pragma once

#include "src/data/replies/DataReply.h"
#include "src/duel/state/HuntingEnterData.h"

namespace game {

// The reply of "hunting/match", read with the plain mapping.
using HuntingCondom = DataReply<HuntingEnterData>;

}  // namespace game
