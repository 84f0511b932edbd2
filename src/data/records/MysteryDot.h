#pragma once

#include <cstdint>
#include <vector>

#include "src/data/store/JsonMapper.h"

namespace game {

// The mystery shop's mark state: last daily reset (Unix seconds), whether the cards were refreshed, and the
// career-bonus ids already claimed.
struct MysteryDot {
    int64_t cardTime = 0;
    bool isCardRefresh = false;
    std::vector<int> rewardIds;

    void Map(JsonMapper::Reader& r) {
        r.Field("cardTime", cardTime).Field("isCardRefresh", isCardRefresh).Field("rewardIds", rewardIds);
    }
};

}  // namespace game
