#pragma once

#include "src/data/cache/RandomBoxData.h"
#include "src/data/cache/RewardData.h"
#include "src/data/replies/SyncReply.h"

namespace game {

// A seven-day claim's grant; the server decides the amount for either claim type. The lucky-box members
// ride along unread.
struct DailyRewardData {
    RewardData reward;
    bool day_active = false;
    RandomBoxData day_active_chest;

    void Map(JsonMapper::Reader& r) {
        r.Record("reward", reward).Field("day_active", day_active).Record("day_active_chest", day_active_chest);
    }
};

// The answer of "reward/day/receive".
using DailyRewardCondom = SyncReply<DailyRewardData>;

}  // namespace game
