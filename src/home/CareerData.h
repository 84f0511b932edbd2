#pragma once

#include "src/data/JsonMapper.h"

namespace game {

// The player's career statistics as the profile fetch reports them. Its members join with the profile work;
// until then the cache only records that a reply arrived.
struct CareerData {
    void Map(JsonMapper::Reader&) {}
};

}  // namespace game
