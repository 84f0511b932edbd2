#pragma once

#include <string>

#include "src/data/store/JsonMapper.h"

namespace game {

// One event of the store purchase flow (an entry of an order journal); every field is text.
struct OderRecord {
    std::string user_id;
    std::string channel;     // AppChannel name, such as "GooglePlay"
    std::string identifier;  // store product id
    std::string local_oder;  // local order id of the purchase flow
    std::string time;        // UTC time of the event
    std::string item_id;     // shop item id, decimal

    void Map(JsonMapper::Reader& r) {
        r.Field("user_id", user_id).Field("channel", channel).Field("identifier", identifier);
        r.Field("local_oder", local_oder).Field("time", time).Field("item_id", item_id);
    }
};

}  // namespace game
