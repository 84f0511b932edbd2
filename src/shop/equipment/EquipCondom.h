#pragma once

#include <cstdint>

#include "src/data/player/ServerBalances.h"
#include "src/data/replies/SyncReply.h"

namespace game {

// The balance after an equipment upgrade.
struct EquipUpgradeData {
    ServerBalances balances;

    void Map(JsonMapper::Reader& r) { balances.Map(r); }
};

// The reply of "item/levelUp".
using EquipCondom = SyncReply<EquipUpgradeData>;

}  // namespace game
