#pragma once

#include "src/data/JsonMapper.h"

namespace game {

// Progress of the free box or the master box. Its members join with the box work.
struct FreeBoxData {
    void Map(JsonMapper::Reader&) {}
};

}  // namespace game
