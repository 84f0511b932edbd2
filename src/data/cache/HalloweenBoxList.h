#pragma once

#include <cstdint>
#include <vector>

#include "src/data/store/JsonMapper.h"

namespace game {

// One themed box on offer, sold singly or five at a time for cash.
struct HalloweenBoxData {
    int frame = 0;     // 1 the festival card, any other value the general card
    int64_t diff = 0;  // seconds left from the list's arrival; the card shows while above 0
    int gold = 0;      // coins that come with one box
    int cost_cash = 0;
    int cost_cash_5 = 0;  // price of five
    int total = 0;        // card counts as the server sends them
    int legend = 0;
    int red = 0;
    int id = 0;               // the key of the purchases
    int discount = 0;         // percent on the badge; 0 none
    int last_open_count = 0;  // boxes still to buy until the guaranteed epic card, 1 to 10

    void Map(JsonMapper::Reader& r) {
        r.Field("frame", frame).Field("diff", diff).Field("gold", gold).Field("cost_cash", cost_cash);
        r.Field("cost_cash_5", cost_cash_5).Field("total", total).Field("legend", legend).Field("red", red);
        r.Field("id", id).Field("discount", discount).Field("last_open_count", last_open_count);
    }
};

// The themed boxes on offer.
struct HalloweenBoxList {
    std::vector<HalloweenBoxData> list;

    void Map(JsonMapper::Reader& r) { r.Records("list", list); }
};

}  // namespace game
