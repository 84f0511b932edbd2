#pragma once

#include "src/data/JsonMapper.h"

namespace game {

// The festival boxes on offer. The box rows join with the festival-box work.
struct HalloweenBoxList {
    void Map(JsonMapper::Reader&) {}
};

}  // namespace game
