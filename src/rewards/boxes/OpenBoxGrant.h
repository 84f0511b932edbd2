#pragma once

#include <cstdint>
#include <optional>

#include "src/rewards/boxes/BoxLevel.h"
#include "src/rewards/boxes/OpenBoxReward.h"

namespace game {

// What every box opener does with a granted reward, once the server has answered. Main thread only.
struct OpenBoxGrant {
    // Applies the reward in the order the reveal relies on: the cash (added, or set to `paidCash`, the
    // reply's current_cash of an opening paid with cash), then the coins, both shown at once; each card in
    // array order with the new-equipment mark (cards of count 0 too); the owned-items file written once.
    static void Apply(const OpenBoxReward& reward, std::optional<int64_t> paidCash = std::nullopt);
    // Opens the box opening window on an applied reward.
    static void Reveal(BoxLevel box, const OpenBoxReward& reward);
    static void ApplyAndReveal(BoxLevel box, const OpenBoxReward& reward,
                               std::optional<int64_t> paidCash = std::nullopt);
};

}  // namespace game
