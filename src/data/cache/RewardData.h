#pragma once

#include "src/data/store/JsonMapper.h"

namespace game {

// One entry of a reward list: `item_id` 800 is coins, 900 cash, anything else an item id whose first three
// digits are the equipment category; `count` is the amount or the number of cards.
struct RewardData {
    static constexpr int kCoin = 800;
    static constexpr int kCash = 900;

    int item_id = 0;
    int count = 0;

    RewardData() = default;
    RewardData(int itemId, int amount) : item_id(itemId), count(amount) {}

    void Map(JsonMapper::Reader& r) { r.Field("item_id", item_id).Field("count", count); }
};

}  // namespace game
