#pragma once

#include <string>

#include "src/data/store/JsonMapper.h"

namespace game {

// One coin pack of the coin shop ("config/coinconfig"): `price` in cash, `real_num` coins granted.
struct CoinConfig {
    int id = 0;
    int price = 0;
    int real_num = 0;
    std::string desc;  // a highlight mark when not empty

    void Map(JsonMapper::Reader& r) {
        r.Field("id", id).Field("price", price).Field("real_num", real_num).Field("desc", desc);
    }
};

}  // namespace game
