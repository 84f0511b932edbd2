#pragma once

#include <string>

#include "src/data/JsonMapper.h"

namespace game {

// One won-box slot; other members join with the box work.
struct PvpBoxData {
    int coolDown = 0;      // seconds from the card stamp until the box is unlocked
    std::string start_at;  // when its unlocking started; empty: not unlocking

    void Map(JsonMapper::Reader& r) { r.Field("coolDown", coolDown).Field("start_at", start_at); }
};

}  // namespace game
