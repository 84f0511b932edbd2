#pragma once

#include "src/data/JsonMapper.h"

namespace game {

// Progress of the free box or the master box; other members join with the box work.
struct FreeBoxData {
    int count = 0;       // boxes ready to open
    int reset_time = 0;  // seconds from the card stamp until the next box is ready

    void Map(JsonMapper::Reader& r) { r.Field("count", count).Field("reset_time", reset_time); }
};

}  // namespace game
