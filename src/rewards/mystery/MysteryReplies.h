#pragma once

#include <vector>

#include "src/data/JsonMapper.h"
#include "src/rewards/MysteryInfoNetData.h"

namespace game {

// The answer data of "arcane/refreshCard": the new card row and both balances after paying for it.
struct MysteryCardRefreshData {
    std::vector<MysteryCardItem> cardsList;
    int64_t current_cash = 0;
    int64_t current_coin = 0;

    void Map(JsonMapper::Reader& r) {
        r.Records("cardsList", cardsList).Field("current_cash", current_cash).Field("current_coin", current_coin);
    }
};

// The answer data of "arcane/buyCard" and "arcane/receiveBonus": what was granted (`item_id` 800 coins,
// 900 cash, else an equipment item) and both balances after the operation.
struct MysteryGetRewardItem {
    int64_t current_cash = 0;
    int64_t current_coin = 0;
    int item_id = 0;
    int count = 0;
    bool first_get = false;

    void Map(JsonMapper::Reader& r) {
        r.Field("current_cash", current_cash).Field("current_coin", current_coin).Field("item_id", item_id);
        r.Field("count", count).Field("first_get", first_get);
    }
};

}  // namespace game
