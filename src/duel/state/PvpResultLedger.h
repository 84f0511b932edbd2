#pragma once

#include "src/duel/state/PvpRewardCondom.h"

namespace game {

// What every accepted online-duel result does to the player's state, whoever uploaded it (the battle
// window, or the login flow re-sending a pending one): the offer switches and their moment, the tenth-result
// attribution count and both balances with their counters at once. Main thread.
class PvpResultLedger {
public:
    // Attribution roles of the counted results: every tenth, and the first ten on the device.
    static constexpr const char* kTenthRole = "pvpTen";
    static constexpr const char* kFirstTenRole = "pvpTenFirst";
    static constexpr int kResultsPerCount = 10;

    static void Apply(const PvpRewardData& data);
    // "totalPvp" counts accepted results modulo 10; each tenth sends the tenth role, the first of them on
    // an installation ("totalPvpCounted" 0) the first-ten role too.
    static void CountResult();
};

}  // namespace game
