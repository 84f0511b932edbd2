#pragma once

#include <vector>

#include "src/data/store/JsonMapper.h"

namespace game {

// One card of a granted reward: a category or level id, how many cards, and whether the player had none.
struct OpenBoxOneCard {
    int id = 0;
    int count = 0;
    bool first_get = false;

    void Map(JsonMapper::Reader& r) { r.Field("id", id).Field("count", count).Field("first_get", first_get); }
};

// A reward as the server grants it.
struct OpenBoxReward {
    int coin = 0;
    int cash = 0;
    std::vector<OpenBoxOneCard> cards;

    void Map(JsonMapper::Reader& r) { r.Field("coin", coin).Field("cash", cash).Records("cards", cards); }
};

}  // namespace game
