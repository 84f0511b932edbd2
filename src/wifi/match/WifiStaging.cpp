/*
 * Gives the base staging the target and the opponent's bow, arrow and sight, read from
 * RealPVPGameData at each call.
 */
#include "src/wifi/match/WifiStaging.h"

#include "src/duel/state/RealPVPGameData.h"

namespace game {

std::optional<TargetData> WifiStaging::MatchTarget() const { return RealPVPGameData::targetData; }

std::optional<DuelStaging::Kit> WifiStaging::Opponent() const {
    const auto& opp = RealPVPGameData::oppData;
    if (!opp) return std::nullopt;
    return Kit{opp->bow, opp->arrow, opp->sight};
}

}  // namespace game
