#pragma once

#include <vector>

#include "src/data/cache/MysteryInfoNetData.h"
#include "src/data/player/ServerBalances.h"
#include "src/data/store/JsonMapper.h"

namespace game {

// The answer data of "arcane/refreshCard": the new card row and both balances after paying for it.
struct MysteryCardRefreshData {
    std::vector<MysteryCardItem> cardsList;
    ServerBalances balances;

    void Map(JsonMapper::Reader& r) {
        r.Records("cardsList", cardsList);
        balances.Map(r);
    }
};

// The answer data of "arcane/buyCard" and "arcane/receiveBonus": what was granted (`item_id` 800 coins,
// 900 cash, else an equipment item) and both balances after the operation.
struct MysteryGetRewardItem {
    ServerBalances balances;
    int item_id = 0;
    int count = 0;
    bool first_get = false;

    void Map(JsonMapper::Reader& r) {
        balances.Map(r);
        r.Field("item_id", item_id);
        r.Field("count", count).Field("first_get", first_get);
    }
};

}  // namespace game
