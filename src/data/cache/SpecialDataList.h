#pragma once

#include <string>
#include <vector>

#include "src/data/store/JsonMapper.h"

namespace game {

// One store offer: a pack of one equipment item with coins and cash, sold as one store product.
struct SpecialData {
    int item_id = 0;  // equipment category id
    int coin = 0;
    int cash = 0;
    std::string original_price{};  // sent by the server, not read: the views compute the old price
    std::string price{};           // in the store's base currency, "4.99"
    std::string discount{};        // percent as an integer text; "0" for none
    int frame = 0;                 // the offer's picture: 4 festival, 0 general, any other the special one
    int reset_time = 0;            // seconds left, counted from the moment the list arrived
    std::string identifier{};      // store product id
    int limite = 0;  // the server's purchase limit; a shop panel hides after a purchase at 1 or less
    std::string purchase_id{};  // the server's offer id, sent back with the verification

    void Map(JsonMapper::Reader& r) {
        r.Field("item_id", item_id).Field("coin", coin).Field("cash", cash);
        r.Field("original_price", original_price).Field("price", price).Field("discount", discount);
        r.Field("frame", frame).Field("reset_time", reset_time).Field("identifier", identifier);
        r.Field("limite", limite).Field("purchase_id", purchase_id);
    }
};

struct SpecialDataList {
    std::vector<SpecialData> list;

    void Map(JsonMapper::Reader& r) { r.Records("list", list); }
};

}  // namespace game
