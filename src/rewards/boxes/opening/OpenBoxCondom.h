#pragma once

#include "src/data/player/ServerBalances.h"
#include "src/data/replies/SyncReply.h"
#include "src/rewards/boxes/opening/OpenBoxReward.h"

namespace game {

// The result of a box opening.
struct OpenBoxData {
    OpenBoxReward reward;
    int reset_time = 0;    // seconds until the next free or master box; only after opening one of them
    ServerBalances balances;  // its cash: the balance after an opening paid with cash, which takes it from here

    void Map(JsonMapper::Reader& r) {
        r.Record("reward", reward).Field("reset_time", reset_time);
        balances.Map(r);
    }
};

// The answer of every box opening.
using OpenBoxCondom = SyncReply<OpenBoxData>;

}  // namespace game
