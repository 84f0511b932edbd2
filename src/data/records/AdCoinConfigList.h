#pragma once

#include <vector>

#include "src/data/records/AdCoinConfig.h"
#include "src/data/store/JsonMapper.h"

namespace game {

// The video-coin tiers, in server order.
struct AdCoinConfigList {
    std::vector<AdCoinConfig> config;

    void Map(JsonMapper::Reader& r) { r.Records("config", config); }
};

}  // namespace game
