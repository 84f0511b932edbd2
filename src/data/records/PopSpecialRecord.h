#pragma once

#include <string>

#include "src/data/store/JsonMapper.h"

namespace game {

// Automatic special-offer pop-ups shown on one day of the year (local time).
struct PopSpecialRecord {
    std::string user_id;  // not filled
    int day = 0;
    int count = 0;

    void Map(JsonMapper::Reader& r) { r.Field("user_id", user_id).Field("day", day).Field("count", count); }
};

}  // namespace game
