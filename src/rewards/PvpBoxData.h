#pragma once

#include "src/data/JsonMapper.h"

namespace game {

// One won-box slot. Its members join with the box work.
struct PvpBoxData {
    void Map(JsonMapper::Reader&) {}
};

}  // namespace game
