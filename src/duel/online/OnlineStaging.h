#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "src/duel/battle/DuelStaging.h"

namespace game {

struct PvpData;

// The stage of an online duel: the match reply's target, distances and scenery (an asymmetric match names
// its own), the opponent's equipment from the reply at level 1, and two archers a step nearer the targets:
// the player's body by his sex, the opponent's the first or second body at random, then dressed in his bow.
class OnlineStaging : public DuelStaging {
public:
    using DuelStaging::DuelStaging;

    // The match reply as the duel reads it; without an accepted reply a default one is made and kept, with
    // an error.
    static PvpData& Plan();
    // The arena the player entered; the online arena number when no entry is kept.
    static int Arena();
    int ArenaId() const override { return Arena(); }
    const char* Who() const override { return "OneVsOneGame"; }

protected:
    std::optional<TargetData> MatchTarget() const override;
    // The reply keeps the name the target was loaded under: the record built for sharing names that one.
    void TargetNamed(const std::string& name) override;
    // The reply's equipment, each unknown item replaced by the starter one in the reply itself.
    std::optional<Kit> Opponent() const override;
    int SceneryId() const override;
    // The arena the player picked, whichever entry is kept.
    int MusicId() const override;
    engine::Routine LoadMan() override;
};

}  // namespace game
