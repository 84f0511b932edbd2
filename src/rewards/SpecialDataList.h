#pragma once

#include <vector>

#include "src/data/JsonMapper.h"

namespace game {

// One store special offer. Its other members join with the gifts work.
struct SpecialData {
    int item_id = 0;

    void Map(JsonMapper::Reader& r) { r.Field("item_id", item_id); }
};

struct SpecialDataList {
    std::vector<SpecialData> list;

    void Map(JsonMapper::Reader& r) { r.Records("list", list); }
};

}  // namespace game
