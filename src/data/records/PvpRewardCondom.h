#pragma once

#include <cstdint>
#include <string>

#include "src/data/cache/RandomBoxData.h"
#include "src/data/player/ServerBalances.h"
#include "src/data/store/JsonMapper.h"

namespace game {

// What a match result upload earned: the balances after the match, the won box and the offer switches.
struct PvpRewardData {
    ServerBalances balances;
    int box_count = 0;
    int box_id = 0;
    int box_position = 0;
    int box_quality = 0;  // 1-4 ordinary arenas, from 11 the recorded-opponent arenas
    int cost_cash = 0;    // price of opening the box at once
    int video_coin = 0;
    int total_battle = 0;
    bool popup = false;
    int special_time = 0;
    bool day_active = false;
    RandomBoxData day_active_chest;

    void Map(JsonMapper::Reader& r) {
        balances.Map(r);
        r.Field("box_count", box_count);
        r.Field("box_id", box_id).Field("box_position", box_position).Field("box_quality", box_quality);
        r.Field("cost_cash", cost_cash).Field("video_coin", video_coin).Field("total_battle", total_battle);
        r.Field("popup", popup).Field("special_time", special_time).Field("day_active", day_active);
        r.Record("day_active_chest", day_active_chest);
    }
};

// The reply of a match result upload ("battle/result/upload", "asymmetric/settle").
struct PvpRewardCondom {
    std::string code;
    std::string success;
    PvpRewardData data;

    void Map(JsonMapper::Reader& r) { r.Field("code", code).Field("success", success).Record("data", data); }
    // Only "true" with "200": another code is a refusal whatever `success` says.
    bool IsSuccess() const { return success == "true" && code == "200"; }
};

}  // namespace game
