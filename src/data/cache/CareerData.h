#pragma once

#include <cstdint>
#include <string>

#include "src/data/store/JsonMapper.h"

namespace game {

// A player's career record as the server keeps it ("career/info", "career/playerInfo", "career/reset").
// The client computes nothing from it: texts and counts are shown as sent. A missing field keeps its default.
struct CareerData {
    std::string record;          // the match record line
    std::string rate;            // the win-rate line
    int ten_point = 0;           // ten-point hits
    std::string best_shoot_off;  // the best shoot-off line
    int two_round_won = 0;       // matches won in two rounds
    int cost_cash = 0;           // cash a reset costs: checked before it and subtracted after it
    int64_t weekly_win = 0;
    bool empty = false;  // nothing to reset
    int bow = 0;         // equipped level ids
    int arrow = 0;
    int sight = 0;
    std::string guest_id;  // the public id
    std::string country;

    bool operator==(const CareerData&) const = default;

    void Map(JsonMapper::Reader& r) {
        r.Field("record", record).Field("rate", rate).Field("ten_point", ten_point);
        r.Field("best_shoot_off", best_shoot_off).Field("two_round_won", two_round_won);
        r.Field("cost_cash", cost_cash).Field("weekly_win", weekly_win).Field("empty", empty);
        r.Field("bow", bow).Field("arrow", arrow).Field("sight", sight);
        r.Field("guest_id", guest_id).Field("country", country);
    }
};

}  // namespace game
