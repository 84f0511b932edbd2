#pragma once

#include "src/data/player/ServerBalances.h"
#include "src/rewards/boxes/BoxLevel.h"
#include "src/rewards/boxes/opening/OpenBoxReward.h"

namespace game {

// What every box opener does with a granted reward, once the server has answered. Main thread only.
struct OpenBoxGrant {
    // Applies the reward in the order the reveal relies on: the cash (added, or, for an opening paid with
    // cash, the reply's balance `paid`, kept as it was when the reply leaves it out), then the coins, both
    // shown at once; each card in array order with the new-equipment mark (cards of count 0 too); the
    // owned-items file written once.
    static void Apply(const OpenBoxReward& reward);
    static void Apply(const OpenBoxReward& reward, const ServerBalances& paid);
    // Opens the box opening window on an applied reward.
    static void Reveal(BoxLevel box, const OpenBoxReward& reward);
    static void ApplyAndReveal(BoxLevel box, const OpenBoxReward& reward);
    static void ApplyAndReveal(BoxLevel box, const OpenBoxReward& reward, const ServerBalances& paid);

private:
    static void AddCoinsAndCards(const OpenBoxReward& reward);
};

}  // namespace game
