#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "src/data/cache/PlayerInfoData.h"
#include "src/data/records/OneShotData.h"

namespace game {

// The outcome of a challenge match, uploaded when it ends.
struct ChallengeUploadData {
    PlayerInfoData my_info;  // the challenger, the local player
    ShotTable grades;
    int result = 0;     // 1 win, 2 draw, 0 loss, by set points
    std::string score;  // own set points, ":", the opponent's ("2:1")

    nlohmann::ordered_json ToJson() const;
};

}  // namespace game
