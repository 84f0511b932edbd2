#pragma once

#include <string>

#include "src/data/store/JsonMapper.h"

namespace game {

// The daily-active chest of the random gift (also carried, unread, in the login reply).
struct RandomBoxData {
    int cost = 0;
    std::string coin;
    std::string total;
    std::string item_id;

    void Map(JsonMapper::Reader& r) {
        r.Field("cost", cost).Field("coin", coin).Field("total", total).Field("item_id", item_id);
    }
};

}  // namespace game
