#pragma once

#include <string>
#include <vector>

#include "src/data/store/JsonMapper.h"
#include "src/data/tables/TargetData.h"
#include "src/duel/state/OppInfoData.h"

namespace game {

// The opponent's shots of one set: distances of the landing points from the centre, in order (two in a
// regular set, one in the shoot-off). `vaild` false: the server left them to the game.
struct OneRoundData {
    bool vaild = false;
    std::vector<float> shots;

    void Map(JsonMapper::Reader& r) { r.Field("vaild", vaild).Field("shots", shots); }
};

// A matched opponent and the match plan: per set (entries 0 to 2, then the shoot-off) the opponent's shots,
// the target distance and the wind.
struct PvpData {
    OppInfoData opp_info;
    std::vector<OneRoundData> rounds;
    TargetData target;
    std::vector<OneRoundState> status;
    bool force_win = false;  // the player shoots first and the opponent's scores follow the player's
    int scene_id = 0;        // scene model for players with the asymmetric flag

    void Map(JsonMapper::Reader& r) {
        r.Record("opp_info", opp_info).Records("rounds", rounds).Record("target", target);
        r.Records("status", status).Field("force_win", force_win).Field("scene_id", scene_id);
    }
};

// The reply of "battle/match" and "asymmetric/match".
struct PvpCondom {
    std::string code;
    std::string success;
    PvpData data;

    void Map(JsonMapper::Reader& r) { r.Field("code", code).Field("success", success).Record("data", data); }
};

}  // namespace game
