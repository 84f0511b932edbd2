#pragma once

#include <optional>

#include "src/duel/battle/DuelStaging.h"

namespace game {

// The stage of a recorded challenge: the record's target and distances, the sharer's equipment at level 1.
class DataPvpStaging : public DuelStaging {
public:
    using DuelStaging::DuelStaging;

    const char* Who() const override { return "DataPvpGame"; }

protected:
    std::optional<TargetData> MatchTarget() const override;
    std::optional<Kit> Opponent() const override;
};

}  // namespace game
