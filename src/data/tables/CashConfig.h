#pragma once

#include <string>

#include "src/data/store/JsonMapper.h"

namespace game {

// One cash pack of the cash shop ("config/cashconfig"); the two ids are store product ids.
struct CashConfig {
    int id = 0;
    double price = 0;
    int real_num = 0;  // cash granted
    std::string android_id;
    std::string ios_id;
    std::string hot;  // the "hot" mark when not empty
    std::string product_name;
    std::string product_desc;

    void Map(JsonMapper::Reader& r) {
        r.Field("id", id).Field("price", price).Field("real_num", real_num).Field("android_id", android_id);
        r.Field("ios_id", ios_id).Field("hot", hot).Field("product_name", product_name);
        r.Field("product_desc", product_desc);
    }
};

}  // namespace game
