#pragma once

#include <optional>

#include "src/duel/battle/DuelStaging.h"

namespace game {

// The stage of a Wi-Fi match: the room's target and distances, the opponent's equipment at level 1 from
// his record on the host (none once the room is left). A missing arena scenery falls back to the first
// arena's.
class WifiStaging : public DuelStaging {
public:
    using DuelStaging::DuelStaging;

    const char* Who() const override { return "WifiGame"; }

protected:
    std::optional<TargetData> MatchTarget() const override;
    std::optional<Kit> Opponent() const override;
    bool SceneryFallback() const override { return true; }
};

}  // namespace game
