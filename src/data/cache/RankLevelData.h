#pragma once

#include <string>
#include <vector>

#include "src/data/cache/RankCellData.h"
#include "src/data/store/JsonMapper.h"

namespace game {

// The player's place in a weekly ladder group: level 0 is the first and -1 the locked ladder; `reset_time`
// is decimal text, seconds until the week ends.
struct LadderInfo {
    int ladder_level = 0;
    std::string reset_time;
    std::string user_id;
    int ladder_status = 1;   // outcome of the finished week: 0 relegated, 1 stays, any other value promoted
    int rank_current = 0;    // the player's place, counted from 1
    int rank_reward_id = 0;  // the reward to claim with "ladder/receive"

    bool Promoted() const { return ladder_status != 0 && ladder_status != 1; }
    bool Relegated() const { return ladder_status == 0; }

    void Map(JsonMapper::Reader& r) {
        r.Field("ladder_level", ladder_level).Field("reset_time", reset_time).Field("user_id", user_id);
        r.Field("ladder_status", ladder_status).Field("rank_current", rank_current);
        r.Field("rank_reward_id", rank_reward_id);
    }
};

// A ladder group list ("realtime" this week, "checkout" last week with its outcome): the whole group in place
// order, so the player's own row is `rank[rank_current - 1]`.
struct RankLevelData {
    LadderInfo ladder_info;
    std::vector<RankCellData> rank;

    void Map(JsonMapper::Reader& r) { r.Record("ladder_info", ladder_info).Records("rank", rank); }
};

}  // namespace game
