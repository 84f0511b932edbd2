#pragma once

#include <vector>

#include "src/data/JsonMapper.h"
#include "src/platform/AdCoinConfig.h"

namespace game {

// The video-coin tiers, in server order.
struct AdCoinConfigList {
    std::vector<AdCoinConfig> config;

    void Map(JsonMapper::Reader& r) { r.Records("config", config); }
};

}  // namespace game
