#pragma once

#include "src/data/store/JsonMapper.h"

namespace game {

// One cash pack's state in the cash shop.
struct CashShopData {
    int cash = 0;
    bool is_double = false;
    bool restore_status = false;

    void Map(JsonMapper::Reader& r) {
        r.Field("cash", cash).Field("is_double", is_double).Field("restore_status", restore_status);
    }
};

}  // namespace game
