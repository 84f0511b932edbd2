#pragma once

#include "src/data/player/LoginData.h"
#include "src/data/replies/DataReply.h"

namespace game {

// The login reply.
using LoginCondom = DataReply<LoginData>;

}  // namespace game
