#pragma once

#include "src/data/store/JsonMapper.h"

namespace game {

// A box just won in a 1v1 match: its slot (1 to 4) and quality.
struct RewardBox {
    int box_position = 0;
    int box_quality = 0;

    void Map(JsonMapper::Reader& r) {
        r.Field("box_position", box_position).Field("box_quality", box_quality);
    }
};

}  // namespace game
