#pragma once

#include <vector>

#include "src/data/cache/RewardData.h"
#include "src/data/replies/SyncReply.h"

namespace game {

// The rewards a redeemed CD key granted, in the order they are credited and shown.
struct CDKeyData {
    std::vector<RewardData> list;

    void Map(JsonMapper::Reader& r) { r.Records("list", list); }
};

// The answer of "kesta/cdk/reward".
using CDKeyWrapper = SyncReply<CDKeyData>;

}  // namespace game
