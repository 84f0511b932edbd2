#pragma once

#include <cstdint>

#include "src/data/cache/LuckyWheelData.h"
#include "src/data/cache/RandomBoxData.h"
#include "src/data/cache/RewardData.h"
#include "src/data/player/ServerBalances.h"
#include "src/data/replies/SyncReply.h"

namespace game {

// The result of one "spin" of either wheel: the winning cell `index` (0 to 9), the prize the server granted
// and both balances after it. `cost_cash` is what a super spin cost; the daily-active fields ride along and
// the wheels do not read them.
struct LuckyWheelResultData {
    int cost_cash = 0;
    ServerBalances balances;
    int index = 0;
    RewardData reward;
    bool day_active = false;
    RandomBoxData day_active_chest;

    void Map(JsonMapper::Reader& r) {
        r.Field("cost_cash", cost_cash);
        balances.Map(r);
        r.Field("index", index).Record("reward", reward);
        r.Field("day_active", day_active).Record("day_active_chest", day_active_chest);
    }
};

// The answers of "spin/info" and "spin".
using LuckyWheelCondom = SyncReply<LuckyWheelData>;
using LuckyWheelResultDataCondom = SyncReply<LuckyWheelResultData>;

}  // namespace game
