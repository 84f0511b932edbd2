#pragma once

#include <string>

#include "src/data/store/JsonMapper.h"

namespace game {

// The one-item store offer the server attaches to the reply of a lost online match.
struct LoseGiftData {
    bool popup = false;  // the server asks for the offer to be shown
    int item_id = 0;
    std::string original_price;  // carried, not read
    std::string price;
    std::string discount;    // percent
    int frame = 0;           // background picture, from 1
    std::string identifier;  // store product id

    void Map(JsonMapper::Reader& r) {
        r.Field("popup", popup).Field("item_id", item_id).Field("original_price", original_price);
        r.Field("price", price).Field("discount", discount).Field("frame", frame);
        r.Field("identifier", identifier);
    }
};

}  // namespace game
