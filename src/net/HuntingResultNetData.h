#pragma once

#include <cstdint>
#include <vector>

namespace game {

// The shots of one hunting match: one score and one distance (metres) per arrow that struck something (score
// 0 when no animal was hit), and the number of arrows shot.
struct HuntingResultNetData {
    std::vector<int32_t> scoreList;
    std::vector<float> distanceList;
    int32_t shootIndex = 0;
};

}  // namespace game
