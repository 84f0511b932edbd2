/*
 * Carries one reward row, with its id, amount and weight as whole numbers, and maps it from JSON
 * by key.
 */
#pragma once

#include "src/data/store/JsonMapper.h"

namespace game {

// One row of "config/luckyconfig".
struct LuckyConfig {
    int id = 0;
    int reward_id = 0;
    int reward_num = 0;
    int rewardWeight = 0;

    void Map(JsonMapper::Reader& r) {
        r.Field("id", id).Field("reward_id", reward_id).Field("reward_num", reward_num);
        r.Field("rewardWeight", rewardWeight);
    }
};

}  // namespace game
