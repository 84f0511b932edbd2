#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/data/cache/RankCellData.h"
#include "src/data/store/JsonMapper.h"

namespace game {

// A national or global weekly ranking: whether it is open to the player, the seconds (decimal text) until
// its week ends, this week's and last week's lists and the player's place and coins in each, and the seven
// reward amounts of the rule page.
// Which ranking lists the server keeps locked, as its last ranking replies said; the ranking window reads them.
struct RankLocks {
    static inline bool national = false;
    static inline bool global = false;
};

struct RankData {
    static constexpr size_t kRewardCount = 7;

    bool unlock_status = false;
    std::string reset_time;
    std::string current_rank;  // "-" when the player has no place this week
    std::string last_rank;
    int64_t gold = 0;
    int64_t last_gold = 0;
    std::vector<RankCellData> week;
    std::vector<RankCellData> last_week;
    std::vector<int> reward;

    void Map(JsonMapper::Reader& r) {
        r.Field("unlock_status", unlock_status).Field("reset_time", reset_time);
        r.Field("current_rank", current_rank).Field("last_rank", last_rank);
        r.Field("gold", gold).Field("last_gold", last_gold);
        r.Records("week", week).Records("last_week", last_week).Field("reward", reward);
    }
};

}  // namespace game
