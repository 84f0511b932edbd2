#pragma once

#include "src/data/JsonMapper.h"

namespace game {

// One entry of a reward list: `item_id` 800 is coins, 900 cash, anything else an item id.
struct RewardData {
    int item_id = 0;
    int count = 0;

    void Map(JsonMapper::Reader& r) { r.Field("item_id", item_id).Field("count", count); }
};

}  // namespace game
