#pragma once

#include <cstdint>

#include "src/data/player/CountryData.h"
#include "src/data/player/ServerBalances.h"
#include "src/data/replies/SyncReply.h"
#include "src/data/store/JsonMapper.h"

namespace game {

// The nation change's result ("country/replace"): the balances after the change and the player's nation
// record with the free changes left and the next price.
struct NationData {
    ServerBalances balances;  // sent as "coin" and "cash"
    CountryData country;

    void Map(JsonMapper::Reader& r) {
        balances.Map(r, "coin", "cash");
        r.Record("country", country);
    }
};

using NationCondom = SyncReply<NationData>;

}  // namespace game
