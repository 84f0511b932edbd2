#pragma once

#include <vector>

#include "src/data/store/JsonMapper.h"

namespace game {

// One video-coin tier: `range` holds the coin-balance bounds of the tier, of which only the last (the upper
// bound) is read; the spans are the coins of the video offers of the bonus panel, the career win window and
// the end of a match or hunt.
struct AdCoinConfig {
    std::vector<int> range;
    int reward_span = 0;
    int single_win_span = 0;
    int match_end_span = 0;

    void Map(JsonMapper::Reader& r) {
        r.Field("range", range).Field("reward_span", reward_span).Field("single_win_span", single_win_span);
        r.Field("match_end_span", match_end_span);
    }
};

}  // namespace game
