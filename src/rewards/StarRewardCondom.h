#pragma once

#include "src/data/cache/StarInfoData.h"
#include "src/data/replies/SyncReply.h"
#include "src/rewards/boxes/opening/OpenBoxReward.h"

namespace game {

// The grant of one career star box: the star state after it and the reward (absent: nothing).
struct StarRewardData {
    StarInfoData info;
    OpenBoxReward reward;

    void Map(JsonMapper::Reader& r) { r.Record("info", info).Record("reward", reward); }
};

// The answer of "star/receive".
using StarRewardCondom = SyncReply<StarRewardData>;

}  // namespace game
