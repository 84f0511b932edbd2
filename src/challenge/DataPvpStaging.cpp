#include "src/challenge/DataPvpStaging.h"

#include "engine/core/Log.h"
#include "src/duel/state/DataPvpData.h"
#include "src/duel/state/OneVsOneGameConfig.h"

namespace game {

namespace {

// The record being played; the controller never stages without one, so a missing one is only logged.
const DataPvpData* Record() {
    if (OneVsOneGameConfig::oppRecordData) return &*OneVsOneGameConfig::oppRecordData;
    engine::Log::Error("DataPvpGame: no recorded challenge to stage");
    return nullptr;
}

}  // namespace

std::optional<TargetData> DataPvpStaging::MatchTarget() const {
    if (const DataPvpData* record = Record()) return record->target;
    return std::nullopt;
}

std::optional<DuelStaging::Kit> DataPvpStaging::Opponent() const {
    const DataPvpData* record = Record();
    if (!record) return std::nullopt;
    return Kit{record->opp_info.bow, record->opp_info.arrow, record->opp_info.sight};
}

}  // namespace game
