#pragma once

#include <cstdint>
#include <vector>

#include "src/data/player/ServerBalances.h"
#include "src/data/replies/SyncReply.h"

namespace game {

// One card of a box of a batch: coins that come with it are shown as a coin card of their own before it.
struct BatchBoxOneCard {
    int id = 0;     // equipment category id
    int count = 0;
    int coin = 0;   // from 1 up: a coin card of this count just before this card
    bool first_get = false;

    void Map(JsonMapper::Reader& r) {
        r.Field("id", id).Field("count", count).Field("coin", coin).Field("first_get", first_get);
    }
};

// The cards of one box, in order.
struct BatchBoxReward {
    std::vector<BatchBoxOneCard> reward;

    void Map(JsonMapper::Reader& r) { r.Records("reward", reward); }
};

// The boxes of a batch purchase in opening order, with the balances after it (the boxes' coins included).
struct BatchBoxList {
    std::vector<BatchBoxReward> list;
    ServerBalances balances;

    void Map(JsonMapper::Reader& r) {
        r.Records("list", list);
        balances.Map(r);
    }
};

// The answer of a batch purchase.
using BatchBoxWrapper = SyncReply<BatchBoxList>;

}  // namespace game
