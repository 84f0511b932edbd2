#pragma once

#include <vector>

#include "src/data/cache/RewardData.h"
#include "src/data/store/JsonMapper.h"

namespace game {

// The seven-day login reward: whether today's reward can be taken, the days taken so far and the rewards.
struct DailyData {
    bool receive = false;
    int receive_days = 0;
    std::vector<RewardData> list;

    void Map(JsonMapper::Reader& r) {
        r.Field("receive", receive).Field("receive_days", receive_days).Records("list", list);
    }
};

}  // namespace game
