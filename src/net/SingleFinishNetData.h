#pragma once

#include <cstdint>
#include <vector>

namespace game {

// The finished career level reported to the server: its stars, its id and the missions done (1, 2, 3).
struct SingleFinishNetData {
    int32_t passedStar = 0;
    int32_t passedLevel = 0;
    std::vector<int32_t> mission;
};

}  // namespace game
