#pragma once

#include <vector>

#include "src/data/JsonMapper.h"

namespace game {

// One store special offer. Its other members join with the gifts work.
struct SpecialData {
    int item_id = 0;
    int frame = 0;  // the offer's picture: 4 Halloween, 0 general, any other the special one

    void Map(JsonMapper::Reader& r) { r.Field("item_id", item_id).Field("frame", frame); }
};

struct SpecialDataList {
    std::vector<SpecialData> list;

    void Map(JsonMapper::Reader& r) { r.Records("list", list); }
};

}  // namespace game
