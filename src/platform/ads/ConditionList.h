#pragma once

#include <vector>

#include "src/data/store/JsonMapper.h"
#include "src/platform/ads/InterstitialCondition.h"

namespace game {

// The interstitial rules of every country, in server order: the `data` of the "screen/config" reply.
struct ConditionList {
    std::vector<InterstitialCondition> conditions;

    void Map(JsonMapper::Reader& r) { r.Records("conditions", conditions); }
};

}  // namespace game
