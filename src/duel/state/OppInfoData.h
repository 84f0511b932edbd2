#pragma once

#include <string>

#include "src/data/store/JsonMapper.h"

namespace game {

// The opponent of a server-matched duel or hunt. Equipment is by category id, taken at level 1.
struct OppInfoData {
    std::string name;
    std::string country;   // country code, shown as a flag
    std::string icon_url;  // head picture downloaded when head_id is 0
    int head_id = 0;       // built-in head "head/head_N"; 0 none
    int equip_bow = 0;
    int equip_arrow = 0;
    int equip_sight = 0;
    int bet_coin = 0;  // recorded-opponent arenas: the opponent's stake
    int box_id = 0;    // recorded-opponent arenas: the box the opponent stakes

    void Map(JsonMapper::Reader& r) {
        r.Field("name", name).Field("country", country).Field("icon_url", icon_url).Field("head_id", head_id);
        r.Field("equip_bow", equip_bow).Field("equip_arrow", equip_arrow).Field("equip_sight", equip_sight);
        r.Field("bet_coin", bet_coin).Field("box_id", box_id);
    }
};

}  // namespace game
