/*
 * Maps three rewarded-video counters from a JSON object through a chained reader; a counter the
 * object lacks or holds as null stays 0.
 */
#pragma once

#include "src/data/store/JsonMapper.h"

namespace game {

// Rewarded-video load counters of the ad layer.
struct VideoRecord {
    int VideoNetworkRequestNum = 0;
    int VideoNetworkSuccessNum = 0;
    int VideoNetworkFailNum = 0;

    void Map(JsonMapper::Reader& r) {
        r.Field("VideoNetworkRequestNum", VideoNetworkRequestNum)
            .Field("VideoNetworkSuccessNum", VideoNetworkSuccessNum)
            .Field("VideoNetworkFailNum", VideoNetworkFailNum);
    }
};

}  // namespace game
