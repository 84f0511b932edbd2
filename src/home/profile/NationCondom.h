#pragma once

#include <cstdint>

#include "src/data/JsonMapper.h"
#include "src/home/profile/CountryData.h"
#include "src/net/SyncReply.h"

namespace game {

// The nation change's result ("country/replace"): the balances after the change and the player's nation
// record with the free changes left and the next price.
struct NationData {
    int64_t coin = 0;
    int64_t cash = 0;
    CountryData country;

    void Map(JsonMapper::Reader& r) { r.Field("coin", coin).Field("cash", cash).Record("country", country); }
};

using NationCondom = SyncReply<NationData>;

}  // namespace game
