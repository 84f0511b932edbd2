#pragma once

#include <string>

#include "src/data/JsonMapper.h"

namespace game {

// A national or global ranking: whether it is open to the player, and the seconds (decimal text) until its
// period ends. The ranked rows join with the rankings work.
struct RankData {
    bool unlock_status = false;
    std::string reset_time;

    void Map(JsonMapper::Reader& r) {
        r.Field("unlock_status", unlock_status).Field("reset_time", reset_time);
    }
};

}  // namespace game
