#pragma once

#include <cstdint>
#include <vector>

#include "src/data/JsonMapper.h"

namespace game {

// One themed box on offer. Its other members join with the festival-box work.
struct HalloweenBoxData {
    int frame = 0;     // 1 the festival card, any other value the general card
    int64_t diff = 0;  // seconds left; the card shows while above 0

    void Map(JsonMapper::Reader& r) { r.Field("frame", frame).Field("diff", diff); }
};

// The themed boxes on offer.
struct HalloweenBoxList {
    std::vector<HalloweenBoxData> list;

    void Map(JsonMapper::Reader& r) { r.Records("list", list); }
};

}  // namespace game
