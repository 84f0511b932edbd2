#pragma once

#include <cstdint>

#include "src/data/JsonMapper.h"
#include "src/net/SyncReply.h"

namespace game {

// The balance after an equipment upgrade.
struct EquipUpgradeData {
    int64_t current_coin = 0;

    void Map(JsonMapper::Reader& r) {
        // A balance left out would otherwise replace the player's with 0.
        if (!r.Has("current_coin")) r.Refuse("current_coin", "missing");
        r.Field("current_coin", current_coin);
    }
};

// The reply of "item/levelUp".
using EquipCondom = SyncReply<EquipUpgradeData>;

}  // namespace game
