#pragma once

#include <string>

#include "src/data/store/JsonMapper.h"

namespace game {

// One store purchase awaiting server verification (an entry of "/purchase_" + user id + ".txt").
struct PurchaseRecord {
    std::string user_id;
    int channel = 0;         // AppChannel
    std::string identifier;  // store product id
    std::string signature;
    std::string oder;  // store order id
    std::string json;  // store receipt
    int item_id = 0;
    std::string purchase_id;
    int cashNum = 0;
    int coinNum = 0;
    std::string local_oder;

    bool operator==(const PurchaseRecord&) const = default;

    void Map(JsonMapper::Reader& r) {
        r.Field("user_id", user_id).Field("channel", channel).Field("identifier", identifier);
        r.Field("signature", signature).Field("oder", oder).Field("json", json).Field("item_id", item_id);
        r.Field("purchase_id", purchase_id).Field("cashNum", cashNum).Field("coinNum", coinNum);
        r.Field("local_oder", local_oder);
    }
};

}  // namespace game
