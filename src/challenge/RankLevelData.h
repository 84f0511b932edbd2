#pragma once

#include <string>

#include "src/data/JsonMapper.h"

namespace game {

// The player's place in the weekly ladder: level 0 is the first; `reset_time` is decimal text, seconds until
// the season ends.
struct LadderInfo {
    int ladder_level = 0;
    std::string reset_time;

    void Map(JsonMapper::Reader& r) { r.Field("ladder_level", ladder_level).Field("reset_time", reset_time); }
};

// A ladder ranking ("realtime" or "checkout"). The ranked rows join with the rankings work.
struct RankLevelData {
    LadderInfo ladder_info;

    void Map(JsonMapper::Reader& r) { r.Record("ladder_info", ladder_info); }
};

}  // namespace game
