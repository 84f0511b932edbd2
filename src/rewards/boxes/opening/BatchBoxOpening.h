#pragma once

#include <cstdint>
#include <map>

#include "src/rewards/boxes/BoxLevel.h"
#include "src/rewards/boxes/opening/BatchBoxWrapper.h"

namespace game {

// What every seller of a batch of boxes does once the server has accepted the purchase. Main thread.
struct BatchBoxOpening {
    // For each equipment id of the batch, the experience the player had of it before the first of its cards
    // (0 when not owned).
    using ItemOrigin = std::map<int, int>;

    // Takes both balances from the reply, notes each id's experience before its first card, adds every card
    // with the new-item mark and writes the owned-items file once; answers the map, and the coin balance
    // before the purchase in `coinBefore`.
    static ItemOrigin Apply(const BatchBoxList& data, int64_t& coinBefore);
    // Apply, then the batch window on it.
    static void ApplyAndReveal(BoxLevel box, const BatchBoxList& data);
};

}  // namespace game
